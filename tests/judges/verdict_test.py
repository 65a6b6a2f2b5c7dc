#!/usr/bin/env python3
"""scripts/test-verdict against recorded runs: each folder of verdicts/ holds
CTest's files of a run (LastTest.log, LastTestsFailed.log where tests failed),
the stage's output, the stage and how it ended (args: STAGE RESULT SECONDS [stale],
stale for files of an earlier run than the stage's), and what scripts/test
must print under "== verdicts" (expected).  The README's quoted verdict
(README.md's block that starts with the same line) is one of them.

Each difference is a line "verdict: failed: ...", the last line
"verdict tests: passed" when there is none.
"""
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
VERDICT = os.path.join(ROOT, "scripts", "test-verdict")


def run(case, work):
    folder = os.path.join(HERE, "verdicts", case)
    stage, result, seconds, *stale = open(os.path.join(folder, "args")).read().split()
    testing = os.path.join(work, "build", "Testing", "Temporary")
    os.makedirs(testing)
    mark = os.path.join(work, "mark")
    open(mark, "w").close()
    for name in ("LastTest.log", "LastTestsFailed.log"):
        if os.path.exists(os.path.join(folder, name)):
            shutil.copy(os.path.join(folder, name), testing)
    if stale:
        later = os.path.getmtime(mark) + 60
        os.utime(mark, (later, later))
    got = subprocess.run([VERDICT, stage, result, seconds, os.path.join(work, "build"),
                          os.path.join(folder, "output"), mark],
                         capture_output=True, text=True, timeout=60)
    return got.stdout, got.stderr, got.returncode


def main():
    problems = []
    readme = open(os.path.join(ROOT, "README.md"), encoding="utf-8").read()
    quoted = 0
    for case in sorted(os.listdir(os.path.join(HERE, "verdicts"))):
        expected = open(os.path.join(HERE, "verdicts", case, "expected"), encoding="utf-8").read()
        with tempfile.TemporaryDirectory() as work:
            got, errors, code = run(case, work)
        if code != 0:
            problems.append("%s: expected exit code 0, got %d: %s" % (case, code, errors.strip()))
        want, have = expected.splitlines(), got.splitlines()
        for i in range(max(len(want), len(have))):
            w = want[i] if i < len(want) else "(no line)"
            h = have[i] if i < len(have) else "(no line)"
            if w != h:
                problems.append('%s: line %d: expected "%s", got "%s"' % (case, i + 1, w, h))
                break
        if "```\n" + expected + "```" in readme:
            quoted += 1
    if quoted == 0:
        problems.append("README.md: expected a verdict quoted as one of verdicts/*/expected, got none")
    for problem in problems:
        print("verdict: failed: " + problem)
    if not problems:
        print("verdict tests: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
