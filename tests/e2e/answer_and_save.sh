#!/usr/bin/env bash
# Press to Start, one option clicked, Enter twice: the section moves on to
# question 2. End Section and Save Test then write the file that shows it.
source "$(dirname "$0")/common.bash"
start_to_test_screen
click_at "${OPTION_B[@]}"
key Return
key Return
sleep 0.2
click_at "${END_SECTION[@]}" 0.5
key Return   # Yes
wait_window "ANSWER PAGE: Click \"How to..\" for column explanations."
sleep 0.3
click_at "${SAVE_TEST[@]}" 0.5
[ -f "$saved" ] || fail "no saved file"
lines=$(wc -l <"$saved")
[ "$lines" -eq 42 ] || fail "saved file has $lines lines"
header=$(head -1 "$saved" | tr -d '\r')
[ "${header#*,}" = "37,2" ] || fail "header $header: the section did not move on to question 2"
record1=$(sed -n 2p "$saved" | tr -d '\r')
case "$record1" in 38,2,0,*) ;; *) fail "record 1 is $record1" ;; esac
echo "question 2 reached, file saved: $header / $record1"
