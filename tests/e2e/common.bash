# Shared by the real-window tests: an Xvfb server of our own, the program
# started in a scratch data folder, and cleanup of every process we started.
# Sourced by the tests; the program is $1.
set -euo pipefail
program=$1
work=$(mktemp -d)
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config HOME=$work
export XDG_RUNTIME_DIR=$work/runtime && mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM XDG_DOCUMENTS_DIR
# The screens at their design size (100 %), where the journeys click by design
# position; a journey of the zoom writes a choice of its own.
set_zoom() {
    mkdir -p "$XDG_CONFIG_HOME/cat-practice"
    printf '[General]\nzoom=%s\n' "$1" >"$XDG_CONFIG_HOME/cat-practice/cat-practice.conf"
}
set_zoom 100
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# An X server of our own. Tests of several builds may run at once, so a display
# is ours only when its lock file names our server (Xvfb gives up when another
# server holds the lock) and it answers. Without -noreset the server resets
# whenever its last client leaves, and a program started in that moment cannot
# connect: between two runs of the program only xdotool is connected.
display=
for _ in $(seq 20); do
    n=$((100 + RANDOM % 900))
    [ -e /tmp/.X$n-lock ] && continue
    Xvfb :$n -screen 0 "${XVFB_SCREEN:-1280x800x24}" -nolisten tcp -noreset >/dev/null 2>&1 &
    xvfb=$!
    pids+=($xvfb)
    for _ in $(seq 50); do
        kill -0 $xvfb 2>/dev/null || break
        if [ "$(tr -d ' ' 2>/dev/null </tmp/.X$n-lock)" = "$xvfb" ] &&
            xdpyinfo -display :$n >/dev/null 2>&1; then
            display=:$n
            break 2
        fi
        sleep 0.1
    done
    kill $xvfb 2>/dev/null || true
done
[ -n "$display" ] || { echo "no display for Xvfb"; exit 1; }
export DISPLAY=$display
saved=$XDG_DATA_HOME/cat-practice/savetestbaxt5m.dat
resume=$XDG_DATA_HOME/cat-practice/resume-section.txt
documents=$HOME/Documents

fail() {
    echo "FAIL: $*"
    if [ -s "$work/program.log" ]; then echo "--- program output:"; cat "$work/program.log"; fi
    exit 1
}

# Commands and settings the program is started under (a time zone, a faked
# clock, a locale); the tests set them.
launcher=()
start_program() {
    "${launcher[@]}" "$program" >>"$work/program.log" 2>&1 &
    program_pid=$!
    pids+=($program_pid)
}

# The id of the shown window of the program with exactly this title. Titles are
# compared as text: some hold quotes, dots or question marks, and a message box
# with an empty title is shown with a blank one, " ".
window_with_title() {
    local w
    for w in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null); do
        [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] && { echo "$w"; return 0; }
    done
    return 1
}
window_shown() { window_with_title "$1" >/dev/null; }

# Waits until a window with this exact title is mapped (at most $2 seconds, 10 by default).
wait_window() {
    for _ in $(seq $((${2:-10} * 10))); do
        window_shown "$1" && return 0
        sleep 0.1
    done
    fail "window '$1' did not appear"
}

# Waits until no window with this exact title is shown any more.
wait_window_gone() {
    for _ in $(seq $((${2:-10} * 10))); do
        window_shown "$1" || return 0
        sleep 0.1
    done
    fail "window '$1' is still shown"
}

# Answers the message box with this title by a key (Return: the default button,
# OK or Yes; Escape: No) once it is shown, and waits until that box has closed
# (another box with the same title may follow it). The boxes at start-up about
# an interrupted section take no key in their first half second: pass a
# longer wait before the key as $3.
answer_box() {
    wait_window "$1"
    local box
    box=$(window_with_title "$1")
    sleep "${3:-0}"
    key "$2"
    for _ in $(seq 100); do
        xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | grep -qx "$box" || return 0
        sleep 0.1
    done
    fail "the box '$1' is still shown after $2"
}

