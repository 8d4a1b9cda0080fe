#!/usr/bin/env bash
# Process-level benchmark: the program with a section running and the user
# idle, side by side with a bare Qt program that only shows a window and runs
# an empty 1 ms timer. Measures CPU time over the same interval (from /proc),
# resident memory, and the time from process start to the first window mapped.
# Prints the medians of several runs and the ratios ours / bare.
#   bench/measure.sh [build-dir] [runs] [seconds]
set -euo pipefail
build=${1:-build}
runs=${2:-5}
seconds=${3:-10}
ours=$build/app/cat-practice
bare=$build/bench/bare_timer
[ -x "$ours" ] && [ -x "$bare" ] || { echo "build first: make build" >&2; exit 1; }

work=$(mktemp -d)
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
export XDG_DATA_HOME=$work/data HOME=$work XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

for n in $(seq 150 190); do [ -e /tmp/.X11-unix/X$n ] || { display=:$n; break; }; done
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

now() { date +%s.%N; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
rss_kb() { awk '/^VmRSS/ {print $2}' "/proc/$1/status"; }

# Starts a program and prints its pid and the seconds until its first window maps.
start_and_time() {
    local class=$1; shift
    local t0; t0=$(now)
    "$@" >/dev/null 2>&1 &
    local pid=$!
    until xdotool search --onlyvisible --class "$class" >/dev/null 2>&1; do sleep 0.002; done
    echo "$pid $(echo "$(now) - $t0" | bc)"
}

hz=$(getconf CLK_TCK)
results=$work/results
for run in $(seq "$runs"); do
    # Start-up is timed with each program alone, so neither slows the other.
    read -r pid bare_start < <(start_and_time bare_timer "$bare")
    kill "$pid"; wait "$pid" 2>/dev/null || true
    read -r pid ours_start < <(start_and_time cat-practice "$ours")
    kill "$pid"; wait "$pid" 2>/dev/null || true
    # Then both run side by side over the same idle interval.
    read -r bare_pid _ < <(start_and_time bare_timer "$bare")
    read -r ours_pid _ < <(start_and_time cat-practice "$ours")
    pids+=("$bare_pid" "$ours_pid")
    sleep 0.5
    xdotool key x
    until xdotool search --onlyvisible --name '^BAXT/KOR INTRODUCTION$' >/dev/null 2>&1; do sleep 0.05; done
    sleep 0.3
    xdotool mousemove 76 176 click 1  # Press to Start
    until xdotool search --onlyvisible --name '^BAXT/KOR TEST$' >/dev/null 2>&1; do sleep 0.05; done
    xdotool mousemove 1200 700  # the user sits idle, away from the controls
    sleep 2
    o0=$(cpu_ticks "$ours_pid"); b0=$(cpu_ticks "$bare_pid")
    sleep "$seconds"
    o1=$(cpu_ticks "$ours_pid"); b1=$(cpu_ticks "$bare_pid")
    echo "$(( (o1 - o0) * 1000 / hz )) $(( (b1 - b0) * 1000 / hz )) $(rss_kb "$ours_pid") $(rss_kb "$bare_pid") $ours_start $bare_start" >>"$results"
    kill "$ours_pid" "$bare_pid"; wait "$ours_pid" "$bare_pid" 2>/dev/null || true
done

python3 - "$results" "$seconds" <<'PY'
import statistics, sys
rows = [list(map(float, line.split())) for line in open(sys.argv[1])]
seconds = float(sys.argv[2])
col = lambda i: statistics.median(r[i] for r in rows)
cpu_o, cpu_b, rss_o, rss_b, start_o, start_b = (col(i) for i in range(6))
print(f"runs: {len(rows)}, idle interval {seconds:g} s (medians)")
print(f"CPU while idle:  ours {cpu_o / seconds / 10:.1f} %  bare {cpu_b / seconds / 10:.1f} %  ratio {cpu_o / max(cpu_b, 1):.2f}")
print(f"resident memory: ours {rss_o / 1024:.1f} MiB  bare {rss_b / 1024:.1f} MiB  ratio {rss_o / rss_b:.2f}")
print(f"first window:    ours {start_o * 1000:.0f} ms  bare {start_b * 1000:.0f} ms  ratio {start_o / start_b:.2f}")
PY
