#!/usr/bin/env bash
# The program starts, a key ends the splash, the introduction screen appears.
source "$(dirname "$0")/common.bash"
start_program

sleep 1
key x
wait_window "BAXT/KOR INTRODUCTION"
echo "introduction screen shown"
