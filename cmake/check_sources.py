"""Checks what the compiler cannot: the order of the layers, and that no resource id has two names.

usage: check_sources.py SOURCE_FOLDER
"""
import collections
import pathlib
import re
import sys

LAYERS = ["platform", "api", "base", "library", "scc", "framework", "items", "painter", "browsers"]


def upward_includes(root):
    for rank, layer in enumerate(LAYERS):
        for path in sorted((root / layer).rglob("*.[ch]*")):
            for folder in re.findall(r'#include "(\w+)/', path.read_text()):
                if folder not in LAYERS[: rank + 1] + ["resources"]:
                    yield f"{path} includes {folder}/"


def repeated_ids(root):
    names = collections.defaultdict(list)
    for path in [*sorted((root / "resources").rglob("*.h")), root / "api/command_ids.h"]:
        for prefix, name, value in re.findall(r"^#define (ID[SDBIR]?)(_\w+) +(\d+)", path.read_text(), re.M):
            names[prefix, value].append(prefix + name)
    yield from (f"{value} is named {' and '.join(found)}" for (_, value), found in names.items() if found[1:])


def repeated_strings(root):
    script = "\n".join(path.read_text() for path in (root / "resources").rglob("*.rc"))
    counts = collections.Counter(re.findall(r'^ +(IDS_\w+),?\s+"', script, re.M))
    yield from (f"{name} has {count} texts" for name, count in counts.items() if count > 1)


if __name__ == "__main__":
    source = pathlib.Path(sys.argv[1])
    sys.exit("\n".join([*upward_includes(source), *repeated_ids(source), *repeated_strings(source)]) or None)
