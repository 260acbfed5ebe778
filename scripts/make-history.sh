#!/usr/bin/env bash
# Makes a run history of the example assay for the documentation: twenty
# runs of the example plate with the mid control's wells (B3 B4) scattered a
# little around their values, then five with them drifting upwards, each
# recorded by titrelle-cli. Usage: make-history.sh TITRELLE-CLI HISTORY.db
set -euo pipefail
cd "$(dirname "$0")/.."
Cli=$(realpath "$1")
Db=$(realpath -m "$2")
Examples=$(realpath examples)
rm -f "$Db"
Work=$(mktemp -d)
trap 'rm -rf "$Work"' EXIT
for K in $(seq 1 25); do
  awk -v K="$K" 'BEGIN { FS = OFS = "\t" }
    $1 == "B" {
      # A small scatter (+-1.5 %, different every run), then 4 % more a run.
      f = K <= 20 ? 1 + 0.015 * sin(K * 2.3) : 1 + 0.04 * (K - 20)
      $4 = sprintf("%.3f", $4 * f); $5 = sprintf("%.3f", $5 * f)
    }
    { print }' examples/plate.tsv >"$Work/run-$K.tsv"
  (cd "$Work" && "$Cli" plate --values "run-$K.tsv" --layout "$Examples/layout.tsv" \
    --standards "$Examples/standards.tsv" --assay IL-6 --unit pg/mL --lot L-2026-11 --history "$Db" >/dev/null) ||
    [ $? -eq 1 ]
done
echo "$Db"
