#!/usr/bin/env bash
# Takes the README's pictures of the built program as a user sees it: on a
# real X server with a window manager, frames included. Needs Xvfb, openbox,
# xdotool, wmctrl, x11-utils and ImageMagick.
# Usage: tools/take_desktop_screenshots.sh PATH_TO_TARVELA OUTPUT_FOLDER
set -euo pipefail
program=$(realpath "${1:?usage: take_desktop_screenshots.sh PATH_TO_TARVELA OUTPUT_FOLDER}")
out=$(realpath "${2:?usage: take_desktop_screenshots.sh PATH_TO_TARVELA OUTPUT_FOLDER}")
. "$(dirname "$0")/../tests/desktop/x_session.sh"

# shoot ID NAME: the window with its frame, as NAME.png.
shoot() {
  local left top width height
  read -r left top width height < <(outer_frame "$1")
  import -window root -crop "${width}x${height}+${left}+${top}" +repage "$out/$2.png"
  echo "wrote $out/$2.png"
}

start_x
fresh_home screenshots
start_program "$program"
shoot "$main" start-panel

click 188 300                                  # the simple calculation
for y in 40 56 72 152; do click 224 "$y"; done  # day number, deposits before and after, lot
click 144 388                                  # "Расчитать"
click 388 330                                  # ">": the log
sleep 0.3
shoot "$main" simple-panel

replace_text 72 75 "0,5"
click 144 388
notice=$(wait_for_window '^tarvela$')
sleep 0.3
shoot "$notice" notice
xdotool key Return
sleep 0.3
wait_gone "$notice"
wait_until 10 has_focus "$main"
replace_text 72 75 "200"

# "&Файл" › "&Первоначальное меню": the menu opens on it, and its letter is
# also that of "&Параметры" and "&Печать", so Enter takes it.
menu_item Cyrillic_EF Return
sleep 0.5
click 188 444                                  # the manual calculation
click 140 628                                  # "Расчитать"
# A month that drains shows "слив депо" for each day left: close them all.
while notice=$(wait_for_window '^tarvela$' 1); do xdotool key Return; wait_gone "$notice"; done
sleep 0.3
shoot "$main" manual-panel

# The beginner's panel with its answer for the default questions.
menu_item Cyrillic_EF Return                   # "&Первоначальное меню"
sleep 0.5
click 188 164                                  # "Новичок на рынке(простые расчёты)"
click 388 330                                  # "<": the panel alone, without the log
click 312 314                                  # "Рассчитать"
sleep "${BEGINNER_SECONDS:-20}"
shoot "$main" beginner-panel
click 388 330                                  # ">": the log again
menu_item Cyrillic_EF Return
sleep 0.5
click 188 444                                  # back to the manual panel for the outlook

about=$(open_by_menu Cyrillic_ES Cyrillic_O '^О программе$')  # "&Справка" › "&О программе"
sleep 0.5
shoot "$about" about-window
wmctrl -i -c "$about"

# The outlook of the manual panel: 100,000 runs of 12 months, log scale.
outlook=$(open_by_menu Cyrillic_PE Cyrillic_PE '^Прогноз по текущим параметрам$')  # "&Прогноз" › "&Прогноз по текущим параметрам…"
sleep 0.5
# By the fields' access keys: "&Количество прогонов", "&Месяцев подряд"; Enter starts.
fill_fields Cyrillic_KA:100000 Cyrillic_EM:12
xdotool key Return
sleep "${OUTLOOK_SECONDS:-20}"
xdotool key alt+Cyrillic_EL                          # "&Логарифмическая шкала депозита"
sleep 0.5
shoot "$outlook" outlook-window
wmctrl -i -c "$outlook"

# The risk sweep of the default manual panel: risk 1–20 %, 10,000 runs of 3
# months a value, seed 1.
sweep=$(open_by_menu Cyrillic_PE Cyrillic_ER '^Подбор риска$')  # "&Прогноз" › "Подбор &риска…"
sleep 0.5
fill_fields Cyrillic_KA:10000 Cyrillic_EN:1
xdotool key Return
sleep "${SWEEP_SECONDS:-200}"
shoot "$sweep" sweep-window
