#!/usr/bin/env bash
# A build for a section whose questions are not built in (here BAXT Verbal) says
# so before any screen and ends; no splash, no introduction screen.
source "$(dirname "$0")/common.bash"
program=$(dirname "$1")/cat-practice-verbal
start_program
wait_window "BAXT/KOR" 10
box=$(window_with_title "BAXT/KOR")
xdotool search --onlyvisible --pid "$program_pid" | grep -vqx "$box" && fail "a window other than the box is shown"
# The box's text is on the accessibility tree only; its window is the one shown.
answer_box "BAXT/KOR" Return
wait_program_exit 10
[ "$program_status" -eq 1 ] || fail "the program ended with status $program_status"
window_shown "BAXT/KOR INTRODUCTION" && fail "the introduction screen appeared"
echo "the box was shown alone and the program ended"
