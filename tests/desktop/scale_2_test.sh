#!/usr/bin/env bash
# At scale 2 on a 1600 × 1200 screen: the start panel takes its click, and
# the outlook window, larger than the screen at that scale, shrinks to fit.
# OUTLOOK_SHOTS=DIR keeps a screenshot.
# Usage: scale_2_test.sh PATH_TO_TARVELA
set -uo pipefail
program=${1:?usage: scale_2_test.sh PATH_TO_TARVELA}
. "$(dirname "$0")/x_session.sh"
SESSION_SCREEN=1600x1200x24 begin_test scale-2

export QT_SCALE_FACTOR=2 CLICK_SCALE=2
start_program "$program" || { fail "scale 2: the main window did not show"; finish; exit; }
outlook=$(panel_then_menu 188 300 Cyrillic_PE Cyrillic_PE '^Прогноз по текущим параметрам$' 30) \
  && pass "scale 2: outlook window shown" || { fail "scale 2: no outlook window"; end_program; finish; exit; }
wait_settled "$outlook"
frame_inside "$outlook" 1600 1200 "scale 2: outlook window"
[ -n "${OUTLOOK_SHOTS:-}" ] && import -window root "$OUTLOOK_SHOTS/outlook-scale-2.png"
expect_running "at scale 2"
end_program
finish
