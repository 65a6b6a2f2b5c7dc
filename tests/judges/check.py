#!/usr/bin/env python3
"""The judges' own test: runs the tests of cases/ as CTest runs them, in a run
of their own, and checks what each one's judge said and how CTest counted it;
then reads that run as scripts/test does (scripts/test-verdict) and checks
that each failed test's reasons stand under its own name, and that its again
line picks them.  (It runs no ctest in the stage's own build directory: even
a listing there writes CTest's record of the run anew, the one that
scripts/test reads.)

    check.py --stage native|asan|fuzz|mingw --ctest CTEST --tests BUILD_DIR_OF_CASES

Each mismatch is a line "verdict: failed: TEST: expected ..., got ...";
the last line is "judges: passed" when there is none.
"""
import argparse
import importlib.machinery
import importlib.util
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
VERDICT = os.path.join(ROOT, "scripts", "test-verdict")

SOURCE = r"tests/judges/cases/judged\.cpp:\d+"
ASSERTION = (r"{exe}: Judged\.FailsAnAssertion failed at " + SOURCE +
             r": Expected equality of these values: sum; Which is: 4; 5; the sum")
SKIP = r"Judged\.Skips: the reason it gives"
HANG = r"{hangs} hung in Judged\.Hangs: still running at its time limit of 4 s, so stopped"
EARLY = [
    ("judged_start", "Failed",
     r"{exe} ended early before its first test: GoogleTest wrote no report \(exit code 0\)"),
    ("judged_listing", "Failed", r"{exe} listed no test"),
    ("judged_none", "Failed", r"{exe} ran no test"),
]

