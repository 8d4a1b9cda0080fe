#!/usr/bin/env bash
# Stopping the clock. At question 2, answered and armed ("Confirm"), the
# candidate pauses for a while, then opens the in-test help: Enter on its text
# only asks for a choice, since the clock stands. After the help is closed one press
# confirms, and the seconds spent paused and in the help are not on the record.
source "$(dirname "$0")/common.bash"
stop=3

start_to_test_screen
click_at "${OPTION_B[@]}"
key Return
key Return
click_at "${OPTION_D[@]}"
key Return   # armed

click_at "${PAUSE[@]}"
wait_window "Pause"
sleep $stop
answer_box "Pause" Return

click_at "${HELP[@]}"
sleep 0.2
key Tab      # from Help to the help text: Enter there presses Next Question
key Return   # the clock stands: the box asking for a choice (no title), nothing recorded
answer_box " " Return
sleep $stop
click_at "${HELP[@]}"   # "Continue?"
sleep 0.2
key Tab      # away from Help, which Enter would press
key Return   # still armed: this press confirms
sleep 0.2
click_at "${END_SECTION[@]}"
answer_box "Quit?" Return
wait_window "ANSWER PAGE: Click \"How to..\" for column explanations."
sleep 0.3
save_test

[ "$(saved_field 1 3)" = 3 ] || fail "header $(head -1 "$saved"): question 2 was not confirmed by one press after the help"
[ "$(saved_field 3 2)" = 4 ] || fail "record 2 $(sed -n 3p "$saved"): answer D not recorded"
seconds=$(saved_field 3 4)
[ "$(saved_field 3 3)" = 0 ] && [ "$seconds" -le 2 ] ||
    fail "question 2 took $(saved_field 3 3):$seconds; the $((2 * stop)) s stopped were counted"
quit_from_answer_page
echo "pause and help stopped the clock: question 2 recorded with $seconds s"
