#!/usr/bin/env bash
# A resume offer answered No sets the file aside and shows the introduction
# screen; a damaged resume file gets a box, is kept aside under another name,
# and the program goes on to the introduction screen. The first run has a
# decimal comma in its locale: the file's numbers keep their point.
source "$(dirname "$0")/common.bash"

if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf-\?8'; then
    mkdir -p "$work/locale"
    localedef -i de_DE -f UTF-8 "$work/locale/de_DE.UTF-8" || fail "no de_DE.UTF-8 locale (package locales)"
    export LOCPATH=$work/locale
fi
LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 start_to_test_screen
click_at "${OPTION_B[@]}"
key Return
key Return
wait_resume_value curquest 2
tr '\0' '\n' <"/proc/$program_pid/environ" | grep -qx 'LC_ALL=de_DE.UTF-8' || fail "the program runs without the locale"
sleep 1.2
[[ $(resume_value elapsed) =~ ^[0-9]+\.[0-9]+$ ]] || fail "section time '$(resume_value elapsed)' under de_DE"
kill -KILL "$program_pid"
wait "$program_pid" 2>/dev/null || true

start_past_splash
cp "$resume" "$work/declined"
answer_box "Resume" Escape 0.6
wait_window "BAXT/KOR INTRODUCTION"
[ -e "$resume" ] && fail "No left the resume file in place"
cmp -s "$work/declined" "$resume.declined-1" || fail "No did not keep the section as $resume.declined-1"
click_at "${START[@]}"
wait_window "BAXT/KOR TEST"
sleep 0.3
# A fresh section: its first write is at question 1.
click_at "${PAUSE[@]}"
wait_window "Pause"
wait_resume_value curquest 1
answer_box "Pause" Return
click_at "${QUIT[@]}"
answer_box "Quit?" Return
wait_program_exit 10
[ -e "$resume" ] && fail "Quit kept the resume file"

# A file cut short, as a full disk or a hand edit might leave it.
printf 'cat-practice resume 1\nprogram 8.0\nkind 0\ntest 5\nlevel med' >"$resume"
cp "$resume" "$work/damaged"
start_past_splash
answer_box "Resume" Return 0.6
wait_window "BAXT/KOR INTRODUCTION"
[ -e "$resume" ] && fail "the damaged file is still under its name"
cmp -s "$work/damaged" "$resume.unusable-1" || fail "the damaged file was not kept as $resume.unusable-1"
echo "No sets the resume file aside; a damaged one is explained and kept aside"
