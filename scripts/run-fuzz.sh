#!/usr/bin/env bash
# Builds the saved-test reader's fuzz target with clang (address and
# undefined-behaviour sanitizers) and runs it for a bounded time, starting from
# real saved files. Any crash, sanitizer report or broken round trip fails.
#   scripts/run-fuzz.sh [build-dir] [seconds]     (defaults: build-fuzz, 60)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-fuzz}
seconds=${2:-${FUZZ_SECONDS:-60}}

if ! command -v clang++ >/dev/null; then
  echo "clang++ is missing; scripts/install-deps.sh installs it" >&2
  exit 1
fi

cmake -S "$root/tests/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE= >/dev/null
cmake --build "$build" -j 1

# New inputs go to a corpus of this build; the seeds stay as they are.
mkdir -p "$build/corpus" "$build/crashes"
"$build/saved_test_fuzz" "$build/corpus" "$root/tests/fuzz/seeds" \
  -dict="$root/tests/fuzz/saved_test.dict" -max_total_time="$seconds" -max_len=4096 \
  -timeout=10 -artifact_prefix="$build/crashes/" -print_final_stats=1
