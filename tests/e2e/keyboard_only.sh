#!/usr/bin/env bash
# A section without the mouse: the splash ended by a key, Press to Start
# reached with Tab, every answer chosen by its letter and confirmed with Enter
# twice, the answer page saved with Ctrl+S, the progress chart opened and
# closed, and an explanation opened, all from the keyboard.
source "$(dirname "$0")/common.bash"

plan=RWRRWRRRWRRRRWRRRRRRWRRRRRRRRRRRRRRRR
mapfile -t section < <(plan_section "$plan")
[ ${#section[@]} -eq 38 ] || fail "the section could not be planned"

start_to_introduction
# The focus starts on the Medium level; Press to Start is the next stop.
key Tab
key space
wait_window "BAXT/KOR TEST"
sleep 0.3
for p in $(seq 37); do
    read -r _ letter <<<"${section[p - 1]}"
    key "$(tr 'A-E' 'a-e' <<<"$letter")"
    key Return
    key Return
done
finish_to_answer_page

key ctrl+s
for _ in $(seq 50); do [ -s "$saved" ] && break; sleep 0.1; done
[ -s "$saved" ] || fail "Ctrl+S saved no test"
for p in $(seq 37); do
    read -r id letter <<<"${section[p - 1]}"
    code=$(($(printf '%d' "'$letter") - 64))
    [ "$(saved_field $((p + 1)) 1-2)" = "$id,$code" ] ||
        fail "position $p saved as $(saved_field $((p + 1)) 1-2), expected $id,$code"
done

# The first stop is Save Test, the next Progress Chart.
key Tab
key space
wait_window "PROGRESS CHART"
# Without a window manager nobody hands the keyboard to a new window or back to
# the page when it closes: done here as a desktop would.
xdotool windowfocus --sync "$(window_with_title "PROGRESS CHART")"
sleep 0.3
key Escape
wait_window_gone "PROGRESS CHART"
xdotool windowfocus --sync "$(window_with_title "ANSWER PAGE: Click \"How to..\" for column explanations.")"
sleep 0.3

# Print Screen, Print Text Area, Quit and the column help follow, then the
# first explanation button: it shows its question in the right half, where the
# column help was, and opens no box.
right_half() { import -window root -crop 560x420+300+20 "$work/$1.png"; }
right_half before
key Tab Tab Tab Tab Tab
key space
sleep 0.5
right_half after
window_shown "Quit?" && fail "Tab led to Quit instead of the first explanation button"
changed=$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1 || true)
[ "${changed%% *}" -gt 1000 ] 2>/dev/null || fail "no explanation came up (changed pixels: $changed)"
import -window root "$work/explanation.png"
quit_from_answer_page
echo "keyboard-only section, save, chart and explanation: ok"
