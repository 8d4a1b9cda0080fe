#!/usr/bin/env bash
# Save Test and Print Screen's PDF on a full disk, and Review Prior Test with a named pipe where the
# saved test should be, in the real program. The full disk is the one an
# unprivileged user can make: no file may grow (ulimit -f 0, SIGXFSZ ignored).
source "$(dirname "$0")/common.bash"
seeds=$(cd "$(dirname "$0")/../fuzz/seeds" && pwd)
page="ANSWER PAGE: Click \"How to..\" for column explanations."

# The colour of the Save Test button a few pixels inside its top left corner,
# with the mouse away from it.
save_button_colour() {
    xdotool mousemove 900 700
    sleep 0.2
    import -window root -crop 1x1+222+420 -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}'
}
review_to_answer_page() {
    start_to_introduction
    click_at "${REVIEW[@]}"
    answer_box "Continue?" Return
    wait_window "$page" 5
    sleep 0.3
}

mkdir -p "$(dirname "$saved")"
cp "$seeds/finished.dat" "$saved"
launcher=(bash -c 'trap "" XFSZ; ulimit -f 0; exec "$0" "$@"')
review_to_answer_page
# The reviewed test cannot be added to the history on this disk either: a box says so.
answer_box "History" Return
unsaved=$(save_button_colour)
click_at "${SAVE_TEST[@]}"
answer_box "Save Test" Return
[ "$(save_button_colour)" = "$unsaved" ] ||
    fail "after a failed save the button is $(save_button_colour), not $unsaved as before"
cmp -s "$seeds/finished.dat" "$saved" || fail "the failed save changed the old file"
leftovers=$(ls -A "$(dirname "$saved")")
[ "$leftovers" = "savetestbaxt5m.dat" ] || fail "the data folder holds: $leftovers"
# Print Screen without a printer, saved as a PDF on the same full disk: a box
# says it failed, and no file is left.
click_at "${PRINT_SCREEN[@]}"
answer_box "Print" Return
answer_box "Print" Return
[ -z "$(ls -A "$documents" 2>/dev/null)" ] || fail "the failed PDF left: $(ls -A "$documents")"
quit_from_answer_page

# The same save with room on the disk turns the button yellow.
launcher=()
review_to_answer_page
save_test
saved_colour=$(save_button_colour)
# Light yellow: red and green well above blue.
[ $((16#${saved_colour:5:2} + 40)) -lt $((16#${saved_colour:1:2})) ] ||
    fail "after a save the button is $saved_colour, not light yellow"
quit_from_answer_page

# A named pipe: the box comes at once, and the introduction screen still works.
rm "$saved"
mkfifo "$saved"
start_to_introduction
click_at "${REVIEW[@]}"
answer_box "Continue?" Return
wait_window "Review Prior Test" 3
answer_box "Review Prior Test" Return
click_at "${START[@]}"
wait_window "BAXT/KOR TEST"
[ -p "$saved" ] || fail "the pipe was replaced"
click_at "${QUIT[@]}"
answer_box "Quit?" Return
wait_program_exit 10
echo "full disk: box, button grey, old file kept, no PDF; pipe: box at once, section started after it"
