#!/usr/bin/env bash
# Drives the built program from outside, as a user would, on a real X server
# (Xvfb) with a real window manager (openbox): opens a panel, pastes into the
# log from an empty clipboard, causes an error box and a notice and closes
# them, opens, moves, closes and reopens the About window, and checks at every
# step that the program is still running, that the keyboard is back in the
# main window and that the outer frames are where and as large as laid out.
# Usage: desktop_test.sh PATH_TO_TARVELA
set -uo pipefail
program=${1:?usage: desktop_test.sh PATH_TO_TARVELA}
. "$(dirname "$0")/x_session.sh"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
expect_running() { if running; then pass "still running $1"; else fail "the program ended $1"; exit 1; fi; }
# The frame settles once the window manager has framed the window.
expect_frame() {
  local got
  for _ in $(seq 30); do
    got=$(outer_frame "$1")
    [ "$got" = "$2" ] && break
    sleep 0.1
  done
  if [ "$got" = "$2" ]; then pass "$3: outer frame $got"; else fail "$3: outer frame $got, expected $2"; fi
}
# expect_focus_on ID WHERE WHEN: the keyboard is in that window.
expect_focus_on() {
  local focused
  for _ in $(seq 50); do
    focused=$(xdotool getwindowfocus 2>/dev/null)
    [ "$focused" = "$1" ] && { pass "keyboard $2 $3"; return; }
    sleep 0.1
  done
  fail "keyboard not $2 $3 (focus on $focused)"
}
# The keyboard is in the main window again.
expect_focus_home() { expect_focus_on "$main" "back in the main window" "$1"; }
# close_box HOW: closes the box in front by a key (Return, Escape) or by its
# close button (close); returns 1 when no box came.
close_box() {
  local box
  box=$(wait_for_window '^tarvela$') || return 1
  if [ "$1" = close ]; then wmctrl -i -c "$box"; else xdotool key "$1"; fi
  wait_gone "$box" || fail "the box did not close by $1"
  sleep 0.3
}

