#!/usr/bin/env python3
"""Checks every #include of the program and its tools against the README's table.

  includes.py SOURCE_DIR          exit 0 when every folder includes only what it may
  includes.py --table README.md   the table as read: "FOLDER: ALLOWED..." a line

The table is the first one under "## Where things live" in README.md: a row a folder
(`src/NAME/`, or several `tools/NAME/` sharing a row), its job, and what it may
include: folder names in backquotes, "nothing else", or "everything above" (every
folder of the rows before it). A row that names several tools gives each its own
list, separated by ";". Every folder of src/ and tools/ needs a row, and a folder
may always include its own headers. An include counts when its first path part is
a folder of src/ ("record/record.h"); a header beside the source ("fixture.h") and
system headers (<...>) do not.
"""
import os
import re
import sys

SECTION = "## Where things live"


def read_table(readme):
    """{folder: set of folders it may include}, folders as "src/NAME" or "tools/NAME"."""
    with open(readme, encoding="utf-8") as f:
        text = f.read()
    if SECTION not in text:
        sys.exit("includes.py: no section '%s' in %s" % (SECTION, readme))
    # The first table after the heading, up to its first line that is no row.
    lines = text.split(SECTION, 1)[1].splitlines()
    start = next((i for i, line in enumerate(lines) if line.startswith("|")), len(lines))
    rows = []
    for line in lines[start:]:
        if not line.startswith("|"):
            break
        rows.append(line)
    table, above = {}, set()
    for row in rows[2:]:  # the header and its rule
        cells = [c.strip() for c in row.strip("|").split("|")]
        if len(cells) != 3:
            sys.exit("includes.py: a row without three cells: " + row)
        folders = [p.strip("/") for p in re.findall(r"`((?:src|tools)/[^`/]+)/`", cells[0])]
        if not folders:
            continue  # tests, fuzz targets, benchmarks: they include what they test
        lists = cells[2].split(";")
        if len(lists) not in (1, len(folders)):
            sys.exit("includes.py: %d lists of folders for %d folders: %s" % (len(lists), len(folders), row))
        for i, folder in enumerate(folders):
            cell = lists[i if len(lists) > 1 else 0].strip()
            if cell == "nothing else":
                allowed = set()
            elif cell == "everything above":
                allowed = set(above)
            else:
                names = re.findall(r"`([a-z]+)`", cell)
                if not names or re.sub(r"`[a-z]+`|,|\s", "", cell):
                    sys.exit("includes.py: cannot read '%s' in the row of %s" % (cell, folder))
                allowed = {"src/" + n for n in names}
            table[folder] = allowed
        above.update(f for f in folders if f.startswith("src/"))
    return table


def includes(path):
    """The quoted includes of a source file, with their line numbers."""
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = re.match(r'\s*#\s*include\s*"([^"]+)"', line)
            if m:
                yield number, m.group(1)


def check(source_dir):
    table = read_table(os.path.join(source_dir, "README.md"))
    failures = []
    for top in ("src", "tools"):
        for name in sorted(os.listdir(os.path.join(source_dir, top))):
            if os.path.isdir(os.path.join(source_dir, top, name)) and top + "/" + name not in table:
                failures.append("%s/%s/ has no row in the README's table" % (top, name))
    folders = {n for n in os.listdir(os.path.join(source_dir, "src"))
               if os.path.isdir(os.path.join(source_dir, "src", n))}
    for folder, allowed in sorted(table.items()):
        for root, _, files in os.walk(os.path.join(source_dir, folder)):
            for file in sorted(files):
                if not file.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(root, file)
                for number, included in includes(path):
                    first = included.split("/")[0]
                    if "/" not in included or first not in folders:
                        continue
                    if "src/" + first != folder and "src/" + first not in allowed:
                        failures.append("%s:%d: %s includes %s" % (
                            os.path.relpath(path, source_dir), number, folder, included))
    for f in failures:
        print(f)
    print("%d folders in the table; faults: %d" % (len(table), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--table":
        for folder, allowed in read_table(sys.argv[2]).items():
            print(folder + ": " + " ".join(sorted(a[4:] for a in allowed)))
        sys.exit(0)
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(check(sys.argv[1]))
