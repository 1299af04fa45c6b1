#!/usr/bin/env bash
# Fails when a C or C++ file of the project differs from what .clang-format makes of it, and
# names the file; scripts/check-format.sh --fix rewrites them instead.
set -euo pipefail
cd "$(dirname "$0")/.."
formatter=$(command -v clang-format-14 || command -v clang-format)
mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.c' 2>/dev/null || find . -path ./build\* -prune -o \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print)
if [ "${1:-}" = "--fix" ]; then
    "$formatter" -i "${files[@]}"
    exit 0
fi
if ! "$formatter" --dry-run -Werror "${files[@]}"; then
    echo "Formatting differs from .clang-format; run scripts/check-format.sh --fix" >&2
    exit 1
fi
