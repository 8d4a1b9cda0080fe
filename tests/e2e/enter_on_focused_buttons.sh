#!/usr/bin/env bash
# Enter presses Next Question, the default button, unless the focus is on
# another command button: then Enter presses that one. With the answer armed,
# each bottom button is given the focus (pressed and released beside it, so
# that it is not clicked) and Enter opens that button's box, which Enter or
# Escape then answers; none of them confirms the answer. Enter on Next
# Question then does.
source "$(dirname "$0")/common.bash"
NEXT=(199 418)
HIDE_TIME=(36 418)

# Gives the button under ($1, $2) the focus without clicking it.
focus_at() {
    xdotool mousemove "$1" "$2" mousedown 1
    sleep 0.05
    xdotool mousemove "$1" 300 mouseup 1
    sleep 0.1
}

start_to_test_screen
click_at "${OPTION_B[@]}"
key Return   # armed: "Confirm"

focus_at "${QUIT[@]}"
key Return
answer_box "Quit?" Escape
focus_at "${PAUSE[@]}"
key Return
answer_box "Pause" Return
focus_at "${END_SECTION[@]}"
key Return
answer_box "Quit?" Escape
focus_at "${HELP[@]}"
key Return   # the help opens and the clock stops ...
key Return   # ... and "Continue?" closes it again
focus_at "${HIDE_TIME[@]}"
key Return
wait_resume_value timehidden 1   # written within 5 s
kill -0 "$program_pid" 2>/dev/null || fail "the program ended"
window_shown "BAXT/KOR TEST" || fail "the test screen is gone"

# Nothing was confirmed on the way: the resume file, written at every
# confirmation and on Pause and Help, still holds question 1.
wait_resume_value curquest 1
focus_at "${NEXT[@]}"
key Return   # still armed: this confirms
wait_resume_value curquest 2
echo "Enter pressed the focused button each time; Next Question confirmed last"
