#!/usr/bin/env bash
# A saved test placed in the data folder, reviewed ("Review Prior Test", Yes)
# and saved again: the file stays the same byte for byte. One run per kind of
# saved test: finished, ended at the first question, ended by time at question 20.
source "$(dirname "$0")/common.bash"
seeds=$(cd "$(dirname "$0")/../fuzz/seeds" && pwd)

for seed in finished ended_at_first_question ended_by_time_at_20; do
    mkdir -p "$(dirname "$saved")"
    cp "$seeds/$seed.dat" "$saved"
    start_to_introduction
    click_at "${REVIEW[@]}"
    answer_box "Continue?" Return
    wait_window "ANSWER PAGE: Click \"How to..\" for column explanations."
    sleep 0.3
    save_test
    cmp "$seeds/$seed.dat" "$saved" || fail "$seed.dat changed on Review and Save Test"
    quit_from_answer_page
done
echo "three saved tests reviewed and saved again, unchanged"
