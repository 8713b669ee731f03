#!/usr/bin/env python3
"""Runs the whole headless program on one bad input and checks that it copes.

  bad_input.py HEADLESS CASE     run one case (exit 0 passed, 1 failed, 77 skipped)
  bad_input.py --list            the case names, one a line

Each case gets a private copy of the program folder (the driver and its asset
folders, which a case may damage), a fresh home folder, and a script that goes
from start-up through a series (or a window) and back to the home screen. A
case passes when the run ends by itself with status 0 within its time limit,
prints what it must, and leaves every file that existed before as it was.
"""
import os
import resource
import shutil
import signal
import stat
import subprocess
import sys
import tempfile

# The runner the case tables share lives with the other harnesses.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lib"))
from caserun import main, verdict

# Start-up, a three-item series (its intro cut short by a click) with a point on
# the first item, Escape back home: the road most cases take.
SERIES = """wait 600
set itemCount 3
set wordList un|deux|trois
key Enter
wait 500
click right
wait 2500
key Space
wait 50
key Right
wait 2500
print itemNumber
print score
key Escape
wait 500
print seriesStartCount
print windowWidth
print windowHeight
print gridColumns
quit
"""
SERIES_DONE = ["itemNumber 2", "score 1", "seriesStartCount 1"]
# `print window` of the list editor still open after a failed save of "chat\nchien".
EDITOR_OPEN = ["Créer / modifier une liste de mots / phrases... : ", "chat", "chien"]
DEFAULT_PREFS = b"l\n960\nh\n680\nc\n4\nd\noui\nf\n0\ne\n"


def prefs_with_editor(editor):
    return DEFAULT_PREFS + editor.encode() + b"\n"


def truncate(path, keep):
    with open(path, "rb") as f:
        data = f.read()
    with open(path, "wb") as f:
        f.write(data[:keep])


def overwrite_start(path, bytes_):
    with open(path, "r+b") as f:
        f.write(bytes_)


def sparse_file(path, size):
    with open(path, "wb") as f:
        f.truncate(size)


def load_list(path):
    """Loads a word list through the word-source panel's dialog, then runs a series of its items."""
    return ("wait 600\nclick button.source\nwait 50\ndialog %s\nclick source.load\nwait 50\nprint wordListSize\n"
            "print useWordList\nclick source.logatomes\nwait 50\nclick 500 300\nwait 50\nset itemCount 2\n"
            "key Enter\nwait 500\nclick right\nwait 2500\nkey Right\nwait 2500\n"
            "print itemNumber\nkey Escape\nwait 500\nquit\n") % path


def editor_save(path):
    """Types a list in the editor and saves it under `path`."""
    return ("wait 600\nclick button.source\nwait 50\nclick source.create\nwait 50\ngui type chat\\nchien\n"
            "dialog %s\ngui button Enregistrer dans un fichier\nwait 100\nprint wordListSize\nprint window\n"
            "key Escape\nwait 300\nquit\n") % path


def export_to(path):
    """Exports a batch of pseudo-words to `path` from the options column's button."""
    return ("wait 600\nclick consonant.b\nwait 50\nclick vowel.an\nwait 50\ndialog %s\nclick export\nwait 100\n"
            "print possibleItemCount\nkey Escape\nwait 300\nquit\n") % path


