#!/usr/bin/env bash
# Installs the build into a scratch prefix, checks what landed there, makes the prefix read-only
# and runs the installed programs with a home folder of their own: they must work, and nothing
# may change under the prefix. Usage: install_test.sh BUILD_DIR VERSION LEXITOR_DRIVER INKWELL_DRIVER
set -euo pipefail
build="$1"
version="$2"
driver="$3"
inkwell_driver="$4"
source_dir="${QUILL_SOURCE_DIR:?}"

scratch="$(mktemp -d /tmp/quillpad-install.XXXXXX)"
trap 'chmod -R u+w "$scratch"; rm -rf "$scratch"' EXIT
prefix="$scratch/prefix with blank"
home="$scratch/home"
mkdir -p "$home"

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

cmake --install "$build" --prefix "$prefix" > "$scratch/install.log"

# --- What the install holds: exactly these files, nothing of the tests or the build tree.
expected="$scratch/expected"
{
    echo bin/Inkwell
    echo bin/Lexitor
    (cd "$source_dir/data" && find . -type f | sed 's|^\./|share/quillpad/|')
    for id in org.quillpad.Inkwell org.quillpad.Lexitor; do
        echo "share/applications/$id.desktop"
        echo "share/icons/hicolor/scalable/apps/$id.svg"
        for size in 16 22 24 32 48 64 128 256; do
            echo "share/icons/hicolor/${size}x${size}/apps/$id.png"
        done
    done
    echo share/metainfo/org.quillpad.Inkwell.metainfo.xml
    echo share/man/man1/Inkwell.1
    echo share/man/man1/Lexitor.1
} | sort > "$expected"
(cd "$prefix" && find . -type f -o -type l) | sed 's|^\./||' | sort > "$scratch/installed"
if ! diff -u "$expected" "$scratch/installed"; then
    fail "the installed files differ from the expected ones (- expected, + installed)"
fi
for program in Inkwell Lexitor; do
    [ -x "$prefix/bin/$program" ] || fail "bin/$program is not executable"
done

# --- The desktop entries, AppStream metadata, manual pages and icons are well formed.
for entry in "$prefix"/share/applications/*.desktop; do
    # Hints are advice; errors and warnings fail.
    if ! out="$(desktop-file-validate "$entry" 2>&1)" || grep -qE 'error:|warning:' <<< "$out"; then
        fail "desktop-file-validate $(basename "$entry"): $out"
    fi
done
if ! out="$(appstreamcli validate --no-net "$prefix/share/metainfo/org.quillpad.Inkwell.metainfo.xml" 2>&1)"; then
    fail "appstreamcli validate: $out"
fi
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/org.quillpad.Inkwell.metainfo.xml" ||
    fail "the metadata does not name release $version"
for page in Inkwell Lexitor; do
    out="$(groff -man -ww -z -Tutf8 "$prefix/share/man/man1/$page.1" 2>&1)"
    [ -z "$out" ] || fail "groff warns about $page.1: $out"
    grep -q "Quillpad $version" "$prefix/share/man/man1/$page.1" || fail "$page.1 does not name version $version"
done
# A PNG's width and height are the big-endian words at bytes 16 and 20.
for png in "$prefix"/share/icons/hicolor/*x*/apps/*.png; do
    size="$(basename "$(dirname "$(dirname "$png")")")"
    read -r width height < <(od -An -tu1 -j16 -N8 "$png" |
        awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }')
    [ "${width}x${height}" = "$size" ] || fail "$png is ${width}x${height}"
done

# --- From here on the prefix is read-only. As root, permission bits stop no write, so a listing
# of every entry with its size, time and mode, taken before and after, shows any change.
chmod -R a-w "$prefix"
listing() {
    (cd "$prefix" && find . -printf '%p %y %s %T@ %m\n' | sort)
}
listing > "$scratch/before"

# Runs an installed program with the scratch home and no display.
run_installed() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
        HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
        "$@"
}

for program in Inkwell Lexitor; do
    for option in --version -v; do
        out="$(run_installed "$prefix/bin/$program" $option 2>&1)" || fail "$program $option exits $?"
        [ "$out" = "$program (Quillpad) $version" ] || fail "$program $option printed: $out"
    done
    out="$(run_installed "$prefix/bin/$program" --help 2>&1)" || fail "$program --help exits $?"
    grep -q "^Usage: $program" <<< "$out" || fail "$program --help printed: $out"
done

# A file whose name begins with "-" is a file, not an option: the editor opens it (its working
# copy appears beside it), and "--" makes an option's name a file's. The program runs offscreen
# until its working copy is there.
opens_document() {
    local folder="$1" name="$2"
    shift 2
    (cd "$folder" || exit 1
        run_installed env QT_QPA_PLATFORM=offscreen QTWEBENGINE_CHROMIUM_FLAGS="--no-sandbox --disable-gpu" \
            timeout 60 "$prefix/bin/Inkwell" "$@" > /dev/null 2>&1 &
        pid=$!
        for _ in $(seq 1 300); do
            [ -f "mokatmp$name" ] && break
            sleep 0.2
        done
        kill "$pid" 2> /dev/null
        wait "$pid" 2> /dev/null
        [ -f "mokatmp$name" ])
}
dashes="$scratch/dashes"
mkdir -p "$dashes"
printf '<p>x</p>\r\n' > "$dashes/-x.htm"
printf '<p>y</p>\r\n' > "$dashes/--help.htm"
opens_document "$dashes" -x.htm -x.htm || fail "Inkwell -x.htm did not open the file"
opens_document "$dashes" --help.htm -- --help.htm || fail "Inkwell -- --help.htm did not open the file"

# Lexitor's logic, pointed at the installed program folder, adds a tag to slot 1: the slot's
# three files are copied into the user's data folder and the tag is saved there.
user="$home/.local/share/Quillpad"
out="$(run_installed "$driver" "$prefix/bin" INSTALLTEST 2>&1)" || fail "lexitor_driver: $out"
grep -qx "shipped=$prefix/share/quillpad" <<< "$out" || fail "lexitor_driver found other folders: $out"
grep -qx "user=$user" <<< "$out" || fail "lexitor_driver found other folders: $out"
for file in Tag1.dat Tagprop1.dat PrpValue1.dat; do
    [ -f "$user/$file" ] || fail "the user's data folder lacks $file"
done
grep -q '^INSTALLTEST' "$user/Tag1.dat" || fail "the user's Tag1.dat lacks the new tag"
cmp -s "$user/Tagprop1.dat" "$prefix/share/quillpad/Tagprop1.dat" || fail "Tagprop1.dat was not copied unchanged"

# The editor, pointed at the installed program folder, makes a new document, opens, edits and
# overwrite-saves it: everything it writes goes to the user's data folder.
out="$(run_installed "$inkwell_driver" "$prefix/bin" 2>&1)" || fail "inkwell_driver: $out"
grep -qx "document=$user/HtmNew/0NewHtm.Htm" <<< "$out" || fail "inkwell_driver made its document elsewhere: $out"
grep -q 'installed' "$user/HtmNew/0NewHtm.Htm" || fail "the edit did not reach $user/HtmNew/0NewHtm.Htm"
[ -f "$user/HtmNew/BkMOKA0NewHtm.Htm" ] || fail "the overwrite save kept no backup"

listing > "$scratch/after"
if ! diff -u "$scratch/before" "$scratch/after"; then
    fail "something under the prefix changed"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "install test passed"
