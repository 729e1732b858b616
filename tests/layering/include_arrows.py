#!/usr/bin/env python3
"""Fails when an #include points the wrong way between the source folders.

The engine (src/platform) must never include the game; the game reaches the app layer
(src/platform/app: the loop, the backends, the command line) only through main.cpp's wiring;
and no two game folders may include each other, directly or round a longer loop, so each
folder can be read, tested and moved with only what lies under it.
"""
import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/([^"]*)"', re.MULTILINE)


def includes(path):
    return INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace"))


def main(src):
    folders = {p.name for p in src.iterdir() if p.is_dir()}
    game = folders - {"platform"}
    faults = []
    arrows = {}  # game folder -> {included game folder: first file that does it}
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        rel = path.relative_to(src)
        here = rel.parts[0] if len(rel.parts) > 1 else None
        for folder, rest in includes(path):
            if here == "platform" and folder in game:
                faults.append(f"{rel}: the engine includes the game ({folder}/{rest})")
            if here in game and folder == "platform" and rest.startswith("app/"):
                faults.append(f"{rel}: game code includes the app layer (platform/{rest}); only main.cpp wires it")
            if here in game and folder in game and folder != here:
                arrows.setdefault(here, {}).setdefault(folder, rel)
    # Any loop among the game folders, found by a depth-first walk.
    state = {}

    def walk(folder, trail):
        state[folder] = "open"
        for to in sorted(arrows.get(folder, {})):
            if state.get(to) == "open":
                loop = trail[trail.index(to):] + [to]
                steps = [f"{a} -> {b} ({arrows[a][b]})" for a, b in zip(loop, loop[1:])]
                faults.append("game folders include each other round a loop: " + ", ".join(steps))
            elif to not in state:
                walk(to, trail + [to])
        state[folder] = "done"

    for folder in sorted(arrows):
        if folder not in state:
            walk(folder, [folder])
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(Path(sys.argv[1] if len(sys.argv) > 1 else "src")))
