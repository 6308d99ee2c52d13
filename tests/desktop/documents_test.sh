#!/usr/bin/env bash
# Calculation files: a file named on the command line opens; "&Открыть…"
# opens another through the file dialog; "Сохранить &как…" saves one; the
# recent files list them, the latest first, and open them again.
# Usage: documents_test.sh PATH_TO_TARVELA
set -uo pipefail
program=${1:?usage: documents_test.sh PATH_TO_TARVELA}
. "$(dirname "$0")/x_session.sh"
begin_test documents

# through_dialog ITEM_KEY DIALOG_REGEX PATH NAME_REGEX: runs an item of
# "&Файл" and types PATH into its file dialog; succeeds when the main
# window's title then names the file.
through_dialog() {
  menu_item Cyrillic_EF "$1"
  type_into_dialog "$2" "$3" || return 1
  wait_for_window "^Тарвельные расчёты v\. 0\.4b — $4\$" >/dev/null
}
files="$HOME/files"
mkdir -p "$files"
printf '%s\n' '{"format":1,"mode":"manual","controls":{"edt5":"4"}}' >"$files/month.tarvela"
printf '%s\n' '{"format":1,"mode":"simple","controls":{"edt1":"8"}}' >"$files/simple.tarvela"
SESSION_TITLE='^Тарвельные расчёты v\. 0\.4b — month\.tarvela$' start_program "$program" "$files/month.tarvela" \
  && pass "a file named on the command line opens: the title names it" \
  || { fail "files: no window titled with the file"; finish; exit; }
through_dialog Cyrillic_O '^Открыть расчёт$' "$files/simple.tarvela" 'simple\.tarvela' \
  && pass "\"&Открыть…\" opens a file typed into its dialog" || fail "the typed file did not open"
through_dialog Cyrillic_KA '^Сохранить расчёт$' "$files/saved" 'saved\.tarvela' \
  && wait_until 10 grep -q '"mode":"simple".*"edt1":{"text":"8"' "$files/saved.tarvela" \
  && pass "\"Сохранить &как…\" saves the panel as saved.tarvela" \
  || fail "not saved: $(cat "$files/saved.tarvela" 2>/dev/null)"
# The third of the recent files is the first one opened.
menu_item Cyrillic_EF 3
wait_for_window '^Тарвельные расчёты v\. 0\.4b — month\.tarvela$' >/dev/null \
  && pass "the recent files list month.tarvela third and open it" || fail "the recent file did not open"
conf="$XDG_CONFIG_HOME/tarvela/tarvela.conf"
wait_until 10 grep -qF "recent_files=$files/month.tarvela, $files/saved.tarvela, $files/simple.tarvela" "$conf" \
  && pass "the recent files, the latest first" || fail "recent files: $(grep recent "$conf")"
# A named pipe is refused at once, with a box, instead of waiting for a writer.
mkfifo "$files/pipe.tarvela"
menu_item Cyrillic_EF Cyrillic_O
type_into_dialog '^Открыть расчёт$' "$files/pipe.tarvela" || fail "the open dialog did not take the pipe's name"
close_box Return && pass "a named pipe is refused at once with a box" || fail "no box for a named pipe"
expect_running "after the named pipe"
expect_focus_home "after the named pipe's box"
expect_running "after the files"
end_program
finish
