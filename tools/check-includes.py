#!/usr/bin/python3
"""Check src/ for import circles. A file pair (x.h with x.cpp) is one unit: no two units may
include each other, directly or round a longer circle. Folders may form a circle only among the
game's own four (shell, round, progress, view), whose parts build on each other around one
GameRecord; every other folder points one way only. Prints the folder graph and any circle;
exits 1 if there is one.

    /usr/bin/python3 tools/check-includes.py
"""

import re
import sys
from collections import defaultdict
from pathlib import Path

SRC = Path(__file__).resolve().parent.parent / "src"
GAME_FOLDERS = {"shell", "round", "progress", "view"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder_of(unit):
    # kit's back ends are folders of their own (kit/sdl, kit/script, kit/media).
    parts = unit.split("/")
    return "/".join(parts[:2]) if parts[0] == "kit" and len(parts) > 2 else parts[0]


def circles(graph):
    """The strongly connected parts of more than one node (Tarjan's algorithm)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in sorted(graph[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            part = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                part.append(w)
                if w == v:
                    break
            if len(part) > 1:
                found.append(sorted(part))

    for v in sorted(graph):
        if v not in index:
            visit(v)
    return found


def main():
    units, folders = defaultdict(set), defaultdict(lambda: defaultdict(int))
    for path in sorted(SRC.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        unit = str(path.relative_to(SRC).with_suffix(""))
        units[unit]
        for included in INCLUDE.findall(path.read_text(encoding="utf-8")):
            target = str(Path(included).with_suffix(""))
            if target != unit and (SRC / included).exists():
                units[unit].add(target)
                if folder_of(target) != folder_of(unit):
                    folders[folder_of(unit)][folder_of(target)] += 1
    print("folder -> folders it includes (number of includes):")
    for folder in sorted(folders):
        print(f"  {folder} -> " + ", ".join(f"{t} ({n})" for t, n in sorted(folders[folder].items())))
    bad = False
    for part in circles(units):
        print("circle between files: " + " <-> ".join(part))
        bad = True
    folder_graph = {f: set(ts) for f, ts in folders.items()}
    for f in list(folder_graph):
        folder_graph.update({t: folder_graph.get(t, set()) for t in folder_graph[f]})
    for part in circles(folder_graph):
        if set(part) <= GAME_FOLDERS:
            print("the game's own folders build on each other: " + ", ".join(part))
        else:
            print("circle between folders: " + " <-> ".join(part))
            bad = True
    print("import circles found" if bad else "no import circle")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
