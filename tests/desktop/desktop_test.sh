#!/usr/bin/env bash
# Drives the built program from outside, as a user would, on a real X server
# (Xvfb) with a real window manager (openbox): opens a panel, causes an error
# box and a notice and closes them, opens, moves, closes and reopens the
# About window, and checks at every step that the program is still running,
# that the keyboard is back in the main window and that the outer frames are
# where and as large as laid out. Usage: desktop_test.sh PATH_TO_TARVELA
set -uo pipefail
program=${1:?usage: desktop_test.sh PATH_TO_TARVELA}
export LANG=C.UTF-8  # xdotool matches Cyrillic titles only in a UTF-8 locale
work=$(mktemp -d)
failures=0
pids=()

cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

# A free display, chosen by the server itself.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(head -n1 "$work/display")
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done

"$program" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=($program_pid)

# wait_for_window NAME_REGEX: the newest window of that name, waiting up to 5 s.
wait_for_window() {
  local id
  for _ in $(seq 50); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -n1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
# wait_gone ID: waits up to 5 s for the window to close.
wait_gone() {
  for _ in $(seq 50); do
    xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable' || return 0
    sleep 0.1
  done
  return 1
}
running() { kill -0 "$program_pid" 2>/dev/null; }
expect_running() { if running; then pass "still running $1"; else fail "the program ended $1"; exit 1; fi; }
# outer_frame ID: "left top width height" of the window with the manager's frame.
outer_frame() {
  local x y w h l r t b
  read -r x y w h < <(xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
    /^  Width/{w=$NF} /^  Height/{h=$NF} END{print x, y, w, h}')
  IFS=', ' read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //')
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}
expect_frame() {
  local got
  got=$(outer_frame "$1")
  if [ "$got" = "$2" ]; then pass "$3 outer frame $got"; else fail "$3 outer frame $got, expected $2"; fi
}
# The keyboard is in the main window again.
expect_focus_home() {
  local focused
  for _ in $(seq 20); do
    focused=$(xdotool getwindowfocus 2>/dev/null)
    [ "$focused" = "$main" ] && { pass "keyboard back in the main window $1"; return; }
    sleep 0.1
  done
  fail "keyboard not back in the main window $1 (focus on $focused)"
}
# click X Y: a click at a place of the main window's client area.
click() { xdotool mousemove --window "$main" "$1" "$2" click 1; sleep 0.2; }
# replace_text X Y TEXT: selects all of a text box and types over it.
replace_text() { xdotool mousemove --window "$main" "$1" "$2" click --repeat 3 --delay 80 1; xdotool type --delay 20 "$3"; }

main=$(wait_for_window '^Тарвельные расчёты v\. 0\.4b$') || { fail "the main window did not show"; exit 1; }
sleep 0.5
expect_frame "$main" "288 117 410 710" "main window"
xprop -id "$main" _NET_WM_WINDOW_TYPE | grep -q '_NET_WM_WINDOW_TYPE_NORMAL' && pass "main window is a normal window" \
  || fail "main window type: $(xprop -id "$main" _NET_WM_WINDOW_TYPE)"

# The client area's places: the menu bar (about 20 px), then the panels at 4, 4.
menu=20
click 196 $((menu + 4 + 256 + 44))                 # "Знаю что к чему. Укажу доп. параметры"
replace_text 76 $((menu + 4 + 24 + 11)) "abc"      # LabeledEdit1
click 148 $((menu + 4 + 376 + 12))                 # "Расчитать"
box=$(wait_for_window '^tarvela$') && pass "error box shown" || fail "no error box"
if [ -n "${box:-}" ]; then
  xprop -id "$box" WM_TRANSIENT_FOR | grep -q "$(printf '0x%x' "$main")" && pass "error box belongs to the main window" \
    || fail "error box owner: $(xprop -id "$box" WM_TRANSIENT_FOR)"
  xdotool key Return
  wait_gone "$box" || fail "error box did not close on Enter"
fi
sleep 0.3
expect_running "after the error box closed by Enter"
expect_focus_home "after the error box"

click 148 $((menu + 4 + 376 + 12))
box=$(wait_for_window '^tarvela$') && { wmctrl -i -c "$box"; wait_gone "$box" || fail "error box did not close by its close button"; }
sleep 0.3
expect_running "after the error box closed by its close button"

replace_text 76 $((menu + 4 + 24 + 11)) "3,17"
replace_text 76 $((menu + 4 + 64 + 11)) "0,5"      # LabeledEdit5, the deposit
click 148 $((menu + 4 + 376 + 12))
notice=$(wait_for_window '^tarvela$') && pass "notice shown" || fail "no notice"
if [ -n "${notice:-}" ]; then
  read -r _ _ width height < <(outer_frame "$notice")
  [ "$width" -ge 200 ] && pass "notice $width px wide" || fail "notice only $width px wide"
  xdotool key Escape
  wait_gone "$notice" || fail "notice did not close on Escape"
fi
sleep 0.3
expect_running "after the notice closed by Escape"
expect_focus_home "after the notice"

# "&Справка" › "&О программе" by the keyboard: Alt+С, then О.
xdotool key --window "$main" alt+Cyrillic_ES
sleep 0.3
xdotool key Cyrillic_O
about=$(wait_for_window '^О программе$') && pass "About window shown" || { fail "no About window"; exit 1; }
sleep 0.5
expect_frame "$about" "203 214 610 231" "About window"
xdotool windowmove "$about" 120 160
sleep 0.5
moved=$(outer_frame "$about")
wmctrl -i -c "$about"
wait_gone "$about" || fail "About window did not close"
sleep 0.3
expect_running "after the About window closed"
xdotool key --window "$main" alt+Cyrillic_ES
sleep 0.3
xdotool key Cyrillic_O
about=$(wait_for_window '^О программе$') && pass "About window shown again" || fail "no About window the second time"
sleep 0.5
[ -n "${about:-}" ] && expect_frame "$about" "$moved" "About window reopened where it was left"
[ -n "${about:-}" ] && wmctrl -i -c "$about"
sleep 0.3
expect_running "after the About window closed again"

# Closing the main window ends the program.
wmctrl -i -c "$main"
for _ in $(seq 50); do running || break; sleep 0.1; done
if running; then fail "the program did not end when its main window closed"; else
  wait "$program_pid"; status=$?
  [ "$status" -eq 0 ] && pass "the program ended with status 0 when its main window closed" \
    || fail "the program ended with status $status"
fi

echo "$failures failed"
[ "$failures" -eq 0 ]
