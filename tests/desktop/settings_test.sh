#!/usr/bin/env bash
# The settings: "&Параметры" by the keyboard sets the log's font size and the
# separator, which the configuration file keeps and the dialog shows after a
# restart; Escape changes nothing; F1 in the dialog opens the help at its
# page, and the help takes the keyboard while the dialog is open. SETTINGS_SHOTS=DIR keeps screenshots.
# Usage: settings_test.sh PATH_TO_TARVELA
set -uo pipefail
program=${1:?usage: settings_test.sh PATH_TO_TARVELA}
. "$(dirname "$0")/x_session.sh"
begin_test settings

conf="$XDG_CONFIG_HOME/tarvela/tarvela.conf"
# open_settings: "&Параметры", the second item of "&Файл", whose first
# three items share "П": Down from the first and Enter; prints the
# dialog's id once it has the keyboard.
open_settings() {
  menu_item Cyrillic_EF Down Return
  wait_for_focused_window '^Параметры$'
}
start_program "$program" || { fail "settings: the main window did not show"; finish; exit; }
dialog=$(open_settings) && pass "\"&Параметры\" opens its dialog from the keyboard" \
  || { fail "no settings dialog"; end_program; finish; exit; }
# The log's font size 12 and the point as separator (the list's last item),
# by the access keys; Enter is OK.
fill_fields Cyrillic_SHA:12 || fail "\"Размер &шрифта лога\" did not take 12"
xdotool key alt+Cyrillic_ER End
[ -n "${SETTINGS_SHOTS:-}" ] && import -window root "$SETTINGS_SHOTS/settings-dialog.png"
xdotool key Return
wait_gone "$dialog" && pass "Enter closed the settings dialog" || fail "the settings dialog stayed after Enter"
expect_focus_home "after the settings dialog"
settings_kept() { grep -q '^log_font_size=12$' "$conf" && grep -q '^decimal_separator=point$' "$conf"; }
wait_until 10 settings_kept && pass "the configuration file keeps the font size and the separator" \
  || fail "configuration file: $(cat "$conf" 2>/dev/null)"
end_program

# After a restart the dialog shows them; Escape leaves the file as it was.
start_program "$program" || { fail "settings: no main window after the restart"; finish; exit; }
cp "$conf" "$HOME/settings.before"
dialog=$(open_settings) || { fail "no settings dialog after the restart"; end_program; finish; exit; }
xdotool key alt+Cyrillic_SHA ctrl+a
wait_until 5 selection_is 12 && pass "after a restart the dialog shows the font size 12" \
  || fail "after a restart the font size field holds \"$(xclip -o -selection primary 2>/dev/null)\""
[ -n "${SETTINGS_SHOTS:-}" ] && import -window root "$SETTINGS_SHOTS/settings-after-restart.png"
xdotool type 20
xdotool key Escape
wait_gone "$dialog" && pass "Escape closed the settings dialog" || fail "the settings dialog stayed after Escape"
cmp -s "$conf" "$HOME/settings.before" && pass "Escape changed nothing in the configuration file" \
  || fail "Escape changed the configuration file"
expect_focus_home "after the settings dialog closed by Escape"

# F1 in the open dialog: the help at its page, usable (Escape closes it)
# while the dialog waits; the dialog then still takes Escape.
dialog=$(open_settings) || { fail "no settings dialog for F1"; end_program; finish; exit; }
xdotool key F1
help=$(wait_for_focused_window '^Помощь — Параметры$') && pass "F1 in \"&Параметры\" opened the help at its page" \
  || fail "F1 in the settings dialog: no help window in front"
[ -n "${SETTINGS_SHOTS:-}" ] && import -window root "$SETTINGS_SHOTS/settings-help.png"
if [ -n "$help" ]; then
  xdotool key Escape
  wait_gone "$help" && pass "the help took Escape while the dialog was open" \
    || fail "the help did not take the keyboard while the settings dialog was open"
fi
xdotool windowactivate --sync "$dialog" 2>/dev/null
wait_until 5 has_focus "$dialog" || fail "the settings dialog did not take the keyboard back"
xdotool key Escape
wait_gone "$dialog" && pass "Escape then closed the settings dialog" || fail "the settings dialog stayed after the help"
expect_running "after the settings"
end_program
finish
