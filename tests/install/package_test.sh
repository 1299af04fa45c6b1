#!/usr/bin/env bash
# Builds the Debian package from the build tree into a scratch folder and checks its name, its
# dependencies and that it carries the programs and nothing of the tests.
# Usage: package_test.sh BUILD_DIR VERSION
set -euo pipefail
build="$1"
version="$2"

scratch="$(mktemp -d /tmp/quillpad-package.XXXXXX)"
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch" > "$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log" >&2; exit 1; }
arch="$(dpkg --print-architecture)"
deb="$scratch/quillpad_${version}_${arch}.deb"
if [ ! -f "$deb" ]; then
    ls "$scratch" >&2
    echo "FAIL: no $(basename "$deb")" >&2
    exit 1
fi

[ "$(dpkg-deb -f "$deb" Package)" = quillpad ] || fail "Package is $(dpkg-deb -f "$deb" Package)"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "Version is $(dpkg-deb -f "$deb" Version)"
depends="$(dpkg-deb -f "$deb" Depends)"
for package in libqt6core6 libqt6gui6 libqt6widgets6 libqt6webenginewidgets6 \
    libqt6webenginecore6-bin qt6-qpa-plugins qt6-translations-l10n fonts-noto-cjk; do
    grep -qE "(^|, )$package( |,|$)" <<< "$depends" || fail "Depends lacks $package: $depends"
done
# The desktop's page opener is recommended; built with MeCab, its library is needed and its
# dictionary recommended.
recommends="$(dpkg-deb -f "$deb" Recommends)"
grep -qE "(^|, )xdg-utils( |,|$)" <<< "$recommends" || fail "Recommends lacks xdg-utils: $recommends"
if grep -q '^QUILL_HAVE_MECAB:INTERNAL=ON$' "$build/CMakeCache.txt"; then
    grep -qE "(^|, )libmecab2( |,|$)" <<< "$depends" || fail "Depends lacks libmecab2: $depends"
    grep -qE "(^|, )mecab-ipadic-utf8( |,|$)" <<< "$recommends" || fail "Recommends lacks mecab-ipadic-utf8: $recommends"
fi

dpkg-deb -c "$deb" | awk '{ print $6 }' > "$scratch/contents"
programs="$(grep -E '^\./usr/bin/.' "$scratch/contents" | sort | tr '\n' ' ')"
[ "$programs" = "./usr/bin/Inkwell ./usr/bin/Lexitor " ] || fail "usr/bin holds: $programs"
for file in ./usr/share/quillpad/Tag1.dat ./usr/share/applications/org.quillpad.Inkwell.desktop \
    ./usr/share/metainfo/org.quillpad.Inkwell.metainfo.xml ./usr/share/man/man1/Inkwell.1 \
    ./usr/share/icons/hicolor/scalable/apps/org.quillpad.Inkwell.svg; do
    grep -qx "$file" "$scratch/contents" || fail "the package lacks $file"
done
if grep -qiE 'test|bench|fuzz|/include/|\.a$' "$scratch/contents"; then
    fail "the package carries build or test files: $(grep -iE 'test|bench|fuzz|/include/|\.a$' "$scratch/contents")"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "package test passed"