# name: (what it gives the program, {setup}) ; setup keys:
#   prefs: bytes of the preferences file, "folder", or function(path) that makes it; absent: no file
#   make: function(home) that makes odd things in the home folder
#   damage: function(program_folder); files: {home-relative path: bytes}
#   script, expect (lines that must be printed), keep (home-relative files that must survive unchanged),
#   changed (files the run must change), made (files the run must write)
#   fsize: a file-size limit for the run (a disk that fills up)
#   timeout: a shorter time limit, for runs that once hung
CASES = {
    "prefs-garbage": dict(
        prefs=b"xx\nlarge\n??\n\xe9\xe9\n\n\n\n\n\n\nzz\n",
        expect=["windowWidth 780", "windowHeight 520", "gridColumns 6"] + SERIES_DONE),
    "prefs-huge-numbers": dict(
        prefs=b"l\n99999999999999999999\nh\n2147483648\nc\n123456789012\nd\noui\nf\n99999999999\ne\n\n",
        expect=["windowWidth 960", "windowHeight 680", "gridColumns 8"] + SERIES_DONE),
    "prefs-negative-numbers": dict(
        prefs=b"l\n-1280\nh\n-2147483648\nc\n-6\nd\no\nf\n-3\ne\n\n",
        expect=["windowWidth 780", "windowHeight 520", "gridColumns 6"] + SERIES_DONE),
    "prefs-binary-bytes": dict(
        prefs=bytes(range(256)) * 3 + b"\x00\r\x00\n\xff\xfe",
        expect=["windowWidth 780"] + SERIES_DONE),
    "prefs-missing": dict(
        expect=["windowWidth 960", "windowHeight 680", "gridColumns 4"] + SERIES_DONE),
    "prefs-folder": dict(
        prefs="folder",
        expect=["windowWidth 960", "windowHeight 680", "gridColumns 4"] + SERIES_DONE),
    # Whatever stands in place of the preferences file gives the defaults, at once:
    # a read error once aborted the start-up, a pipe blocked it, /dev/zero ate memory.
    "prefs-read-error": dict(
        prefs=lambda path: os.symlink("/proc/self/mem", path),
        expect=["windowWidth 960", "windowHeight 680"] + SERIES_DONE),
    "prefs-fifo": dict(
        prefs=os.mkfifo, timeout=60,
        expect=["windowWidth 960", "windowHeight 680"] + SERIES_DONE),
    "prefs-dev-zero": dict(
        prefs=lambda path: os.symlink("/dev/zero", path), timeout=60,
        expect=["windowWidth 960", "windowHeight 680"] + SERIES_DONE),
    "prefs-sparse-2gb": dict(
        prefs=lambda path: sparse_file(path, 2 << 30), timeout=60,
        expect=["windowWidth 960", "windowHeight 680"] + SERIES_DONE),
    # GLib reads user-dirs.dirs blocking: a pipe there stopped the start-up.
    "user-dirs-fifo": dict(
        make=lambda home: (os.makedirs(os.path.join(home, ".config")),
                           os.mkfifo(os.path.join(home, ".config", "user-dirs.dirs"))),
        timeout=60, expect=SERIES_DONE),
    "assets-missing": dict(
        damage=lambda p: [shutil.rmtree(os.path.join(p, d)) for d in ("images", "animations", "sons")],
        expect=SERIES_DONE),
    "font-missing": dict(
        damage=lambda p: os.remove(os.path.join(p, "images", "tm.lif")),
        expect=SERIES_DONE),
    "picture-truncated-png": dict(
        damage=lambda p: [truncate(os.path.join(p, "images", n), 100) for n in ("boutplay.lif", "bordurehaut.lif")],
        expect=SERIES_DONE),
    "picture-wrong-magic": dict(
        damage=lambda p: [overwrite_start(os.path.join(p, "images", n), b"GIF89a\x00\x00")
                          for n in ("boutplay.lif", "bordurehaut.lif")],
        expect=SERIES_DONE),
    "sound-corrupt": dict(
        damage=lambda p: (truncate(os.path.join(p, "sons", "click.lsf"), 30),
                          overwrite_start(os.path.join(p, "sons", "attention.lsf"), b"OggS\xff\xff\xff\xff" * 8),
                          truncate(os.path.join(p, "sons", "reussi.lsf"), 5000)),
        expect=SERIES_DONE),
    "list-500000-lines": dict(
        files={"listes/grande.txt": b"".join(b"mot%d\r\n" % i for i in range(500000))},
        script=load_list("$HOME/listes/grande.txt"),
        expect=["wordListSize 500000", "useWordList 1", "itemNumber 2"]),
    "list-one-10mb-line": dict(
        files={"listes/ligne.txt": b"abcdefghij" * (1 << 20)},
        script=load_list("$HOME/listes/ligne.txt"),
        expect=["wordListSize 1", "useWordList 1", "itemNumber 2"]),
    # The editor froze for 20 s at 546 MB on a 10 MB line: such a list is not opened in it.
    "editor-10mb-line": dict(
        files={"listes/ligne.txt": b"abcdefghij" * (1 << 20)},
        script=("wait 600\nclick button.source\nwait 50\ndialog $HOME/listes/ligne.txt\nclick source.load\nwait 50\n"
                "click source.edit\nwait 50\nprint window\nprint wordListSize\nkey Escape\nwait 300\nquit\n"),
        expect=["message Cette liste a une ligne de plus de 10000 caractères : l'éditeur ne peut pas l'afficher. "
                "Elle reste utilisable dans le jeu.", "no window", "wordListSize 1"]),
    # A failed save says why, with the path, and the editor stays open with its text.
    "editor-save-to-folder": dict(
        files={"dossier/garde.txt": b"garde\r\n"},
        script=editor_save("$HOME/dossier"), keep=["dossier/garde.txt"],
        expect=["wordListSize 2", "message La liste n'a pas pu être enregistrée dans « $HOME/dossier » : "
                "c'est un dossier."] + EDITOR_OPEN),
    "editor-save-to-dev-full": dict(
        script=editor_save("/dev/full"),
        expect=["wordListSize 2", "message La liste n'a pas pu être enregistrée dans « /dev/full » : "
                "ce n'est pas un fichier ordinaire."] + EDITOR_OPEN),
    "editor-save-disk-full": dict(
        files={"listes/mots.txt": b"ancien\r\n"}, fsize=4,
        script=editor_save("$HOME/listes/mots.txt"), keep=["listes/mots.txt"],
        expect=["wordListSize 2", "message La liste n'a pas pu être enregistrée dans « $HOME/listes/mots.txt » : "
                "le fichier est trop grand."] + EDITOR_OPEN),
    "editor-save-missing-folder": dict(
        script=editor_save("$HOME/absent/mots.txt"),
        expect=["wordListSize 2", "message La liste n'a pas pu être enregistrée dans « $HOME/absent/mots.txt » : "
                "le dossier ou le fichier n'existe pas."] + EDITOR_OPEN),
    # The controls: the same scripts with a writable path do write, so the rows above reach the save.
    "editor-save-control": dict(
        files={"listes/mots.txt": b"ancien\r\n"},
        script=editor_save("$HOME/listes/mots.txt"), changed=["listes/mots.txt"],
        expect=["wordListSize 2", "no window"]),
    # A list that cannot be read says so, with its path.
    "list-too-large": dict(
        make=lambda home: (os.makedirs(os.path.join(home, "listes")),
                           sparse_file(os.path.join(home, "listes", "grande.txt"), (64 << 20) + 1)),
        script=load_list("$HOME/listes/grande.txt"),
        expect=["message La liste « $HOME/listes/grande.txt » n'a pas pu être lue : le fichier est trop grand.",
                "wordListSize 0", "useWordList 0"]),
    "list-unreadable": dict(
        make=lambda home: (os.makedirs(os.path.join(home, "listes")),
                           os.symlink("/proc/self/mem", os.path.join(home, "listes", "mem.txt"))),
        script=load_list("$HOME/listes/mem.txt"),
        expect=["message La liste « $HOME/listes/mem.txt » n'a pas pu être lue : erreur 5 (Input/output error).",
                "wordListSize 0", "useWordList 0"]),
    "export-control": dict(
        prefs=prefs_with_editor("true"), script=export_to("$HOME/logatomes.txt"), made=["logatomes.txt"],
        expect=["possibleItemCount 1"]),
    "export-to-dev-full": dict(
        prefs=prefs_with_editor("true"), script=export_to("/dev/full"), expect=["possibleItemCount 1"]),
    "export-to-folder": dict(
        prefs=prefs_with_editor("true"), files={"dossier/garde.txt": b"garde\r\n"},
        script=export_to("$HOME/dossier"), keep=["dossier/garde.txt"], expect=["possibleItemCount 1"]),
    "export-editor-missing": dict(
        prefs=prefs_with_editor("/nonexistent/editeur --option"),
        script=export_to("$HOME/logatomes.txt"), made=["logatomes.txt"], expect=["possibleItemCount 1"]),
}
TIME_LIMIT = 240


