#!/usr/bin/env bash
# The desktop tests' own X server and window manager, which every other
# desktop test starts before its first key: a display far from :0 and past
# one that another server holds; openbox answering once the session is up;
# a server that loses its number to another one starting at the same moment
# giving way to the next; a server or a window manager that cannot start
# failing the set-up at once, its log there to read. No program is started
# and no key pressed.
# Usage: x_session_test.sh [PATH_TO_TARVELA] (not used)
set -uo pipefail
. "$(dirname "$0")/x_session.sh"

# Stand-ins for Xvfb and openbox, first on the PATH of the cases that use
# them.
stand_ins="$session_dir/stand-ins"
mkdir -p "$stand_ins/lost" "$stand_ins/broken-server" "$stand_ins/broken-manager"
real_xvfb=$(command -v Xvfb)
# Loses its first number as a server that another one beat to the lock
# does, then is the real server.
cat >"$stand_ins/lost/Xvfb" <<STAND_IN
#!/bin/sh
[ -e "$stand_ins/lost/once" ] && exec "$real_xvfb" "\$@"
touch "$stand_ins/lost/once"
echo "(EE) Fatal server error:" >&2
echo "(EE) Server is already active for display \${1#:}" >&2
exit 1
STAND_IN
printf '#!/bin/sh\necho "(EE) Fatal server error:" >&2\necho "(EE) no screens found(EE)" >&2\nexit 1\n' \
  >"$stand_ins/broken-server/Xvfb"
printf '#!/bin/sh\necho "Openbox-Message: Failed to open the display from the DISPLAY environment variable." >&2\nexit 1\n' \
  >"$stand_ins/broken-manager/openbox"
chmod +x "$stand_ins"/*/*

# A server of another's on the number this test's place gives first.
start_server || { fail "the other server did not start"; finish; exit; }
other=$x_display
if start_x; then
  pass "the session started on $DISPLAY"
  number=${DISPLAY#:}
  if [ "$number" -ge 100 ] && [ "$number" != "$other" ]; then
    pass "its display :$number lies far from :0 and past :$other, which another server holds"
  else
    fail "its display :$number, near :0 or the other server's :$other"
  fi
  server_answers "$other" && pass "the other server on :$other still answers" || fail "the other server on :$other went"
  wmctrl -m 2>/dev/null | grep -q '^Name: ' && pass "openbox answers once the session is up" \
    || fail "openbox did not answer once the session was up"
else
  fail "the session did not start beside a server on :$other"
fi

# start_with STAND_INS: start_x with those stand-ins first on the PATH.
start_with() { PATH="$stand_ins/$1:$PATH" start_x; }
# logs_say TEXT: the logs the test prints on failure hold TEXT.
logs_say() { print_x_logs | grep -qF "$1"; }

if start_with lost; then
  number=${DISPLAY#:}
  lost=$(grep -l 'already active' "$session_dir"/logs/*-xvfb-*.log | sed 's/.*xvfb-\([0-9]*\)\.log/\1/')
  if [ -n "$lost" ] && [ "$number" != "$lost" ] && server_answers "$number"; then
    pass "a server that lost :$lost gave way to :$number, where the session started"
  else
    fail "after a server lost :${lost:-?}, the session is on :$number"
  fi
else
  fail "the session did not start after a server lost its number"
fi

for case in "broken-server:no screens found" "broken-manager:Failed to open the display"; do
  stand_in=${case%%:*} message=${case#*:}
  if start_with "$stand_in" 2>/dev/null; then
    fail "$stand_in: the session started"
  else
    pass "$stand_in: the set-up failed"
  fi
  logs_say "$message" && pass "$stand_in: the logs say \"$message\"" || fail "$stand_in: the logs do not say \"$message\""
done
[ "$(grep -l 'no screens found' "$session_dir"/logs/*-xvfb-*.log | wc -l)" = 1 ] \
  && pass "a server that failed otherwise was not started again on another number" \
  || fail "a server that failed otherwise was started again on another number"
finish
