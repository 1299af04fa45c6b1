#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for the given number of seconds (default 60).
# Usage: scripts/fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
if [ ! -f build-fuzz/build.ninja ]; then
    CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DQUILL_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build build-fuzz
for target in fuzz_codec fuzz_profile; do
    corpus="build-fuzz/corpus-$target"
    mkdir -p "$corpus"
    echo "Fuzzing $target for ${seconds}s"
    "build-fuzz/fuzz/$target" -max_total_time="$seconds" -max_len=4096 -print_final_stats=0 -artifact_prefix=build-fuzz/ \
        "$corpus" fuzz/seeds 2>&1 | tail -n 3
    # libFuzzer exits non-zero on a finding; pipefail carries that out of the pipe.
done