# ---- The outlook window: from the keyboard, and at scale 2 -----------------
# Runs in sessions of its own, after the main window's checks.
# frame_inside ID WIDTH HEIGHT WHAT: the window's outer frame lies on the screen.
frame_inside() {
  local left top width height
  read -r left top width height < <(outer_frame "$1")
  if [ "$left" -ge 0 ] && [ "$top" -ge 0 ] && [ $((left + width)) -le "$2" ] && [ $((top + height)) -le "$3" ]; then
    pass "$4: outer frame $left $top $width $height inside the $2 × $3 screen"
  else
    fail "$4: outer frame $left $top $width $height not inside the $2 × $3 screen"
  fi
}
# end_program: closes the main window; the program ends.
end_program() {
  wmctrl -i -c "$main"
  for _ in $(seq 200); do running || break; sleep 0.1; done
  running && fail "the program did not end when its main window closed"
}
# open_from_panel X Y MENU_KEY ITEM_KEY TITLE_REGEX WHAT: in a session of its
# own, picks the calculation at X Y of the start panel and opens a window by
# the menu; sets `opened` to it once it lies on the screen with the keyboard.
# panel_then_menu X Y MENU_KEY ITEM_KEY NAME_REGEX [SECONDS]: clicks a start
# panel's button, then opens a window by a menu item of the panel, and prints
# its id. A window that has only just shown may miss the click, and the
# start panel has no such item: once more from the click.
panel_then_menu() {
  click "$1" "$2"
  # The panel is laid out on this first click, slowly in a sanitizer build.
  sleep 1.5
  open_by_menu "$3" "$4" "$5" "${6:-10}" && return
  echo "note: no window; clicking the start panel's button again" >&2
  xdotool key Escape
  click "$1" "$2"
  sleep 1.5
  open_by_menu "$3" "$4" "$5" "${6:-10}"
}
open_from_panel() {
  start_session "$program" || { fail "$6: the main window did not show"; return 1; }
  opened=$(panel_then_menu "$1" "$2" "$3" "$4" "$5") && pass "$6 shown by its menu item" \
    || { fail "no $6"; end_program; return 1; }
  sleep 0.5
  frame_inside "$opened" 1280 1024 "$6"
  expect_focus_on "$opened" "in the $6" "when it opens"
}
outlook_window_checks() {
  local outlook saved="$session_dir/figures.csv" shown
  open_from_panel 188 300 Cyrillic_PE Cyrillic_PE '^Прогноз по текущим параметрам$' "outlook window" || return
  outlook=$opened
  # "&Месяцев подряд" 0 and Enter: refused by the error box, which closes with Enter.
  fill_fields Cyrillic_EM:0 || fail "\"&Месяцев подряд\" did not take 0"
  xdotool key Return
  close_box Return || fail "no error box for 0 months"
  expect_running "after the refused month count"
  expect_focus_on "$outlook" "in the outlook window" "after the error box"
  # 200 runs of 12 months, where every deposit outgrows the calculation; Enter starts.
  fill_fields Cyrillic_KA:200 Cyrillic_EM:12 || fail "the outlook's fields did not take 200 runs of 12 months"
  xdotool key Return
  # "&Итоги в CSV…" opens its dialog once the outlook has finished.
  save_when_ready Cyrillic_I '^Сохранить итоги прогноза$' "$saved" \
    && pass "the outlook finished and \"&Итоги в CSV…\" saved its file" \
    || { fail "no save dialog after the outlook, or it stayed"; end_program; return; }
  for _ in $(seq 50); do [ -s "$saved" ] && break; sleep 0.1; done
  grep -q '^Расчёт месяца остановлен на пределе;200' "$saved" \
    && pass "the figures file counts the 200 runs that outgrew the calculation" \
    || fail "the figures file: $(sed -n '2,12p' "$saved" 2>/dev/null)"
  expect_running "after the outlook"
  xdotool key alt+Cyrillic_EL   # "&Логарифмическая шкала депозита"
  for _ in $(seq 20); do xdotool key Tab; done
  sleep 0.3
  expect_running "after the log scale and Tab round the window"
  expect_focus_on "$outlook" "in the outlook window" "after Tab round the window"
  [ -n "${OUTLOOK_SHOTS:-}" ] && import -window root "$OUTLOOK_SHOTS/outlook-runaway.png"
  wmctrl -i -c "$outlook"
  wait_gone "$outlook" || fail "the outlook window did not close"
  expect_running "after the outlook window closed"
  end_program

  # At scale 2 on a 1600 × 1200 screen the window shrinks to fit it.
  export QT_SCALE_FACTOR=2 SESSION_SCREEN=1600x1200x24
  start_session "$program"
  shown=$?
  unset QT_SCALE_FACTOR SESSION_SCREEN
  [ "$shown" -eq 0 ] || { fail "scale 2: the main window did not show"; return; }
  outlook=$(CLICK_SCALE=2 panel_then_menu 188 300 Cyrillic_PE Cyrillic_PE '^Прогноз по текущим параметрам$' 20) \
    && pass "scale 2: outlook window shown" || { fail "scale 2: no outlook window"; end_program; return; }
  sleep 0.5
  frame_inside "$outlook" 1600 1200 "scale 2: outlook window"
  [ -n "${OUTLOOK_SHOTS:-}" ] && import -window root "$OUTLOOK_SHOTS/outlook-scale-2.png"
  expect_running "at scale 2"
  end_program
}
# ---- end of the outlook window's checks -------------------------------------

