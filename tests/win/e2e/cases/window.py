"""The window: double-clicks on a label take it out of the topmost band and
put it back, a drag on its panel or texts moves it, one on a bar does not."""

from harness.case import run_case
from harness.checks import check_settles, escape_ends
from harness.controls import LABEL_ALL, PANEL, bar_of, percent_of, text_of
from harness.report import expect
from harness.xinput import double_click, drag


def body(probe, meter, drives):
    expect(probe.state()["topmost"], True, "the window is topmost at start")

    # Double-clicks on a label: the right button takes the window out of the
    # topmost band, the left one puts it back; neither moves it, both leave
    # it active.
    for what, button, topmost in [
        ("right double-click", 3, False),
        ("second right double-click", 3, False),
        ("left double-click", 1, True),
        ("second left double-click", 1, True),
    ]:
        before = probe.state()["window"]
        double_click(probe.center(LABEL_ALL), button)
        check_settles(probe, meter, "%s: the meter handles it" % what)
        state = meter.until("topmost to be %s" % topmost, probe.state,
                            lambda state: state["topmost"] == topmost)
        expect(state["topmost"], topmost, "%s: topmost" % what)
        expect(state["foreground"], True, "%s: the window is active" % what)
        expect(state["window"], before, "%s: the window stays where it was" % what)

    # A press and drag on the dialog's own area or on a static control moves
    # the window by the mouse's way; on a bar it moves nothing.
    def inside(control, dx, dy):
        l, t, r, b = probe.rect(control)
        return (l + dx if dx >= 0 else r + dx), (t + dy if dy >= 0 else b + dy)

    def dialog_margin():
        l, t, _, _ = probe.state()["client"]
        return l + 4, t + 4

    places = [
        ("label ALL", lambda: probe.center(LABEL_ALL), True),
        ("capacity text of A:", lambda: probe.center(text_of("A")), True),
        ("percentage of F:", lambda: probe.center(percent_of("F")), True),
        ("panel below the rows", lambda: inside(PANEL, 40, -4), True),
        ("dialog margin", dialog_margin, True),
        ("bar of ALL", lambda: probe.center(bar_of("ALL")), False),
        ("bar of D:", lambda: inside(bar_of("D"), 3, 3), False),
    ]
    for i, (what, where, moves) in enumerate(places):
        delta = (70, 45) if i % 2 == 0 else (-70, -45)
        before = probe.state()["window"]
        drag(where(), delta)
        check_settles(probe, meter, "drag on the %s: the meter handles it" % what)
        want = tuple(v + delta[j % 2] for j, v in enumerate(before)) if moves else before
        after = meter.until("the window at %s" % (want,), probe.state,
                            lambda state: state["window"] == want)["window"]
        expect(after, want, "drag on the %s from %s: %s" % (
            what, before, "the window moves by %s" % (delta,) if moves else "the window stays"))
        expect(probe.state()["topmost"], True, "drag on the %s: still topmost" % what)

    escape_ends(probe, meter)


def run(args):
    run_case(args, body)
