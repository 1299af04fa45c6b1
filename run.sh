#!/usr/bin/env bash
# Installs what is missing, builds, and starts Inkwell on a sample document in a scratch folder.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
scratch="$(mktemp -d /tmp/quillpad.XXXXXX)"
cp samples/sample.htm "$scratch/"
echo "Sample document: $scratch/sample.htm"
exec build/bin/Inkwell "$scratch/sample.htm"