# ---- The risk sweep: by menu from the manual panel, a small sweep, saved, Escape
sweep_window_checks() {
  local sweep saved="$session_dir/sweep.csv"
  open_from_panel 188 440 Cyrillic_PE Cyrillic_ER '^Подбор риска$' "sweep window" || return
  sweep=$opened
  # Risk 1 to 3, 50 runs of one month; Enter in "&До" starts it.
  fill_fields Cyrillic_KA:50 Cyrillic_EM:1 Cyrillic_DE:3 || fail "the sweep's fields did not take 50 runs, 1 month, to 3"
  xdotool key Return
  # "&CSV…" saves once the sweep has finished.
  save_when_ready c '^Сохранить подбор$' "$saved" \
    && pass "the sweep finished and \"&CSV…\" saved its file" \
    || { fail "no save dialog after the sweep, or it stayed"; end_program; return; }
  for _ in $(seq 50); do [ -s "$saved" ] && break; sleep 0.1; done
  [ "$(grep -c '' "$saved" 2>/dev/null)" = 4 ] && grep -q '^3;50;' "$saved" \
    && pass "the sweep's file holds the three values" || fail "the sweep's file: $(grep -c "" "$saved" 2>/dev/null) lines, $(sed -n 2p "$saved" 2>/dev/null | cut -c1-40)"
  xdotool key Escape
  wait_gone "$sweep" && pass "Escape closed the sweep window" || fail "Escape did not close the sweep window"
  expect_running "after the sweep window closed"
  end_program
}
# ---- Calculation files --------------------------------------------------------
# A file named on the command line opens; "&Открыть…" opens another through
# the file dialog; "Сохранить &как…" saves one; the recent files list them,
# the latest first, and open them again.
# through_dialog ITEM_KEY DIALOG_REGEX PATH NAME_REGEX: runs an item of
# "&Файл" and types PATH into its file dialog; succeeds when the main
# window's title then names the file.
through_dialog() {
  open_by_menu Cyrillic_EF "$1" "$2" >/dev/null || return 1
  sleep 0.5
  xdotool key ctrl+a
  xdotool type --delay 20 "$3"
  xdotool key Return
  wait_for_window "^Тарвельные расчёты v\. 0\.4b — $4\$" >/dev/null
}
document_checks() {
  local files="$session_dir/files"
  mkdir -p "$files"
  printf '%s\n' '{"format":1,"mode":"manual","controls":{"edt5":"4"}}' >"$files/month.tarvela"
  printf '%s\n' '{"format":1,"mode":"simple","controls":{"edt1":"8"}}' >"$files/simple.tarvela"
  export XDG_CONFIG_HOME="$files/config" SESSION_TITLE='^Тарвельные расчёты v\. 0\.4b — month\.tarvela$'
  start_session "$program" "$files/month.tarvela"
  local shown=$?
  unset SESSION_TITLE
  [ "$shown" -eq 0 ] && pass "a file named on the command line opens: the title names it" \
    || { fail "files: no window titled with the file"; unset XDG_CONFIG_HOME; return; }
  through_dialog Cyrillic_O '^Открыть расчёт$' "$files/simple.tarvela" 'simple\.tarvela' \
    && pass "\"&Открыть…\" opens a file typed into its dialog" || fail "the typed file did not open"
  through_dialog Cyrillic_KA '^Сохранить расчёт$' "$files/saved" 'saved\.tarvela' \
    && grep -q '"mode":"simple".*"edt1":{"text":"8"' "$files/saved.tarvela" \
    && pass "\"Сохранить &как…\" saves the panel as saved.tarvela" \
    || fail "not saved: $(cat "$files/saved.tarvela" 2>/dev/null)"
  # The third of the recent files is the first one opened.
  open_by_menu Cyrillic_EF 3 '^Тарвельные расчёты v\. 0\.4b — month\.tarvela$' >/dev/null \
    && pass "the recent files list month.tarvela third and open it" || fail "the recent file did not open"
  grep -qF "recent_files=$files/month.tarvela, $files/saved.tarvela, $files/simple.tarvela" \
    "$files/config/tarvela/tarvela.conf" && pass "the recent files, the latest first" \
    || fail "recent files: $(grep recent "$files/config/tarvela/tarvela.conf")"
  expect_running "after the files"
  end_program
  unset XDG_CONFIG_HOME
}
# ---- end of the calculation files' checks -----------------------------------

