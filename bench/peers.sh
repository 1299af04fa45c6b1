#!/usr/bin/env bash
# Inkwell beside its peers: FeatherPad (a Qt editor without a preview) and a bare Qt text box
# (bench/barebox.cpp), started in turn on the same generated CP932 pages under Xvfb with openbox.
# For each start it prints the time to the first window mapped, the time to ready, the whole
# process tree's memory and CPU, how long the tree stays busy and the key-to-paint latency (see
# bench/peers_probe.py for each rule), then a table of medians and the ratios Inkwell/peer.
#
# Usage: bench/peers.sh [--runs N] [--sizes LIST] [--programs LIST] [--window S] [--busy-cap S]
#                       [--keys N] [--build DIR] [--keep]
#   --runs N         starts of each program on each page (default 5), interleaved
#   --sizes LIST     page sizes in MB, comma separated, from 1, 10 and 50; 0 starts without a file
#                    (default 10)
#   --programs LIST  from inkwell, featherpad and barebox (default all three)
#   --window S       seconds after the start at which memory and CPU are taken (default 30)
#   --busy-cap S     longest wait for the tree to go quiet (default 90)
#   --keys N         keys typed at the end of the text for the latency (default 10)
#   --build DIR      the build tree (default build); configured and built when needed
#   --keep           keep the scratch folder: pages, each start's settings and output, results
# Installs what it needs from Debian when missing: xvfb, openbox, x11-utils, python3-xlib and
# featherpad, and through scripts/install-deps.sh what building needs. Not part of ./test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir="$PWD"

runs=5
sizes=10
programs=inkwell,featherpad,barebox
window=30
busy_cap=90
keys=10
build=build
keep=false
while [ $# -gt 0 ]; do
    case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --sizes) sizes="$2"; shift 2 ;;
    --programs) programs="$2"; shift 2 ;;
    --window) window="$2"; shift 2 ;;
    --busy-cap) busy_cap="$2"; shift 2 ;;
    --keys) keys="$2"; shift 2 ;;
    --build) build="$2"; shift 2 ;;
    --keep) keep=true; shift ;;
    -h | --help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *) echo "peers.sh: unknown option $1 (see --help)" >&2; exit 2 ;;
    esac
done
IFS=, read -r -a size_list <<<"$sizes"
IFS=, read -r -a program_list <<<"$programs"
for size in "${size_list[@]}"; do
    case "$size" in 0 | 1 | 10 | 50) ;; *) echo "peers.sh: sizes are 0, 1, 10 or 50 (MB)" >&2; exit 2 ;; esac
done
for program in "${program_list[@]}"; do
    case "$program" in inkwell | featherpad | barebox) ;; *) echo "peers.sh: no program $program" >&2; exit 2 ;; esac
done

# Debian's own Python: python3-xlib is installed for it, whatever python3 comes first in PATH.
python=/usr/bin/python3

# --- Packages -------------------------------------------------------------------------------
needed=(xvfb openbox x11-utils python3-xlib featherpad python3)
missing=()
for package in "${needed[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# --- Programs -------------------------------------------------------------------------------
# barebox is built with the benchmarks, which the tests' libraries switch on.
if [ ! -f "$build/build.ninja" ] || ! grep -q '^QUILL_TESTS:STRING=ON$' "$build/CMakeCache.txt"; then
    scripts/install-deps.sh test
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILL_TESTS=ON
fi
cmake --build "$build" --target Inkwell data_files barebox
inkwell="$(cd "$build" && pwd)/bin/Inkwell"
barebox="$(cd "$build" && pwd)/bench/barebox"
featherpad="$(command -v featherpad)"

# --- Scratch folder, display and window manager, all taken away at the end --------------------
scratch="$(mktemp -d /tmp/quill-peers.XXXXXX)"
xvfb_pid=""
openbox_pid=""
probe_pid=""
cleanup() {
    local status=$?
    trap - EXIT INT TERM
    # The probe ends the program it started, with all its descendants.
    if [ -n "$probe_pid" ] && kill -0 "$probe_pid" 2>/dev/null; then
        kill -TERM "$probe_pid" 2>/dev/null || true
        wait "$probe_pid" 2>/dev/null || true
    fi
    for pid in $openbox_pid $xvfb_pid; do
        kill -TERM "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    if $keep; then
        echo "Kept: $scratch"
    else
        rm -rf "$scratch"
    fi
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# A CP932 page of about SIZE MB: a Japanese table, one row a line, CR LF, encoded by iconv.
make_page() {
    local size="$1" out="$2" rows
    rows=$((size * 1024 * 1024 / 101))
    {
        printf '<HTML>\r\n<HEAD>\r\n<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=Shift_JIS">\r\n'
        printf '<TITLE>大きな表 %s MB</TITLE>\r\n</HEAD>\r\n<BODY>\r\n<TABLE BORDER="1">\r\n' "$size"
        awk -v rows="$rows" 'BEGIN {
            for (i = 1; i <= rows; i++)
                printf "<TR><TD ALIGN=\"center\">%d</TD><TD>日本語の表 ｶﾀｶﾅ</TD><TD>漢字とかなの混じった文です。</TD></TR>\r\n", i
        }'
        printf '</TABLE>\r\n</BODY>\r\n</HTML>\r\n'
    } | iconv -f UTF-8 -t CP932 >"$out"
}

