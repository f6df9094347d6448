#!/usr/bin/python3
"""Check src/ for includes that run up the layers, and for import circles. Every folder of src/
has its place in LAYERS, top to bottom; a file includes only from its own folder and from the
layers below its own (folders that share a layer stay apart). A file pair (x.h with x.cpp) is
one unit: no two units may include each other, directly or round a longer circle; nor may two
folders of src/ with all they hold (kit with kit/sdl and kit/media), though their parts keep to
the layers. Prints the folder graph and every fault; exits 1 if there is one. Another tree than
src/ can be given (the tests' fixtures).

    /usr/bin/python3 tools/check-includes.py [SRC]
"""

import re
import sys
from collections import defaultdict
from pathlib import Path

SRC = Path(__file__).resolve().parent.parent / "src"
# Top to bottom: the programs, the screens they show over the game, what they choose between,
# the game's scenes over its rules over its bottom, the kit's back ends over the player's
# settings, over the kit's interface and its media, the platform.
LAYERS = [
    ["app"],
    ["screens"],
    ["games"],
    ["replay", "narration"],
    ["scenario"],
    ["shell"],
    ["round"],
    ["progress", "view"],
    ["core"],
    ["kit/sdl", "kit/script", "kit/touch"],
    ["settings"],
    ["kit", "kit/media"],
    ["platform"],
]
# Folders that reach the back ends only through the kit's interfaces, however far below they lie:
# the screens draw and hear presses through kit/overlay.h alone, and include no SDL header.
BACK_ENDS = {"kit/sdl", "kit/script", "kit/touch"}
UNAWARE_OF_BACK_ENDS = {"screens"}
LAYER_OF = {folder: depth for depth, folders in enumerate(LAYERS) for folder in folders}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SDL_INCLUDE = re.compile(r'^\s*#\s*include\s+<(SDL[^>]*)>', re.M)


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


def upward(path, included):
    """Why an include of `included` (a path under src/) from `path` runs up, or None."""
    source, target = folder_of(path), folder_of(included)
    if source == target:
        return None
    for folder in (source, target):
        if folder not in LAYER_OF:
            return f"folder {folder} has no place in the layers"
    if source in UNAWARE_OF_BACK_ENDS and target in BACK_ENDS:
        return f"{source} reaches the back ends only through kit/overlay.h"
    if LAYER_OF[target] < LAYER_OF[source]:
        return f"{source} is below {target}"
    if LAYER_OF[target] == LAYER_OF[source]:
        return f"{source} and {target} share a layer"
    return None


def main(src):
    units, folders = defaultdict(set), defaultdict(lambda: defaultdict(int))
    trees = defaultdict(set)  # the folders of src/ with all they hold
    bad = False
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        name = str(path.relative_to(src))
        unit = str(Path(name).with_suffix(""))
        units[unit]
        text = path.read_text(encoding="utf-8")
        if folder_of(name) in UNAWARE_OF_BACK_ENDS:
            for header in SDL_INCLUDE.findall(text):
                print(f"SDL in {name}: it includes <{header}> ({folder_of(name)} knows no SDL)")
                bad = True
        for included in INCLUDE.findall(text):
            if not (src / included).exists():
                continue
            why = upward(name, included)
            if why:
                print(f"include runs up: {name} includes {included} ({why})")
                bad = True
            target = str(Path(included).with_suffix(""))
            if target != unit:
                units[unit].add(target)
                if folder_of(target) != folder_of(unit):
                    folders[folder_of(unit)][folder_of(target)] += 1
                tree, target_tree = unit.split("/")[0], target.split("/")[0]
                trees[tree]
                if target_tree != tree:
                    trees[tree].add(target_tree)
    print("folder -> folders it includes (number of includes):")
    for folder in sorted(folders, key=lambda f: (LAYER_OF.get(f, -1), f)):
        print(f"  {folder} -> " + ", ".join(f"{t} ({n})" for t, n in sorted(folders[folder].items())))
    for part in circles(units):
        print("circle between files: " + " <-> ".join(part))
        bad = True
    for part in circles(trees):
        print("circle between folders: " + " <-> ".join(part))
        bad = True
    print("includes run up or round a circle" if bad else "every include runs down, no import circle")
    return 1 if bad else 0


if __name__ == "__main__":
    if {"-h", "--help"} & set(sys.argv[1:]):
        sys.exit(print(__doc__.strip()))
    sys.exit(main(Path(sys.argv[1]) if len(sys.argv) > 1 else SRC))
