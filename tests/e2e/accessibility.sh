#!/usr/bin/env bash
# A screen reader's view: the program on the accessibility bus, its introduction
# screen and test screen walked through AT-SPI, every control found by its name.
source "$(dirname "$0")/common.bash"

# A session bus of our own, and the accessibility bus started on it before the
# program, so the program joins it at once.
{ read -r DBUS_SESSION_BUS_ADDRESS; read -r bus_pid; } < <(
    dbus-daemon --session --fork --print-address=1 --print-pid=1)
pids+=("$bus_pid")
export DBUS_SESSION_BUS_ADDRESS
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null || fail "no accessibility bus (Debian package at-spi2-core)"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

start_to_introduction
# The system Python: pyatspi is a Debian package, not in other Pythons.
/usr/bin/python3 "$(dirname "$0")/a11y_tree.py" || fail "accessibility tree"
wait_window "BAXT/KOR TEST"
echo "accessibility tree complete on both screens"