# Each stage's tests: (test, how CTest counts it, its verdict line or None).
NATIVE = [
    ("Judged.Passes", "Passed", None),
    ("Judged.Skips", "Skipped", SKIP),
    ("Judged.FailsAnAssertion", "Failed", ASSERTION),
    ("Judged.ExitsWithZero", "Failed",
     r"{exe} ended early in Judged\.ExitsWithZero: GoogleTest wrote no report \(exit code 0\)"),
    ("Judged.Aborts", "Subprocess aborted", r"{exe} crashed in Judged\.Aborts \(signal 6, SIGABRT\)"),
    ("Judged.Hangs", "Failed", HANG),
] + EARLY
STAGES = {
    "native": NATIVE + [
        ("Judged.Crashes", "SEGFAULT", r"{exe} crashed in Judged\.Crashes \(signal 11, SIGSEGV\)"),
    ],
    "asan": NATIVE + [
        ("Judged.Crashes", "Failed",
         r"{exe} stopped in Judged\.Crashes by UndefinedBehaviorSanitizer: runtime error: store to null"
         r" pointer of type 'volatile int', at " + SOURCE + r":\d+ \(exit code 1\)"),
        ("Judged.OverflowsAStackBuffer", "Failed",
         r"{exe} stopped in Judged\.OverflowsAStackBuffer by AddressSanitizer: stack-buffer-overflow"
         r" on address 0x[0-9a-f]+, at " + SOURCE + r" in \S+ \(exit code 1\)"),
        ("Judged.IndexesPastAnArray", "Failed",
         r"{exe} stopped in Judged\.IndexesPastAnArray by UndefinedBehaviorSanitizer: runtime error:"
         r" index 4 out of bounds for type 'int \[4\]', at " + SOURCE + r":\d+ \(exit code 1\)"),
    ],
    "mingw": [
        ("judged", "Passed", SKIP),
        ("judged_FailsAnAssertion", "Failed", ASSERTION),
        ("judged_ExitsWithZero", "Failed",
         r"{exe} ended early in Judged\.ExitsWithZero: GoogleTest wrote no report \(exit code 0\)"),
        ("judged_Aborts", "Failed",
         r"{exe} ended early in Judged\.Aborts: GoogleTest wrote no report"
         r" \(exit code 3, the C library's abort\(\)\)"),
        ("judged_Crashes", "Failed",
         r"{exe} crashed in Judged\.Crashes \(exit code 5, an access violation \(a read or write"
         r" through a bad pointer\)\): wine: Unhandled page fault on write access to 0+ at address"
         r" [0-9A-Fa-f]+ \(thread [0-9A-Fa-f]+\)"),
        ("judged_hangs", "Failed", HANG),
    ] + EARLY,
    "fuzz": [
        ("judged_fuzz_passes", "Passed", None),
        ("judged_fuzz_finds", "Failed",
         r"judged_fuzz found: check failed at line \d+: sum == 5; got 4, expected 5; the input is kept"
         r" as (/\S+/)finds/crash-[0-9a-f]+, run again with: /\S+/judged_fuzz \1finds/crash-[0-9a-f]+"),
        ("judged_fuzz_crashes", "Failed",
         r"judged_fuzz found: ERROR: AddressSanitizer: SEGV on unknown address 0x0+;"
         r" the input is kept as /\S+/crashes/crash-[0-9a-f]+, run again with: .*"),
        ("judged_fuzz_hangs", "Failed",
         r"judged_fuzz found: ERROR: libFuzzer: timeout after \d+ seconds;"
         r" the input is kept as /\S+/hangs/timeout-[0-9a-f]+, run again with: .*"),
        ("judged_fuzz_exits", "Failed",
         r"judged_fuzz found: ERROR: libFuzzer: fuzz target exited;"
         r" the input is kept as /\S+/exits/crash-[0-9a-f]+, run again with: .*"),
        ("judged_fuzz_start", "Failed",
         r'judged_fuzz ended before libFuzzer\'s end, with no "Done N runs" line \(exit code 0\)'),
    ],
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--stage", required=True, choices=sorted(STAGES))
    parser.add_argument("--ctest", required=True)
    parser.add_argument("--tests", required=True)
    args = parser.parse_args()
    exe, hangs = ("judged.exe", "judged_hangs.exe") if args.stage == "mingw" else ("judged", "judged_hangs")
    expected = [(name, how, line and re.compile(line.format(exe=re.escape(exe), hangs=re.escape(hangs))))
                for name, how, line in STAGES[args.stage]]

    environment = dict(os.environ, DISKMETER_JUDGED="1")
    environment.pop("GTEST_FILTER", None)
    with tempfile.TemporaryDirectory() as work:
        output = os.path.join(work, "output")
        mark = os.path.join(work, "mark")
        open(mark, "w").close()
        with open(output, "wb") as out:
            subprocess.run([args.ctest, "--test-dir", args.tests, "-j", str(len(expected)),
                            "--output-on-failure"], stdout=out, stderr=subprocess.STDOUT,
                           env=environment, check=False)
        verdict = subprocess.run([VERDICT, args.stage, "failed", "0", args.tests, output, mark],
                                 capture_output=True, text=True, check=False)
        problems = check(expected, args.tests, output, verdict.stdout)
        problems += check_again(args.ctest, args.tests, expected, verdict.stdout)
        if verdict.returncode != 0:
            problems.append("scripts/test-verdict: expected exit code 0, got %d: %s"
                            % (verdict.returncode, verdict.stderr.strip()))
        if problems:
            print("the run of the judged tests (CTest's output):")
            with open(output, encoding="utf-8", errors="replace") as f:
                for line in f:
                    print("  | " + line.rstrip())
            print("scripts/test-verdict printed:")
            for line in verdict.stdout.splitlines():
                print("  | " + line)
    for problem in problems:
        print("verdict: failed: " + problem)
    if not problems:
        print("judges: passed")
    return 0


def scripts_test_verdict():
    """scripts/test-verdict, whose readers of CTest's record this uses too."""
    loader = importlib.machinery.SourceFileLoader("test_verdict", VERDICT)
    module = importlib.util.module_from_spec(importlib.util.spec_from_loader("test_verdict", loader))
    loader.exec_module(module)
    return module


def check(expected, tests, output, summary):
    verdict = scripts_test_verdict()
    log = os.path.join(tests, "Testing", "Temporary", "LastTest.log")
    if not os.path.isfile(log):
        return ["ctest --test-dir %s: expected CTest's log of the run, %s, got none" % (tests, log)]
    sections = verdict.sections(verdict.read(log))
    out = verdict.read(output)
    counted = dict(verdict.listed(out, "The following tests FAILED:"))
    counted.update(verdict.listed(out, "The following tests did not run:"))
    problems = []
    names = {name for name, _, _ in expected}
    for name in sorted(set(sections) - names):
        problems.append("%s: expected no such test among the judged, got one" % name)
    summary_lines = summary.splitlines()
    for name, how, line in expected:
        if name not in sections:
            problems.append("%s: expected it to run, it did not" % name)
            continue
        got_how = counted.get(name, "Passed")
        if got_how != how:
            problems.append('%s: expected CTest to count it "%s", got "%s"' % (name, how, got_how))
        kind = "skipped" if how in ("Passed", "Skipped") else "failed"
        other = "failed" if kind == "skipped" else "skipped"
        said = verdict.verdicts(sections[name], kind)
        if line is None and said:
            problems.append('%s: expected no "verdict: %s:" line, got "%s"' % (name, kind, said[0]))
        elif line is not None and (len(said) != 1 or not line.fullmatch(said[0])):
            problems.append('%s: expected one "verdict: %s:" line matching "%s", got %s'
                            % (name, kind, line.pattern, said or "none"))
        if verdict.verdicts(sections[name], other):
            problems.append('%s: expected no "verdict: %s:" line, got "%s"'
                            % (name, other, verdict.verdicts(sections[name], other)[0]))
        # scripts/test: the test's reasons under its own name
        if kind == "failed" and said:
            heading = " " * 10 + "%s (%s)" % (name, how)
            at = summary_lines.index(heading) if heading in summary_lines else None
            under = summary_lines[at + 1:at + 1 + len(said)] if at is not None else []
            if under != [" " * 12 + s for s in said]:
                problems.append('%s: expected scripts/test to print "%s" and under it its verdict,'
                                ' got %s' % (name, heading.strip(), under or "no such line"))
        if kind == "skipped" and said:
            skip = re.sub(r"^(.+): \1: ", r"\1: ", "%s: %s" % (name, said[0]))
            if " " * 10 + "skipped: " + skip not in summary_lines:
                problems.append('%s: expected scripts/test to print "skipped: %s", it did not'
                                % (name, skip))
    return problems


def check_again(ctest, tests, expected, summary):
    """The again line picks the failed tests: its pattern, given to ctest -R,
    or where it runs CTest's list of the failed tests again, that list."""
    failed = {name for name, how, _ in expected if how not in ("Passed", "Skipped")}
    lines = [l.strip() for l in summary.splitlines() if l.strip().startswith("again: ")]
    found = re.fullmatch(r"again: scripts/test \w+ -- (-R '(.+)'|--rerun-failed)", lines[0]) \
        if len(lines) == 1 else None
    if not found:
        return ['scripts/test: expected one line "again: scripts/test STAGE -- -R \'PATTERN\'" or'
                ' "... -- --rerun-failed", got %s' % (lines or "none")]
    if found.group(2):
        listing = subprocess.run([ctest, "--test-dir", tests, "-N", "-R", found.group(2)],
                                 capture_output=True, text=True, check=False).stdout
        picked = set(re.findall(r"^\s*Test\s+#\d+: (\S+)$", listing, re.M))
    else:
        with open(os.path.join(tests, "Testing", "Temporary", "LastTestsFailed.log")) as f:
            picked = {l.split(":", 1)[1].strip() for l in f if ":" in l}
    if picked != failed:
        return ["scripts/test: expected its again line to pick the failed tests %s, it picks %s"
                % (sorted(failed), sorted(picked))]
    return []


if __name__ == "__main__":
    sys.exit(main())
