#!/usr/bin/env python3
"""Checks the promise of the README's layer table: a source file includes only headers of its own layer or of the
layers below it. Each folder is one layer, so a file's layer is its folder's. Prints each include that breaks it
and exits 1; prints a one-line summary and exits 0 otherwise."""
import pathlib
import re
import sys

# Lowest first, one folder each (the devices are three folders side by side).
LAYERS = ["base", "devices", "shell", "music", "framework", "game", "entry"]
FOLDER_LAYER = {"base": "base", "graphics": "devices", "input": "devices", "audio": "devices", "shell": "shell",
                "music": "music", "framework": "framework", "game": "game", "app": "entry"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def layer_of(path: str):
    return FOLDER_LAYER.get(path.split("/", 1)[0]) if "/" in path else None


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    faults, checked = [], 0
    for folder in FOLDER_LAYER:
        for source in sorted((root / folder).glob("*.[ch]*")):
            rel = source.relative_to(root).as_posix()
            own = LAYERS.index(layer_of(rel))
            checked += 1
            for number, line in enumerate(source.read_text(errors="replace").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match or layer_of(match.group(1)) is None:
                    continue
                if LAYERS.index(layer_of(match.group(1))) > own:
                    faults.append(f"{rel}:{number}: {layer_of(rel)} includes {match.group(1)} "
                                  f"({layer_of(match.group(1))}, a layer above it)")
    for fault in faults:
        print(fault)
    print(f"layering: {checked} files, {len(faults)} upward includes")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
