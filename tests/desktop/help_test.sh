#!/usr/bin/env bash
# Help: F1 on the start panel and in the outlook window opens the section of
# what is in front; "&Справка" › "&Помощь" that of the panel; a search goes
# on to a later page; Escape closes the search field, then the window.
# HELP_SHOTS=DIR keeps screenshots.
# Usage: help_test.sh PATH_TO_TARVELA
set -uo pipefail
program=${1:?usage: help_test.sh PATH_TO_TARVELA}
. "$(dirname "$0")/x_session.sh"
begin_test help

start_program "$program" || { fail "help: the main window did not show"; finish; exit; }
xdotool key F1                 # on the start panel
help=$(wait_for_focused_window '^Помощь — Главное окно и начальная панель$') \
  && pass "F1 on the start panel opened the help at its section, with the keyboard" \
  || { fail "F1: no help window"; end_program; finish; exit; }
wait_settled "$help"
frame_inside "$help" 1280 1024 "help window"
[ -n "${HELP_SHOTS:-}" ] && import -window root "$HELP_SHOTS/help-start.png"
# Dragged largely off the screen and made wider than it, then closed: shown
# again, it lies on the screen.
placed=$(outer_frame "$help")
xdotool windowsize "$help" 1400 900 windowmove "$help" 700 800
wait_until 5 frame_is_not "$help" "$placed"
wait_settled "$help"
xdotool key Escape
wait_gone "$help" && pass "Escape closed the help window" || fail "Escape did not close the help window"
expect_focus_home "after the help window closed"
xdotool key F1
help=$(wait_for_focused_window '^Помощь — Главное окно и начальная панель$') \
  && pass "F1 opened the help window again" || { fail "F1: no help window the second time"; end_program; finish; exit; }
wait_settled "$help"
frame_inside "$help" 1280 1024 "help window shown again after it was left off the screen"
xdotool key Escape
wait_gone "$help" || fail "Escape did not close the help window shown again"
expect_focus_home "after the help window closed again"
click 188 300                  # "Знаю что к чему. Укажу доп. параметры"
help=$(open_by_menu Cyrillic_ES Cyrillic_PE '^Помощь — Простой расчёт$') \
  && pass "\"&Справка\" › \"&Помощь\" opened the help at the simple panel's section, with the keyboard" \
  || { fail "the menu: no help at the simple panel's section"; end_program; finish; exit; }
# Ctrl+F and a word of a later page: the search moves there.
xdotool key ctrl+f
xdotool type --delay 40 "tarvela-sim"
wait_for_window '^Помощь — Пример: от 200 до 6888[,.]7$' >/dev/null \
  && pass "the search went on to the page with the word" || fail "the search did not move to the word"
[ -n "${HELP_SHOTS:-}" ] && import -window root "$HELP_SHOTS/help-search.png"
xdotool key Escape             # the search field
# Nothing to wait for when the window rightly stays: a second is ample for
# a close to show.
sleep 1
xwininfo -id "$help" 2>/dev/null | grep IsViewable >/dev/null && pass "the first Escape closed the search field only" \
  || fail "the first Escape closed the help window"
xdotool key Escape
wait_gone "$help" && pass "the second Escape closed the help window" || fail "the second Escape left the help window"
expect_running "after the help window"
end_program

# F1 in the outlook window opens its section.
open_from_panel "$program" 188 300 Cyrillic_PE Cyrillic_PE '^Прогноз по текущим параметрам$' "outlook window for help" \
  || { finish; exit; }
xdotool key F1
help=$(wait_for_focused_window '^Помощь — Прогноз$') && pass "F1 in the outlook window opened the outlook's section" \
  || { fail "F1 in the outlook window: no help at its section"; end_program; finish; exit; }
xdotool key Escape
wait_gone "$help" || fail "Escape did not close the help window over the outlook window"
expect_focus_on "$opened" "back in the outlook window" "after the help window closed"
end_program
finish
