#!/usr/bin/env python3
"""The end-to-end driver's own verdicts, on cases made here: a case passes
only by its last line "CASE: passed" when every check held; a failed check
gives a verdict line for each reason, with what it expected and what it got;
a case that cannot run here is skipped with exit code 77 and says why; a
case that stops early fails and says how; an exit code is said with what it
means, from tests/win/wine-exit-codes.tsv; a meter that ended says so, with
Wine's message.  Ends with the line "driver_test: passed" when every test
passed, and a line "verdict: failed: TEST: ..." for each one that did not."""

import contextlib
import io
import os
import re
import sys
import tempfile
import types
import unittest
from unittest import mock

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import meter_e2e  # noqa: E402
from harness import report  # noqa: E402
from harness.meter import Meter  # noqa: E402


def drive(run):
    """Runs the driver on a case whose run(args) is `run`: its exit code and
    the lines it printed."""
    case = types.ModuleType("cases.made_here")
    case.run = run
    out = io.StringIO()
    argv = ["meter_e2e.py", "made_here", "--meter", "m", "--probe", "p", "--work", "w"]
    with mock.patch.dict(sys.modules, {"cases.made_here": case}), \
            mock.patch.object(meter_e2e, "CASES", ["made_here"]), \
            mock.patch.object(meter_e2e, "session_ready", lambda: True), \
            mock.patch.object(sys, "argv", argv), \
            contextlib.redirect_stdout(out), contextlib.redirect_stderr(io.StringIO()):
        report.failures.clear()
        try:
            code = meter_e2e.main()
        finally:
            report.failures.clear()
    return code, out.getvalue().splitlines()


def verdicts(lines):
    return [line for line in lines if line.startswith("verdict: ")]


class DriverTest(unittest.TestCase):
    def test_a_case_whose_checks_hold_passes_by_its_last_line(self):
        code, lines = drive(lambda args: report.expect(1, 1, "one is one"))
        self.assertEqual((code, lines[-1], verdicts(lines)), (0, "made_here: passed", []))

    def test_each_failed_check_gives_its_reasons_and_the_case_fails(self):
        def run(args):
            report.expect(2, 1, "one is one")
            report.check(True, "this holds")
            report.check(False, "rows", "row A: expected 'x', got 'y'\nrow B: expected 'z', got ''")
            report.check(False, "a bare check")

        code, lines = drive(run)
        self.assertEqual(code, 1, "the exit code of a case whose checks failed")
        self.assertEqual(verdicts(lines), [
            "verdict: failed: one is one: expected 1, got 2",
            "verdict: failed: rows: row A: expected 'x', got 'y'",
            "verdict: failed: rows: row B: expected 'z', got ''",
            "verdict: failed: a bare check: it did not hold"])
        self.assertNotIn("made_here: passed", lines)

    def test_a_step_that_cannot_go_on_ends_the_case_with_its_reason(self):
        def run(args):
            raise RuntimeError("the meter ended at its start with exit code 29")

        code, lines = drive(run)
        self.assertEqual((code, verdicts(lines)), (
            1, ["verdict: failed: the meter ended at its start with exit code 29"]))

    def test_a_case_that_cannot_run_here_is_skipped_and_says_why(self):
        def run(args):
            raise report.Skip("mounting tmpfs needs root")

        code, lines = drive(run)
        self.assertEqual((code, verdicts(lines)), (
            77, ["verdict: skipped: e2e_made_here: mounting tmpfs needs root"]))

    def test_a_part_left_out_is_said_and_the_case_still_passes(self):
        code, lines = drive(lambda args: report.skipped("the rows", "no root"))
        self.assertEqual((code, verdicts(lines), lines[-1]),
                         (0, ["verdict: skipped: the rows: no root"], "made_here: passed"))

    def test_a_fault_of_the_driver_fails_the_case(self):
        code, lines = drive(lambda args: {}["planted"])
        self.assertEqual((code, verdicts(lines)), (1, [
            "verdict: failed: the case runs to its end: it stopped at KeyError: 'planted' "
            "(the traceback above)"]))

    def test_an_exit_code_says_what_it_means(self):
        for code, said in [
            (1, "exit code 1"),
            (3, "exit code 3 (the code of the C library's abort())"),
            (5, "exit code 5 (0xC0000005, an access violation"),
            (29, "exit code 29 (0xC000001D, an illegal instruction"),
            (253, "exit code 253 (0xC00000FD, a stack overflow)"),
            (-9, "killed by signal 9"),
            (None, "still running"),
        ]:
            with self.subTest(code=code):
                self.assertTrue(report.exit_code(code).startswith(said), report.exit_code(code))

    def test_a_meter_that_ended_says_how_with_wines_message(self):
        with tempfile.TemporaryDirectory() as work:
            meter = Meter.__new__(Meter)
            meter.log = os.path.join(work, "meter.log")
            with open(meter.log, "w") as f:
                f.write("fixme:something\nwine: Unhandled illegal instruction at address "
                        "00404878 (thread 0138), starting debugger...\n")
            meter.proc = types.SimpleNamespace(poll=lambda: 29)
            said = meter.ended(" at its start")
            self.assertTrue(said.startswith(
                "the meter ended at its start with exit code 29 (0xC000001D, an illegal "
                "instruction"), said)
            self.assertTrue(said.endswith(
                "; Wine said: \"wine: Unhandled illegal instruction at address 00404878 (thread "
                "0138), starting debugger...\", and started no debugger, as the prefix names "
                "none"), said)
            meter.proc = types.SimpleNamespace(poll=lambda: None)
            self.assertIsNone(meter.ended())


if __name__ == "__main__":
    result = unittest.main(exit=False, verbosity=2).result
    for test, trace in result.failures + result.errors:
        # the line that names the exception, and what it said
        said = [line for line in trace.splitlines() if re.match(r"[\w.]*(Error|Exception)\b", line)]
        print("verdict: failed: %s: %s" % (test.id().split(".")[-1], said[-1] if said else
                                           trace.strip().splitlines()[-1]), flush=True)
    if result.wasSuccessful() and result.testsRun:
        print("driver_test: passed", flush=True)
