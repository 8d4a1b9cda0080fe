#!/usr/bin/env bash
# The zoom in a real window, on screens of 1280 x 1024, 1920 x 1080 and
# 3840 x 2160: by default each screen is drawn at the largest step that fits,
# so "Press to Start" and "Pause" are where the design puts them times that
# step. On the 1920 x 1080 screen the keys then step the zoom (Ctrl+0 back to
# the design size, Ctrl+minus, Ctrl+plus), each step checked by clicking Pause
# where that zoom puts it, and the choice is in the settings file; while the
# pause box is open they change nothing.
# SHOTS=folder keeps a screenshot of each screen at each size.
set -euo pipefail
if [ -z "${ZOOM_SCREEN:-}" ]; then
    # Each size on an X server of its own: introduction fit, test screen fit.
    for case in "1280x1024 200 200" "1920x1080 250 200" "3840x2160 400 400"; do
        read -r size intro test <<<"$case"
        ZOOM_SCREEN=$size INTRO_FIT=$intro TEST_FIT=$test XVFB_SCREEN=${size}x24 "$0" "$@" || exit 1
    done
    exit 0
fi
source "$(dirname "$0")/common.bash"
set_zoom fit

# Clicks a design position (in pixels at 100 %) at a zoom in percent.
click_zoomed() { click_at $(($2 * $1 / 100)) $(($3 * $1 / 100)); }
shot() { [ -z "${SHOTS:-}" ] || { mkdir -p "$SHOTS" && import -window root "$SHOTS/$ZOOM_SCREEN-$1.png"; }; }
# Pause where the zoom puts it must open the pause box.
pause_at() {
    click_zoomed "$1" "${PAUSE[@]}"
    answer_box "Pause" Return
}

start_to_introduction
shot introduction
click_zoomed "$INTRO_FIT" "${START[@]}"
wait_window "BAXT/KOR TEST" 5
sleep 0.5
shot test
pause_at "$TEST_FIT"

# A key to the test screen: with no window manager, the keyboard focus does not
# return to it by itself when a box closes.
zoom_key() {
    xdotool windowfocus --sync "$(window_with_title "BAXT/KOR TEST")"
    key "$@"
}

if [ "$ZOOM_SCREEN" = 1920x1080 ]; then
    zoom_key ctrl+0
    pause_at 100
    zoom_key ctrl+minus
    pause_at 75
    zoom_key ctrl+plus ctrl+plus
    pause_at 125
    # While a box is open the keys go to the box and leave the zoom alone.
    click_zoomed 125 "${PAUSE[@]}"
    wait_window "Pause"
    key ctrl+minus ctrl+0
    answer_box "Pause" Return
    pause_at 125
    grep -qx 'zoom=125' "$XDG_CONFIG_HOME/cat-practice/cat-practice.conf" ||
        fail "the settings file does not keep 125: $(cat "$XDG_CONFIG_HOME/cat-practice/cat-practice.conf")"
fi
echo "zoom on $ZOOM_SCREEN: introduction $INTRO_FIT %, test screen $TEST_FIT %"
