#!/usr/bin/env bash
# The beginner's panel from the start panel's first button: its questions
# filled by their access keys, Enter for the answer, "Подробный прогноз…"
# opening the outlook window, and "Показать на ручной панели" carrying the
# answers over to the manual panel, which then saves them as typed.
# Usage: beginner_test.sh PATH_TO_TARVELA
set -uo pipefail
program=${1:?usage: beginner_test.sh PATH_TO_TARVELA}
. "$(dirname "$0")/x_session.sh"
begin_test beginner

files="$HOME/files"
mkdir -p "$files"
start_program "$program" || { fail "the main window did not show"; finish; exit; }
click 188 164  # "Новичок на рынке(простые расчёты)"
# "&Начальный депозит", "&Количество сделок в день", "&Убыток сделки, пунктов",
# "Убыточных из &10 сделок".
fill_fields Cyrillic_EN:2500 Cyrillic_KA:4 Cyrillic_U:20 1:2 \
  && pass "the questions take their answers by their access keys" \
  || fail "the questions did not take 2500, 4, 20 and 2"
# "&Горизонт": up from 12 months to 1; Enter there asks for the answer.
xdotool key alt+Cyrillic_GHE Up Up Up Return
# "Подробный прогно&з…" stays greyed, and ignores its key, until the
# headline is shown; then it opens the outlook window on the same answers.
opened_outlook() {
  xdotool key alt+Cyrillic_ZE
  outlook=$(wait_for_focused_window '^Прогноз по текущим параметрам$' 1)
}
wait_until 120 opened_outlook \
  && pass "the answer came and \"Подробный прогноз…\" opened the outlook window" \
  || { fail "no outlook window from the beginner's panel"; end_program; finish; exit; }
wmctrl -i -c "$outlook"
wait_gone "$outlook"
wait_until 10 has_focus "$main" && pass "back in the main window after the outlook window" \
  || fail "the keyboard did not come back to the main window"
# "&Количество сделок в день" and "Убыточных из &10 сделок", changed, take
# the answer away: "Подробный прогно&з…" is greyed again and its key opens
# nothing (the next key's effect seen, a window has had 2 s to show); Enter
# in the question brings the answer, and the outlook opens on it. Its key
# is pressed with "&Горизонт" in front: a text box would take the letter.
# Each question takes another answer, then its own back (the effect seen).
for change in Cyrillic_KA:5:4 1:3:2; do
  key=${change%%:*} answers=${change#*:}
  pair=$key:${answers#*:}
  fill_fields "$key:${answers%%:*}" || fail "the question of Alt+$key did not take ${answers%%:*}"
  xdotool key alt+Cyrillic_GHE alt+Cyrillic_ZE
  fill_fields "$pair" || fail "the question of Alt+$key did not take ${pair#*:}"
  if wait_for_window '^Прогноз по текущим параметрам$' 2 >/dev/null; then
    fail "the answer stayed after Alt+${pair%%:*}'s question changed: the outlook opened on it"
    outlook=$(wait_for_window '^Прогноз по текущим параметрам$' 1)
    wmctrl -i -c "$outlook"
    wait_gone "$outlook"
  else
    pass "the question of Alt+${pair%%:*} changed took the answer away"
  fi
  xdotool key Return alt+Cyrillic_GHE
  wait_until 120 opened_outlook \
    && pass "Enter in the question of Alt+${pair%%:*} brought the answer" \
    || { fail "no answer after Enter in the question of Alt+${pair%%:*}"; end_program; finish; exit; }
  wmctrl -i -c "$outlook"
  wait_gone "$outlook"
  wait_until 10 has_focus "$main" || fail "the keyboard did not come back to the main window"
done
# "Показать на ру&чной панели", then Ctrl+S: the manual panel as a file.
xdotool key alt+Cyrillic_CHE
sleep 0.5
xdotool key ctrl+s
type_into_dialog '^Сохранить расчёт$' "$files/carried" || fail "no save dialog for the manual panel"
saved="$files/carried.tarvela"
wait_until 10 test -s "$saved"
line=$(cat "$saved" 2>/dev/null)
for want in '"mode":"manual"' '"LabeledEdit4":"2500"' '"edt10":"4"' '"TrackBar6":4' '"edt4":"20"' \
  '"TrackBar3":20' '"rb3":true' '"edt5":"20"' '"chk13":true' '"edt6":{"text":"5"'; do
  grep -qF "$want" <<<"$line" || { fail "the carried manual panel lacks $want: $line"; break; }
done && pass "the manual panel holds the answers as typed: deposit, trades, loss, 2 of 10 as 20 %, risk"
expect_running "after the beginner's panel"
end_program
finish
