#!/usr/bin/env python3
"""Runs the headless driver on one bad script and checks that it refuses it loudly.

  bad_script.py HEADLESS CASE     run one case (exit 0 passed, 1 failed)
  bad_script.py --list            the case names, one a line

Every test and benchmark stands on the driver: a typo in a script must stop the
run with a message that names the line and a non-zero status, never run on as
something else. The last cases are sound scripts that once crashed or stopped it.
"""
import os
import shutil
import subprocess
import sys
import tempfile

# The runner the case tables share lives with the other harnesses.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lib"))
from caserun import main, verdict

START = "wait 600\n"

# name: (script, or None for "the script is a folder"; expected status; text its standard error must hold)
CASES = {
    "unknown-key-name": ("wait 100\nkey Return\nquit\n", 2, "line 2: unknown key name 'Return'"),
    "key-without-name": ("key\nquit\n", 2, "line 1: unknown key name ''"),
    "wait-too-large": ("wait 99999999999\nquit\n", 2, "line 1: 'wait 99999999999': milliseconds"),
    "wait-not-a-number": ("wait soon\nquit\n", 2, "line 1: 'wait soon': milliseconds"),
    "wait-negative": ("wait -5\nquit\n", 2, "line 1: 'wait -5': milliseconds"),
    "click-too-large": ("click 99999999999 3\nquit\n", 2, "line 1: 'click 99999999999 3': two whole numbers"),
    "click-unknown-place": (START + "click nowhere\nquit\n", 2, "line 2: no place named 'nowhere'"),
    "click-named-and-number": ("click right 3\nquit\n", 2, "line 1: 'click right 3': two whole numbers"),
    "script-is-a-folder": (None, 2, "cannot read the script"),
    "shot-unwritable": (START + "shot $WORK/absent/x.png\nquit\n", 2, "line 2: cannot write the shot"),
    "set-nan": (START + "set itemTimeSeconds nan\nquit\n", 2, "line 2: cannot set 'itemTimeSeconds' to 'nan'"),
    "set-inf": (START + "set itemTimeSeconds inf\nquit\n", 2, "line 2: cannot set 'itemTimeSeconds' to 'inf'"),
    "set-not-a-number": (START + "set itemCount beaucoup\nquit\n", 2, "line 2: cannot set 'itemCount'"),
    "set-unknown-name": (START + "set itemsCount 3\nquit\n", 2, "line 2: cannot set 'itemsCount'"),
    # A sound script: the home screen sums the pointer's coordinates, which the driver takes up to INT_MAX.
    "move-int-max": (START + "move 2147483647 300\nwait 200\nprint mouseEntropy0\nquit\n", 0, ""),
    "control": (START + "key Enter\nwait 100\nquit\n", 0, ""),
}


def run_case(headless, name):
    script, status, message = CASES[name]
    work = tempfile.mkdtemp(prefix="pimaflo-bad-script-")
    try:
        home = os.path.join(work, "home")
        os.makedirs(home)
        path = os.path.join(work, "folder")
        if script is None:
            os.makedirs(path)
        else:
            path = os.path.join(work, "run.pfs")
            with open(path, "w", encoding="utf-8") as f:
                f.write(script.replace("$WORK", work))
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"))
        try:
            run = subprocess.run([headless, path], env=env, capture_output=True, text=True, errors="replace",
                                 timeout=120)
        except subprocess.TimeoutExpired:
            print("FAIL: the run did not end within 120 s")
            return 1
        failures = []
        if run.returncode != status:
            failures.append("exit status %d, expected %d" % (run.returncode, status))
        if message and message not in run.stderr:
            failures.append("no message '%s'" % message)
        return verdict(name, failures, run.stdout[-2000:], run.stderr[-3000:])
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main(__doc__, CASES, run_case)
