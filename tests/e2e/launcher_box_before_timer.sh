#!/usr/bin/env bash
# Launcher edition: "KOR Verbal 1" opens its "Explanations" box, answered at
# once, long before the splash's 5.5 s are up. The box closing while only the
# splash (a tool window) is up must not end the program: the splash stays
# until its timer brings up the introduction screen.
source "$(dirname "$0")/common.bash"
program=$(dirname "$1")/cat-practice-launcher
start_to_splash
shown=$(date +%s.%N)
# korbut4, "KOR Verbal 1": left 3720, top 1800 (2055 x 495 twips) on the centred splash.
eval "$(xdotool getwindowgeometry --shell "$splash")"
click_at $((X + (3720 + 1000) / 15)) $((Y + (1800 + 240) / 15))
answer_box "Explanations" Return
sleep 0.5
kill -0 "$program_pid" 2>/dev/null || fail "OK on the box ended the program"
xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | grep -qx "$splash" ||
    fail "the splash went with the box"
window_shown "BAXT/KOR INTRODUCTION" && fail "the introduction screen came before the timer"
wait_window "BAXT/KOR INTRODUCTION" 10
after=$(python3 -c "print(round($(date +%s.%N) - $shown, 1))")
kill -0 "$program_pid" 2>/dev/null || fail "the program ended with the splash"
echo "the introduction screen came $after s after the splash; the program runs on"
