#!/usr/bin/env bash
# Kills a process that records sittings in the history in a loop (history_stress)
# at random moments: while it opens and creates the database, in the middle of a
# sitting's transaction, while it removes one. After every kill the database
# must pass SQLite's integrity check, and every sitting in it must be whole.
#   history_kill_test.sh <history_stress binary> [kills]
set -euo pipefail
stress=$1
kills=${2:-300}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
file=$dir/history.sqlite3
most=0

for ((i = 1; i <= kills; i++)); do
  rm -f "$dir/out"
  "$stress" record "$file" >"$dir/out" &
  pid=$!
  # Every tenth kill comes before the program is ready: while it opens the file.
  if ((i % 10 != 0)); then
    for ((t = 0; t < 1000; t++)); do
      grep -q ready "$dir/out" 2>/dev/null && break
      kill -0 "$pid" 2>/dev/null || { echo "history_stress ended early" >&2; exit 1; }
      sleep 0.005
    done
    sleep "0.0$(printf '%02d' $((RANDOM % 60)))"
  fi
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  count=$("$stress" check "$file") || { echo "after kill $i the history is not whole" >&2; exit 1; }
  ((count > most)) && most=$count
done
((most > 0)) || { echo "no sitting was ever recorded" >&2; exit 1; }
echo "$kills kills: the history was whole after every one (up to $most sittings in it)"
