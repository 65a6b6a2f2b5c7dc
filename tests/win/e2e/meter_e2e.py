#!/usr/bin/env python3
"""End-to-end tests of diskmeter.exe on Wine, driven from outside as a user
would: the program runs in the session's Wine prefix, real X input comes from
xdotool, and the probe (e2e_probe.exe, built from probe.cpp, run on Wine
beside it) reads what the window shows.  A check of what an input does
comes once the program has handled the input (settle: an X ping and the
probe's idle), and a state that the input changes is then polled for until
the meter has refreshed twice more (each refresh is seen from outside, as
Wine opens the directory of a drive that only the meter asks about): a
meter that shows the state at all shows it by then, however busy the
machine, so a wrong state fails about as soon as a right one passes.  A
meter that answers messages but has not refreshed for 10 s has no timer
that runs, and the wait ends then too; where the meter neither refreshes
nor answers, a bound far beyond what the slowest machine takes ends it.  No
check measures a duration: the bounds only end waits that would go on for
ever, and the few fixed pauses (between X inputs, and while the soak picks
an idle CPU) decide no check.

A check that holds prints one line, "ok:"; one that fails prints a line
"verdict: failed: CHECK: ..." for each reason, saying what it expected and
what it got (for rows: only the texts that differ, each with its row and
column).  A meter that ends at its start, before its window shows, ends the
case with the verdict that says so, its exit code and what that means (from
tests/win/wine-exit-codes.tsv), and what Wine said; a step that the meter's
end stopped names that end too.  A case ends with the list of its failed
checks, or, when every check passed, with the line "CASE: passed", by which
alone the test passes.

    meter_e2e.py CASE --meter diskmeter.exe --probe e2e_probe.exe --work DIR

CASE is a module of cases/; the pieces they share are in harness/.  A case
may map the drive letters A: to F: of the prefix to tmpfs mounts of chosen
sizes, which needs root; without it the case prints the line "verdict:
skipped: e2e_CASE: WHY" and exits with 77 (skipped), or runs without them
where it can, with a line "verdict: skipped: WHAT: WHY" for each part it
leaves out.  Every drive letter is restored and every mount undone
afterwards, also after a failure; a run that was killed is cleaned up by the
next one (the saved state lives in DIR).

The expected rows are computed from statvfs of the mounts, with Python's
unbounded integers, independently of the program's own arithmetic."""

import argparse
import importlib
import os
import signal
import sys
import traceback

from harness.report import Skip, fail, failures, log, skipped
from harness.wine import session_ready

SKIPPED = 77
CASES = sorted(name[:-3] for name in os.listdir(os.path.join(os.path.dirname(
    os.path.abspath(__file__)), "cases")) if name.endswith(".py") and name != "__init__.py")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("case", choices=CASES)
    parser.add_argument("--meter", required=True)
    parser.add_argument("--probe", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()
    if not session_ready():
        fail("the Wine session that scripts/test sets up: expected its display and prefix, got "
             "none (wine-run said what is missing)")
        return 2

    class Stopped(Exception):
        pass

    def stop(signum, frame):
        raise Stopped("signal %d" % signum)

    for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(sig, stop)
    try:
        importlib.import_module("cases." + args.case).run(args)
    except Skip as why:
        skipped("e2e_" + args.case, why)
        return SKIPPED
    except RuntimeError as why:
        fail(str(why))
    except Stopped as why:
        fail("the case runs to its end: it was stopped by %s" % why)
    except Exception as why:  # a fault of the driver, or of what it runs
        traceback.print_exc()
        fail("the case runs to its end: it stopped at %s: %s (the traceback above)"
             % (type(why).__name__, why))
    if failures:
        log("%s: %d check(s) failed:" % (args.case, len(failures)))
        for what in failures:
            log("  " + what)
        return 1
    # the one line by which the test passes: a run that ends otherwise fails
    log("%s: passed" % args.case)
    return 0


if __name__ == "__main__":
    sys.exit(main())
