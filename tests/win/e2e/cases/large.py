"""Byte counts of 13 and 14 digits: in each mode the rows show their whole
figures, read back and in a screenshot."""

import os

from harness.case import run_case
from harness.checks import check_rows, check_settles, escape_ends
from harness.controls import percent_of, text_of
from harness.drives import LARGE_LAYOUT
from harness.oracle import MODES, MODE_WORDS, ROWS
from harness.probe import hex_text
from harness.report import check, expect, log
from harness.screenshot import Screenshot


def box_faults(probe, shot, control, text):
    """What is wrong with how a box shows its right-aligned text in a
    screenshot: ink in the first two pixel columns inside its border, or a
    first character whose ink lies elsewhere than in the first character's
    place of the whole text, which a text cut off at the left shows."""
    l, t, r, b = probe.rect(control, "client")
    columns = shot.ink((l, t, r, b))
    if not text:
        return ["ink in an empty box"] if columns else []
    if not columns:
        return ["no ink"]
    faults = ["ink in column %d" % x for x in columns if x < 2]
    extent = probe.fields("extent", hex_text(text))
    width, first = int(extent["width"]), int(extent["first"])
    begins = (r - l) - width
    if not begins <= columns[0] < begins + first:
        faults.append("first ink at column %d, the text starts at %d" % (columns[0], begins))
    return faults


def body(probe, meter, drives):
    """In each mode the rows show their whole figures, read back and in a
    screenshot: no text reaches the left edge of its box, whose first two
    pixel columns inside its border keep the box's background, and each
    text's first character shows where the whole text puts it.  The window
    is saved as large-MODE.png in the work directory."""
    figures = drives.figures()
    expect((figures["D"][0], figures["E"][0]), (1_000_204_886_016, 20 * 10 ** 12),
           "sizes of D: and E:")
    total = sum(t for t, _ in figures.values())
    check(total > 10 ** 13, "all drives together beyond 10^13",
          "%s%d bytes" % ("" if total > 10 ** 13 else "expected more than 10^13, got ", total))
    for mode in MODES:
        name = MODE_WORDS[mode]
        probe("select", mode)
        probe("timer", 1, 1)
        rows = check_rows(probe, drives, mode, "mode %s" % name)
        # the new texts painted, and Wine's picture of the window handed to X
        check_settles(probe, meter, "mode %s: the meter paints the rows" % name)
        shot = Screenshot()
        path = os.path.join(drives.work, "large-%s.png" % name)
        shot.save(path, probe.state()["window"])
        log("window: %s" % path)
        faults = ["%s of %s: expected it whole, clear of the left edge, got %s"
                  % (what, row, ", ".join(found))
                  for row in ROWS
                  for control, what, text in [(text_of(row), "capacity text", rows[row][0]),
                                              (percent_of(row), "percentage", rows[row][1])]
                  for found in [box_faults(probe, shot, control, text)] if found]
        check(not faults, "mode %s: every text shows whole, clear of its box's left edge"
              % name, "\n".join(faults))
    escape_ends(probe, meter)


def run(args):
    run_case(args, body, LARGE_LAYOUT)
