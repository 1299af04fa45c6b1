#!/usr/bin/env bash
# Builds the QtCore logic and its tests with AddressSanitizer and UndefinedBehaviorSanitizer
# (build-asan/, no widgets) and runs them.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build-asan/build.ninja ]; then
    cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILL_LOGIC_ONLY=ON -DQUILL_SANITIZE=ON
fi
cmake --build build-asan
cd build-asan
UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure --timeout 600 -j2
