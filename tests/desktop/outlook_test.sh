#!/usr/bin/env bash
# The outlook window from the keyboard: a refused month count and its error
# box, 200 runs of 12 months whose deposits all outgrow the calculation, the
# figures saved by "&Итоги в CSV…", the log scale and Tab round the window;
# then a file whose risk is too small for its deposit, whose outlook trades
# nothing. OUTLOOK_SHOTS=DIR keeps screenshots.
# Usage: outlook_test.sh PATH_TO_TARVELA
set -uo pipefail
program=${1:?usage: outlook_test.sh PATH_TO_TARVELA}
. "$(dirname "$0")/x_session.sh"
begin_test outlook

saved="$HOME/figures.csv"
open_from_panel "$program" 188 300 Cyrillic_PE Cyrillic_PE '^Прогноз по текущим параметрам$' "outlook window" \
  || { finish; exit; }
outlook=$opened
# "&Месяцев подряд" 0 and Enter: refused by the error box, which closes with Enter.
fill_fields Cyrillic_EM:0 || fail "\"&Месяцев подряд\" did not take 0"
xdotool key Return
close_box Return || fail "no error box for 0 months"
expect_running "after the refused month count"
expect_focus_on "$outlook" "in the outlook window" "after the error box"
# 100 KB pasted into "&Количество прогонов" and Enter: the refusal quotes
# a short piece of it, in a box that fits the screen.
head -c 100000 /dev/zero | tr '\0' 7 | xclip -selection clipboard 2>/dev/null
xdotool key alt+Cyrillic_KA ctrl+a ctrl+v Return
box=$(wait_for_focused_window '^tarvela$') && pass "a 100 KB paste into the runs is refused by a box" \
  || fail "no box for a 100 KB paste into the runs"
wait_settled "${box:-0}"
frame_inside "${box:-0}" 1280 1024 "the refusal of a 100 KB paste"
read -r _ _ width height < <(outer_frame "${box:-0}")
[ "${height:-999}" -le 300 ] && [ "${width:-999}" -le 800 ] && pass "the refusal of a paste is a small box ($width × $height)" \
  || fail "the refusal of a paste is a box of $width × $height"
close_box Return
expect_focus_on "$outlook" "in the outlook window" "after the refusal of a paste"
# 200 runs of 12 months, where every deposit outgrows the calculation; Enter starts.
fill_fields Cyrillic_KA:200 Cyrillic_EM:12 || fail "the outlook's fields did not take 200 runs of 12 months"
xdotool key Return
# "&Итоги в CSV…" stays greyed, and ignores its key, until the outlook has
# finished: its key is pressed until its dialog opens.
save_when_ready Cyrillic_I '^Сохранить итоги прогноза$' "$saved" \
  && pass "the outlook finished and \"&Итоги в CSV…\" saved its file" \
  || { fail "no save dialog after the outlook, or it stayed"; end_program; finish; exit; }
wait_until 10 test -s "$saved"
grep -q '^Расчёт месяца остановлен на пределе;200' "$saved" \
  && pass "the figures file counts the 200 runs that outgrew the calculation" \
  || fail "the figures file: $(sed -n '2,12p' "$saved" 2>/dev/null)"
expect_running "after the outlook"
xdotool key alt+Cyrillic_EL   # "&Логарифмическая шкала депозита"
for _ in $(seq 20); do xdotool key Tab; done
expect_running "after the log scale and Tab round the window"
expect_focus_on "$outlook" "in the outlook window" "after Tab round the window"
[ -n "${OUTLOOK_SHOTS:-}" ] && import -window root "$OUTLOOK_SHOTS/outlook-runaway.png"
wmctrl -i -c "$outlook"
wait_gone "$outlook" || fail "the outlook window did not close"
expect_running "after the outlook window closed"
expect_focus_home "after the outlook window closed"
end_program

# At 1 % of 1000 the risk-sized lot rounds to 0 on every day: the outlook
# counts every day as one with a lot of 0 and every run as one without a
# trade (and the window says so first).
files="$HOME/files"
mkdir -p "$files"
printf '%s\n' '{"format":2,"mode":"manual","controls":{"chk13":true,"edt6":"1"}}' >"$files/risk1.tarvela"
saved="$HOME/risk1.csv"
SESSION_TITLE='^Тарвельные расчёты v\. 0\.4b — risk1\.tarvela$' start_program "$program" "$files/risk1.tarvela" \
  || { fail "no window titled with risk1.tarvela"; finish; exit; }
outlook=$(open_by_menu Cyrillic_PE Cyrillic_PE '^Прогноз по текущим параметрам$' 20) \
  && pass "the outlook of risk1.tarvela shown by its menu item" || { fail "no outlook of risk1.tarvela"; end_program; finish; exit; }
wait_settled "$outlook"
fill_fields Cyrillic_KA:200 Cyrillic_EM:1 || fail "the outlook's fields did not take 200 runs of 1 month"
xdotool key Return
save_when_ready Cyrillic_I '^Сохранить итоги прогноза$' "$saved" \
  || { fail "no save dialog after the outlook of risk1.tarvela"; end_program; finish; exit; }
wait_until 10 test -s "$saved"
figures=$(tr -d '\r' <"$saved")
grep '^Прогоны без единой сделки;200$' <<<"$figures" >/dev/null \
  && grep '^Из них дней с лотом 0 (сделок не было);4000$' <<<"$figures" >/dev/null \
  && pass "at 1 % of 1000 all 4000 days have a lot of 0 and none of the 200 runs traded" \
  || fail "risk1 figures: $(grep -i 'лот\|сделк' "$saved" 2>/dev/null | tr '\n' ' ')"
[ -n "${OUTLOOK_SHOTS:-}" ] && import -window root "$OUTLOOK_SHOTS/outlook-nothing-traded.png"
expect_running "after the outlook of risk1.tarvela"
# The outlook's fields belong to the file too: closing asks about the
# change, and Enter (Сохранить) saves it and ends the program.
wmctrl -i -c "$main"
question=$(wait_for_focused_window '^tarvela$') && pass "closing risk1.tarvela with changed outlook fields asks" \
  || fail "closing risk1.tarvela with changed outlook fields did not ask"
xdotool key Return
wait_until 20 not_running && pass "Сохранить saved risk1.tarvela and the program ended" \
  || fail "the program did not end after Сохранить"
grep '"runs":200' "$files/risk1.tarvela" >/dev/null && pass "risk1.tarvela holds the outlook's 200 runs" \
  || fail "risk1.tarvela: $(cat "$files/risk1.tarvela")"
finish
