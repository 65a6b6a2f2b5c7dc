"""The program under test: its control ids and texts, and one run of
diskmeter.exe on Wine, started for a case and ended with it."""

import contextlib
import os
import subprocess
import time

from .drives import Drives
from .oracle import LETTERS, MODE_WORDS, expect_rows, expected_rows
from .probe import Probe, hex_text
from .report import exit_code, expect
from .wait import PATIENCE, Refreshes, until
from .wine import program, start
from .xinput import xdo
from .xlib import XPing

LIST_ID = 1653
LABEL_ALL, PANEL = 1090, 1078
# Capacity text (the percentage is the next id) and bar of each row.
ROW_TEXT = {"ALL": 1091, **{l: 1094 + 3 * i for i, l in enumerate(LETTERS)}}
ROW_BAR = {"ALL": 1458, **{l: 1459 + i for i, l in enumerate(LETTERS)}}
# The caption (0) and the labels, by control id.
LABELS = {0: "ディスク容量のメータ表示", 1089: "表示選択", LABEL_ALL: "ALL",
          **{1093 + 3 * i: l + ":" for i, l in enumerate(LETTERS)}}

xping = None


def settle(probe):
    """Waits until the meter has handled all the X input made before and
    shows the outcome: Wine has read the input (a ping), the meter has
    handled what Wine queued from it and painted (probe idle), and has then
    waited for messages, which Wine does only after it has handed the
    window's picture to X (a second ping).  False if the meter's window is
    gone or hidden."""
    global xping
    if xping is None:
        xping = XPing()
    if probe.found() == 0:
        return False
    window = int(probe.fields("xwindow")["xwindow"])
    if not window:
        raise RuntimeError("the meter's window has no X window")
    return (xping(window) and "idle" in probe.fields("idle", 1000 * PATIENCE)
            and xping(window))


class Meter:
    """One run of diskmeter.exe, started with wine."""

    def __init__(self, exe, probe):
        if probe.found() != 0:
            raise RuntimeError("a meter window is open already")
        self.probe = probe
        self.refreshes = Refreshes()
        self.proc = start("wine", exe, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL)
        # The dialog shows at the latest when its first refresh, made before
        # it shows, has been followed by two of its timer.  A window that is
        # there but not yet shown is still being made: its dialog procedure
        # has not yet set it up.
        shown = until("the meter's window to show", lambda: probe.shows(500),
                      lambda shown: shown or self.proc.poll() is not None,
                      self.refreshes, 3)
        if not shown:
            code = self.proc.poll()
            self.kill()
            raise RuntimeError("the meter window did not open (the program %s)"
                               % ("ended with exit code %d" % code if code is not None
                                  else "runs on"))

    def until(self, what, read, holds=bool):
        """until() with the meter's refreshes: it gives up once the meter has
        handled the input made before (settle) and then refreshed twice, or
        answers but has not refreshed for STALL seconds."""
        settle(self.probe)
        return until(what, read, holds, self.refreshes, answers=self.answers)

    def answers(self):
        """Whether the meter handles messages: it settles."""
        return settle(self.probe)

    def wait_exit(self):
        """The program's exit code once it has ended, or None: its window
        still shows two refreshes after the wait began, or it answers but has
        not refreshed for STALL seconds, or it did not end within PATIENCE.
        The refreshes are those of the meter's timer, which takes its turn
        after the input that came before, so the second one comes after the
        meter has handled that input."""
        return until("the program to end", self.proc.poll, lambda code: code is not None,
                     self.refreshes, answers=self.answers)

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        self.refreshes.close()

    def unix_pid(self):
        """The Unix process that runs the program."""
        return program(os.environ["WINEPREFIX"], "diskmeter.exe")


def check_fonts(probe):
    """The fonts that the screenshots need: Windows draws the caption's
    buttons with Marlett, and a prefix without it shows the close box as
    the letter "r"."""
    if probe.fields("font", hex_text("Marlett"))["font"] != "1":
        raise RuntimeError(
            "the Wine prefix %s has no Marlett font, so the caption's close box would show as "
            "the letter r: scripts/deps installs it (Debian's fonts-wine) and scripts/"
            "wine-session puts it into each prefix it makes or starts" % os.environ["WINEPREFIX"])


def run_case(args, body, layout=None):
    """Runs body(probe, meter, drives) on a meter started for it, with the
    drives of `layout` mapped while it runs."""
    probe = Probe(args.probe)
    try:
        check_fonts(probe)
        with Drives(args.work, layout) if layout else contextlib.nullcontext() as drives:
            meter = Meter(args.meter, probe)
            try:
                body(probe, meter, drives)
            finally:
                meter.kill()
    finally:
        probe.close()


def point_at(probe, control=LABEL_ALL):
    """Puts the pointer on a control of the meter, where the keys go."""
    xdo("mousemove", *probe.center(control))
    time.sleep(0.1)


def keys(probe, *names):
    point_at(probe)
    xdo("key", *names)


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
