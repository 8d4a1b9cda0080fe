#!/usr/bin/env bash
# The series' free test, its own program beside the one under test: the tall
# splash with its notices, "How to buy", a whole section answered right that
# climbs to the fourth tier, the figures of questions 2 and 9, the
# explanations box before the answer page, the web-page button (through a
# stand-in for the desktop's opener), the saved test in the program's own
# folder, and the farewell box of a quit during the section.
source "$(dirname "$0")/common.bash" "$(dirname "$1")/cat-practice-free"

saved=$XDG_DATA_HOME/cat-practice-free/savetestbaxt1m.dat
mkdir -p "$work/bin"
cat >"$work/bin/xdg-open" <<OPENER
#!/bin/sh
printf '%s\n' "\$*" >>"$work/opened"
OPENER
chmod +x "$work/bin/xdg-open"
export PATH=$work/bin:$PATH
site=$(sed -n 's/.*kSite = "\(.*\)";/\1/p' "$(dirname "$0")/../../engine/maker.h")

# An all-right run of the free test climbs to its fourth tier.
mapfile -t section < <(plan_section "$(printf 'R%.0s' $(seq 37))" free)
[ ${#section[@]} -eq 38 ] || fail "the section could not be planned"
[ "${section[36]%% *}" -ge 112 ] || fail "an all-right run does not reach tier 3: ${section[36]}"

# Pixels of a colour (hex, as ImageMagick names them) in a region of the screen.
pixels_of() {
    import -window root -crop "$1" -depth 8 txt:- 2>/dev/null | grep -ci "#$2" || true
}

start_to_splash
read -r _ height < <(xdotool getwindowgeometry "$splash" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\)/\1 \2/p')
[ "$height" -eq 338 ] || fail "the free test's splash is $height pixels high, not 5070 twips"
sleep 0.2
xdotool windowfocus --sync "$splash"
key x
wait_window "BAXT/KOR INTRODUCTION"
sleep 0.3
import -window root -crop 460x420+300+20 "$work/intro-before.png"
click_at 76 108   # How to buy
sleep 0.3
import -window root -crop 460x420+300+20 "$work/intro-after.png"
changed=$(compare -metric AE "$work/intro-before.png" "$work/intro-after.png" null: 2>&1 || true)
[ "${changed%% *}" -gt 1000 ] 2>/dev/null || fail "How to buy showed no text (changed pixels: $changed)"

click_at "${START[@]}"
wait_window "BAXT/KOR TEST"
sleep 0.3
for p in $(seq 37); do
    read -r id letter <<<"${section[p - 1]}"
    case $p in
    2) sleep 0.3
       # Tier 2 after a right first answer: the window drawn in the shapes' fill.
       [ "$id" -eq 76 ] || fail "question 2 served item $id"
       [ "$(pixels_of 58x65+342+24 8080ff)" -gt 1000 ] || fail "no figure at question 2" ;;
    9) sleep 0.3
       # Lines and letters, drawn smooth: grey and black on the white picture.
       [ "$(pixels_of 153x81+264+24 ffffff)" -lt 11900 ] || fail "no figure at question 9" ;;
    esac
    click_at $(option_at "$letter")
    key Return
    key Return
done
answer_box "End of Test" Return
answer_box "Explanations" Return
wait_window "ANSWER PAGE: Click \"How to..\" for column explanations."
sleep 0.3
save_test
for p in $(seq 37); do
    read -r id letter <<<"${section[p - 1]}"
    [ "$(saved_field $((p + 1)) 1)" = "$id" ] || fail "position $p saved item $(saved_field $((p + 1)) 1), expected $id"
done

click_at 217 380   # Download more BAXT tests and interpret your score
for _ in $(seq 30); do [ -s "$work/opened" ] && break; sleep 0.1; done
[ "$(cat "$work/opened" 2>/dev/null)" = "$site/baxt" ] || fail "the opener got '$(cat "$work/opened" 2>/dev/null)', expected $site/baxt"
# No web-page offer on quitting: the free test quits like the others.
quit_from_answer_page

# A quit during the section says goodbye with the offer of the course.
start_to_test_screen
click_at "${QUIT[@]}"
answer_box "Quit?" Return
answer_box "Online Prep Course" Return
wait_program_exit 10
echo "free test: splash, How to buy, four tiers, figures, boxes, web page, saved file: ok"
