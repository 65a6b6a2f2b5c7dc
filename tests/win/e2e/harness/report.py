"""The checks of a case and their report: a check that holds prints one line
"ok:", and one that fails a line "verdict: failed: " for each reason, each
saying what was expected and what was got."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
import wine_exit  # noqa: E402

failures = []


class Skip(Exception):
    """The case cannot run here; the reason is its text."""


def log(text):
    print(text, flush=True)


def skipped(what, why):
    """A part of a case, or the whole case, left out, and why."""
    log("verdict: skipped: %s: %s" % (what, why))


def fail(reason):
    """A failure that ends the case: `reason` says what was expected and
    what happened."""
    failures.append(reason)
    log("verdict: failed: " + reason)


def check(ok, what, detail=""):
    """One check: `what` names it, `detail` says what was seen, and for a
    failed check what was expected; a detail of several lines is indented
    below it, or of a failed check gives a verdict line each."""
    lines = detail.split("\n") if detail else []
    if not ok:
        failures.append(what)
        for line in lines or ["it did not hold"]:
            log("verdict: failed: %s: %s" % (what, line))
        return ok
    head = "ok:   " + what
    if len(lines) == 1 and len(head) + len(lines[0]) < 110:
        log("%s: %s" % (head, lines[0]))
    else:
        log("\n        ".join([head] + lines))
    return ok


def expect(got, want, what, shown=repr):
    """Checks that `got` is `want`; the line shows `got`, and `want` too
    where they differ."""
    ok = got == want
    if ok:
        return check(ok, what, shown(got))
    if isinstance(got, dict) and isinstance(want, dict):
        return check(ok, what, "\n".join(
            "%r: expected %s, got %s" % (key, shown(want.get(key)), shown(got.get(key)))
            for key in sorted(set(got) | set(want)) if got.get(key) != want.get(key)))
    return check(ok, what, "expected %s, got %s" % (shown(want), shown(got)))


def exit_code(code):
    """A program's end as Popen gives it, in words."""
    if code is None:
        return "still running"
    if code < 0:
        return "killed by signal %d" % -code
    meaning = wine_exit.described(code)
    return "exit code %d%s" % (code, " (%s)" % meaning if meaning else "")
