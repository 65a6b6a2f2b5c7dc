"""The rows at start and after a write to a drive, the list's entries, and
each choice of an entry, by key or by clicks, refreshing every row at once."""

import time

from harness.case import run_case
from harness.checks import check_rows, check_settles, escape_ends
from harness.controls import LABELS, LIST
from harness.drives import SMALL_LAYOUT
from harness.oracle import MODE_FREE, MODE_NAMES, MODE_TOTAL, MODE_USED, MODE_WORDS, \
    expect_rows, expected_rows, mode_shown
from harness.report import check, expect, log
from harness.xinput import keys, point_at, xdo


def pick(probe, meter, index):
    """Opens the list with a real click and clicks entry `index`."""
    xdo("mousemove", *probe.center(LIST))
    xdo("click", 1)
    combo = meter.until("the list to open", probe.combo, lambda combo: "itemrect" in combo)
    if "itemrect" not in combo:
        raise RuntimeError("a click on the list did not open it")
    l, t, r, b = combo["itemrect"][index]
    xdo("mousemove", (l + r) // 2, (t + b) // 2)
    time.sleep(0.05)
    xdo("click", 1)


def body(probe, meter, drives):
    point_at(probe)
    labels = {c: probe.text(c) for c in LABELS}
    expect(labels, LABELS, "caption and labels (by control, dialog the caption)")
    # Straight after start the rows show the free capacity.
    check_rows(probe, drives, MODE_FREE, "at start")
    combo = probe.combo()
    expect([t for t, _ in combo["items"]], MODE_NAMES, "list entries")
    expect([b.hex() for _, b in combo["items"]], [n.encode("cp932").hex() for n in MODE_NAMES],
           "list entries in code page 932")
    expect(combo["sel"], [MODE_FREE], "selected entry at start", mode_shown)

    # A file written to D: shows at a tick of the timer; that tick also
    # gives the phase of the timer for the mode changes below.
    probe("mark")
    drives.write("D", "grow", 200_000)
    answer = meter.until("the rows to change after the write to D:",
                         lambda: probe.fields("sync", 500), lambda a: a["changed"] != "none")
    changed = answer["changed"] != "none"
    if not check(changed, "a file written to D: shows at a tick",
                 "after %s ms" % answer["changed"] if changed
                 else "expected the rows changed, got them as they were"):
        return
    check_rows(probe, drives, MODE_FREE, "after the write to D")

    # Each choice of an entry, by key or by clicks, refreshes every row at
    # once.  The choice comes 150 ms past a tick, and the rows are read as
    # soon as the meter has handled it: a meter that left them to its next
    # tick shows the mode before.  (Where a machine is so slow that the tick
    # comes first, that step cannot see the fault; it never fails a meter
    # that refreshes at once.)
    changes = [
        ("key Down", MODE_TOTAL, lambda: keys(probe, "Down")),
        ("key Up", MODE_FREE, lambda: keys(probe, "Up")),
        ("key Up", MODE_USED, lambda: keys(probe, "Up")),
        ("clicks on the list, entry 2", MODE_TOTAL, lambda: pick(probe, meter, 2)),
        ("clicks on the list, entry 1", MODE_FREE, lambda: pick(probe, meter, 1)),
        ("clicks on the list, entry 0", MODE_USED, lambda: pick(probe, meter, 0)),
        ("key End", MODE_TOTAL, lambda: keys(probe, "End")),
    ]
    for what, mode, act in changes:
        probe("sleepphase", 150)
        act()
        if not check_settles(probe, meter, "%s: the meter handles it" % what):
            continue
        rows = probe.rows()
        log("%s: handled at %s ms past the tick" % (what, probe.fields("phase")["phase"]))
        expect_rows(rows, expected_rows(drives.figures(), mode),
                    "%s: every row shows the %s capacity at once" % (what, MODE_WORDS[mode]))
        expect(probe.combo()["sel"], [mode], "%s: entry selected" % what, mode_shown)
        expect(probe.state()["focus"], LIST, "%s: the control with the focus (the list is %s)"
               % (what, LIST))

    escape_ends(probe, meter)


def run(args):
    run_case(args, body, SMALL_LAYOUT)
