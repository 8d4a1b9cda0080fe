#!/usr/bin/env bash
# A section killed in the middle goes on where it stopped. Five questions are
# answered, the program is killed with SIGKILL and started again after a
# while; Yes to the resume question shows question 6 with the item the
# adaptive rule serves there and the section time the last write recorded (the
# time the program was not running does not count). The section is finished,
# and its saved test equals, times aside, that of the same answers given in one
# uninterrupted run.
source "$(dirname "$0")/common.bash"

plan=RRWRWRRWWRRRWRRWRRWWRRRRWRWRRRWRRRRWR
mapfile -t section < <(plan_section "$plan")
[ ${#section[@]} -eq 38 ] || fail "the section could not be planned"

# The saved test without its times: item and answer of every position, and the header.
without_times() { tr -d '\r' <"$1" | cut -d, -f1-3 | sed '2,$s/,[^,]*$//'; }
finish_and_save() {
    answer_box "End of Test" Return
    wait_window "ANSWER PAGE: Click \"How to..\" for column explanations."
    sleep 0.3
    [ -e "$resume" ] && fail "the resume file is still there after the section ended"
    save_test
    cp "$saved" "$work/$1"
    quit_from_answer_page
}

# The same answers in one run.
start_to_test_screen
answer_planned 1 37
finish_and_save whole.dat
rm -f "$saved"

# Five answers, then SIGKILL.
start_to_test_screen
answer_planned 1 5
wait_resume_value curquest 6
sleep 1.5
kill -KILL "$program_pid"
wait "$program_pid" 2>/dev/null || true
elapsed_at_kill=$(resume_value elapsed)  # of the last write
[ "$(resume_value curquest)" = 6 ] || fail "the resume file after the kill: $(cat "$resume")"
sleep 3

start_past_splash
wait_window "Resume"
sleep 0.6  # the box takes no key in its first half second
yes_at=$(date +%s.%N)
answer_box "Resume" Return
# The section is shown with its clock stopped until OK.
wait_window "BAXT/KOR TEST"
answer_box "Resume" Return 0.6
window_shown "BAXT/KOR INTRODUCTION" && fail "the introduction screen is shown with the resumed section"
sleep 0.5
# Pause writes the file: the section time now, against the wall time since Yes.
click_at "${PAUSE[@]}"
wait_window "Pause"
paused_at=$(date +%s.%N)
read -r item6 _ <<<"${section[5]}"
wait_resume_value current "6 $item6 -"
elapsed_now=$(resume_value elapsed)
python3 - "$elapsed_at_kill" "$elapsed_now" "$yes_at" "$paused_at" <<'PY' || fail "section time after the resume"
import sys
at_kill, now, yes, paused = map(float, sys.argv[1:])
ran = now - at_kill
# The section time went on from the recorded time: it grew by the time the
# resumed screen was up (at most the time since Yes), not by the 3 s and more
# the program was not running.
print("section time %.2f at the kill, %.2f after %.2f s resumed" % (at_kill, now, paused - yes))
sys.exit(0 if -0.05 <= ran <= paused - yes + 1.0 else 1)
PY
answer_box "Pause" Return
answer_planned 6 37
finish_and_save resumed.dat

diff <(without_times "$work/whole.dat") <(without_times "$work/resumed.dat") ||
    fail "the resumed section saved other items or answers than the uninterrupted one"
read -r ability <<<"${section[37]}"
[ "$(head -1 "$work/resumed.dat" | tr -d '\r')" = "$ability,37,38" ] || fail "header $(head -1 "$work/resumed.dat")"
echo "killed at question 6 and resumed there: same items, answers and ability as one run ($ability)"
