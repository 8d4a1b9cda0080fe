#!/usr/bin/env bash
# Leaving early. End Section answered No keeps the section going, Yes brings the
# answer page; Quit there answered No keeps the page, Yes ends the program with
# status 0. A second run quits from the test screen itself, also with status 0.
source "$(dirname "$0")/common.bash"
page="ANSWER PAGE: Click \"How to..\" for column explanations."

start_to_test_screen
click_at "${OPTION_C[@]}"
key Return
key Return
click_at "${END_SECTION[@]}"
answer_box "Quit?" Escape
window_shown "BAXT/KOR TEST" || fail "End Section answered No left the test screen"
# Still running: the next position takes an answer.
click_at "${OPTION_A[@]}"
key Return
key Return
click_at "${END_SECTION[@]}"
answer_box "Quit?" Return
wait_window "$page"
window_shown "BAXT/KOR TEST" && fail "the test screen is still shown under the answer page"

sleep 0.3
save_test
header=$(head -1 "$saved" | tr -d '\r')
[ "${header#*,}" = "37,3" ] || fail "header $header: two positions should have been confirmed"
click_at "${QUIT_PAGE[@]}"
answer_box "Quit?" Escape
sleep 0.3
kill -0 "$program_pid" 2>/dev/null || fail "Quit answered No ended the program"
window_shown "$page" || fail "Quit answered No closed the answer page"
quit_from_answer_page

# Quit on the test screen ends the program at once, without saving.
rm -f "$saved"
start_to_test_screen
click_at "${QUIT[@]}"
answer_box "Quit?" Return
wait_program_exit 10
[ "$program_status" -eq 0 ] || fail "Quit on the test screen ended with status $program_status"
[ -e "$saved" ] && fail "Quit on the test screen saved a test"
echo "End Section, Quit and their No answers behave; the program ends with status 0"
