"""The soak: tens of thousands of refreshes in every mode, hidden and shown,
leave the meter's objects and memory as they were."""

import time

from harness.case import run_case
from harness.checks import escape_ends
from harness.cpu import OneCpu
from harness.drives import SMALL_LAYOUT
from harness.oracle import MODE_FREE, MODES, MODE_WORDS, expect_rows, expected_rows
from harness.report import check, expect, log


def proc_memory(pid):
    """Private memory of a Unix process in bytes: its resident anonymous
    pages and its private dirty pages."""
    out = {}
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            key, _, value = line.partition(":")
            if key in ("RssAnon", "VmData"):
                out[key] = int(value.split()[0]) * 1024
    with open("/proc/%d/smaps_rollup" % pid) as f:
        for line in f:
            key, _, value = line.partition(":")
            if key == "Private_Dirty":
                out[key] = int(value.split()[0]) * 1024
    return out


def resources(probe, meter):
    res = probe.fields("res")
    out = {"gdi": int(res["gdi"]), "private": int(res["private"]),
           "windows": int(res["windows"])}
    if res["counted"] == "system":  # Wine does not count USER objects
        out["user"] = int(res["user"])
    pid = meter.unix_pid()
    if pid:
        out.update(proc_memory(pid))
    return out


# The soak refreshes the meter for SOAK_SECONDS and at least
# SOAK_MIN_REFRESHES times, however long those take on a busy machine.  A
# leak of one heap block per refresh, of even one byte, takes 24 bytes of
# Wine's heap: 960,000 bytes in that many refreshes, well beyond the bound,
# which leaves room for the heap's own rounding.
SOAK_SECONDS = 60
SOAK_MIN_REFRESHES = 40_000
SOAK_CHUNK = 2_000
SOAK_MEMORY_SLACK = 256 * 1024


def body(probe, meter, drives):
    figures = drives.figures()

    def refresh(count, timer_id, mode, what):
        probe("select", mode)
        out = probe.fields("timer", count, timer_id, timeout=900)
        check(out["sent"] == str(count) and out["failed"] == "0",
              "%s: %d WM_TIMER with id %d sent in the %s mode" % (what, count, timer_id,
                                                                  MODE_WORDS[mode]),
              "%sgot %s sent, %s failed, in %s ms" % (
                  "" if out["sent"] == str(count) and out["failed"] == "0"
                  else "expected %d sent and none failed, " % count,
                  out["sent"], out["failed"], out["ms"]))
        return expect_rows(probe.rows(), expected_rows(figures, mode),
                           "%s: the rows show the %s capacity" % (what, MODE_WORDS[mode]))

    for mode in MODES:
        refresh(1000, 1, mode, "warm-up")
    before = resources(probe, meter)
    log("after the warm-up: %s" % before)

    # Hidden, the controls skip their painting; the refresh is the same.
    log("soak: refreshing the hidden meter for %d s and at least %d times (about a minute; "
        "longer on a busy machine)" % (SOAK_SECONDS, SOAK_MIN_REFRESHES))
    began = time.monotonic()
    probe("show", 0)
    done = 0
    while done < SOAK_MIN_REFRESHES or time.monotonic() - began < SOAK_SECONDS:
        chunk = done // SOAK_CHUNK
        refresh(SOAK_CHUNK, chunk + 1, MODES[chunk % len(MODES)], "refreshes %d.." % done)
        done += SOAK_CHUNK
    probe("show", 5)
    refresh(100, 1, MODE_FREE, "shown again")
    seconds = time.monotonic() - began
    log("soak: %d refreshes in %.0f s, %.2f ms each" % (done + 100, seconds,
                                                         1000 * seconds / (done + 100)))

    after = resources(probe, meter)
    log("after the soak: %s" % after)
    for key in ("gdi", "user", "windows"):
        if key in before:
            expect(after[key], before[key], "%s objects after the soak, as before it" % key)
    for key in ("private", "RssAnon", "Private_Dirty"):
        if key in before:
            grown = after[key] - before[key]
            check(grown <= SOAK_MEMORY_SLACK, "%s bytes grow by at most %d in the soak"
                  % (key, SOAK_MEMORY_SLACK), "%s%d before, %d after: %+d" % (
                      "" if grown <= SOAK_MEMORY_SLACK else "expected at most %+d, got "
                      % SOAK_MEMORY_SLACK, before[key], after[key], grown))

    escape_ends(probe, meter)


def run(args):
    with OneCpu():
        run_case(args, body, SMALL_LAYOUT)
