"""Checks that several cases make."""

from .oracle import MODE_WORDS, expect_rows, expected_rows
from .report import check, exit_code, expect
from .settle import settle
from .xinput import keys


def escape_ends(probe, meter, what=""):
    """The end of a case: Escape ends the program with exit code 1."""
    keys(probe, "Escape")
    expect(meter.wait_exit(), 1, what + "Escape ends the program", exit_code)


def check_rows(probe, drives, mode, what):
    """Checks the rows that the window shows against those that the drives'
    figures give; returns them."""
    rows = probe.rows()
    expect_rows(rows, expected_rows(drives.figures(), mode),
                "%s: the rows show the %s capacity" % (what, MODE_WORDS[mode]))
    return rows


def check_settles(probe, meter, what):
    """Checks that the meter has handled the input made before and shows its
    outcome (settle)."""
    ok = settle(probe)
    return check(ok, what, "" if ok else "expected its window shown, got " + (
        meter.ended() or "it gone or hidden, the program running"))
