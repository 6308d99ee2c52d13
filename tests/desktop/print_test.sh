#!/usr/bin/env bash
# Printing the simple panel after a calculation: Ctrl+P opens the print
# preview, Ctrl+P there the print dialog, which (no printer here) prints to
# the PDF file it proposes in the current folder, named after the document;
# Enter prints. The PDF's text holds the inputs, the week results and the
# log (the separator is the session locale's). PRINT_SHOTS=DIR keeps
# screenshots.
# Usage: print_test.sh PATH_TO_TARVELA
set -uo pipefail
program=${1:?usage: print_test.sh PATH_TO_TARVELA}
. "$(dirname "$0")/x_session.sh"
begin_test print

pdf="$HOME/Без названия.pdf"
start_program "$program" || { fail "printing: the main window did not show"; finish; exit; }
click 188 300                  # "Знаю что к чему. Укажу доп. параметры"
click 230 152                  # "Итоговый депозит" in the log
click 144 388                  # "Расчитать"
xdotool key ctrl+p
preview=$(wait_for_focused_window '^Предварительный просмотр печати$' 30) && pass "Ctrl+P opened the print preview" \
  || { fail "no print preview after Ctrl+P"; end_program; finish; exit; }
[ -n "${PRINT_SHOTS:-}" ] && import -window root "$PRINT_SHOTS/print-preview.png"
xdotool key ctrl+p
dialog=$(wait_for_focused_window '^(Печать|Print)$' 30) && pass "Ctrl+P in the preview opened the print dialog" \
  || { fail "no print dialog from the preview"; end_program; finish; exit; }
[ -n "${PRINT_SHOTS:-}" ] && import -window root "$PRINT_SHOTS/print-dialog.png"
xdotool key Return
wait_gone "$dialog" || fail "the print dialog stayed"
wait_gone "$preview" && pass "printing closed the preview" || fail "the preview stayed after printing"
pdf_text() { pdftotext -layout -enc UTF-8 "$pdf" - 2>/dev/null | tr -s ' \n' '  '; }
pdf_complete() { [[ "$(pdf_text)" == *"стр. 1 из "* ]]; }
wait_until 20 pdf_complete
text=$(pdf_text)
if [[ "$text" == *"Документ: Без названия"* && "$text" == *"Начальный депозит 200"* \
      && "$text" == *"Итого месяц 6888"[.,]"7"* && "$text" == *"Итоговый депозит = 6888"[.,]"7"* && "$text" == *"стр. 1 из "* ]]; then
  pass "the PDF holds the document's name, the inputs, the week results, the log and the page numbers"
else
  fail "the PDF's text: $(ls "$HOME") ${text:0:300}"
fi
expect_running "after printing"
expect_focus_home "after printing"
end_program
finish
