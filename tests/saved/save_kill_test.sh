#!/usr/bin/env bash
# Kills a process that saves tests in a loop (save_stress) at random moments.
# After every kill the saved file must be, byte for byte, one of the two tests
# it alternates between: an interrupted save never leaves a torn or empty file.
# A kill between writing and renaming leaves a temporary file behind; the next
# save must remove every such file, and nothing else. Two processes saving to
# the same file at once must never fail, and the file stays whole.
# Where no lock can be taken, a save still works and leaves no temporary file.
#   save_kill_test.sh <save_stress binary> [kills] [library that makes locks fail]
set -euo pipefail
stress=$1
kills=${2:-30}
no_locks=${3:-}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
file=$dir/data/savetestbaxt5m.dat
seen_a=0 seen_b=0

for ((i = 1; i <= kills; i++)); do
  rm -f "$dir/out"
  "$stress" "$file" "$dir" >"$dir/out" &
  pid=$!
  for ((t = 0; t < 1000; t++)); do
    grep -q ready "$dir/out" 2>/dev/null && break
    kill -0 "$pid" 2>/dev/null || { echo "save_stress ended early" >&2; exit 1; }
    sleep 0.01
  done
  grep -q ready "$dir/out" || { echo "save_stress never became ready" >&2; exit 1; }
  sleep "0.$(printf '%03d' $((RANDOM % 250)))"
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null || true

  if cmp -s "$file" "$dir/a.dat"; then
    seen_a=$((seen_a + 1))
  elif cmp -s "$file" "$dir/b.dat"; then
    seen_b=$((seen_b + 1))
  else
    echo "kill $i left a file that is neither saved test ($(stat -c %s "$file" 2>/dev/null || echo no) bytes)" >&2
    exit 1
  fi
done
# Two processes saving at once: each one's clean-up meets the other's
# temporary files while they are being written and renamed.
"$stress" "$file" "$dir" >"$dir/out1" 2>"$dir/err1" &
first=$!
"$stress" "$file" "$dir" >"$dir/out2" 2>"$dir/err2" &
second=$!
sleep 3
for pid in $first $second; do
  kill -0 "$pid" 2>/dev/null ||
    { echo "a save beside another one failed: $(cat "$dir/err1" "$dir/err2")" >&2; exit 1; }
done
kill -KILL $first $second
wait $first $second 2>/dev/null || true
cmp -s "$file" "$dir/a.dat" || cmp -s "$file" "$dir/b.dat" ||
  { echo "two processes saving at once left a file that is neither saved test" >&2; exit 1; }

left=$(find "$dir/data" -name 'savetestbaxt5m.dat.*' | wc -l)
# One more left by a save killed long ago, and a file that is not ours.
echo partial >"$dir/data/savetestbaxt5m.dat.K1lLed"
echo keep >"$dir/data/savetestbaxt5m.dat.keep"
"$stress" "$file" "$dir" once
remaining=$(cd "$dir/data" && ls -A | tr '\n' ' ')
[ "$remaining" = "savetestbaxt5m.dat savetestbaxt5m.dat.keep " ] ||
  { echo "after the next save the data folder holds: $remaining" >&2; exit 1; }
if [ -n "$no_locks" ]; then
  ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0 LD_PRELOAD=$no_locks "$stress" "$file" "$dir" once ||
    { echo "a save without locks failed" >&2; exit 1; }
  remaining=$(cd "$dir/data" && ls -A | tr '\n' ' ')
  [ "$remaining" = "savetestbaxt5m.dat savetestbaxt5m.dat.keep " ] ||
    { echo "a save without locks left: $remaining" >&2; exit 1; }
fi
echo "$kills kills: the file was the first test $seen_a times, the second $seen_b times;" \
  "$left temporary files left by kills, none after the next save"
