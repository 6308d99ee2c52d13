#!/usr/bin/env bash
# Pastes into the log as a user makes them, from the X clipboard that
# another program holds: a megabyte of digits by Ctrl+V and by the context
# menu's paste (opened with the Menu key) is refused with the error box and
# the log keeps every line; a short text goes in at the cursor.
# Usage: paste_test.sh PATH_TO_TARVELA
set -uo pipefail
program=${1:?usage: paste_test.sh PATH_TO_TARVELA}
. "$(dirname "$0")/x_session.sh"
begin_test paste

# offer FILE: another program holds FILE's text as the clipboard until the
# next offer takes it over (or the session ends).
offer() {
  xclip -quiet -selection clipboard -i "$1" >/dev/null 2>&1 &
  x_pids+=($!)
  wait_until 10 clipboard_is_file "$1"
}
clipboard_is_file() { cmp -s <(xclip -o -selection clipboard 2>/dev/null) "$1"; }
# log_text: the log's whole text, as Ctrl+A selects it.
log_text() {
  xdotool key ctrl+a
  wait_until 5 test -n "$(xclip -o -selection primary 2>/dev/null)"
  xclip -o -selection primary 2>/dev/null
}
log_is() { [ "$(log_text)" = "$1" ]; }
log_ends_pasted() { [[ "$(log_text)" == "$before"*12345 ]]; }

start_program "$program" || { fail "the main window did not show"; exit 1; }
click 188 300                  # "Знаю что к чему. Укажу доп. параметры"
click 144 388                  # "Расчитать": the month's lines in the log
click 388 300                  # ">": the log
xdotool mousemove --window "$main" 560 300 click 1
before=$(log_text)
[ "$(grep -c '^-----$' <<<"$before")" = 20 ] && pass "the log holds the month's 20 days" \
  || fail "the log holds $(grep -c '^-----$' <<<"$before") days"

head -c 1048576 /dev/zero | tr '\0' 7 >"$HOME/megabyte.txt"
offer "$HOME/megabyte.txt" || fail "the clipboard did not take the megabyte"
for how in ctrl+v Menu; do
  xdotool key ctrl+End
  if [ "$how" = Menu ]; then
    # The context menu by its key; its first item that can be chosen is the
    # paste (undo, redo, cut, copy and delete are greyed without a selection).
    # The menu takes the keys sent after its own in their order.
    xdotool key Menu Down Return
  else
    xdotool key "$how"
  fi
  box=$(wait_for_focused_window '^tarvela$') && pass "a megabyte pasted by $how: the error box" \
    || fail "no error box after a megabyte pasted by $how"
  xdotool key Return
  wait_gone "${box:-0}" || fail "the box did not close"
  expect_running "after a megabyte pasted by $how"
  expect_focus_home "after the refused paste by $how"
  wait_until 10 log_is "$before" && pass "the log is as it was after the paste by $how" \
    || fail "the log changed after the paste by $how: $(log_text | wc -c) bytes, $(echo "$before" | wc -c) before"
done

printf '%s' 12345 >"$HOME/short.txt"
offer "$HOME/short.txt" || fail "the clipboard did not take the short text"
xdotool key ctrl+End ctrl+v
wait_until 10 log_ends_pasted && pass "a short text pasted at the log's end" \
  || fail "the log after a short paste ends \"$(log_text | tail -c 20)\""
expect_running "after the short paste"

end_program
finish
