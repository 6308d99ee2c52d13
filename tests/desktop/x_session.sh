# Sourced by the tests that drive the built program from outside: a real X
# server (Xvfb) of the test's own with a real window manager (openbox), the
# program started in it, and the moves a user makes with xdotool.
#
# Keys are never lost and never typed twice here. xdotool types a keysym
# that the keymap lacks (every Cyrillic letter on Xvfb's US map) by binding
# it to a spare keycode for a moment and putting the map back; a program
# that reads the map after that sees no key. So every keysym the tests type
# is bound once, before any program starts, and xdotool finds it there.
# Every wait is on a condition (a window, the keyboard's place, a field's
# text, a file), with a limit that only a broken program reaches.
export LANG=C.UTF-8  # xdotool matches Cyrillic titles only in a UTF-8 locale
session_dir=$(mktemp -d)
# The tests change folder: the program they were given, from where they began.
[ -n "${program:-}" ] && program=$(realpath "$program")
x_pids=()
program_pid=

end_session() {
  local status=$?
  # A failed test shows what its X servers, openbox and the program said.
  [ "$status" -ne 0 ] && print_x_logs
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  for pid in "${x_pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  cd / && rm -rf "$session_dir"
}
trap end_session EXIT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
# finish: the test's verdict.
finish() {
  echo "$failures failed"
  [ "$failures" -eq 0 ]
}

# The keysyms the tests press beyond the US keymap: the menus' and the
# fields' access letters.
typed_keysyms=(Cyrillic_EF Cyrillic_PE Cyrillic_ES Cyrillic_O Cyrillic_KA Cyrillic_EM Cyrillic_DE Cyrillic_I
  Cyrillic_EL Cyrillic_ER Cyrillic_SHA Cyrillic_EN Cyrillic_U Cyrillic_GHE Cyrillic_ZE Cyrillic_CHE)

# start_x: an X server of the test's own (Xvfb) with a screen of
# SESSION_SCREEN (default 1280x1024x24), openbox on it, and the typed keysyms
# bound; exports DISPLAY. Each step waits until the one before answers: the
# server takes connections before openbox starts, openbox manages the screen
# before any program starts. Returns 1 when one does not (the test's end
# prints their logs). This is set-up only: no key has been pressed yet.
start_x() {
  start_server || return 1
  export DISPLAY=:$x_display
  new_log "openbox-on-$x_display"
  HOME="$session_dir" openbox >"$x_log" 2>&1 &
  local openbox=$!
  x_pids+=("$openbox")
  # A minute: on a machine busy with a compile, openbox can take seconds.
  wait_until 60 window_manager_answers_or_ended "$openbox"
  kill -0 "$openbox" 2>/dev/null && window_manager_answers \
    || { echo "openbox did not start on $DISPLAY" >&2; return 1; }
  bind_typed_keysyms
}
window_manager_answers() { wmctrl -m 2>/dev/null | grep -q '^Name: '; }
window_manager_answers_or_ended() { window_manager_answers || ! kill -0 "$1" 2>/dev/null; }

# The display numbers the tests take: far above :0 (a desktop's own, often
# a developer's Xvfb) and above xvfb-run's :99 and its neighbours, each test
# from a place of its own by its process number.
first_display=400
displays=2000