def snapshot(home, names):
    out = {}
    for n in names:
        with open(os.path.join(home, n), "rb") as f:
            out[n] = f.read()
    return out


def prepare(headless, work, case):
    here = os.path.dirname(os.path.abspath(headless))
    program = os.path.join(work, "program")
    os.makedirs(program)
    shutil.copy2(headless, program)
    for d in ("images", "animations", "sons"):
        shutil.copytree(os.path.join(here, d), os.path.join(program, d))
    if "damage" in case:
        case["damage"](program)
    home = os.path.join(work, "home")
    prefs_dir = os.path.join(home, "Documents", "Pimaflo")
    os.makedirs(prefs_dir)
    prefs = case.get("prefs")
    if prefs == "folder":
        os.makedirs(os.path.join(prefs_dir, "preferences.txt"))
    elif callable(prefs):
        prefs(os.path.join(prefs_dir, "preferences.txt"))
    elif prefs is not None:
        with open(os.path.join(prefs_dir, "preferences.txt"), "wb") as f:
            f.write(prefs)
    if "make" in case:
        case["make"](home)
    for name, data in case.get("files", {}).items():
        path = os.path.join(home, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    return program, home


def limit_file_size(size):
    def apply():
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        resource.setrlimit(resource.RLIMIT_FSIZE, (size, resource.RLIM_INFINITY))
    return apply


def run_case(headless, name):
    case = CASES[name]
    work = tempfile.mkdtemp(prefix="pimaflo-bad-input-")
    try:
        program, home = prepare(headless, work, case)
        script = os.path.join(work, "run.pfs")
        with open(script, "w") as f:
            f.write(case.get("script", SERIES).replace("$HOME", home))
        kept = snapshot(home, case.get("keep", []) + case.get("changed", []))
        dev_full = os.stat("/dev/full")
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"))
        pre = limit_file_size(case["fsize"]) if "fsize" in case else None
        limit = case.get("timeout", TIME_LIMIT)
        try:
            run = subprocess.run([os.path.join(program, "pimaflo-headless"), script], env=env, capture_output=True,
                                 text=True, errors="replace", timeout=limit, preexec_fn=pre)
        except subprocess.TimeoutExpired:
            print("FAIL: the run did not end within %d s" % limit)
            return 1
        failures = []
        if run.returncode != 0:
            failures.append("exit status %d" % run.returncode)
        printed = run.stdout.splitlines()
        expect = [e.replace("$HOME", home) for e in case["expect"]]
        failures += ["missing line: " + e for e in expect if e not in printed]
        for n, data in kept.items():
            is_changed = snapshot(home, [n])[n] != data
            if is_changed != (n in case.get("changed", [])):
                failures.append(("changed: " if is_changed else "not changed: ") + n)
        failures += ["not written: " + n for n in case.get("made", []) if not os.path.isfile(os.path.join(home, n))]
        now = os.stat("/dev/full")
        if not stat.S_ISCHR(now.st_mode) or now.st_rdev != dev_full.st_rdev:
            failures.append("/dev/full was replaced")
        return verdict(name, failures, run.stdout, "\n".join(run.stderr.splitlines()[-40:]))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main(__doc__, CASES, run_case)