# ---- Help: F1 and "&Справка" › "&Помощь", the search field, Escape -------------
help_checks() {
  local help
  start_session "$program" || { fail "help: the main window did not show"; return; }
  xdotool key F1                 # on the start panel
  help=$(wait_for_window '^Помощь — Главное окно и начальная панель$') \
    && pass "F1 on the start panel opened the help at its section" || { fail "F1: no help window"; end_program; return; }
  frame_inside "$help" 1280 1024 "help window"
  expect_focus_on "$help" "in the help window" "after F1"
  [ -n "${HELP_SHOTS:-}" ] && import -window root "$HELP_SHOTS/help-start.png"
  xdotool key Escape
  wait_gone "$help" && pass "Escape closed the help window" || fail "Escape did not close the help window"
  expect_focus_home "after the help window closed"
  click 188 300                  # "Знаю что к чему. Укажу доп. параметры"
  sleep 1
  help=$(open_by_menu Cyrillic_ES Cyrillic_PE '^Помощь — Простой расчёт$') \
    && pass "\"&Справка\" › \"&Помощь\" opened the help at the simple panel's section" \
    || { fail "the menu: no help at the simple panel's section"; end_program; return; }
  expect_focus_on "$help" "in the help window" "after the menu"
  # Ctrl+F and a word of a later page: the search moves there.
  xdotool key ctrl+f
  sleep 0.3
  xdotool type --delay 40 "tarvela-sim"
  wait_for_window '^Помощь — Пример: от 200 до 6888,7$' >/dev/null \
    && pass "the search went on to the page with the word" || fail "the search did not move to the word"
  [ -n "${HELP_SHOTS:-}" ] && import -window root "$HELP_SHOTS/help-search.png"
  xdotool key Escape             # the search field
  sleep 0.5
  xwininfo -id "$help" 2>/dev/null | grep -q IsViewable && pass "the first Escape closed the search field only" \
    || fail "the first Escape closed the help window"
  xdotool key Escape
  wait_gone "$help" && pass "the second Escape closed the help window" || fail "the second Escape left the help window"
  expect_running "after the help window"
  end_program
  # F1 in the outlook window opens its section.
  open_from_panel 188 300 Cyrillic_PE Cyrillic_PE '^Прогноз по текущим параметрам$' "outlook window for help" || return
  xdotool key F1
  help=$(wait_for_window '^Помощь — Прогноз$') && pass "F1 in the outlook window opened the outlook's section" \
    || { fail "F1 in the outlook window: no help at its section"; end_program; return; }
  xdotool key Escape
  wait_gone "$help" || fail "Escape did not close the help window over the outlook window"
  expect_focus_on "$opened" "back in the outlook window" "after the help window closed"
  end_program
}
# ---- end of the help's checks -----------------------------------------------
# ---- Printing ------------------------------------------------------------
# The simple panel after a calculation: Ctrl+P opens the print preview,
# Ctrl+P there the print dialog, which (no printer here) prints to the PDF
# file it proposes in the current folder, named after the document; Enter
# prints. The PDF's text holds the inputs, the week results and the log
# (the separator is the session locale's).
print_checks() {
  local home="$session_dir/print" preview dialog pdf text old_home=$HOME exe
  exe=$(realpath "$program")
  mkdir -p "$home"
  pdf="$home/Без названия.pdf"
  export HOME="$home"
  pushd "$home" >/dev/null || return
  start_session "$exe"
  local shown=$?
  popd >/dev/null || return
  export HOME="$old_home"
  [ "$shown" -eq 0 ] || { fail "printing: the main window did not show"; return; }
  click 188 300                  # "Знаю что к чему. Укажу доп. параметры"
  sleep 1
  click 230 152                  # "Итоговый депозит" in the log
  click 144 388                  # "Расчитать"
  sleep 0.5
  xdotool key ctrl+p
  preview=$(wait_for_window '^Предварительный просмотр печати$' 20) && pass "Ctrl+P opened the print preview" \
    || { fail "no print preview after Ctrl+P"; end_program; return; }
  sleep 1
  [ -n "${PRINT_SHOTS:-}" ] && import -window root "$PRINT_SHOTS/print-preview.png"
  xdotool key ctrl+p
  dialog=$(wait_for_window '^(Печать|Print)$' 20) && pass "Ctrl+P in the preview opened the print dialog" \
    || { fail "no print dialog from the preview"; end_program; return; }
  sleep 0.5
  [ -n "${PRINT_SHOTS:-}" ] && import -window root "$PRINT_SHOTS/print-dialog.png"
  xdotool key Return
  wait_gone "$dialog" || fail "the print dialog stayed"
  wait_gone "$preview" && pass "printing closed the preview" || fail "the preview stayed after printing"
  for _ in $(seq 50); do [ -s "$pdf" ] && break; sleep 0.1; done
  text=$(pdftotext -layout -enc UTF-8 "$pdf" - 2>/dev/null | tr -s ' \n' '  ')
  if [[ "$text" == *"Документ: Без названия"* && "$text" == *"Начальный депозит 200"* \
        && "$text" == *"Итого месяц 6888"[.,]"7"* && "$text" == *"Итоговый депозит = 6888"[.,]"7"* && "$text" == *"стр. 1 из "* ]]; then
    pass "the PDF holds the document's name, the inputs, the week results, the log and the page numbers"
  else
    fail "the PDF's text: $(ls "$home") ${text:0:300}"
  fi
  expect_running "after printing"
  expect_focus_home "after printing"
  end_program
}
# ---- end of the printing checks ---------------------------------------------
# ---- The settings: "&Параметры" by the keyboard, kept over a restart -------
# open_settings: "&Параметры" (the second item of "&Файл", whose first three
# items share "П": Down from the first and Enter); prints the dialog's id.
open_settings() {
  local try
  for try in 1 2 3; do
    [ "$try" -gt 1 ] && { echo "note: no settings dialog after the menu keys; once more" >&2; xdotool key Escape Escape; sleep 0.5; }
    menu_item Cyrillic_EF Down
    xdotool key Return
    wait_for_window '^Параметры$' && return 0
  done
  return 1
}
settings_checks() {
  local dialog conf="$session_dir/settings/tarvela/tarvela.conf"
  export XDG_CONFIG_HOME="$session_dir/settings"
  start_session "$program" || { fail "settings: the main window did not show"; unset XDG_CONFIG_HOME; return; }
  dialog=$(open_settings) && pass "\"&Параметры\" opens its dialog from the keyboard" \
    || { fail "no settings dialog"; end_program; unset XDG_CONFIG_HOME; return; }
  expect_focus_on "$dialog" "in the settings dialog" "when it opens"
  # The log's font size 12 and the point as separator, by the access keys; Enter is OK.
  fill_fields Cyrillic_SHA:12 || fail "\"Размер &шрифта лога\" did not take 12"
  # The point is the list's last item: End picks it however often it is
  # pressed, so the keys go three times in case the first were missed.
  for _ in 1 2 3; do
    xdotool key alt+Cyrillic_ER End
    sleep 0.3
  done
  [ -n "${SETTINGS_SHOTS:-}" ] && import -window root "$SETTINGS_SHOTS/settings-dialog.png"
  xdotool key Return
  wait_gone "$dialog" && pass "Enter closed the settings dialog" || fail "the settings dialog stayed after Enter"
  expect_focus_home "after the settings dialog"
  grep -q '^log_font_size=12$' "$conf" && grep -q '^decimal_separator=point$' "$conf" \
    && pass "the configuration file keeps the font size and the separator" \
    || fail "configuration file: $(cat "$conf" 2>/dev/null)"
  end_program
  # After a restart the dialog shows them; Escape leaves the file as it was.
  start_session "$program" || { fail "settings: no main window after the restart"; unset XDG_CONFIG_HOME; return; }
  cp "$conf" "$session_dir/settings.before"
  dialog=$(open_settings) || { fail "no settings dialog after the restart"; end_program; unset XDG_CONFIG_HOME; return; }
  # A dialog that has only just got the keyboard may miss the first keys:
  # the field is selected and read again, three times at most.
  local held
  for _ in 1 2 3; do
    xdotool key alt+Cyrillic_SHA ctrl+a
    sleep 0.3
    held=$(xclip -o -selection primary 2>/dev/null)
    [ "$held" = 12 ] && break
    sleep 0.5
  done
  [ "$held" = 12 ] && pass "after a restart the dialog shows the font size 12" \
    || fail "after a restart the font size field holds \"$held\""
  [ -n "${SETTINGS_SHOTS:-}" ] && import -window root "$SETTINGS_SHOTS/settings-after-restart.png"
  xdotool key alt+Cyrillic_SHA ctrl+a
  xdotool type 20
  xdotool key Escape
  wait_gone "$dialog" && pass "Escape closed the settings dialog" || fail "the settings dialog stayed after Escape"
  cmp -s "$conf" "$session_dir/settings.before" && pass "Escape changed nothing in the configuration file" \
    || fail "Escape changed the configuration file"
  expect_focus_home "after the settings dialog closed by Escape"
  expect_running "after the settings"
  end_program
  unset XDG_CONFIG_HOME
}
# ---- end of the settings' checks ----------------------------------------------

