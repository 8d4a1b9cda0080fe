#!/usr/bin/env bash
# Builds the fuzz targets of the saved-test and resume-file readers with clang
# (address and undefined-behaviour sanitizers) and runs them for a bounded
# time, starting from real files. Any crash, sanitizer report or broken round trip fails.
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

# New inputs go to a corpus of this build; the seeds stay as they are. The
# saved-test reader gets the time given, the resume-file reader half of it.
run() {
  local target=$1 seeds=$2 dict=$3 time=$4
  mkdir -p "$build/corpus-$target" "$build/crashes"
  "$build/$target" "$build/corpus-$target" "$seeds" ${dict:+-dict="$dict"} \
    -max_total_time="$time" -max_len=4096 -timeout=10 \
    -artifact_prefix="$build/crashes/$target-" -print_final_stats=1
}
run saved_test_fuzz "$root/tests/fuzz/seeds" "$root/tests/fuzz/saved_test.dict" "$seconds"
run resume_file_fuzz "$root/tests/fuzz/resume_seeds" "" $((seconds / 2))
