#!/usr/bin/env bash
# Installs the Debian packages that Quillpad needs; installs only what is missing, so a second
# run does nothing.
# Usage: scripts/install-deps.sh [run|test]
#   run   building and running the two programs (what ./run.sh needs)
#   test  that, and the tests, benchmarks, fuzzing and install checks (the default)
set -euo pipefail
set_name="${1:-test}"

run_packages=(
    cmake ninja-build g++ ccache pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-webengine-dev qt6-translations-l10n libgl-dev
    libx11-dev libxtst-dev
    # The page check's HTML errors and warnings.
    libtidy-dev
    # The HTML5 parser behind inkwell/html/elementtree.
    libgumbo-dev
    # The statistical model that tells EUC-JP pages from Shift_JIS ones.
    libuchardet-dev
    fonts-noto-cjk
    # Reading suggestions of the ruby dialog: the MeCab library and its dictionary in UTF-8.
    libmecab-dev mecab-ipadic-utf8
)
test_packages=(
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    clang libclang-rt-14-dev clang-format-14
    xvfb xauth
    # The install and package tests: validators, the manual page checker, dpkg-shlibdeps.
    desktop-file-utils appstream groff-base dpkg-dev
    # scripts/make-icons.sh
    librsvg2-bin
)

case "$set_name" in
run) packages=("${run_packages[@]}") ;;
test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
*)
    echo "usage: $0 [run|test]" >&2
    exit 2
    ;;
esac

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
