"""One run of diskmeter.exe on Wine, started for a case and ended with it,
and the waits for what it shows."""

import os
import subprocess

from .report import exit_code
from .settle import settle
from .wait import Refreshes, until
from .wine import program, start


class Meter:
    """One run of diskmeter.exe, started with wine; its refreshes are
    counted on the drive `counted` (drives.with_counted_drive), and what
    Wine prints for it goes to `log`."""

    def __init__(self, exe, probe, counted, log):
        if probe.found() != 0:
            raise RuntimeError("a meter window is open already")
        self.probe = probe
        self.log = log
        self.refreshes = Refreshes(counted)
        with open(log, "wb") as out:
            self.proc = start("wine", exe, stdin=subprocess.DEVNULL, stdout=out, stderr=out)
        # The dialog shows at the latest when its first refresh, made before
        # it shows, has been followed by two of its timer.  A window that is
        # there but not yet shown is still being made: its dialog procedure
        # has not yet set it up.
        shown = until("the meter's window to show", lambda: probe.shows(500),
                      lambda shown: shown or self.proc.poll() is not None,
                      self.refreshes, 3)
        if not shown:
            ended = self.ended(" at its start")
            self.kill()
            raise RuntimeError(ended or "the meter's window shows at its start: expected it "
                               "shown, got none, the program running (the line above says "
                               "why the wait ended)")

    def ended(self, when=""):
        """How the program ended (`when`), with what Wine said of it, or None
        while it runs."""
        code = self.proc.poll()
        if code is None:
            return None
        with open(self.log, encoding="utf-8", errors="replace") as f:
            said = [line.strip() for line in f if line.startswith("wine: ")]
        # Wine says that it starts a debugger, and starts the one that the
        # session's prefix names: none (scripts/wine-session).
        return "the meter ended%s with %s%s" % (when, exit_code(code), "; Wine said: \"%s\", and "
                                              "started no debugger, as the prefix names none"
                                              % said[0] if said else "")

    def until(self, what, read, holds):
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
        meter has handled that input.  A meter that ends without a refresh
        more is waited for until it has ended."""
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