# Starts the program, waits for its splash and ends it with a key. The splash
# gets the keyboard focus first, as a window manager would give it: without one,
# a program started after an earlier one has ended may not get it by itself.
# Starts the program and waits for its splash, whose window id goes to $splash.
start_to_splash() {
    start_program
    splash=
    for _ in $(seq 100); do
        splash=$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | head -1) || true
        [ -n "$splash" ] && break
        sleep 0.1
    done
    [ -n "$splash" ] || fail "the splash did not appear"
}
start_past_splash() {
    start_to_splash
    sleep 0.2
    xdotool windowfocus --sync "$splash"
    key x
}
start_to_introduction() {
    start_past_splash
    wait_window "BAXT/KOR INTRODUCTION"
    sleep 0.2
}

# From program start to the test screen of a running section.
start_to_test_screen() {
    start_to_introduction
    click_at "${START[@]}"
    wait_window "BAXT/KOR TEST"
    sleep 0.3
}

# From program start: answers with the letters given (B C ...), ends the
# section with End Section and waits for its answer page.
play_and_end_section() {
    start_to_test_screen
    local letter
    for letter in "$@"; do
        click_at $(option_at "$letter")
        key Return
        key Return
    done
    click_at "${END_SECTION[@]}"
    answer_box "Quit?" Return
    wait_window "ANSWER PAGE: Click \"How to..\" for column explanations."
    sleep 0.3
}

# After the last question's answer: "You have finished all questions" answered,
# then the answer page.
finish_to_answer_page() {
    answer_box "End of Test" Return
    wait_window "ANSWER PAGE: Click \"How to..\" for column explanations."
    sleep 0.3
}

# The letters of the answers of a plan_section output (all lines but the last).
plan_letters() { sed '$d' | cut -d' ' -f2; }

# Waits up to $1 seconds for the program to end and puts its exit status in
# program_status; fails when it still runs.
wait_program_exit() {
    for _ in $(seq $(($1 * 10))); do
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$program_pid" 2>/dev/null && fail "the program still runs $1 s after it was told to end"
    program_status=0
    wait "$program_pid" || program_status=$?
}

# Save Test on the answer page; waits until the file has been written anew
# (a save writes a new file and renames it over the old one).
save_test() {
    local before
    before=$(stat -c %i "$saved" 2>/dev/null || echo none)
    click_at "${SAVE_TEST[@]}"
    for _ in $(seq 50); do
        [ "$(stat -c %i "$saved" 2>/dev/null || echo none)" != "$before" ] && return 0
        sleep 0.1
    done
    fail "Save Test wrote no file"
}

# Quit on the answer page, Yes: the program must end with status 0. Under the
# sanitizer build this is also where leaks are reported.
quit_from_answer_page() {
    click_at "${QUIT_PAGE[@]}"
    answer_box "Quit?" Return
    wait_program_exit 10
    [ "$program_status" -eq 0 ] || fail "the program ended with status $program_status"
}

click_at() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-0.05}"; }
key() { xdotool key "$@"; sleep 0.05; }

# The value of the line named $1 in the resume file ("curquest", "elapsed").
resume_value() { sed -n "s/^$1 //p" "$resume" 2>/dev/null; }

# Waits until the resume file holds `$1 $2` (the program writes it atomically).
wait_resume_value() {
    for _ in $(seq 100); do
        [ "$(resume_value "$1")" = "$2" ] && return 0
        sleep 0.1
    done
    fail "the resume file does not say $1 $2 (it says '$(resume_value "$1")')"
}

# Field $2 (1-based) of line $1 of the saved file, without the line end.
saved_field() { sed -n "$1p" "$saved" | tr -d '\r' | cut -d, -f"$2"; }

