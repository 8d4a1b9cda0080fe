#!/usr/bin/env bash
# Launcher edition: "KOR Verbal 1" opens its "Explanations" box and the box stays
# open past the splash's 5.5 s timer. The timer ends the splash under the box,
# the introduction screen comes up, and the program lives on, with and after the box.
source "$(dirname "$0")/common.bash"
program=$(dirname "$1")/cat-practice-launcher
start_to_splash
# korbut4, "KOR Verbal 1": left 3720, top 1800 (2055 x 495 twips) on the centred splash.
eval "$(xdotool getwindowgeometry --shell "$splash")"
click_at $((X + (3720 + 1000) / 15)) $((Y + (1800 + 240) / 15))
wait_window "Explanations" 5
sleep 7
kill -0 "$program_pid" 2>/dev/null || fail "the program ended while the box was open"
window_shown "BAXT/KOR INTRODUCTION" || fail "the timer did not bring up the introduction screen"
window_shown "Explanations" || fail "the box closed by itself"
answer_box "Explanations" Return
sleep 3
kill -0 "$program_pid" 2>/dev/null || fail "the program ended after the box"
window_shown "BAXT/KOR INTRODUCTION" || fail "the introduction screen is gone"
echo "the program runs 10 s on, the introduction screen shown"
