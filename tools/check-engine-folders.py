#!/usr/bin/env python3
"""Fails when the engine's folders include each other in a cycle, and lists every cycle found.

A folder of engine/ depends on another when one of its files includes "engine/OTHER/...". The
folders must form layers (no folder reaches itself through others), so that each can be read,
tested and changed with only those below it in mind. With --graph it prints who depends on whom.
Usage: tools/check-engine-folders.py [--graph] [ENGINE_DIR]
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"engine/([A-Za-z0-9_]+)/')


def folder_graph(root):
    """Folder -> {included folder -> first file that includes it}."""
    graph = {}
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".h", ".hpp", ".cpp") or not path.is_file():
            continue
        folder = path.relative_to(root).parts[0]
        if folder == path.name:
            continue  # a file directly under engine/ belongs to no folder
        edges = graph.setdefault(folder, {})
        for line in path.read_text(encoding="utf-8", errors="replace").splitlines():
            m = INCLUDE.match(line)
            if m and m.group(1) != folder:
                edges.setdefault(m.group(1), path.relative_to(root.parent).as_posix())
    return graph


def cycles(graph):
    """Every elementary cycle, each once, starting at its smallest folder name."""
    found = []
    for start in sorted(graph):
        stack = [(start, [start])]
        while stack:
            node, path = stack.pop()
            for nxt in sorted(graph.get(node, {})):
                if nxt == start:
                    found.append(path)
                elif nxt > start and nxt not in path:
                    stack.append((nxt, path + [nxt]))
    return sorted(found)


def main(argv):
    show = "--graph" in argv
    args = [a for a in argv if a != "--graph"]
    root = pathlib.Path(args[0] if args else pathlib.Path(__file__).resolve().parent.parent / "engine")
    graph = folder_graph(root)
    if show:
        for folder in sorted(graph):
            print(f"{folder} -> {' '.join(sorted(graph[folder])) or '(nothing)'}")
    found = cycles(graph)
    if not found:
        print(f"check-engine-folders: {len(graph)} folders under {root.name}/, no include cycle")
        return 0
    print("Engine folders that include each other in a cycle:")
    for cycle in found:
        print("  " + " -> ".join(cycle + [cycle[0]]))
        for a, b in zip(cycle, cycle[1:] + [cycle[0]]):
            print(f"    {a} -> {b}: {graph[a][b]}")
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
