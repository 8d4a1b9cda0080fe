#!/usr/bin/env bash
# One copy of the program at a time. A second copy started during a section
# brings the first copy's window to the front and ends at once, touching
# neither the resume file nor the saved test, and the first copy's section
# goes on. Where the first copy cannot be reached, the
# second says that the program is already running, and ends all the same.
source "$(dirname "$0")/common.bash"

start_to_test_screen
first=$program_pid
click_at "${OPTION_B[@]}"
key Return
key Return
wait_resume_value curquest 2
# Paused, the first copy writes nothing more: any change would be the second's.
click_at "${PAUSE[@]}"
wait_window "Pause"
sleep 0.5
state() { stat -c '%i %s %Y' "$resume"; md5sum <"$resume"; ls -A "$(dirname "$resume")"; }
before=$(state)

# Another window covers the first copy's; the second copy brings it back.
convert -size 1280x800 xc:green "$work/cover.png"
display -geometry +0+0 "$work/cover.png" 2>/dev/null &
pids+=($!)
sleep 1.5
colour_at() { import -window root -crop 1x1+900+600 -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}'; }
[ "$(colour_at)" = "#008000" ] || fail "the covering window is not shown"

start_program
second=$program_pid
program_pid=$first
for _ in $(seq 50); do kill -0 "$second" 2>/dev/null || break; sleep 0.1; done
kill -0 "$second" 2>/dev/null && fail "the second copy still runs"
wait "$second" || fail "the second copy ended with status $?"
[ "$(state)" = "$before" ] || fail "the second copy touched the data folder"
kill -0 "$first" || fail "the first copy ended"
sleep 0.5
[ "$(colour_at)" = "#FFFFFF" ] || fail "the first copy's window was not brought to the front"

# A second copy that cannot reach the first says it is already running and
# ends, touching nothing.
second_copy_says_running() {
    start_program
    answer_box "BAXT/KOR" Return
    wait_program_exit 10
    [ "$program_status" -eq 0 ] || fail "the second copy ($1) ended with status $program_status"
    [ "$(state)" = "$before" ] || fail "the second copy ($1) touched the data folder"
}

# Its way to the first copy gone.
rm -f "$XDG_RUNTIME_DIR"/cat-practice-*.socket
second_copy_says_running "no socket"

# With a runtime folder of its own (as under su or over ssh) it still finds
# the first one running.
first_runtime=$XDG_RUNTIME_DIR
export XDG_RUNTIME_DIR=$work/runtime-2 && mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
second_copy_says_running "another runtime folder"
export XDG_RUNTIME_DIR=$first_runtime

# The first copy's section goes on.
program_pid=$first
xdotool windowfocus --sync "$(window_with_title Pause)"  # the keyboard was the second's
answer_box "Pause" Return
click_at "${OPTION_C[@]}"
key Return
key Return
wait_resume_value curquest 3
click_at "${QUIT[@]}"
answer_box "Quit?" Return
wait_program_exit 10
echo "a second copy ended at once and touched no file, with a box where the first could not be reached"
