#!/usr/bin/env bash
# Installs what is missing, builds the sanitizer test configuration and runs every
# test, then runs the tests without the window again under ThreadSanitizer.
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

# The same layers under ThreadSanitizer, which fails a test on any data race
# (fits run on several threads at once). Without the window; the benchmarks
# are not needed here.
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTITRELLE_TSAN=ON -DBUILD_GUI=OFF -DTITRELLE_BENCH=OFF
cmake --build build/tsan
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" ctest --test-dir build/tsan --output-on-failure -j 2