start_session "$program" || { fail "the main window did not show"; exit 1; }
expect_frame "$main" "288 117 410 710" "main window"
xprop -id "$main" _NET_WM_WINDOW_TYPE | grep -q '_NET_WM_WINDOW_TYPE_NORMAL' && pass "main window is a normal window" \
  || fail "main window type: $(xprop -id "$main" _NET_WM_WINDOW_TYPE)"

click 188 300                  # "Знаю что к чему. Укажу доп. параметры"
# Pastes into the log from the empty clipboard that Xvfb starts with: first
# where the keyboard is now, in the log beyond the window's edge, then into the
# log shown, by each way.
xdotool key ctrl+v
sleep 0.5
expect_running "after Ctrl+V with the keyboard in the hidden log"
click 388 300                  # ">"
expect_frame "$main" "288 117 770 710" "main window widened"
xdotool mousemove --window "$main" 560 300 click 1
for how in ctrl+v shift+Insert middle-click; do
  if [ "$how" = middle-click ]; then xdotool click 2; else xdotool key "$how"; fi
  sleep 0.5
  expect_running "after $how into the log with an empty clipboard"
done
click 388 300                  # "<"
expect_frame "$main" "288 117 415 710" "main window narrowed"
replace_text 72 35 "abc"       # "Стоимость 1 пункта при лоте 0.01"
click 144 388                  # "Расчитать"
box=$(wait_for_window '^tarvela$') && pass "error box shown" || fail "no error box"
xprop -id "${box:-0}" WM_TRANSIENT_FOR 2>/dev/null | grep -q "$(printf '0x%x' "$main")" \
  && pass "error box belongs to the main window" || fail "error box has no owner"
