#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, skipping those already present.
set -euo pipefail

# The compiler and build tools, the test and benchmark libraries, JSON and
# command-line parsing for the assay layer and its tool, then the
# window: Qt 6 Widgets (its CMake package pulls in the OpenGL and Vulkan
# headers it needs), its translation tools (lupdate and lrelease with their
# CMake functions), the window's narrow Latin face and CJK fonts for the
# Chinese texts; the locale data the tests use to show that numbers do not
# follow a decimal-comma locale, and a virtual X server for the tests that
# need a real X11 primary selection. The results window plots with
# QCustomPlot (its Qt 6 build) and exports SVG through Qt SVG; the report is
# set in DejaVu and its test reads the PDF back with pdftotext. The run
# history is an SQLite database; plate checksums are OpenSSL's SHA-256.
# Reader workbooks (.xlsx) are read with libzip and pugixml and results
# written with libxlsxwriter.
packages=(g++ cmake ninja-build libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev libcli11-dev
          libzip-dev libpugixml-dev libxlsxwriter-dev
          qt6-base-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n qt6-svg-dev libqcustomplot-dev libqcustomplot2.1-qt6
          libsqlite3-dev libssl-dev poppler-utils fonts-liberation fonts-noto-cjk fonts-dejavu-core locales xvfb xauth)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q "${missing[@]}"
