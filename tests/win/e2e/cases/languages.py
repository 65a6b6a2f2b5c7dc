"""The meter under the language settings for non-Unicode programs of
Japanese, English and Chinese: its own texts, a change of mode, and the
same picture in each."""

import argparse
import os

from harness.case import run_case
from harness.checks import check_rows, check_settles, escape_ends
from harness.controls import LABELS
from harness.drives import LARGE_LAYOUT
from harness.oracle import MODE_FREE, MODE_NAMES, MODE_TOTAL, mode_shown, row_differences
from harness.report import check, expect, log, skipped
from harness.screenshot import Screenshot
from harness.wine import language
from harness.xinput import keys


# The language settings for non-Unicode programs that the case languages
# runs the meter under, with the code page that Wine gives each: Japanese in
# the session's prefix, English and Chinese (a double-byte code page that is
# not Japanese) in prefixes of the case's own.  Those prefixes draw the
# dialog's "ＭＳ ゴシック" with the Japanese font that the Japanese prefix
# draws it with, as a Windows that has a Japanese font does.  The font's
# name there is the one Wine gives it in every language; its Japanese name
# "IPAゴシック" is known only in Japanese and English prefixes.
LANGUAGES = [("ja_JP.UTF-8", 932), ("en_US.UTF-8", 1252), ("zh_CN.UTF-8", 936)]
FONT_REPLACEMENT = ("ＭＳ ゴシック", "IPAGothic")


def languages_case(lang, code_page, work, pictures):
    """The language setting is the one asked for; the meter's caption,
    labels and list, read back through the Unicode interface, are its own
    texts; choosing the total capacity changes the rows; the client area in
    that mode, once painted, goes to pictures."""
    def body(probe, meter, drives):
        expect(int(probe.fields("codepage")["ansi"]), code_page,
               "%s: the code page for non-Unicode programs (is the locale made? scripts/deps "
               "makes it)" % lang)
        labels = {c: probe.text(c) for c in LABELS}
        expect(labels, LABELS, "%s: caption and labels (by control, dialog the caption)" % lang)
        combo = probe.combo()
        expect([t for t, _ in combo["items"]], MODE_NAMES, "%s: list entries" % lang)
        expect(combo["sel"], [MODE_FREE], "%s: selected entry at start" % lang, mode_shown)
        if drives:
            check_rows(probe, drives, MODE_FREE, "%s: at start" % lang)

        keys(probe, "Down")
        sel = meter.until("the total capacity selected", lambda: probe.combo()["sel"],
                          lambda sel: sel == [MODE_TOTAL])
        expect(sel, [MODE_TOTAL], "%s: key Down chooses the total capacity" % lang, mode_shown)
        percent = meter.until("ALL at 100.0%", lambda: probe.rows()["ALL"][1],
                              lambda p: p == "100.0% ")
        expect(percent, "100.0% ", "%s: ALL shows the total capacity, 100 %%" % lang)
        rows = check_rows(probe, drives, MODE_TOTAL, "%s: total" % lang) if drives \
            else probe.rows()

        check_settles(probe, meter, "%s: the meter paints the rows" % lang)
        client = probe.state()["client"]
        shot = Screenshot()
        path = os.path.join(work, "total.png")
        shot.save(path, client)
        log("client area: %s" % path)
        picture = [shot.pixel(x, y) for y in range(client[1], client[3])
                   for x in range(client[0], client[2])]
        pictures[lang] = (client[2] - client[0], client[3] - client[1], picture, rows)

        escape_ends(probe, meter, "%s: " % lang)
    return body


def run(args):
    pictures = {}
    layout = LARGE_LAYOUT if os.geteuid() == 0 else None
    if layout is None:
        skipped("the rows of each language at start and in the total mode against the drives' "
                "figures", "those are drives of known sizes, tmpfs mounts, and mounting tmpfs "
                "needs root; the rows under each language are still compared with those under "
                "Japanese")
    for lang, code_page in LANGUAGES:
        with language(args.work, lang, FONT_REPLACEMENT):
            sub = argparse.Namespace(**vars(args))
            sub.work = os.path.join(args.work, "languages-" + lang.split(".")[0])
            run_case(sub, languages_case(lang, code_page, sub.work, pictures), layout)
    first = LANGUAGES[0][0]
    if first not in pictures:
        return
    wa, ha, a, rows_a = pictures[first]
    for lang, _ in LANGUAGES[1:]:
        if lang not in pictures:
            continue
        wb, hb, b, rows_b = pictures[lang]
        differ = row_differences(rows_b, rows_a)
        check(not differ, "%s: the rows in the total mode are those under %s" % (lang, first),
              "\n".join(differ))
        if (wa, ha) != (wb, hb):
            check(False, "%s: the client area in the total mode is the size it is under %s"
                  % (lang, first), "expected %dx%d, got %dx%d" % (wa, ha, wb, hb))
            continue
        pixels = sum(p != q for p, q in zip(a, b))
        check(pixels == 0, "%s: the client area in the total mode, %dx%d, is the one under %s "
              "pixel for pixel" % (lang, wa, ha, first),
              "expected no pixel to differ, got %d that differ" % pixels if pixels else "")
