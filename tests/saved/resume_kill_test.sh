#!/usr/bin/env bash
# Kills a process that keeps a resume file (resume_stress) at random moments.
# After every kill the file must be a whole resume file that the program's
# strict reader accepts: an interrupted write never leaves a torn one.
#   resume_kill_test.sh <resume_stress binary> [kills]
set -euo pipefail
stress=$1
kills=${2:-30}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export XDG_DATA_HOME=$dir/data
file=$XDG_DATA_HOME/cat-practice/resume-section.txt
declare -A seen=()

for ((i = 1; i <= kills; i++)); do
  rm -f "$dir/out"
  "$stress" write >"$dir/out" &
  pid=$!
  for ((t = 0; t < 1000; t++)); do
    grep -q ready "$dir/out" 2>/dev/null && break
    kill -0 "$pid" 2>/dev/null || { echo "resume_stress ended early" >&2; exit 1; }
    sleep 0.01
  done
  grep -q ready "$dir/out" || { echo "resume_stress never became ready" >&2; exit 1; }
  sleep "0.$(printf '%03d' $((RANDOM % 250)))"
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null || true

  if ! verdict=$("$stress" check "$file"); then
    echo "kill $i left a resume file that cannot be read: $verdict" >&2
    exit 1
  fi
  seen[$verdict]=1
done
echo "$kills kills: always a whole resume file, ${#seen[@]} different ones"
