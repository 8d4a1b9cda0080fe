#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need.
# Only missing packages are installed; runs apt through sudo when not root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev fonts-liberation
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool x11-utils imagemagick poppler-utils
  clang llvm
  qt6-charts-dev libqt6opengl6-dev faketime
  qt6-svg-dev at-spi2-core python3-pyatspi dbus-daemon desktop-file-utils dpkg-dev file libglib2.0-bin
  locales faketime strace
  libsqlite3-dev sqlite3
)
# A comma-decimal locale for the tests that run the program under it.
test_locale="de_DE.UTF-8 UTF-8"

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf-\?8'; then
  echo "Generating the locale ${test_locale%% *}"
  # locale-gen builds the locales listed (uncommented) in /etc/locale.gen.
  if grep -qx "# *$test_locale" /etc/locale.gen 2>/dev/null; then
    as_root sed -i "s/^# *$test_locale\$/$test_locale/" /etc/locale.gen
  elif ! grep -qx "$test_locale" /etc/locale.gen 2>/dev/null; then
    echo "$test_locale" | as_root tee -a /etc/locale.gen >/dev/null
  fi
  as_root locale-gen
fi
