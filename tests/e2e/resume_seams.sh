#!/usr/bin/env bash
# The seams of resuming in the real program. Keys typed on after the one that
# ends the splash do not answer the resume box. A section killed behind the
# pause box at question 2 comes back with its choices where an uninterrupted
# section shows them (question 2 keeps the placement of question 1), its clock
# stopped until OK. A section killed behind the box that ends it comes back as
# its answer page, with every answer.
source "$(dirname "$0")/common.bash"

plan=RWRRWRRWWRRRWRRWRRWWRRRRWRWRRRWRRRRWR
mapfile -t section < <(plan_section "$plan")
[ ${#section[@]} -eq 38 ] || fail "the section could not be planned"
# The stem, the options and the choices, without the clock, pace and buttons.
choices_image() { sleep 0.5; import -window root -crop 640x360+60+40 -depth 8 rgb:- | md5sum; }

start_to_test_screen
answer_planned 1 1
uninterrupted=$(choices_image)
click_at "${QUIT[@]}"
answer_box "Quit?" Return
wait_program_exit 10

start_to_test_screen
answer_planned 1 1
wait_resume_value curquest 2
click_at "${PAUSE[@]}"
wait_window "Pause"
kill -KILL "$program_pid"
wait "$program_pid" 2>/dev/null || true

# The key that ends the splash and more typed on: none answers the box.
start_to_splash
sleep 0.2
xdotool windowfocus --sync "$splash"
xdotool key --delay 30 x n Escape n Return
wait_window "Resume"
sleep 1
window_shown "BAXT/KOR INTRODUCTION" && fail "keys typed at the splash answered the resume box"
window_shown "BAXT/KOR TEST" && fail "keys typed at the splash answered the resume box"
answer_box "Resume" Return 0.1
answer_box "Resume" Return 0.6   # the clock stands still until this OK
wait_window "BAXT/KOR TEST"
[ "$(choices_image)" = "$uninterrupted" ] ||
    fail "question 2 of the resumed section is laid out otherwise than without a break"

# The rest of the section, then a kill behind "You have finished all questions".
answer_planned 2 37
wait_window "End of Test"
wait_resume_value curquest 38
kill -KILL "$program_pid"
wait "$program_pid" 2>/dev/null || true
start_past_splash
answer_box "End of Test" Return 0.6
wait_window "ANSWER PAGE: Click \"How to..\" for column explanations."
[ -e "$resume" ] && fail "the resume file is still there on the answer page"
save_test
read -r ability <<<"${section[37]}"
[ "$(head -1 "$saved" | tr -d '\r')" = "$ability,37,38" ] || fail "header $(head -1 "$saved")"
read -r item37 letter37 <<<"${section[36]}"
[ "$(saved_field 38 1)" = "$item37" ] || fail "the last answer is lost: $(sed -n 38p "$saved")"
quit_from_answer_page
echo "typed-ahead keys ignored; question 2 resumed as laid out without a break; a kill behind the final box leads to the answer page"
