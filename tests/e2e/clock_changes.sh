#!/usr/bin/env bash
# A section running while the local clock goes back an hour (end of daylight
# saving) or forward an hour (its start), in New York, with the program's
# clock faked to start a few seconds before 02:00. Question 1 is answered
# after the change: the time recorded for it is the time that really passed,
# and the section did not end early.
source "$(dirname "$0")/common.bash"
faketime_lib=$(ls /usr/lib/*/faketime/libfaketimeMT.so.1 2>/dev/null | head -1)
[ -n "$faketime_lib" ] || fail "libfaketime is missing (Debian package faketime)"
now() { date +%s.%N; }

for start in "2024-11-03 01:59:54" "2024-03-10 01:59:54"; do
    # env keeps the process id, which the window search goes by. The
    # sanitizer runtime must otherwise come first among the preloaded libraries.
    launcher=(env TZ=America/New_York LD_PRELOAD="$faketime_lib" FAKETIME="@$start"
        ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0")
    start_to_introduction
    click_at "${START[@]}"
    started=$(now)
    wait_window "BAXT/KOR TEST"
    # Past 02:00 on the program's clock, which started at 01:59:54.
    while python3 -c "import sys; sys.exit(0 if $(now) - $started < 9 else 1)"; do
        sleep 0.2
        window_shown "End of Test" && fail "the section ended when the clock changed ($start)"
    done
    click_at "${OPTION_C[@]}"
    key Return
    key Return
    answered=$(now)
    click_at "${END_SECTION[@]}"
    answer_box "Quit?" Return
    wait_window "ANSWER PAGE: Click \"How to..\" for column explanations."
    sleep 0.3
    save_test
    minutes=$(saved_field 2 3) seconds=$(saved_field 2 4)
    recorded=$((minutes * 60 + seconds))
    took=$(python3 -c "print($answered - $started)")
    # Whole seconds of section time, counted from the first tick after the press.
    python3 -c "import sys; sys.exit(0 if $took - 2 <= $recorded <= $took + 0.5 else 1)" ||
        fail "question 1 took $took s across the change at $start, but $minutes:$seconds was recorded"
    quit_from_answer_page
    echo "across the change at $start: $took s taken, $recorded s recorded"
done
