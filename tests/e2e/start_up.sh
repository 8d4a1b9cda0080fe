#!/usr/bin/env bash
# The program starts, a key ends the splash, the introduction screen appears.
# The splash takes the keyboard itself, and the key ends it long before its
# 5.5 s timer would.
source "$(dirname "$0")/common.bash"
start_program
sleep 1
key x
wait_window "BAXT/KOR INTRODUCTION" 3
echo "introduction screen shown"
