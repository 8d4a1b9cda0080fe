#!/usr/bin/env bash
# A test saved in one run and reviewed in the next. Run 1 answers two questions,
# ends the section, saves and quits. Run 2 reviews it, opens the explanation of
# question 2, cancels one print and prints the text area without a printer: the
# PDF in the documents folder holds that question and its worked explanation.
# Print Screen then saves the page itself as a second PDF.
source "$(dirname "$0")/common.bash"
page="ANSWER PAGE: Click \"How to..\" for column explanations."

play_and_end_section B C
save_test
quit_from_answer_page
[ -f "$saved" ] || fail "run 1 saved no file"
[ "$(saved_field 3 1),$(saved_field 3 2)" = "39,3" ] || fail "record 2 is $(sed -n 3p "$saved")"

start_to_introduction
click_at "${REVIEW[@]}"
answer_box "Continue?" Return
wait_window "$page"
sleep 0.3
# The page opens with its column help; printing is offered and cancelled.
click_at "${PRINT_TEXT_AREA[@]}"
wait_window "Print Question"
click_at "${CANCEL_PRINTING[@]}"
wait_window_gone "Print Question"
click_at $(explanation_button 2) 0.2
click_at "${PRINT_TEXT_AREA[@]}"
wait_window "Print Question"
click_at "${PRINTER_READY[@]}"
answer_box "Print" Return   # no printer: save as PDF instead
answer_box "Print" Return   # where it was saved
wait_window_gone "Print Question"
window_shown "$page" || fail "the answer page is not shown after printing"

pdfs=("$documents"/*.pdf)
[ "${pdfs[*]}" = "$documents/question.pdf" ] || fail "expected question.pdf alone, found: ${pdfs[*]}"
text=$(pdftotext -layout "${pdfs[0]}" -)
for expected in "Question # 2, your answer = C" \
    "how many points with integer coordinates lie on the" \
    "(C) From (2, 3) to (26, 35) the segment"; do
    grep -qF "$expected" <<<"$text" || fail "the PDF lacks '$expected'; it reads:"$'\n'"$text"
done
# Print Screen: the page as a picture, in a PDF of its own.
click_at "${PRINT_SCREEN[@]}"
answer_box "Print" Return
answer_box "Print" Return
[ -f "$documents/answer-page.pdf" ] || fail "Print Screen saved no PDF"
pdfimages -list "$documents/answer-page.pdf" | grep -q image || fail "the printed answer page holds no picture"
quit_from_answer_page
echo "reviewed in a second run; ${pdfs[0]##*/} holds the explanation of question 2"