for size in "${size_list[@]}"; do
    if [ "$size" != 0 ]; then
        make_page "$size" "$scratch/page-$size.htm"
        echo "Page: $size MB, $(stat -c %s "$scratch/page-$size.htm") bytes of CP932"
    fi
done

exec 3>"$scratch/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do
    [ -s "$scratch/display" ] && break
    sleep 0.1
done
[ -s "$scratch/display" ] || { echo "peers.sh: Xvfb did not start (see $scratch/xvfb.log)" >&2; exit 1; }
display=":$(cat "$scratch/display")"
mkdir -p "$scratch/wm"
wm_running() { DISPLAY="$display" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
# On a busy machine the window manager can take long to come up, or fail to: wait, and try again.
for _ in 1 2 3; do
    env -i PATH="$PATH" HOME="$scratch/wm" DISPLAY="$display" openbox --sm-disable >>"$scratch/openbox.log" 2>&1 &
    openbox_pid=$!
    for _ in $(seq 300); do
        wm_running || ! kill -0 "$openbox_pid" 2>/dev/null && break
        sleep 0.1
    done
    wm_running && break
    kill "$openbox_pid" 2>/dev/null || true
    wait "$openbox_pid" 2>/dev/null || true
    openbox_pid=""
done
if [ -z "$openbox_pid" ]; then
    echo "peers.sh: openbox did not start on $display:" >&2
    cat "$scratch/openbox.log" >&2
    exit 1
fi

chromium_flags="--disable-gpu"
[ "$(id -u)" -eq 0 ] && chromium_flags="--no-sandbox --disable-gpu"

results="$scratch/results.jsonl"
: >"$results"
echo "Load before the runs: $(uptime)"
start_time=$(date +%s)

# One start of PROGRAM on the page of SIZE MB, in a folder of its own with fresh settings.
run_once() {
    local program="$1" size="$2" round="$3" folder page="" command
    folder="$scratch/runs/$size-$round-$program"
    mkdir -p "$folder"/{home,config,data,cache,runtime}
    chmod 700 "$folder/runtime"
    if [ "$size" != 0 ]; then
        page="$folder/page.htm"
        cp "$scratch/page-$size.htm" "$page"
    fi
    case "$program" in
    inkwell) command=("$inkwell") ;;
    # Its own process: never a window of an instance found on the session bus.
    featherpad) command=("$featherpad" --standalone) ;;
    barebox) command=("$barebox") ;;
    esac
    [ -n "$page" ] && command+=("$page")
    # A Japanese user's locale: FeatherPad guesses the page's encoding from it (CP932 only there).
    (
        cd "$folder"
        exec env -i PATH="$PATH" LANG=ja_JP.UTF-8 DISPLAY="$display" QT_QPA_PLATFORM=xcb \
            HOME="$folder/home" XDG_CONFIG_HOME="$folder/config" XDG_DATA_HOME="$folder/data" \
            XDG_CACHE_HOME="$folder/cache" XDG_RUNTIME_DIR="$folder/runtime" \
            QTWEBENGINE_CHROMIUM_FLAGS="$chromium_flags" \
            "$python" "$source_dir/bench/peers_probe.py" --window "$window" --busy-cap "$busy_cap" \
            --keys "$keys" --log "$folder/output.log" -- "${command[@]}"
    ) >"$folder/figures.json" &
    probe_pid=$!
    wait "$probe_pid" || true
    probe_pid=""
    # The page and the editor's working copy of it are not worth keeping, even with --keep.
    [ -n "$page" ] && rm -f "$page" "$folder"/mokatmp*
    "$python" "$source_dir/bench/peers_table.py" --label "$program" "$size" "$round" \
        <"$folder/figures.json" | tee -a "$results" | "$python" "$source_dir/bench/peers_table.py" --line
}

for size in "${size_list[@]}"; do
    for round in $(seq "$runs"); do
        # Each round starts with the next program, so none always comes first.
        count=${#program_list[@]}
        for ((i = 0; i < count; i++)); do
            run_once "${program_list[$(((round - 1 + i) % count))]}" "$size" "$round"
        done
    done
done

echo "Load after the runs: $(uptime)"
echo "Took $(($(date +%s) - start_time)) s for $runs rounds of ${#program_list[@]} programs on ${#size_list[@]} pages."
echo
"$python" "$source_dir/bench/peers_table.py" --table <"$results"
