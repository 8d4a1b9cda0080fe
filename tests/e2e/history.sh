#!/usr/bin/env bash
# Two sittings in two runs: the first answers three questions (right, right,
# wrong), the second ends at once. In a third run History lists both, newest
# first, with the scores and right answers their answer pages showed, as a
# screen reader reads the table; Enter on the older one shows its answer page
# with the same texts as on the day, and nothing is recorded twice.
source "$(dirname "$0")/common.bash"
page="ANSWER PAGE: Click \"How to..\" for column explanations."
history=$XDG_DATA_HOME/cat-practice/history.sqlite3

# A session bus with the accessibility bus, so the windows can be read.
{ read -r DBUS_SESSION_BUS_ADDRESS; read -r bus_pid; } < <(
    dbus-daemon --session --fork --print-address=1 --print-pid=1)
pids+=("$bus_pid")
export DBUS_SESSION_BUS_ADDRESS QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
page_texts() { /usr/bin/python3 "$(dirname "$0")/answer_page_texts.py" || fail "page texts"; }
# "SECTION SCORE:  n | Percentile:  n% | Out of  37,  n correct" as "n<TAB>n%<TAB>n of 37".
row_figures() {
    sed -n 's/^Results\tSECTION SCORE: *\([0-9]*\) | Percentile: *\([0-9]*%\) | Out of *37, *\([0-9]*\) correct$/\1\t\2\t\3 of 37/p'
}

play_and_end_section $(plan_section RRW | plan_letters)
first=$(page_texts)
quit_from_answer_page

play_and_end_section
second=$(page_texts)
quit_from_answer_page
[ "$(row_figures <<<"$first")" = $'1\t1%\t2 of 37' ] || fail "run 1's page: $first"

start_to_introduction
click_at "${HISTORY[@]}"
wait_window "HISTORY"
rows=$(/usr/bin/python3 "$(dirname "$0")/history_rows.py") || fail "history rows: $rows"
[ "$(wc -l <<<"$rows")" -eq 2 ] || fail "History lists:"$'\n'"$rows"
for n in 1 2; do
    expected=$(row_figures <<<"$([ $n = 1 ] && echo "$second" || echo "$first")")
    listed=$(sed -n "${n}p" <<<"$rows" | cut -f4-6)
    [ "$listed" = "$expected" ] || fail "row $n lists '$listed', its page showed '$expected'"
done
grep -q $'\tBAXT Quantitative test 5\tMedium\t' <<<"$rows" || fail "History lists:"$'\n'"$rows"

# The table has the keyboard, on the newest sitting: Down, Enter opens the older.
# (There is no window manager to give the new window the focus.)
xdotool windowfocus --sync "$(window_with_title HISTORY)"
key Down
key Return
wait_window "$page"
wait_window_gone "HISTORY"
reopened=$(page_texts)
[ "$reopened" = "$first" ] || fail "reopened, the page reads:"$'\n'"$reopened"$'\n'"on the day it read:"$'\n'"$first"
quit_from_answer_page
count=$(sqlite3 "$history" "SELECT count(*) FROM sittings") || fail "the history cannot be read"
[ "$count" = 2 ] || fail "the history holds $count sittings"
echo "two sittings listed with their pages' scores; the older reopened with the same texts"
