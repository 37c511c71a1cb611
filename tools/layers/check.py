#!/usr/bin/env python3
"""Fails when an include runs against the layers of the tree.

The engine includes no game, front-end or SDL header; the game includes no SDL or front-end
header; a folder of src/game includes only folders on its own layer or below it.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
SRC = ROOT / "src"

# Bottom first. Folders on one line share a layer and may include each other.
GAME_LAYERS = [
    ["config", "framework", "run"],
    ["save"],
    ["platform", "audio"],
    ["boot"],
    # actions share the layer: the tip box runs its own payout when the offer window pays it.
    ["tasks", "floor", "economy", "staff", "visitors", "actions"],
    ["ui", "tutorial"],
    ["debug"],
]

# Arrows known to run the wrong way, each with the reason it is still there.
KNOWN_EXCEPTIONS = {
}

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]', re.M)


def layer_of(folder):
    for index, layer in enumerate(GAME_LAYERS):
        if folder in layer:
            return index
    return None


def faults_of(path):
    rel = path.relative_to(SRC)
    top = rel.parts[0]
    faults = []
    for target in INCLUDE.findall(path.read_text(encoding="utf-8")):
        sdl = target.startswith("SDL") or target.startswith("SDL2/")
        parts = target.split("/")
        if top == "engine":
            if parts[0] in ("game", "frontend", "app") or sdl:
                faults.append(f"{rel}: the engine includes {target}")
        elif top == "game":
            if parts[0] in ("frontend", "app") or sdl:
                faults.append(f"{rel}: the game includes {target}")
            elif parts[0] == "game" and len(parts) > 2:
                own, other = rel.parts[1], parts[1]
                mine, theirs = layer_of(own), layer_of(other)
                if mine is None:
                    faults.append(f"{rel}: game/{own} has no layer")
                elif theirs is None:
                    faults.append(f"{rel}: game/{other} has no layer")
                elif theirs > mine and (own, other) not in KNOWN_EXCEPTIONS:
                    faults.append(f"{rel}: game/{own} includes {target} from a layer above it")
    return faults


def main():
    faults = []
    for path in sorted(SRC.rglob("*")):
        if path.suffix in (".h", ".cpp") and path.is_file():
            faults += faults_of(path)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the layers (see tools/layers/check.py)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
