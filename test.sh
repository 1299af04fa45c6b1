#!/usr/bin/env bash
# Installs what is missing, checks the formatting and the includes between folders, builds, fuzzes
# briefly, runs the logic under the sanitizers and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh test
scripts/check-format.sh
scripts/check-deps.sh
scripts/build.sh all
scripts/sanitize.sh
scripts/fuzz.sh 5
cd build
ctest --output-on-failure --timeout 600 -j2
