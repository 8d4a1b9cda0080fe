#!/usr/bin/env bash
# A resume offer answered No removes the file and shows the introduction
# screen; a damaged resume file gets a box, is kept aside under another name,
# and the program goes on to the introduction screen.
source "$(dirname "$0")/common.bash"

start_to_test_screen
click_at "${OPTION_B[@]}"
key Return
key Return
wait_resume_value curquest 2
kill -KILL "$program_pid"
wait "$program_pid" 2>/dev/null || true

start_past_splash
answer_box "Resume" Escape
wait_window "BAXT/KOR INTRODUCTION"
[ -e "$resume" ] && fail "No kept the resume file"
click_at "${START[@]}"
wait_window "BAXT/KOR TEST"
sleep 0.3
# A fresh section: its first write is at question 1.
click_at "${PAUSE[@]}"
wait_window "Pause"
wait_resume_value curquest 1
answer_box "Pause" Return
click_at "${QUIT[@]}"
answer_box "Quit?" Return
wait_program_exit 10
[ -e "$resume" ] && fail "Quit kept the resume file"

# A file cut short, as a full disk or a hand edit might leave it.
printf 'cat-practice resume 1\nprogram 8.0\nkind 0\ntest 5\nlevel med' >"$resume"
cp "$resume" "$work/damaged"
start_past_splash
answer_box "Resume" Return
wait_window "BAXT/KOR INTRODUCTION"
[ -e "$resume" ] && fail "the damaged file is still under its name"
cmp -s "$work/damaged" "$resume.unusable-1" || fail "the damaged file was not kept as $resume.unusable-1"
echo "No removes the resume file; a damaged one is explained and kept aside"
