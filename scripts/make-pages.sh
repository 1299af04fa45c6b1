#!/usr/bin/env bash
# Turns the UTF-8 sources of the shipped pages (data-src/*.htm) into the Shift_JIS (CP932),
# CR LF files of data/. Run after editing a page; the results are committed.
set -euo pipefail
cd "$(dirname "$0")/.."
for source in data-src/*.htm; do
    target="data/$(basename "$source")"
    sed 's/\r$//; s/$/\r/' "$source" | iconv -f UTF-8 -t CP932 > "$target"
done
