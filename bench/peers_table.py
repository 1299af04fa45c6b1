#!/usr/bin/python3
"""The figures of bench/peers_probe.py as bench/peers.sh prints them.

  peers_table.py --label PROGRAM SIZE ROUND   names the figures read from stdin (one JSON line)
  peers_table.py --line                       one labelled start as a line of text
  peers_table.py --table                      the medians of all starts read from stdin and the
                                              ratios Inkwell/peer, one Markdown table per page size
"""

import json
import math
import sys

NAMES = {"inkwell": "Inkwell", "featherpad": "FeatherPad", "barebox": "bare Qt box"}
ORDER = ["inkwell", "featherpad", "barebox"]


def label(program, size, round_):
    text = sys.stdin.read().strip()
    try:
        figures = json.loads(text) if text else {}
    except json.JSONDecodeError:
        figures = {"error": "the probe printed no figures: " + text[-200:]}
    if not text:
        figures["error"] = "the probe printed no figures"
    figures.update(program=program, size=int(size), round=int(round_))
    print(json.dumps(figures))


def seconds(value):
    return "-" if value is None else f"{value:.2f} s"


def line():
    f = json.loads(sys.stdin.read())
    page = f"{f['size']} MB" if f["size"] else "no file"
    parts = [f"{NAMES[f['program']]:<12} {page:>7} #{f['round']}:"]
    if "mapped" in f:
        parts.append(f"mapped {seconds(f.get('mapped'))}, ready {seconds(f.get('ready'))}")
    if "pss_tree" in f:
        parts.append(f"PSS {f['pss_tree']:.0f} MiB (main {f['pss_main']:.0f}, {f['processes']} processes),"
                     f" CPU {f['cpu_tree']:.1f} s")
    if "busy" in f:
        busy = f["busy"]
        parts.append("busy " + (seconds(busy) if busy is not None else f"> {f['cap']:.0f} s"))
    if "key_ms" in f:
        parts.append(f"key {f['key_ms']:.2f} ms")
    if "key_note" in f:
        parts.append(f"key: {f['key_note']}")
    if "error" in f:
        parts.append("FAILED: " + f["error"])
    print(parts[0], ", ".join(parts[1:]), flush=True)


def median(values):
    values = sorted(values)
    if not values:
        return None
    middle = len(values) // 2
    if len(values) % 2:
        return values[middle]
    return (values[middle - 1] + values[middle]) / 2


def table():
    starts = [json.loads(text) for text in sys.stdin if text.strip()]
    for size in sorted({f["size"] for f in starts}):
        at_size = [f for f in starts if f["size"] == size]
        programs = [p for p in ORDER if any(f["program"] == p for f in at_size)]
        peers = [p for p in programs if p != "inkwell"]

        def values(program, key):
            got = []
            for f in at_size:
                if f["program"] != program or "error" in f or key not in f:
                    continue
                # A tree still busy when the wait ended counts as the longest.
                got.append(math.inf if f[key] is None else f[key])
            return got

        def child(program, key):
            got = [f["largest_child"][key] for f in at_size
                   if f["program"] == program and "error" not in f and f.get("largest_child")]
            return median(got)

        def cap(program):
            return max((f.get("cap", 0) for f in at_size if f["program"] == program), default=0)

        window = max((f.get("window", 30) for f in at_size), default=30)
        page = f"{size} MB page" if size else "start-up without a file"
        print(f"| figure ({page}, medians) | " + " | ".join(NAMES[p] for p in programs) +
              "".join(f" | Inkwell/{NAMES[p]}" for p in peers if "inkwell" in programs) + " |")
        print("|---" * (1 + len(programs) + (len(peers) if "inkwell" in programs else 0)) + "|")
        rows = [
            ("first window mapped", "mapped", "s", None),
            ("ready (main process CPU-idle for 300 ms)", "ready", "s", None),
            ("key to paint at the end of the text", "key_ms", "ms", None),
            (f"whole process tree, memory (PSS) {window:g} s after the start", "pss_tree", "MiB", "pss"),
            (f"main process, memory (PSS) {window:g} s after the start", "pss_main", "MiB", None),
            (f"CPU of the whole tree in the first {window:g} s", "cpu_tree", "s", "cpu"),
            ("tree busy after the start (until under 5 % of a core for 3 s)", "busy", "s", None),
        ]
        for title, key, unit, child_key in rows:
            cells, medians = [], {}
            for program in programs:
                m = median(values(program, key))
                medians[program] = m
                if m is None:
                    cells.append("-")
                    continue
                text = f"> {cap(program):.0f} s" if m == math.inf else format_value(m, unit)
                if child_key and program == "inkwell" and child(program, child_key) is not None:
                    text += f" (largest child {format_value(child(program, child_key), unit)})"
                cells.append(text)
            if "inkwell" in programs:
                for peer in peers:
                    mine = medians["inkwell"]
                    if mine == math.inf:
                        # Still busy at the end of the wait: the ratio is at least the wait's.
                        bound = ratio(cap("inkwell"), medians[peer])
                        cells.append("> " + bound if bound != "-" else "-")
                    else:
                        cells.append(ratio(mine, medians[peer]))
            print(f"| {title} | " + " | ".join(cells) + " |")
        failed = [f for f in at_size if "error" in f]
        counts = ", ".join(f"{NAMES[p]} {sum(1 for f in at_size if f['program'] == p and 'error' not in f)}"
                           for p in programs)
        print(f"\nStarts measured: {counts}." +
              (f" Failed: {len(failed)} ({'; '.join(f['error'] for f in failed)})." if failed else ""))
        print()


def format_value(value, unit):
    if unit == "ms":
        return f"{value:.2f} ms"
    if unit == "MiB":
        return f"{value:.0f} MiB"
    return f"{value:.2f} s" if value < 10 else f"{value:.1f} s"


def ratio(mine, theirs):
    if mine is None or theirs is None or theirs == math.inf or theirs == 0:
        return "-"
    value = mine / theirs
    return f"{value:.2f}" if value < 10 else f"{value:.1f}"


def main():
    if len(sys.argv) == 5 and sys.argv[1] == "--label":
        label(*sys.argv[2:])
    elif sys.argv[1:] == ["--line"]:
        line()
    elif sys.argv[1:] == ["--table"]:
        table()
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
