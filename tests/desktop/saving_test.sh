#!/usr/bin/env bash
# Saving where the file cannot be written, and closing with a changed file:
# Ctrl+S onto a full filesystem keeps the old file whole and says why in a
# box; closing the window with the change asks what to do with it, and each
# answer does what it says.
# Usage: saving_test.sh PATH_TO_TARVELA
set -uo pipefail
program=${1:?usage: saving_test.sh PATH_TO_TARVELA}
. "$(dirname "$0")/x_session.sh"
begin_test saving

# A really full filesystem needs a mount, so root's small tmpfs; anyone
# else gets a folder without write permission in its place. Root that may
# not mount (a container) can make no place it cannot write: that part is
# skipped, said so.
place="$HOME/place"
mkdir -p "$place"
unwritable=yes
if [ "$(id -u)" = 0 ] && mount -t tmpfs -o size=64k tmpfs "$place" 2>/dev/null; then
  trap 'umount "$place" 2>/dev/null; end_session' EXIT
  echo "a tmpfs of 64 KiB at $place"
elif [ "$(id -u)" != 0 ]; then
  echo "not root: a folder without write permission stands in for a full filesystem"
else
  unwritable=
  echo "skipped: root here cannot mount a tmpfs, so no place it cannot write; only the question on closing is tried"
fi
printf '%s\n' '{"format":2,"mode":"simple","controls":{"LabeledEdit5":"200"}}' >"$place/full.tarvela"
cp "$place/full.tarvela" "$HOME/before.tarvela"
if mountpoint -q "$place"; then
  dd if=/dev/zero of="$place/filler" bs=1k 2>/dev/null
elif [ -n "$unwritable" ]; then
  chmod a-w "$place"
fi

SESSION_TITLE='^Тарвельные расчёты v\. 0\.4b — full\.tarvela$' start_program "$program" "$place/full.tarvela" \
  || { fail "no window titled with full.tarvela"; finish; exit; }
# "Начальный депозит" 300: the title marks the file as changed.
replace_text 72 75 300
wait_for_window '^Тарвельные расчёты v\. 0\.4b — full\.tarvela\*$' >/dev/null \
  && pass "a changed file is marked in the title" || fail "no \"*\" after the file's name once it changed"
if [ -n "$unwritable" ]; then
  xdotool key ctrl+s
  box=$(wait_for_focused_window '^tarvela$') && pass "Ctrl+S where the file cannot be written shows a box" \
    || fail "no box when Ctrl+S could not write the file"
  [ -n "$box" ] && xdotool key Return && wait_gone "$box"
  cmp -s "$place/full.tarvela" "$HOME/before.tarvela" && pass "the old file is whole, byte for byte" \
    || fail "the old file changed: $(cat "$place/full.tarvela")"
  [ -z "$(find "$place" -name '.~*' 2>/dev/null)" ] && pass "no temporary file is left" || fail "temporary files left"
  wait_for_window '^Тарвельные расчёты v\. 0\.4b — full\.tarvela\*$' >/dev/null \
    && pass "after the failed save the title still marks the change" || fail "the title lost the change mark"
  expect_running "after the failed save"
fi

# Closing the window: the question; Escape (Отмена) keeps the window.
wmctrl -i -c "$main"
question=$(wait_for_focused_window '^tarvela$') && pass "closing with a changed file asks" \
  || fail "closing with a changed file did not ask"
xdotool key Escape
wait_gone "${question:-0}"
expect_running "after Отмена"
# Room on the disk again; closing, and Enter (Сохранить): the file is saved
# and the program ends.
if mountpoint -q "$place"; then rm -f "$place/filler"; elif [ -n "$unwritable" ]; then chmod u+w "$place"; fi
wait_until 10 has_focus "$main"
wmctrl -i -c "$main"
question=$(wait_for_focused_window '^tarvela$') || fail "the second close did not ask"
xdotool key Return
wait_until 20 not_running && pass "Сохранить saved and the program ended" || fail "the program did not end after Сохранить"
grep '"LabeledEdit5":"300"' "$place/full.tarvela" >/dev/null \
  && pass "the file holds the new deposit" || fail "the file: $(cat "$place/full.tarvela")"
finish
