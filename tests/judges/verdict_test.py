#!/usr/bin/env python3
"""scripts/test-verdict against recorded runs: each folder of verdicts/ holds
CTest's files of a run (LastTest.log, LastTestsFailed.log where tests failed),
the stage's output, the stage and how it ended (args: STAGE RESULT SECONDS
[stale RUN], where CTest's files are those of the recorded run RUN, made by
an earlier run than the stage), and what scripts/test
must print under "== verdicts" (expected).  The README's quoted verdict
(README.md's block that starts with the same line) is one of them.  Last,
scripts/test itself, with two of them as the runs of its stages, and the
judges' check (check.py) on a run that is not the judged one.

Each difference is a line "verdict: failed: ...", the last line
"verdict tests: passed" when there is none.
"""
import os
import re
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
    files = os.path.join(HERE, "verdicts", stale[1]) if stale else folder
    testing = os.path.join(work, "build", "Testing", "Temporary")
    os.makedirs(testing)
    mark = os.path.join(work, "mark")
    open(mark, "w").close()
    for name in ("LastTest.log", "LastTestsFailed.log"):
        if os.path.exists(os.path.join(files, name)):
            shutil.copy(os.path.join(files, name), testing)
    if stale:
        later = os.path.getmtime(mark) + 60
        os.utime(mark, (later, later))
    got = subprocess.run([VERDICT, stage, result, seconds, os.path.join(work, "build"),
                          os.path.join(folder, "output"), mark],
                         capture_output=True, text=True, timeout=60)
    return got.stdout, got.stderr, got.returncode


# stands in for cmake, which has nothing to do, and for ctest, whose run of
# the preset $2 is the recorded one of the folder that STAND_IN_RUNS names
STAND_IN_CMAKE = "#!/bin/sh\nexit 0\n"
STAND_IN_CTEST = """#!/bin/sh
[ "$1" = --preset ] || exit 2
recorded=$(echo "$STAND_IN_RUNS" | sed -n "s/^$2=//p")
testing="$STAND_IN_ROOT/build/$2/Testing/Temporary"
mkdir -p "$testing"
cp "%s/verdicts/$recorded"/Last*.log "$testing/"
cat "%s/verdicts/$recorded/output"
read stage result seconds rest <"%s/verdicts/$recorded/args"
[ "$result" = passed ]
"""


def scripts_test():
    """scripts/test itself, in a copy of the scripts, with cmake and ctest
    stood in for: a stage that failed (the recorded run "many") and one that
    passed after it ("skips"); it must print both stages' verdicts and fail."""
    with tempfile.TemporaryDirectory() as root:
        shutil.copytree(os.path.join(ROOT, "scripts"), os.path.join(root, "scripts"))
        shutil.copy(os.path.join(ROOT, "CMakePresets.json"), root)
        bin_dir = os.path.join(root, "bin")
        os.mkdir(bin_dir)
        for name, text in (("cmake", STAND_IN_CMAKE), ("ctest", STAND_IN_CTEST % ((HERE,) * 3))):
            with open(os.path.join(bin_dir, name), "w") as f:
                f.write(text)
            os.chmod(os.path.join(bin_dir, name), 0o755)
        environment = dict(os.environ, PATH=bin_dir + os.pathsep + os.environ["PATH"],
                           STAND_IN_ROOT=root, STAND_IN_RUNS="native=many\nasan=skips")
        got = subprocess.run([os.path.join(root, "scripts", "test"), "native", "asan"],
                             capture_output=True, text=True, env=environment, timeout=120)
    want = ["== verdicts"]
    for stage, case in (("native", "many"), ("asan", "skips")):
        lines = open(os.path.join(HERE, "verdicts", case, "expected"), encoding="utf-8").read().splitlines()
        want += ["%-7s %s" % (stage, lines[0].split(None, 1)[1])] + lines[1:]
    have = got.stdout.splitlines()
    have = have[have.index("== verdicts"):] if "== verdicts" in have else have[-3:]
    problems = []
    if got.returncode == 0:
        problems.append("scripts/test: expected it to fail, as its stage native failed; it exited 0")
    time = re.compile(r"\(\d+ s\)$")
    for i in range(max(len(want), len(have))):
        w = time.sub("(N s)", want[i]) if i < len(want) else "(no line)"
        h = time.sub("(N s)", have[i]) if i < len(have) else "(no line)"
        if w != h:
            problems.append('scripts/test: line %d of its verdicts: expected "%s", got "%s"' % (i + 1, w, h))
            break
    return problems


def judges_check():
    """The judges' check fails a run that is not the judged one: the recorded
    run "wine", read as the native run of cases/, lacks every judged test and
    has tests of its own."""
    sys.dont_write_bytecode = True
    sys.path.insert(0, HERE)
    import check
    expected = [(name, how, line and re.compile(line.format(exe="judged", hangs="judged_hangs")))
                for name, how, line in check.STAGES["native"]]
    with tempfile.TemporaryDirectory() as work:
        testing = os.path.join(work, "Testing", "Temporary")
        os.makedirs(testing)
        shutil.copy(os.path.join(HERE, "verdicts", "wine", "LastTest.log"), testing)
        found = check.check(expected, work, os.path.join(HERE, "verdicts", "wine", "output"), "")
    want = ["Judged.Passes: expected it to run, it did not",
            "dlgutil_tests: expected no such test among the judged, got one"]
    return ['check.py: expected it to say "%s", it did not' % w for w in want if w not in found]


def main():
    problems = scripts_test() + judges_check()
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
