"""The checks of a case and their report: each check prints one line, "ok:"
or "FAIL:", and a failed one also what it expected and what it got."""

failures = []


class Skip(Exception):
    """The case cannot run here; the reason is its text."""


def log(text):
    print(text, flush=True)


def check(ok, what, detail=""):
    """One check: `what` names it, `detail` says what was seen, and for a
    failed check what was expected; a detail of several lines is indented
    below it."""
    lines = detail.split("\n") if detail else []
    head = ("ok:   " if ok else "FAIL: ") + what
    if len(lines) == 1 and len(head) + len(lines[0]) < 110:
        log("%s: %s" % (head, lines[0]))
    else:
        log("\n        ".join([head] + lines))
    if not ok:
        failures.append(what)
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
    return "still running" if code is None else "exit code %d" % code