# Positions in pixels of the controls we press (twips / 15, maximised at 0,0).
# Introduction screen.
START=(76 176)          # Press to Start
REVIEW=(76 224)         # Review Prior Test
HISTORY=(76 136)        # History
# Test screen, wide layout (set from the first clock tick on).
OPTION_A=(174 193); OPTION_B=(174 234); OPTION_C=(174 274); OPTION_D=(174 314); OPTION_E=(174 354)
PAUSE=(295 418)
QUIT=(391 418)
END_SECTION=(486 418)
HELP=(583 418)
# Answer page.
PRINT_SCREEN=(252 400)
SAVE_TEST=(252 424)
QUIT_PAGE=(252 448)
PROGRESS_CHART=(252 472)
PRINT_TEXT_AREA=(344 8)
# The explanation button of position $1 (1 to 41) on the answer page.
explanation_button() {
    local n=$1
    if [ "$n" -le 27 ]; then echo 128 $(((360 + 240 * (n - 1) + 97) / 15))
    else echo 272 $(((360 + 240 * (n - 28) + 97) / 15)); fi
}
# Print screen, its buttons right of the centre of a 1280-pixel screen.
PRINTER_READY=(664 184)
CANCEL_PRINTING=(664 248)

option_at() {
    case $1 in
    A) echo "${OPTION_A[@]}" ;; B) echo "${OPTION_B[@]}" ;; C) echo "${OPTION_C[@]}" ;;
    D) echo "${OPTION_D[@]}" ;; E) echo "${OPTION_E[@]}" ;;
    esac
}

# The section a candidate gets by answering right (R) or wrong (W) at each
# position, from the item bank's keys and the adaptive rule: position 1 serves
# item 38, each confirmation moves the ability by the weight of the position
# entered, and the tier (below 25, below 34.2, from 34.2) picks the next item,
# position + 37 x tier. With "free" as $2, the free test's: its own items, its
# larger first weights and its four tiers (below 24, 31, 40, from 40). Prints
# one line per position, "item letter", then the final ability as the saved
# file writes it.
plan_section() {
    python3 - "$1" "$(dirname "${BASH_SOURCE[0]}")/../../engine/content" "${2:-}" <<'PY'
import glob, re, sys
plan, content, kind = sys.argv[1], sys.argv[2], sys.argv[3]
free = kind == "free"
keys, item = {}, None
for path in sorted(glob.glob(content + ("/free" if free else "") + "/quant_*.txt")):
    for line in open(path, encoding="utf-8"):
        m = re.match(r"item (\d+)$", line.strip())
        if m: item = int(m.group(1))
        m = re.match(r"answer: ([A-E])$", line.strip())
        if m: keys[item] = m.group(1)
# Entries 2 to 38 of the quantitative weights; entry p + 1 counts for the answer at p.
first = [3.1, 3.0, 1.0, 1.0, 1.0, 1.0, 0.8, 0.8] if free else [1.8, 1.8, 1.5, 1.3, 1.3, 1.0, 1.0, 1.0]
weights = [0, 0] + first + [0.7, 0.7, 0.7, 0.7, 0.5, 0.7, 0.7, 0.7, 0.6, 0.6, 0.6] + [0.5] * 18
bounds = [24, 31, 40] if free else [25, 34.2]
ability, tier = 30.0, 1
for p, how in enumerate(plan, start=1):
    served = p + 37 * tier
    right = keys[served]
    letter = right if how == "R" else "ABCDE"[("ABCDE".index(right) + 1) % 5]
    print(served, letter)
    ability += weights[p + 1] if how == "R" else -weights[p + 1]
    tier = sum(ability >= b for b in bounds)
print("%.15g" % ability)
PY
}

# Answers positions $1 to $2 of the planned section (plan_section's lines, in
# the array `section`): the option, then Return twice.
answer_planned() {
    local p letter
    for p in $(seq "$1" "$2"); do
        read -r _ letter <<<"${section[p - 1]}"
        click_at $(option_at "$letter")
        key Return
        key Return
    done
}
