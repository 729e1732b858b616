#!/usr/bin/env python3
"""Fails when an #include points the wrong way between the source folders.

The engine (src/platform) must never include the game; the game reaches the app layer
(src/platform/app: the loop, the backends, the command line) only through main.cpp's wiring;
no two folders may include each other, directly or round a longer loop (the game's folders and
the engine's each count as one: each is a library of its own), so each folder can be read,
tested and moved with only what lies under it; no include climbs out of its folder with
"../", which would step round the include paths the build gives each library; and the game
names keys, pads and windows through the engine, never through SDL's headers.
"""
import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]*)"', re.MULTILINE)
SDL_INCLUDE = re.compile(r'^\s*#\s*include\s+[<"](SDL2?/[^>"]*|platform/input/SdlKeys\.h)[>"]', re.MULTILINE)


def includes(path):
    return INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace"))


def sdl_includes(path):
    return SDL_INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace"))


def layer(parts):
    """The folder a path inside src/ belongs to: "level", "platform/core"; None for main.cpp."""
    if len(parts) < 2:
        return None
    if parts[0] == "platform":
        return "/".join(parts[:2]) if len(parts) > 2 else None
    return parts[0]


def main(src):
    faults = []
    arrows = {}  # folder -> {included folder: first file that does it}
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        rel = path.relative_to(src)
        here = layer(rel.parts)
        if here is not None and not here.startswith("platform/"):
            for name in sdl_includes(path):
                faults.append(f"{rel}: game code includes SDL ({name}); the engine names keys and pads")
        for name in includes(path):
            if name.startswith("../") or "/../" in name:
                faults.append(f"{rel}: includes \"{name}\", climbing out of its folder")
                continue
            there = layer(tuple(name.split("/")))
            if here is None or there is None or there == here:
                continue
            if here.startswith("platform/") and not there.startswith("platform/"):
                faults.append(f"{rel}: the engine includes the game ({name})")
            if not here.startswith("platform/") and there == "platform/app":
                faults.append(f"{rel}: game code includes the app layer ({name}); only main.cpp wires it")
            arrows.setdefault(here, {}).setdefault(there, rel)
    # Any loop among the folders, found by a depth-first walk.
    state = {}

    def walk(folder, trail):
        state[folder] = "open"
        for to in sorted(arrows.get(folder, {})):
            if state.get(to) == "open":
                loop = trail[trail.index(to):] + [to]
                steps = [f"{a} -> {b} ({arrows[a][b]})" for a, b in zip(loop, loop[1:])]
                faults.append("folders include each other round a loop: " + ", ".join(steps))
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
