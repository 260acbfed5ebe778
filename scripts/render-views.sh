#!/usr/bin/env bash
# Renders the window's four views to docs/images/{data-entry,curve,x-from-y,
# report}.png, the main window with its menu bar, the plate and results
# windows for the example plate, and the first page of its PDF report, under
# Qt's offscreen platform, so no display is needed. Builds
# the window in build/gui (or in BUILD_DIR), reusing a build directory that
# is already configured with its own settings.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR=${BUILD_DIR:-build/gui}
scripts/install-deps.sh
if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_GUI=ON -DTITRELLE_BENCH=OFF
fi
cmake --build "$BUILD_DIR" --target render_views render_assay_windows titrelle-cli
QT_QPA_PLATFORM=offscreen "$BUILD_DIR/tests/desktop/render_views" docs/images
History=$(mktemp --suffix=.db)
Scratch=$(mktemp --suffix=.pdf)
scripts/make-history.sh "$BUILD_DIR/cli/titrelle-cli" "$History" >/dev/null
QT_QPA_PLATFORM=offscreen "$BUILD_DIR/tests/desktop/render_assay_windows" examples/plate.titrelle docs/images \
  "$Scratch" "$History"
rm -f "$History" "$Scratch"

Report=$(mktemp --suffix=.pdf)
trap 'rm -f "$Report"' EXIT
# The verdict's exit code (1 for a failed plate) does not stop the picture.
"$BUILD_DIR/cli/titrelle-cli" analyse examples/plate.titrelle --report "$Report" >/dev/null || [ $? -eq 1 ]
pdftoppm -png -r 80 -f 1 -l 1 -singlefile "$Report" docs/images/report-page-1
echo docs/images/report-page-1.png
