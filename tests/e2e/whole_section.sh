#!/usr/bin/env bash
# A whole section as a candidate takes it: the splash ended by a key, Medium,
# Press to Start, all 37 questions answered by clicking an option and pressing
# Enter twice, "You have finished all questions", the answer page and Save Test.
# The answers climb to the hard tier, fall to the easy one and climb back, so
# the saved item ids show the adaptive rule at work.
source "$(dirname "$0")/common.bash"

plan=RRRWWWWWWWWWWWWRRRRRRRRRRRRRRRRRRRRRR
mapfile -t section < <(plan_section "$plan")
[ ${#section[@]} -eq 38 ] || fail "the section could not be planned"
ability=${section[37]}

start_to_introduction
click_at "${START[@]}"
started=$(date +%s.%N)
wait_window "BAXT/KOR TEST"
sleep 0.3
for p in $(seq 37); do
    read -r _ letter <<<"${section[p - 1]}"
    click_at $(option_at "$letter")
    key Return
    key Return
done
answer_box "End of Test" Return
finished=$(date +%s.%N)
wait_window "ANSWER PAGE: Click \"How to..\" for column explanations."
sleep 0.3
save_test

lines=$(wc -l <"$saved")
[ "$lines" -eq 42 ] || fail "saved file has $lines lines"
[ "$(head -1 "$saved")" = "$ability,37,38"$'\r' ] || fail "header $(head -1 "$saved"), expected $ability,37,38"
total=0
for p in $(seq 37); do
    read -r id letter <<<"${section[p - 1]}"
    code=$(($(printf '%d' "'$letter") - 64))
    IFS=, read -r got_id got_code minutes seconds ratio <<<"$(sed -n "$((p + 1))p" "$saved" | tr -d '\r')"
    [ "$got_id,$got_code" = "$id,$code" ] || fail "position $p: item $got_id answer $got_code, expected item $id answer $code"
    [ "$minutes" = 0 ] && [ "$seconds" -ge 0 ] && [ "$seconds" -le 59 ] ||
        fail "position $p: time $minutes:$seconds"
    # The ratio is cut to whole tenths and, with a short answer, stays below 1.
    [[ $ratio =~ ^(0|0\.[1-9])$ ]] || fail "position $p: ratio $ratio"
    total=$((total + seconds))
done
for p in $(seq 38 41); do
    [ "$(sed -n "$((p + 1))p" "$saved")" = ",,,,"$'\r' ] || fail "record $p is not empty"
done
# The recorded times add up to no more than the section took on the wall clock.
python3 -c "import sys; sys.exit(0 if $total <= $finished - $started + 1 else 1)" ||
    fail "the recorded times add up to $total s, the section took $(python3 -c "print(round($finished - $started))") s"
quit_from_answer_page
echo "37 questions served as the adaptive rule says, ability $ability, $total s recorded"
