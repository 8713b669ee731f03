#!/usr/bin/env python3
"""The include check on a small made-up tree: what it lets through and what it reports."""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
README = """# Made up

## Where things live

| folder | its job | may include |
|---|---|---|
| `src/base/` | the bottom | nothing else |
| `src/middle/` | above it | `base` |
| `src/top/` | above both | everything above |
| `tools/one/`, `tools/two/` | tools | `base`; `middle`, `base` |
| `tests/<folder>/` | the tests | what they test |

Text between tables.

| `src/never/` | a later table, not part of the rules | nothing else |
"""
FILES = {
    "src/base/base.h": '#include <string>\n#include "base/other.h"\n',
    "src/base/other.h": '#include "middle/middle.h"\n',  # upwards: refused
    "src/middle/middle.cpp": '#include "middle.h"\n#include "base/base.h"\n  # include "top/top.h"\n',
    "src/top/top.cpp": '#include "base/base.h"\n#include "middle/middle.h"\n#include "stray/x.h"\n',
    "src/top/sub/deep.cpp": '#include "tools/one.h"\n#include "extra/extra.h"\n',  # extra is below nothing
    "src/extra/extra.h": "",  # a folder without a row
    "tools/one/main.cpp": '#include "base/base.h"\n#include "middle/middle.h"\n',
    "tools/two/main.cpp": '#include "middle/middle.h"\n#include "base/base.h"\n#include "top/top.h"\n',
    "tests/middle/unit/x_test.cpp": '#include "top/top.h"\n',  # tests are not checked
}
EXPECTED = """src/extra/ has no row in the README's table
src/base/other.h:1: src/base includes middle/middle.h
src/middle/middle.cpp:3: src/middle includes top/top.h
src/top/sub/deep.cpp:2: src/top includes extra/extra.h
tools/one/main.cpp:2: tools/one includes middle/middle.h
tools/two/main.cpp:3: tools/two includes top/top.h
5 folders in the table; faults: 6
"""

with tempfile.TemporaryDirectory() as root:
    with open(os.path.join(root, "README.md"), "w", encoding="utf-8") as f:
        f.write(README)
    for path, text in FILES.items():
        os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
        with open(os.path.join(root, path), "w", encoding="utf-8") as f:
            f.write(text)
    run = subprocess.run([sys.executable, os.path.join(HERE, "includes.py"), root],
                         capture_output=True, text=True)
if run.returncode != 1 or run.stdout != EXPECTED:
    print("expected status 1 and:\n" + EXPECTED + "got status %d and:\n%s%s" % (run.returncode, run.stdout, run.stderr))
    sys.exit(1)
print("ok: the made-up tree's six faults and nothing else")
