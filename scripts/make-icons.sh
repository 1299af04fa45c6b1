#!/usr/bin/env bash
# Renders the programs' icons (packaging/icons/*.svg) into the PNG sizes that are installed
# beside them. Run after editing an icon; the results are committed. Needs rsvg-convert
# (librsvg2-bin, in scripts/install-deps.sh test).
set -euo pipefail
cd "$(dirname "$0")/../packaging/icons"
for svg in *.svg; do
    for size in 16 22 24 32 48 64 128 256; do
        mkdir -p "$size"
        rsvg-convert --width "$size" --height "$size" "$svg" --output "$size/${svg%.svg}.png"
    done
done
