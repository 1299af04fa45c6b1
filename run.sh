#!/usr/bin/env bash
# Installs what building and running need, builds the two programs and their data, and starts
# Inkwell on a sample document in a scratch folder.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh run
scripts/build.sh run
scratch="$(mktemp -d /tmp/quillpad.XXXXXX)"
cp samples/sample.htm "$scratch/"
echo "Sample document: $scratch/sample.htm"
exec build/bin/Inkwell "$scratch/sample.htm"
