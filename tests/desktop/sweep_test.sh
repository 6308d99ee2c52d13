#!/usr/bin/env bash
# The risk sweep by its menu item from the manual panel: a small sweep typed
# into its fields, the mouse on its chart as it is drawn, the figures saved
# by "&CSV…", and Escape.
# Usage: sweep_test.sh PATH_TO_TARVELA
set -uo pipefail
program=${1:?usage: sweep_test.sh PATH_TO_TARVELA}
. "$(dirname "$0")/x_session.sh"
begin_test sweep

saved="$HOME/sweep.csv"
open_from_panel "$program" 188 440 Cyrillic_PE Cyrillic_ER '^Подбор риска$' "sweep window" || { finish; exit; }
sweep=$opened
# Risk 1 to 3, 50 runs of one month; Enter in "&До" starts it.
fill_fields Cyrillic_KA:50 Cyrillic_EM:1 Cyrillic_DE:3 || fail "the sweep's fields did not take 50 runs, 1 month, to 3"
xdotool key Return
# While the values come in and the chart is redrawn: a right click, a left
# drag and the wheel on the chart, away from its points (a click on a point
# opens its outlook).
xdotool mousemove --window "$sweep" 650 120 click 3
xdotool mousemove --window "$sweep" 600 100 mousedown 1 mousemove --window "$sweep" 650 200 \
  mousemove --window "$sweep" 700 300 mouseup 1
xdotool click 4 click 5
expect_running "after a right click, a drag and the wheel on the chart while the sweep ran"
# "&CSV…" stays greyed, and ignores its key, until the sweep has finished.
save_when_ready c '^Сохранить подбор$' "$saved" \
  && pass "the sweep finished and \"&CSV…\" saved its file" \
  || { fail "no save dialog after the sweep, or it stayed"; end_program; finish; exit; }
wait_until 10 test -s "$saved"
# The case line and the settings in front, then an empty row and the table.
table=$(tr -d '\r' <"$saved" | awk 'table { print } /^$/ { table = 1 }')
[ "$(grep -c '' <<<"$table")" = 4 ] && grep '^3;50;' <<<"$table" >/dev/null \
  && grep '^Месяцев подряд;1$' <(tr -d '\r' <"$saved") >/dev/null \
  && pass "the sweep's file holds its settings and the three values" \
  || fail "the sweep's file: $(grep -c "" <<<"$table") table lines, $(sed -n 2p <<<"$table" | cut -c1-40)"
# At 1 and 2 % of 1000 the risk-sized lot is 0: all 50 runs trade nothing,
# and the pick passes those values over.
rows=$(awk -F';' 'NR > 1 { print $1 ":" $8 ":" $NF }' <<<"$table" | tr '\n' ' ')
[ "${rows%% 3:*}" = "1:50: 2:50:" ] \
  && pass "risk 1 and 2 trade nothing in all 50 runs and are not picked ($rows)" \
  || fail "the sweep's runs without a trade and pick: $rows"
xdotool key Escape
wait_gone "$sweep" && pass "Escape closed the sweep window" || fail "Escape did not close the sweep window"
expect_running "after the sweep window closed"
expect_focus_home "after the sweep window closed"
end_program
finish
