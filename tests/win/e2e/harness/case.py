"""A case's frame: the probe, the drives of its layout and a meter started
for it, each ended with the case."""

import os

from .drives import Drives, with_counted_drive
from .meter import Meter
from .probe import Probe, hex_text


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
    drives of `layout` mapped while it runs (drives is None without a
    layout), and a drive of the case's own to count its refreshes on where
    the layout has none."""
    probe = Probe(args.probe)
    try:
        check_fonts(probe)
        mapped, counted = with_counted_drive(layout)
        with Drives(args.work, mapped) as drives:
            meter = Meter(args.meter, probe, counted, os.path.join(args.work, "meter.log"))
            try:
                body(probe, meter, drives if layout else None)
            except RuntimeError as why:
                # a step that the meter's end stopped says so
                ended = meter.ended()
                if ended:
                    raise RuntimeError("%s (%s)" % (why, ended)) from why
                raise
            finally:
                meter.kill()
    finally:
        probe.close()
