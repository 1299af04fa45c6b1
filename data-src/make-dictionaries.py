#!/usr/bin/env python3
"""Writes the shipped dictionaries data/Tag<n>.dat, Tagprop<n>.dat and PrpValue<n>.dat from the
readable texts dict<n>.txt beside this script: CR LF line ends, converted to CP932 by iconv.

Source format, one item per line; "#" starts a comment line:
  [tags]          every following line is one tag list entry, kept as written
  [attributes]    lines "TAG: ATTR ATTR ..." (attributes of one tag, in list order)
  [values]        lines "ATTR: VALUE VALUE ..."; a line "ATTR:| a b | c" splits at "|" instead
A line "@NAME: a b c" defines a group that the token "@NAME" stands for in later lines.
"""
import pathlib
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent
DATA = HERE.parent / "data"


def parse(path):
    tags, attributes, values, groups = [], {}, {}, {}
    part = None
    for raw in path.read_text(encoding="utf-8").splitlines():
        if raw.startswith("#"):
            continue
        if raw.strip() in ("[tags]", "[attributes]", "[values]"):
            part = raw.strip()
            continue
        if part == "[tags]":
            if raw.strip():
                tags.append(raw.rstrip())
            continue
        if not raw.strip():
            continue
        name, _, rest = raw.partition(":")
        name = name.strip()
        if rest.startswith("|"):
            items = [item.strip() for item in rest[1:].split("|") if item.strip()]
        else:
            items = rest.split()
        items = [x for item in items for x in (groups[item] if item.startswith("@") else [item])]
        if name.startswith("@"):
            groups[name] = items
            continue
        target = attributes if part == "[attributes]" else values
        if name in target:
            sys.exit(f"{path.name}: {name} appears twice")
        target[name] = items
    return tags, attributes, values


def profile(sections):
    head = ["[main]", "propsstr=" + "".join("." + name for name in sections)]
    body = []
    for name, items in sections.items():
        keys = [f"mem={len(items)}"] + [f"{i}={item}" for i, item in enumerate(items, 1)]
        # The element "main" shares its section with the directory: readers find the first one.
        if name.lower() == "main":
            head += keys
        else:
            body += [f"[{name}]"] + keys
    return head + body


def write(name, lines):
    text = "".join(line + "\r\n" for line in lines)
    encoded = subprocess.run(["iconv", "-f", "UTF-8", "-t", "CP932"], input=text.encode("utf-8"),
                             capture_output=True, check=True).stdout
    (DATA / name).write_bytes(encoded)


def main():
    DATA.mkdir(exist_ok=True)
    for n in range(1, 6):
        tags, attributes, values = parse(HERE / f"dict{n}.txt")
        for entry in tags + [v for items in values.values() for v in items]:
            if '"' in entry and entry in [v for items in values.values() for v in items]:
                sys.exit(f"dict{n}: a value must not hold a double quote: {entry}")
        write(f"Tag{n}.dat", tags)
        write(f"Tagprop{n}.dat", profile(attributes))
        write(f"PrpValue{n}.dat", profile(values))


main()
