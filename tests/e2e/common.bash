# Shared by the real-window tests: an Xvfb server of our own, the program
# started in a scratch data folder, and cleanup of every process we started.
# Sourced by the tests; the program is $1.
set -euo pipefail
program=$1
work=$(mktemp -d)
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config HOME=$work
export XDG_RUNTIME_DIR=$work/runtime && mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

display=
for n in $(seq 90 140); do
    [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] && continue
    Xvfb :$n -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
    pids+=($!)
    for _ in $(seq 50); do [ -e /tmp/.X11-unix/X$n ] && break; sleep 0.1; done
    if [ -e /tmp/.X11-unix/X$n ]; then display=:$n; break; fi
done
[ -n "$display" ] || { echo "no display for Xvfb"; exit 1; }
export DISPLAY=$display
saved=$XDG_DATA_HOME/cat-practice/savetestbaxt5m.dat

start_program() {
    "$program" >"$work/program.log" 2>&1 &
    program_pid=$!
    pids+=($program_pid)
}

# Waits until a window with this exact title is mapped.
wait_window() {
    for _ in $(seq 100); do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "window '$1' did not appear"; cat "$work/program.log"; exit 1
}

click_at() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-0.05}"; }
key() { xdotool key "$@"; sleep 0.05; }

fail() { echo "FAIL: $*"; exit 1; }

# Positions in pixels of the controls we press (twips / 15, maximised at 0,0).
START=(76 176)          # Press to Start
REVIEW=(76 224)         # Review Prior Test
OPTION_A=(174 193); OPTION_B=(174 234); OPTION_C=(174 274); OPTION_D=(174 314)
END_SECTION=(486 418)   # End Section, wide layout
SAVE_TEST=(252 424)     # Save Test on the answer page
