#!/usr/bin/env bash
# The program under a comma-decimal locale (de_DE.UTF-8). Run 1 answers three
# questions, ends the section and saves: every number in the file has a point.
# Run 2 reviews that file without a message and saves the same bytes again.
# Run 3 reviews a saved test with tenths in it: every number on the answer
# page, as a screen reader reads it, has a point too.
source "$(dirname "$0")/common.bash"
seeds=$(cd "$(dirname "$0")/../fuzz/seeds" && pwd)
page="ANSWER PAGE: Click \"How to..\" for column explanations."
locale -a | grep -qix 'de_DE.utf-\?8' || fail "locale de_DE.UTF-8 missing: run scripts/install-deps.sh"
launcher=(env LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8)

# A number as the file writes it: point decimals, nothing else.
number='-?[0-9]+(\.[0-9]+)?(E[-+][0-9]+)?'
check_file_numbers() {
    head -1 "$saved" | tr -d '\r' | grep -Eqx -e "$number,$number,$number" ||
        fail "header $(head -1 "$saved")"
    local bad
    bad=$(sed -n '2,42p' "$saved" | tr -d '\r' | { grep -Evx -e "(($number)?,){4}($number)?" || true; } | head -1)
    [ -z "$bad" ] || fail "a record with comma decimals: $bad"
}

mapfile -t section < <(plan_section RRW)   # 31.8, 33.6, 32.1
play_and_end_section $(printf '%s\n' "${section[@]}" | plan_letters)
save_test
quit_from_answer_page
[ "$(head -1 "$saved")" = "${section[3]},37,4"$'\r' ] ||
    fail "header $(head -1 "$saved"), expected ${section[3]},37,4"
check_file_numbers
cp "$saved" "$work/run1.dat"

start_to_introduction
click_at "${REVIEW[@]}"
answer_box "Continue?" Return
wait_window "$page" 5
window_shown "Review Prior Test" && fail "the review of run 1's file gave a message"
sleep 0.3
save_test
cmp -s "$work/run1.dat" "$saved" || fail "reviewed and saved again, the file changed"
quit_from_answer_page

# A session bus with the accessibility bus, so the page can be read.
{ read -r DBUS_SESSION_BUS_ADDRESS; read -r bus_pid; } < <(
    dbus-daemon --session --fork --print-address=1 --print-pid=1)
pids+=("$bus_pid")
export DBUS_SESSION_BUS_ADDRESS QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
cp "$seeds/finished.dat" "$saved"
start_to_introduction
click_at "${REVIEW[@]}"
answer_box "Continue?" Return
wait_window "$page" 5
texts=$(/usr/bin/python3 "$(dirname "$0")/answer_page_texts.py") || fail "page texts: $texts"
grep -q $'question 1\t3:30   1.3$' <<<"$texts" || fail "row 1 does not read 3:30 and 1.3:"$'\n'"$texts"
grep -q $'^Results\tSECTION SCORE:' <<<"$texts" || fail "no results box:"$'\n'"$texts"
if grep -E '[0-9],[0-9]' <<<"$texts"; then fail "comma decimals on the answer page"; fi
quit_from_answer_page
echo "saved with points, reviewed without a message, page read with points: $(head -1 "$saved" | tr -d '\r')"
