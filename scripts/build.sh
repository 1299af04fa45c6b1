#!/usr/bin/env bash
# Configures and builds into build/; the program folder is build/bin.
# Usage: scripts/build.sh [run|all]
#   run   only the two programs and their data files (what ./run.sh needs)
#   all   everything, tests and benchmarks included (the default)
set -euo pipefail
cd "$(dirname "$0")/.."
what="${1:-all}"
case "$what" in
run)
    if [ ! -f build/build.ninja ]; then
        cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    fi
    cmake --build build --target Inkwell Lexitor data_files
    ;;
all)
    # A tree first configured by ./run.sh, before the test libraries were installed, has no
    # tests yet: configuring with QUILL_TESTS=ON adds them.
    if [ ! -f build/build.ninja ] || ! grep -q '^QUILL_TESTS:STRING=ON$' build/CMakeCache.txt; then
        cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILL_TESTS=ON
    fi
    cmake --build build
    ;;
*)
    echo "usage: $0 [run|all]" >&2
    exit 2
    ;;
esac
