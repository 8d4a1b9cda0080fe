#!/usr/bin/env bash
# Process-level benchmark: the program with a section running and the user
# idle, side by side with a bare Qt program that only shows a maximised window
# and runs an empty 1 ms timer. Measures CPU time over the same interval (from
# /proc), resident memory, and the time from process start to the first window
# mapped, and prints the medians of several runs and the ratios ours / bare.
# Then counts the system calls of each program while idle (strace -c, all
# threads, a few seconds): calls per poll, that is per turn of the event loop.
# The program shows its screens at a zoom in percent (100 by default, the design
# size; 175 is what fits the 1280 x 800 screen).
#   bench/measure.sh [build-dir] [runs] [seconds] [zoom]
set -euo pipefail
build=${1:-build}
runs=${2:-5}
seconds=${3:-10}
zoom=${4:-100}
ours=$build/app/cat-practice
bare=$build/bench/bare_timer
[ -x "$ours" ] && [ -x "$bare" ] || { echo "build first: make build" >&2; exit 1; }

work=$(mktemp -d)
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
export XDG_DATA_HOME=$work/data HOME=$work XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/config
mkdir -p "$XDG_CONFIG_HOME/cat-practice"
printf '[General]\nzoom=%s\n' "$zoom" >"$XDG_CONFIG_HOME/cat-practice/cat-practice.conf"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

# A display of our own: one whose lock file names our server (other programs
# may start servers at the same time).
display=
for n in $(seq 150 190); do
    [ -e /tmp/.X$n-lock ] && continue
    # -noreset: a program started just as the last one left must still connect.
    Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    xvfb=$!
    pids+=($xvfb)
    for _ in $(seq 50); do
        kill -0 $xvfb 2>/dev/null || break
        if [ "$(tr -d ' ' 2>/dev/null </tmp/.X$n-lock)" = "$xvfb" ] &&
            DISPLAY=:$n xdotool getmouselocation >/dev/null 2>&1; then
            display=:$n
            break 2
        fi
        sleep 0.1
    done
    kill $xvfb 2>/dev/null || true
done
[ -n "$display" ] || { echo "no display for Xvfb" >&2; exit 1; }
export DISPLAY=$display

now() { date +%s.%N; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
rss_kb() { awk '/^VmRSS/ {print $2}' "/proc/$1/status"; }

# Starts a program and prints its pid and the seconds until its first window maps.
start_and_time() {
    local class=$1; shift
    local t0; t0=$(now)
    "$@" >/dev/null 2>&1 &
    local pid=$!
    local deadline=$((SECONDS + 30))
    until xdotool search --onlyvisible --class "$class" >/dev/null 2>&1; do
        [ $SECONDS -lt $deadline ] || { echo "no window of $class on $DISPLAY" >&2; exit 1; }
        sleep 0.002
    done
    echo "$pid $(echo "$(now) - $t0" | bc)"
}

# System calls per idle tick of a running program: all calls over a few
# seconds divided by its polls, with the most frequent calls.
syscalls_per_tick() {
    local out=$work/strace.$1
    timeout -s INT 4 strace -c -f -p "$1" -o "$out" >/dev/null 2>&1 || true
    # Columns: % time, seconds, usecs/call, calls, [errors,] syscall.
    awk '$4 ~ /^[0-9]+$/ && $NF != "total" {
             n[$NF] = $4; total += $4
             if ($NF == "poll" || $NF == "ppoll") polls += $4 }
         END { if (!polls) polls = 1
               printf "%.2f per tick (", total / polls
               for (k in n) if (n[k] * 100 >= polls) printf " %s %.2f", k, n[k] / polls
               printf " ; %d calls in 4 s)\n", total }' "$out"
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
    xdotool mousemove $((76 * zoom / 100)) $((176 * zoom / 100)) click 1  # Press to Start
    until xdotool search --onlyvisible --name '^BAXT/KOR TEST$' >/dev/null 2>&1; do sleep 0.05; done
    xdotool mousemove 1200 700  # the user sits idle, away from the controls
    sleep 2
    o0=$(cpu_ticks "$ours_pid"); b0=$(cpu_ticks "$bare_pid")
    sleep "$seconds"
    o1=$(cpu_ticks "$ours_pid"); b1=$(cpu_ticks "$bare_pid")
    echo "$(( (o1 - o0) * 1000 / hz )) $(( (b1 - b0) * 1000 / hz )) $(rss_kb "$ours_pid") $(rss_kb "$bare_pid") $ours_start $bare_start" >>"$results"
    if [ "$run" -eq "$runs" ]; then
        ours_calls=$(syscalls_per_tick "$ours_pid")
        bare_calls=$(syscalls_per_tick "$bare_pid")
    fi
    kill "$ours_pid" "$bare_pid"; wait "$ours_pid" "$bare_pid" 2>/dev/null || true
    # The killed section would be offered for resuming at the next start.
    rm -f "$XDG_DATA_HOME/cat-practice/resume-section.txt"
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
echo "system calls:    ours $ours_calls"
echo "                 bare $bare_calls"