for how in Return Escape close; do
  close_box "$how" || fail "no error box to close by $how"
  expect_running "after the error box closed by $how"
  expect_focus_home "after the error box closed by $how"
  [ "$how" = close ] || click 144 388
done

replace_text 72 35 "3,17"
replace_text 72 75 "0,5"       # "Начальный депозит"
click 144 388
notice=$(wait_for_window '^tarvela$') && pass "notice shown" || fail "no notice"
read -r left top width height < <(outer_frame "${notice:-0}" 2>/dev/null)
[ "${width:-0}" -ge 200 ] && pass "notice $width px wide" || fail "notice only ${width:-0} px wide"
centre_x=$((${left:-0} + ${width:-0} / 2)) centre_y=$((${top:-0} + ${height:-0} / 2))
[ "$centre_x" -ge 637 ] && [ "$centre_x" -le 642 ] && [ "$centre_y" -ge 509 ] && [ "$centre_y" -le 514 ] \
  && pass "notice centred on the screen" || fail "notice centred at $centre_x, $centre_y, not 640, 512"
close_box Escape
expect_running "after the notice closed by Escape"
expect_focus_home "after the notice"

about=$(open_by_menu Cyrillic_ES Cyrillic_O '^О программе$') \
  && pass "About window shown by \"&Справка\" › \"&О программе\"" || { fail "no About window"; exit 1; }
sleep 0.5
expect_frame "$about" "203 214 610 231" "About window"
xdotool windowmove "$about" 120 160
sleep 0.5
moved=$(outer_frame "$about")
wmctrl -i -c "$about"
wait_gone "$about" || fail "About window did not close"
sleep 0.3
expect_running "after the About window closed"
about=$(open_by_menu Cyrillic_ES Cyrillic_O '^О программе$') && pass "About window shown again" \
  || { fail "no About window the second time"; exit 1; }
sleep 0.5
expect_frame "$about" "$moved" "About window reopened where it was left"
wmctrl -i -c "$about"
sleep 0.3
expect_running "after the About window closed again"

# Closing the main window ends the program.
wmctrl -i -c "$main"
for _ in $(seq 200); do running || break; sleep 0.1; done
if running; then
  fail "the program did not end when its main window closed"
else
  wait "$program_pid"
  status=$?
  [ "$status" -eq 0 ] && pass "the program ended with status 0 when its main window closed" \
    || fail "the program ended with status $status"
fi

outlook_window_checks
sweep_window_checks
document_checks
help_checks
print_checks
settings_checks

echo "$failures failed"
[ "$failures" -eq 0 ]
