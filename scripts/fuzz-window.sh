#!/usr/bin/env bash
# Random use of the real window under a virtual X server (Xvfb), driven by
# xdotool and xclip: scripts/fuzz-window.sh [events] [seed]. Not part of the
# test suite; it needs xvfb, xdotool, xclip and python3-xlib, which it
# installs when they are missing. Builds the program in build/release.
set -euo pipefail
cd "$(dirname "$0")/.."

EVENTS=${1:-6000}
SEED=${2:-1}
BUILD_DIR=${BUILD_DIR:-build/release}

scripts/install-deps.sh
need=()
for p in xvfb xdotool xclip python3-xlib; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q "${need[@]}"
fi

if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_GUI=ON -DTITRELLE_TESTS=OFF -DTITRELLE_BENCH=OFF
fi
cmake --build "$BUILD_DIR" --target titrelle

export DISPLAY=:${FUZZ_DISPLAY:-97}
Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
sleep 1
unset QT_QPA_PLATFORM
/usr/bin/python3 scripts/fuzz_window.py "$BUILD_DIR/desktop/titrelle" --events "$EVENTS" --seed "$SEED" \
  --log "${FUZZ_LOG:-/tmp/fuzz-window.log}"
