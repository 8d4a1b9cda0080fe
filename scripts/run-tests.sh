#!/usr/bin/env bash
# Runs the whole suite. Widget tests use Qt's offscreen platform; the
# real-window tests start their own Xvfb server.
set -euo pipefail
build=${1:-build}
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure -j "$(nproc)"
