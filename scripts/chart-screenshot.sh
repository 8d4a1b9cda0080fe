#!/usr/bin/env bash
# Takes the screenshot of the progress chart shown in the README from a real
# run: the program on its own Xvfb server, a whole section answered with the
# mouse and keyboard, the answer page, "Progress Chart", and the chart window
# captured as it is on screen.
#   scripts/chart-screenshot.sh [program] [png]
# (defaults: build/app/cat-practice, docs/progress-chart.png)
# The program's clocks run 20 times faster than the wall clock (libfaketime,
# Debian package faketime), so that the questions take minutes, as in a real
# section, while the script runs for about four.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
binary=$(realpath "${1:-$root/build/app/cat-practice}")
png=$(realpath -m "${2:-$root/docs/progress-chart.png}")
speed=20
libfaketime=$(ls /usr/lib/*/faketime/libfaketimeMT.so.1 2>/dev/null | head -1)
[ -n "$libfaketime" ] || { echo "libfaketime is missing (Debian package faketime)"; exit 1; }

# The program started through a wrapper that keeps its process id, as the
# window look-ups by process need. The section clock follows the monotonic
# clock, so that one runs fast as well (and with it the program's timers).
wrapper=$(mktemp)
trap 'rm -f "$wrapper"' EXIT
cat >"$wrapper" <<EOF
#!/bin/sh
export LD_PRELOAD=$libfaketime FAKETIME="+0 x$speed"
exec "$binary"
EOF
chmod +x "$wrapper"
source "$root/tests/e2e/common.bash" "$wrapper"
trap 'rm -f "$wrapper"; cleanup' EXIT

# Right (R) or wrong (W) per question, and the seconds of section time each
# takes: on pace at first, one long question (over double its allowance),
# falling behind the Stride Coach, then catching up.
plan=RRRWRRWRRRWWRRRWRRRRWRRWRRRWRRRRWRRWR
seconds=(140 150 135 160 120 145 380 170 160 150 140 200
    90 90 90 90 90 90 90 90
    70 70 70 70 70 70 70 70 70 70
    60 60 60 60 60 60 100)
mapfile -t section < <(plan_section "$plan")

start_to_test_screen
for p in $(seq 37); do
    read -r _ letter <<<"${section[p - 1]}"
    sleep "$(python3 -c "print(max(0, ${seconds[p - 1]} / $speed - 0.3))")"
    click_at $(option_at "$letter")
    key Return
    key Return
done
answer_box "End of Test" Return
wait_window "ANSWER PAGE: Click \"How to..\" for column explanations."
sleep 0.5
click_at "${PROGRESS_CHART[@]}"
wait_window "PROGRESS CHART"
sleep 1
mkdir -p "$(dirname "$png")"
chart=$(window_with_title "PROGRESS CHART")
import -window "$chart" "$png"
xdotool windowfocus --sync "$chart"
key Escape
wait_window_gone "PROGRESS CHART"
quit_from_answer_page
echo "wrote $png"
