#!/usr/bin/env bash
# Runs the whole suite, then the whole suite again in a second build made with
# the address and undefined-behaviour sanitizers (leak checking on). Widget tests
# use Qt's offscreen platform; the real-window tests start their own Xvfb server.
#   scripts/run-tests.sh [build] [sanitizer-build]     (defaults: build, build-asan)
# An empty build name skips that half. JOBS sets the parallelism (default: nproc).
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1-build}
asan=${2-build-asan}
jobs=${JOBS:-$(nproc)}
export QT_QPA_PLATFORM=offscreen
status=0

if [ -n "$build" ]; then
    (cd "$build" && ctest --output-on-failure -j "$jobs") || status=1
fi

if [ -n "$asan" ]; then
    echo "== The suite under AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer"
    # The options hold for everything the sanitizer build runs, the test discovery
    # at build time included. Leaks inside system libraries are suppressed in
    # tests/lsan.supp; any other report fails the test that made it.
    export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
    export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
    export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
    sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=undefined"
    start=$SECONDS
    if cmake -S "$root" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE= \
        -DCMAKE_CXX_FLAGS="-O1 -g -fno-omit-frame-pointer $sanitizers" \
        -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" >/dev/null &&
        cmake --build "$asan" -j "$jobs"; then
        # The fuzz test builds its own sanitized target; running it twice adds nothing.
        (cd "$asan" && ctest --output-on-failure -j "$jobs" -E '^saved_test_fuzz$') || status=1
    else
        status=1
    fi
    echo "== Sanitizer build and suite: $((SECONDS - start)) s"
fi
exit $status
