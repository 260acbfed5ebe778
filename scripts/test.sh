#!/usr/bin/env bash
# Installs what is missing, builds the sanitizer test configuration and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

# A decimal-comma locale for the tests that show numbers do not depend on it.
if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf8'; then
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
  fi
  "${sudo_cmd[@]}" localedef -i de_DE -c -f UTF-8 de_DE.UTF-8
fi
export TITRELLE_REQUIRE_DECIMAL_COMMA=1

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTITRELLE_SANITIZE=ON -DBUILD_GUI=ON
cmake --build build/test
# The window's tests need no display.
QT_QPA_PLATFORM=offscreen ctest --test-dir build/test --output-on-failure -j 2
