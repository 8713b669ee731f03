"""What the two case tables share: the command line and the verdict of one run."""
import sys


def verdict(name, failures, stdout, stderr):
    """Prints the failures with the run's output, or "ok: NAME"; the exit status."""
    if failures:
        print("\n".join("FAIL: " + f for f in failures))
        print("---- stdout\n" + stdout + "---- stderr (tail)\n" + stderr)
        return 1
    print("ok: " + name)
    return 0


def main(doc, cases, run_case):
    """`TABLE.py HEADLESS CASE` runs one case; `TABLE.py --list` names them."""
    if sys.argv[1:] == ["--list"]:
        print("\n".join(cases))
        sys.exit(0)
    if len(sys.argv) != 3 or sys.argv[2] not in cases:
        print(doc, file=sys.stderr)
        sys.exit(2)
    sys.exit(run_case(sys.argv[1], sys.argv[2]))
