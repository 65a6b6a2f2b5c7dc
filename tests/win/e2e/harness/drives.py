"""Drive letters of the prefix mapped to tmpfs mounts of chosen sizes
(root only) or to directories of their own, restored afterwards, also after
a run that was killed: the saved state lives in the work directory.

    python3 -m harness.drives map WORK LETTER=SIZE...
    python3 -m harness.drives restore WORK

map and restore the drives of the prefix in WINEPREFIX from the shell, for
scripts that are not Python."""

import json
import os
import subprocess
import sys

from .oracle import LETTERS
from .report import Skip

# A layout maps drive letters to None (no drive), to OWN_DIRECTORY (an empty
# directory of the case's own, on the work directory's file system) or to
# (size, [file sizes]) (a tmpfs mount of that size holding files of those
# sizes).  Letters not in a layout are left as they are.
OWN_DIRECTORY = "own directory"

# Drive sizes chosen so that the rows cover every unit from KB to GB, byte
# counts beyond 32 bits, a drive that does not answer (A:) and a percentage
# of each kind.
SMALL_LAYOUT = {
    "A": None,
    "B": ("8m", [3_000_000]),
    "C": ("64m", [5_000_000]),
    "D": ("1m", []),
    "E": ("500g", [10_000_000]),
    "F": ("900k", [1]),
}

# A drive of a common 1 TB size and one of 20 TB beside a small C:, byte
# counts of 13 and 14 digits in the drive rows and beyond 10^13 in "ALL".
LARGE_LAYOUT = {
    "A": None,
    "B": None,
    "C": ("64m", [5_000_000]),
    "D": ("1000204886016", [3_000_000]),
    "E": ("20000000000000", [10_000_000]),
    "F": None,
}


def with_counted_drive(layout):
    """`layout` with a drive on which the meter's refreshes can be counted
    (wait.Refreshes), and that drive's letter: one that maps to a directory
    which no other process opens.  Every Wine process opens the directories
    of C: and Z: as it starts, and none other, so it is the first drive of
    the layout other than C:, or else the first letter of A: to F: that the
    layout leaves, mapped to a directory of its own."""
    layout = dict(layout or {})
    for letter, drive in layout.items():
        if letter != "C" and drive is not None:
            return layout, letter
    for letter in LETTERS:
        if letter not in layout:
            layout[letter] = OWN_DIRECTORY
            return layout, letter
    raise RuntimeError("the layout %r leaves no drive but C: to count the meter's refreshes on"
                       % (layout,))


class Drives:
    """Maps the drive letters of a layout (above).  A C: of a size, the
    prefix's system drive, becomes a tmpfs that holds links to the entries
    of drive_c, so that Windows still finds its files there while the drive's
    figures are those of the mount."""

    def __init__(self, work, layout):
        self.work = os.path.abspath(work)
        self.dosdevices = os.path.join(os.environ["WINEPREFIX"], "dosdevices")
        self.layout = layout
        self.state = os.path.join(self.work, "drives.json")

    def mount_dir(self, letter):
        return os.path.join(self.work, "drive-" + letter.lower())

    def link(self, letter):
        return os.path.join(self.dosdevices, letter.lower() + ":")

    def __enter__(self):
        os.makedirs(self.work, exist_ok=True)
        restore(self.work)
        if os.geteuid() != 0 and any(isinstance(d, tuple) for d in self.layout.values()):
            raise Skip("its drives are tmpfs mounts of chosen sizes, and mounting tmpfs needs root")
        saved = {}
        for letter in self.layout:
            path = self.link(letter)
            saved[letter] = os.readlink(path) if os.path.islink(path) else None
        system = os.path.realpath(os.path.join(self.dosdevices, "c:"))
        with open(self.state, "w") as f:
            json.dump({"dosdevices": self.dosdevices, "links": saved}, f)
        try:
            for letter, drive in self.layout.items():
                if drive is None:
                    if os.path.lexists(self.link(letter)):
                        os.remove(self.link(letter))
                    continue
                target = self.mount_dir(letter)
                os.makedirs(target, exist_ok=True)
                if drive != OWN_DIRECTORY:
                    self.mount(letter, drive, system)
                tmp = self.link(letter) + ".new"
                if os.path.lexists(tmp):
                    os.remove(tmp)
                os.symlink(target, tmp)
                os.replace(tmp, self.link(letter))
        except BaseException:
            restore(self.work)
            raise
        return self

    def mount(self, letter, drive, system):
        size, files = drive
        target = self.mount_dir(letter)
        done = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=" + size, "tmpfs", target],
                              stderr=subprocess.PIPE, text=True)
        if done.returncode != 0:
            raise Skip("cannot mount tmpfs: " + done.stderr.strip())
        if letter == "C":
            for entry in os.listdir(system):
                os.symlink(os.path.join(system, entry), os.path.join(target, entry))
        for i, n in enumerate(files):
            self.write(letter, "fill%d" % i, n)

    def __exit__(self, *exc):
        restore(self.work)

    def write(self, letter, name, size):
        with open(os.path.join(self.mount_dir(letter), name), "wb") as f:
            f.write(b"\x5a" * size)

    def figures(self):
        """(total, free) in bytes of each mapped drive, from statvfs."""
        out = {}
        for letter, drive in self.layout.items():
            if drive is not None:
                st = os.statvfs(self.mount_dir(letter))
                out[letter] = (st.f_blocks * st.f_frsize, st.f_bfree * st.f_frsize)
        return out


def restore(work):
    """Puts back the drive letters saved in work/drives.json and undoes every
    mount below work."""
    state = os.path.join(work, "drives.json")
    if os.path.exists(state):
        with open(state) as f:
            saved = json.load(f)
        for letter, target in saved["links"].items():
            path = os.path.join(saved["dosdevices"], letter.lower() + ":")
            if os.path.lexists(path):
                os.remove(path)
            if target is not None:
                os.symlink(target, path)
        os.remove(state)
    with open("/proc/mounts") as f:
        mounts = [line.split()[1] for line in f]
    for m in reversed(mounts):
        m = m.replace("\\040", " ")
        if m.startswith(work.rstrip("/") + "/"):
            subprocess.run(["umount", "-l", m], check=False)


def main(argv):
    if len(argv) >= 3 and argv[1] == "map":
        layout = {}
        for word in argv[3:]:
            letter, _, size = word.partition("=")
            layout[letter.upper()] = (size, [])
        try:
            Drives(argv[2], layout).__enter__()
        except Skip as why:
            sys.exit("drives: %s" % why)
    elif len(argv) == 3 and argv[1] == "restore":
        restore(os.path.abspath(argv[2]))
    else:
        sys.exit(__doc__.split("\n\n")[1].strip())


if __name__ == "__main__":
    main(sys.argv)