# start_server: starts Xvfb on the first display number from the test's own
# place that no server holds (neither its lock file nor its socket is
# there), adds it to x_pids and sets x_display to the number once the server
# answers a client. A server that lost the number to another one starting at
# the same moment ("already active") gives way to the next number; any
# other failure returns 1.
start_server() {
  local number=$((first_display + $$ % displays)) server log
  for _ in $(seq 50); do
    if [ ! -e "/tmp/.X$number-lock" ] && [ ! -e "/tmp/.X11-unix/X$number" ]; then
      new_log "xvfb-$number"
      log=$x_log
      # -noreset: the server would otherwise start afresh when its last
      # client leaves (the check below that it answers), and refuse openbox
      # meanwhile ("Failed to open the display").
      Xvfb ":$number" -screen 0 "${SESSION_SCREEN:-1280x1024x24}" -nolisten tcp -noreset >"$log" 2>&1 &
      server=$!
      # A minute: on a machine busy with a compile, a server can take
      # seconds to start.
      wait_until 60 server_answers_or_ended "$number" "$server"
      if kill -0 "$server" 2>/dev/null && server_answers "$number"; then
        x_pids+=("$server")
        x_display=$number
        return 0
      fi
      kill "$server" 2>/dev/null
      wait "$server" 2>/dev/null
      if ! grep -qE 'already (active|running)' "$log"; then
        echo "Xvfb did not answer on :$number" >&2
        return 1
      fi
    fi
    number=$(((number - first_display + 1) % displays + first_display))
  done
  echo "Xvfb found no free display near :$((first_display + $$ % displays))" >&2
  return 1
}
server_answers() { xdpyinfo -display ":$1" >/dev/null 2>&1; }
server_answers_or_ended() { server_answers "$1" || ! kill -0 "$2" 2>/dev/null; }

# new_log NAME: sets x_log to the path of a new log in the session's logs,
# numbered in the order they began.
x_logs=0
new_log() {
  x_logs=$((x_logs + 1))
  mkdir -p "$session_dir/logs"
  x_log=$(printf '%s/logs/%02d-%s.log' "$session_dir" "$x_logs" "$1")
}
# print_x_logs: what the test's X servers, window managers and the program
# wrote.
print_x_logs() {
  local log
  for log in "$session_dir"/logs/*.log "$session_dir"/program.log; do
    [ -e "$log" ] || continue
    echo "--- ${log##*/} ---"
    cat "$log"
  done
}

# bind_typed_keysyms: each typed keysym on a keycode of its own, on both
# levels, as xdotool would bind it for a moment.
bind_typed_keysyms() {
  local spare=() expressions=() i=0 sym
  mapfile -t spare < <(xmodmap -pke | awk 'NF == 3 && $2 > 8 { print $2 }')
  for sym in "${typed_keysyms[@]}"; do
    expressions+=(-e "keycode ${spare[i]} = $sym $sym")
    i=$((i + 1))
  done
  xmodmap "${expressions[@]}"
  local map
  map=$(xmodmap -pke)
  for sym in "${typed_keysyms[@]}"; do
    [[ "$map" == *"= $sym $sym"* ]] || { echo "the keymap did not take $sym" >&2; return 1; }
  done
}

# begin_test NAME: the test's X server and a fresh home called NAME; ends
# the test when there is no X server.
begin_test() {
  start_x || { fail "no X server"; exit 1; }
  fresh_home "$1"
}

# fresh_home NAME: a home, a configuration folder and a working folder of
# their own for a part of a test, so that nothing a previous run or the
# machine's user left (settings, recent files, the file dialogs' memory)
# changes it. The program starts in that folder.
fresh_home() {
  export HOME="$session_dir/$1"
  export XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$session_dir/cache" XDG_DATA_HOME="$HOME/.local/share"
  mkdir -p "$XDG_CONFIG_HOME"
  cd "$HOME" || return 1
}

