"""Screenshots of the X display, with ImageMagick."""

import collections
import re
import subprocess


class Screenshot:
    """The whole display as the X server shows it now."""

    def __init__(self):
        ppm = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"],
                             check=True, stdout=subprocess.PIPE).stdout
        head = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", ppm)
        if not head:
            raise RuntimeError("import gave no 8-bit PPM picture")
        self.width, self.height = int(head.group(1)), int(head.group(2))
        self.ppm, self.data = ppm, ppm[head.end():]

    def pixel(self, x, y):
        at = 3 * (y * self.width + x)
        return self.data[at:at + 3]

    def save(self, path, rect):
        """Writes the part inside rect (left, top, right, bottom) as a PNG."""
        l, t, r, b = rect
        subprocess.run(["convert", "ppm:-", "-crop", "%dx%d+%d+%d" % (r - l, b - t, l, t),
                        "+repage", "png:" + path], input=self.ppm, check=True)

    def ink(self, rect):
        """The columns of an area (left, top, right, bottom), counted from
        its left, that hold a pixel other than its background, the area's
        commonest colour."""
        l, t, r, b = rect
        colours = collections.Counter(self.pixel(x, y) for x in range(l, r) for y in range(t, b))
        background = colours.most_common(1)[0][0]
        return [x - l for x in range(l, r)
                if any(self.pixel(x, y) != background for y in range(t, b))]
