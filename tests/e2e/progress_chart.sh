#!/usr/bin/env bash
# The progress chart after a whole section: all 37 questions answered, the
# answer page, "Progress Chart", the chart window found by its caption, Save as
# through the file dialog (opened in the documents folder, Return takes the
# suggested PDF name), and the PDF holds the summary line.
source "$(dirname "$0")/common.bash"

plan=RRRWWWWWWWWWWWWRRRRRRRRRRRRRRRRRRRRRR
mapfile -t section < <(plan_section "$plan")
[ ${#section[@]} -eq 38 ] || fail "the section could not be planned"
right=$(tr -cd R <<<"$plan" | wc -c)

start_to_test_screen
for p in $(seq 37); do
    read -r _ letter <<<"${section[p - 1]}"
    click_at $(option_at "$letter")
    key Return
    key Return
done
finish_to_answer_page

click_at "${PROGRESS_CHART[@]}"
wait_window "PROGRESS CHART"
chart=$(window_with_title "PROGRESS CHART")
xdotool windowfocus --sync "$chart"
key ctrl+s
wait_window "Save the progress chart"
sleep 0.3
key Return
pdf=$documents/progress-chart.pdf
for _ in $(seq 50); do [ -s "$pdf" ] && break; sleep 0.1; done
[ -s "$pdf" ] || fail "Save as wrote no $pdf"
wait_window_gone "Save the progress chart"

text=$(pdftotext "$pdf" - | tr -s ' \n' '  ')
summary="Section score [0-9]+ · Percentile [0-9]+% · $right of 37 right · Total time [0-9]+:[0-9]{2} · "
summary+="(Never more than two questions behind|Fell more than two questions behind)"
grep -qE "$summary" <<<"$text" || fail "the PDF lacks the summary line; it reads:"$'\n'"$text"
for expected in "Ability score after each question" "Tier 2 (hardest)" "Stride Coach allowance"; do
    grep -qF "$expected" <<<"$text" || fail "the PDF lacks '$expected'"
done

xdotool windowfocus --sync "$chart"
key Escape
wait_window_gone "PROGRESS CHART"
quit_from_answer_page
echo "chart of a whole section saved as ${pdf##*/}: $(grep -oE "$summary" <<<"$text")"