# wait_until SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds.
wait_until() {
  local tries=$(($1 * 10))
  shift
  for _ in $(seq "$tries"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# start_program PROGRAM [ARGUMENT...]: the program in the current home;
# sets program_pid and main (the main window, titled as SESSION_TITLE says
# when set) once the window manager has framed it, placed it and given it
# the keyboard; or returns 1.
start_program() {
  # A real window on this display, whatever platform the calling tests chose.
  QT_QPA_PLATFORM=xcb "$@" >>"$session_dir/program.log" 2>&1 &
  program_pid=$!
  main=$(wait_for_window "${SESSION_TITLE:-^Тарвельные расчёты v\. 0\.4b\$}" 60) || return 1
  wait_until 20 has_focus "$main" || return 1
  wait_settled "$main"
}
running() { kill -0 "$program_pid" 2>/dev/null; }
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
# wait_settled ID: the window's frame the same on two reads in a row.
wait_settled() {
  local before now
  before=$(outer_frame "$1")
  for _ in $(seq 50); do
    sleep 0.1
    now=$(outer_frame "$1")
    [ "$now" = "$before" ] && [ -n "$now" ] && return 0
    before=$now
  done
  return 1
}

# end_program: closes the main window as its close button does; the program
# ends. Returns 1 when it goes on running.
end_program() {
  wmctrl -i -c "$main"
  wait_until 20 not_running || { fail "the program did not end when its main window closed"; return 1; }
  wait "$program_pid"
}
not_running() { ! running; }

# wait_for_window NAME_REGEX [SECONDS]: the newest visible window of that
# name, waiting up to SECONDS (10: a sanitizer build on a busy machine is slow).
wait_for_window() {
  local id
  for _ in $(seq $((${2:-10} * 10))); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -n1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
# wait_for_focused_window NAME_REGEX [SECONDS]: as wait_for_window, and then
# until the window manager has given it the keyboard (keys typed before
# that would go to the window behind it).
wait_for_focused_window() {
  local id
  id=$(wait_for_window "$@") || return 1
  wait_until "${2:-10}" has_focus "$id" || return 1
  echo "$id"
}

# wait_gone ID: waits up to 10 s for the window to close.
wait_gone() { wait_until 10 not_viewable "$1"; }
not_viewable() { ! xwininfo -id "$1" 2>/dev/null | grep 'IsViewable' >/dev/null; }

# outer_frame ID: "left top width height" of the window with the manager's frame.
outer_frame() {
  local x y w h l r t b
  read -r x y w h < <(xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
    /^  Width/{w=$NF} /^  Height/{h=$NF} END{print x, y, w, h}')
  IFS=', ' read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p')
  [ -n "$x" ] && [ -n "$b" ] || return 1
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

expect_running() { if running; then pass "still running $1"; else fail "the program ended $1"; exit 1; fi; }
# expect_frame ID "LEFT TOP WIDTH HEIGHT" WHAT: the frame settles there.
expect_frame() {
  local got
  wait_until 5 frame_is "$1" "$2"
  got=$(outer_frame "$1")
  if [ "$got" = "$2" ]; then pass "$3: outer frame $got"; else fail "$3: outer frame $got, expected $2"; fi
}
frame_is() { [ "$(outer_frame "$1")" = "$2" ]; }
frame_is_not() { ! frame_is "$@"; }
# expect_focus_on ID WHERE WHEN: the keyboard is in that window.
expect_focus_on() {
  if wait_until 10 has_focus "$1"; then pass "keyboard $2 $3"; else fail "keyboard not $2 $3 (focus on $(xdotool getwindowfocus))"; fi
}
# The keyboard is in the main window again.
expect_focus_home() { expect_focus_on "$main" "back in the main window" "$1"; }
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

# Places in the main window's client area: the menu bar is about 20 px high,
# the panels lie at 4, 4 below it.
menu_bar=20
# click X Y: a click at that point of a panel, in the form's units
# (CLICK_SCALE: the session's scale factor, default 1). The X server and
# the program take the click and the keys after it in the order sent.
click() {
  xdotool mousemove --window "$main" "$((($1 + 4) * ${CLICK_SCALE:-1}))" "$((($2 + 4 + menu_bar) * ${CLICK_SCALE:-1}))" click 1
}
# replace_text X Y TEXT: selects all of a text box of a panel and types over it.
replace_text() {
  click "$1" "$2"
  xdotool key ctrl+a
  xdotool type --delay 20 "$3"
}
# selection_is TEXT: the X primary selection (what the focused text box has
# selected) is TEXT.
selection_is() { [ "$(xclip -o -selection primary 2>/dev/null)" = "$1" ]; }
# fill_fields KEY:TEXT...: goes to each field of the window in front by its
# access key (Alt and the key) and types TEXT over what it holds; then goes
# to each again, selects it all and waits until the selection is the text.
# Fails, naming the field, when one does not hold its text.
fill_fields() {
  local pair
  for pair in "$@"; do
    xdotool key "alt+${pair%%:*}" ctrl+a
    xdotool type --delay 20 "${pair#*:}"
  done
  for pair in "$@"; do
    xdotool key "alt+${pair%%:*}" ctrl+a
    wait_until 5 selection_is "${pair#*:}" && continue
    echo "the field of Alt+${pair%%:*} holds \"$(xclip -o -selection primary 2>/dev/null)\", not \"${pair#*:}\"" >&2
    return 1
  done
}
# type_into_dialog TITLE_REGEX PATH: once that file dialog has the keyboard,
# types PATH as the file's name and Enter; waits until the dialog is gone.
type_into_dialog() {
  local dialog
  dialog=$(wait_for_focused_window "$1" 20) || return 1
  xdotool key ctrl+a
  xdotool type --delay 20 "$2"
  xdotool key ctrl+a
  wait_until 5 selection_is "$2" || { echo "the file dialog's name holds \"$(xclip -o -selection primary)\"" >&2; return 1; }
  xdotool key Return
  wait_gone "$dialog"
}
# menu_item MENU_KEY ITEM_KEY...: opens a menu with Alt and its letter, then
# presses the item's keys; the menu takes the keys in the order sent.
menu_item() {
  local menu=$1
  shift
  xdotool key "alt+$menu" "$@"
}
# open_by_menu MENU_KEY ITEM_KEY NAME_REGEX [SECONDS]: runs a menu item that
# opens a window and prints that window's id once it has the keyboard,
# waiting up to SECONDS (10) for it.
open_by_menu() {
  menu_item "$1" "$2"
  wait_for_focused_window "$3" "${4:-10}"
}
# close_box HOW: closes the box in front by a key (Return, Escape) or by its
# close button (close); returns 1 when no box came.
close_box() {
  local box
  box=$(wait_for_focused_window '^tarvela$') || return 1
  if [ "$1" = close ]; then wmctrl -i -c "$box"; else xdotool key "$1"; fi
  wait_gone "$box" || fail "the box did not close by $1"
}
# panel_then_menu X Y MENU_KEY ITEM_KEY NAME_REGEX [SECONDS]: clicks a start
# panel's button, then opens a window by a menu item of that panel, and
# prints its id once it has the keyboard.
panel_then_menu() {
  click "$1" "$2"
  open_by_menu "$3" "$4" "$5" "${6:-20}"
}
# open_from_panel PROGRAM X Y MENU_KEY ITEM_KEY TITLE_REGEX WHAT: starts the
# program, picks the calculation at X Y of the start panel and opens a
# window by the menu; sets `opened` to it once it lies on the screen with
# the keyboard.
open_from_panel() {
  local program=$1
  shift
  start_program "$program" || { fail "$6: the main window did not show"; return 1; }
  opened=$(panel_then_menu "$1" "$2" "$3" "$4" "$5") && pass "$6 shown by its menu item" \
    || { fail "no $6"; end_program; return 1; }
  wait_settled "$opened"
  frame_inside "$opened" 1280 1024 "$6"
  expect_focus_on "$opened" "in the $6" "when it opens"
}
# save_when_ready KEY TITLE_REGEX PATH: presses Alt+KEY, a save button that
# stays greyed (and so ignores its key) while a calculation runs, every
# half second until its file dialog opens, up to two minutes; then saves
# as PATH.
save_when_ready() {
  for _ in $(seq 240); do
    xdotool key "alt+$1"
    sleep 0.5
    xdotool search --onlyvisible --name "$2" >/dev/null 2>&1 && break
  done
  type_into_dialog "$2" "$3"
}
