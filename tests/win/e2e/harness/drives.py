"""Drive letters of the prefix mapped to tmpfs mounts of chosen sizes
(root only), restored afterwards, also after a run that was killed: the
saved state lives in the work directory.

    python3 -m harness.drives map WORK LETTER=SIZE...
    python3 -m harness.drives restore WORK

map and restore the drives of the prefix in WINEPREFIX from the shell, for
scripts that are not Python."""

import json
import os
import subprocess
import sys

from .report import Skip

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


class Drives:
    """Maps drive letters of the prefix to tmpfs mounts.

    layout: letter -> None (no drive) or (size, [file sizes]).  C:, the
    prefix's system drive, becomes a tmpfs that holds links to the entries
    of drive_c, so that Windows still finds its files there while the drive's
    figures are those of the mount.  Letters not in the layout are left."""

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
        if os.geteuid() != 0:
            raise Skip("mounting tmpfs needs root")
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
                size, files = drive
                target = self.mount_dir(letter)
                os.makedirs(target, exist_ok=True)
                done = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=" + size, "tmpfs",
                                       target], stderr=subprocess.PIPE, text=True)
                if done.returncode != 0:
                    raise Skip("cannot mount tmpfs: " + done.stderr.strip())
                if letter == "C":
                    for entry in os.listdir(system):
                        os.symlink(os.path.join(system, entry), os.path.join(target, entry))
                for i, n in enumerate(files):
                    self.write(letter, "fill%d" % i, n)
                tmp = self.link(letter) + ".new"
                if os.path.lexists(tmp):
                    os.remove(tmp)
                os.symlink(target, tmp)
                os.replace(tmp, self.link(letter))
        except BaseException:
            restore(self.work)
            raise
        return self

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
