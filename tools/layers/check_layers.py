#!/usr/bin/env python3
"""Checks every quoted #include of engine/, game/, app/ and tools/ against the folder tables
of docs/architecture.md.

A table takes part when its last column is "may include". Its first column names a folder
(`game/core/`), the last one the folders it may include, each between backticks; an entry
also allows what that folder may include, and an entry naming a parent (`engine/`) allows
every folder below it. A file belongs to the longest folder of the tables that holds it, and
may include its own folder and what the tables allow. Fails, naming file and line, on an
include against the tables, on a file or include in no folder of the tables, and on a circle
in the tables themselves.
"""

import argparse
import os
import re
import sys

SOURCE_ROOTS = ("engine", "game", "app", "tools")
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".h.in")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
TICKED = re.compile(r"`([^`]+)`")


def split_row(line):
    return [cell.strip() for cell in line.strip().strip("|").split("|")]


def read_tables(doc_text):
    """{folder: [allowed entries]} from every table whose last column is "may include"."""
    rules = {}
    in_rules_table = False
    for line in doc_text.splitlines():
        if not line.lstrip().startswith("|"):
            in_rules_table = False
            continue
        cells = split_row(line)
        if cells[-1].lower() == "may include":
            in_rules_table = True
            continue
        if not in_rules_table or set(cells[0]) <= set("-: "):
            continue
        folder = TICKED.search(cells[0])
        if folder:
            rules[folder.group(1)] = TICKED.findall(cells[-1])
    return rules


def folder_of(path, folders):
    """The longest table folder holding `path`, or None."""
    holders = [f for f in folders if path.startswith(f)]
    return max(holders, key=len) if holders else None


def direct_reach(rules):
    """Each folder to the table folders its entries name (a parent entry names its children,
    not the folder itself)."""
    return {
        folder: sorted({f for entry in entries for f in rules
                        if f.startswith(entry) and f != folder})
        for folder, entries in rules.items()
    }


def find_circle(reach):
    """A list of folders forming a circle in the tables, or None."""
    state = {}

    def visit(folder, trail):
        state[folder] = "open"
        for nxt in reach[folder]:
            if state.get(nxt) == "open":
                return trail[trail.index(nxt):] + [nxt]
            if nxt not in state:
                circle = visit(nxt, trail + [nxt])
                if circle:
                    return circle
        state[folder] = "done"
        return None

    for folder in sorted(reach):
        if folder not in state:
            circle = visit(folder, [folder])
            if circle:
                return circle
    return None


def allowed_sets(rules, reach):
    """Each folder to every path prefix it may include (its own folder included)."""
    result = {}
    for folder in rules:
        seen, todo = set(), [folder]
        while todo:
            current = todo.pop()
            if current in seen:
                continue
            seen.add(current)
            todo.extend(reach[current])
        prefixes = set(seen)
        for f in seen:
            prefixes.update(rules[f])
        result[folder] = prefixes
    return result


def source_files(root):
    for top in SOURCE_ROOTS:
        for directory, _, names in os.walk(os.path.join(root, top)):
            for name in sorted(names):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(directory, name), root).replace(os.sep, "/")


def check(root, doc):
    """The list of problems, each a line of text; empty when the tree follows the tables."""
    with open(doc, encoding="utf-8") as f:
        rules = read_tables(f.read())
    if not rules:
        return [f"{doc}: no table with a \"may include\" column"]
    reach = direct_reach(rules)
    circle = find_circle(reach)
    if circle:
        return [f"{doc}: the tables go round in a circle: {' -> '.join(circle)}"]
    allowed = allowed_sets(rules, reach)
    problems = []
    for path in source_files(root):
        folder = folder_of(path, rules)
        if folder is None:
            problems.append(f"{path}: no folder of the tables in {doc} holds this file")
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = match.group(1)
                target_folder = folder_of(target, rules)
                if target_folder is None:
                    problems.append(f"{path}:{number}: includes \"{target}\", "
                                    "which no folder of the tables holds")
                elif not any(target.startswith(p) for p in allowed[folder]):
                    problems.append(f"{path}:{number}: includes \"{target}\", but {folder} "
                                    f"may not include {target_folder}")
    return problems


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), "..", ".."),
                        help="the source tree (default: this checkout)")
    parser.add_argument("--doc", help="the document with the tables "
                        "(default: ROOT/docs/architecture.md)")
    args = parser.parse_args(argv)
    root = os.path.normpath(args.root)
    doc = args.doc or os.path.join(root, "docs", "architecture.md")
    problems = check(root, doc)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) against the folder tables of {doc}")
        return 1
    print(f"every include follows the folder tables of {doc}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
