#!/usr/bin/env bash
# Typing into the manual panel's boxes key by key, as a user does, with the
# panel saved to a file: a number being typed is never rewritten midway. "20" typed into the risk box (its
# slider at 10) stays "20" with the slider at 20, while typing and once
# saved; "1" typed into the loss box (its slider at 15) moves the slider to
# its minimum 5 at once and becomes "5" when the box is left.
# Usage: typing_test.sh PATH_TO_TARVELA
set -uo pipefail
program=${1:?usage: typing_test.sh PATH_TO_TARVELA}
. "$(dirname "$0")/x_session.sh"
begin_test typing

start_program "$program" || { fail "the main window did not show"; finish; exit; }
click 188 440  # "Вручную указать все параметры"
sleep 0.5
# Saved first: with a file, every change is compared with it as it is typed.
saved="$HOME/typed.tarvela"
xdotool key ctrl+s
type_into_dialog '^Сохранить расчёт$' "$HOME/typed" || fail "no save dialog for the manual panel"
wait_until 10 test -s "$saved" || fail "the first save wrote no file"
click 24 408   # "Риск на сделку (% от депозита)"
replace_text 348 402 20  # the risk box, key by key
xdotool key ctrl+a
wait_until 5 selection_is 20 && pass "the risk box holds \"20\" as typed" \
  || fail "the risk box holds \"$(xclip -o -selection primary 2>/dev/null)\" after typing 20"
replace_text 348 160 1  # the loss box
xdotool key ctrl+a
wait_until 5 selection_is 1 && pass "the loss box holds \"1\" while it is being typed" \
  || fail "the loss box holds \"$(xclip -o -selection primary 2>/dev/null)\" while typing 1"
xdotool key Tab
xdotool key ctrl+s  # into the same file
wait_until 10 grep -qF '"chk13":true' "$saved" || fail "the second save did not reach the file"
line=$(cat "$saved" 2>/dev/null)
for want in '"chk13":true' '"edt6":{"text":"20"' '"TrackBar4":{"position":20' '"edt4":"5"' '"TrackBar3":5'; do
  grep -qF "$want" <<<"$line" || { fail "the saved panel lacks $want: $line"; break; }
done && pass "saved: risk \"20\" with its slider at 20, the loss box left as \"5\" with its slider at 5"
expect_running "after typing into the manual panel"
end_program
finish
