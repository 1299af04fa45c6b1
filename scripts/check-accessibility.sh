#!/usr/bin/env bash
# Starts Inkwell (on the sample page, with every dialog of the Insert menu opened) and Lexitor
# under Xvfb with the AT-SPI accessibility bus, and lists every control a screen reader reaches
# without a name (scripts/accessibility_tree.py). Exit status 1 when there is one.
# Not part of ./test.sh: the unit test tests/inkwell/accessibility_test.cpp checks the same names
# in process. Installs xvfb, xdotool, at-spi2-core and python3-pyatspi when missing.
set -euo pipefail
cd "$(dirname "$0")/.."
packages=(xvfb xauth xdotool dbus at-spi2-core python3-pyatspi)
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo_if_needed=()
    [ "$(id -u)" -eq 0 ] || sudo_if_needed=(sudo)
    "${sudo_if_needed[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
[ -x build/bin/Inkwell ] || scripts/build.sh run

scratch="$(mktemp -d /tmp/quillpad-a11y.XXXXXX)"
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$scratch"' EXIT
cp samples/sample.htm "$scratch/"
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" \
    XDG_CACHE_HOME="$scratch/cache" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0 \
    QTWEBENGINE_CHROMIUM_FLAGS="--no-sandbox --disable-gpu"
mkdir -p "$HOME"

export scratch
xvfb-run -a -s "-screen 0 1280x900x24" dbus-run-session -- bash -c '
    set -u
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    sleep 1
    status=0
    build/bin/Inkwell "$scratch/sample.htm" > "$scratch/inkwell.log" 2>&1 &
    inkwell=$!
    sleep 6
    # Dialogs opened from the keyboard of the editor, which has the focus: table (F7), font (F3),
    # vertical writing (F2), find (Ctrl+F).
    editor=$(xdotool search --sync --pid $inkwell --name "Quillpad TextEditer" | head -n 1)
    for key in F7 F3 F2 ctrl+f; do
        xdotool windowfocus --sync "$editor" key "$key" || true
        sleep 1.5
    done
    /usr/bin/python3 scripts/accessibility_tree.py Inkwell 20 || status=1
    kill $inkwell
    build/bin/Lexitor > "$scratch/lexitor.log" 2>&1 &
    lexitor=$!
    /usr/bin/python3 scripts/accessibility_tree.py Lexitor 20 || status=1
    kill $lexitor
    exit $status
'
