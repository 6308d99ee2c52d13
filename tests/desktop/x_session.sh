# Sourced by the scripts that drive the built program from outside: a real X
# server (Xvfb) with a real window manager (openbox), the program started in
# it, and the few moves a user makes with xdotool.
export LANG=C.UTF-8  # xdotool matches Cyrillic titles only in a UTF-8 locale
session_dir=$(mktemp -d)
session_pids=()

end_session() {
  for pid in "${session_pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$session_dir"
}
trap end_session EXIT

# start_session PROGRAM [ARGUMENT...]: a free display (the server picks it)
# with a screen of SESSION_SCREEN (default 1280x1024x24), openbox, the
# program; sets program_pid and main (the main window, titled as
# SESSION_TITLE says when set), or returns 1.
start_session() {
  exec 3>"$session_dir/display"
  Xvfb -displayfd 3 -screen 0 "${SESSION_SCREEN:-1280x1024x24}" -nolisten tcp >"$session_dir/xvfb.log" 2>&1 &
  session_pids+=($!)
  for _ in $(seq 50); do [ -s "$session_dir/display" ] && break; sleep 0.1; done
  export DISPLAY=:$(head -n1 "$session_dir/display")
  openbox >"$session_dir/openbox.log" 2>&1 &
  session_pids+=($!)
  for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
  # A real window on this display, whatever platform the calling tests chose.
  QT_QPA_PLATFORM=xcb "$@" >"$session_dir/program.log" 2>&1 &
  program_pid=$!
  session_pids+=($program_pid)
  main=$(wait_for_window "${SESSION_TITLE:-^Тарвельные расчёты v\. 0\.4b\$}" 60) || return 1
  # Framed, placed and given the keyboard by the window manager: a click
  # before that can land where the window no longer is.
  for _ in $(seq 100); do [ "$(xdotool getwindowfocus 2>/dev/null)" = "$main" ] && break; sleep 0.1; done
  sleep 0.5
}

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

# wait_gone ID: waits up to 10 s for the window to close.
wait_gone() {
  for _ in $(seq 100); do
    xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable' || return 0
    sleep 0.1
  done
  return 1
}

running() { kill -0 "$program_pid" 2>/dev/null; }

# outer_frame ID: "left top width height" of the window with the manager's frame.
outer_frame() {
  local x y w h l r t b
  read -r x y w h < <(xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
    /^  Width/{w=$NF} /^  Height/{h=$NF} END{print x, y, w, h}')
  IFS=', ' read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //')
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

# Places in the main window's client area: the menu bar is about 20 px high,
# the panels lie at 4, 4 below it.
menu_bar=20
# click X Y: a click at a place of a panel (panel coordinates).
# click X Y: a click at that point of the main window's client area, in the
# form's units (CLICK_SCALE: the session's scale factor, default 1).
click() {
  xdotool mousemove --window "$main" "$((($1 + 4) * ${CLICK_SCALE:-1}))" "$((($2 + 4 + menu_bar) * ${CLICK_SCALE:-1}))" click 1
  sleep 0.2
}
# replace_text X Y TEXT: selects all of a text box of a panel and types over it.
replace_text() {
  xdotool mousemove --window "$main" "$(($1 + 4))" "$(($2 + 4 + menu_bar))" click --repeat 3 --delay 80 1
  xdotool type --delay 20 "$3"
}
# fill_fields KEY:TEXT...: goes to each field by its access key (Alt and
# the key) and types TEXT over what it holds; then goes to each again,
# selects it all and reads the X selection back. A window that has only just
# got the keyboard back (a box closed a moment ago) may miss a key, and the
# text would land in the field before: then all the fields are typed once
# more, three times at most. Fails when they never all held their texts.
fill_fields() {
  local pair try held
  for try in 1 2 3; do
    for pair in "$@"; do
      xdotool key "alt+${pair%%:*}"
      sleep 0.3
      xdotool key ctrl+a
      xdotool type --delay 20 "${pair#*:}"
    done
    held=yes
    for pair in "$@"; do
      xdotool key "alt+${pair%%:*}"
      sleep 0.3
      xdotool key ctrl+a
      sleep 0.1
      [ "$(xclip -o -selection primary 2>/dev/null)" = "${pair#*:}" ] && continue
      held=
      echo "note: the field of Alt+${pair%%:*} did not hold \"${pair#*:}\"; the fields once more" >&2
      break
    done
    [ -n "$held" ] && return 0
  done
  return 1
}
# save_when_ready KEY TITLE_REGEX PATH: presses Alt+KEY (a save button that
# stays greyed while a calculation runs) until its file dialog opens, up to
# a minute, then saves as PATH. Fails when no dialog opened or it stayed.
save_when_ready() {
  local dialog
  for _ in $(seq 60); do
    xdotool key "alt+$1"
    dialog=$(wait_for_window "$2" 1) && break
  done
  [ -n "$dialog" ] || return 1
  sleep 0.5
  xdotool key ctrl+a
  xdotool type --delay 20 "$3"
  sleep 0.2
  xdotool key Return
  wait_gone "$dialog"
}
# menu_item MENU_KEY ITEM_KEY: opens a menu with Alt and its letter, then runs an item by its letter.
menu_item() { xdotool key --window "$main" "alt+$1"; sleep 0.6; xdotool key "$2"; sleep 0.6; }
# open_by_menu MENU_KEY ITEM_KEY NAME_REGEX [SECONDS]: runs a menu item that
# opens a window and prints that window's id, waiting up to SECONDS (10) for
# it. A busy machine may lose the first key while the menu opens: then the
# menu is closed and asked again, twice at most.
open_by_menu() {
  local id try
  for try in 1 2 3; do
    if [ "$try" -gt 1 ]; then
      echo "note: no window after the menu keys; asking the menu once more" >&2
      xdotool key Escape Escape
      sleep 0.5
    fi
    menu_item "$1" "$2"
    id=$(wait_for_window "$3" "${4:-10}") && { echo "$id"; return 0; }
  done
  return 1
}
