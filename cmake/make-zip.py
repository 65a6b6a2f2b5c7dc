"""Writes a zip whose bytes depend on nothing but the files and a time.

    make-zip.py ZIP EPOCH name file [name file ...]

The entries come in the order given, stored uncompressed (so that no
compression library's version enters the bytes), each with the given time
(seconds since 1970, as UTC; the zip's date starts in 1980), no extra fields
and fixed Unix permissions: rwxr-xr-x for a name ending in .exe, rw-r--r--
for the others.  The zip is written as ZIP.partial and renamed to ZIP when it
is whole; a failure says why, exits with 1 and leaves neither file.
"""
import os
import re
import sys
import time
import zipfile


def write(path, stamp, pairs):
    with zipfile.ZipFile(path, "w", zipfile.ZIP_STORED) as archive:
        for name, source in zip(pairs[0::2], pairs[1::2]):
            info = zipfile.ZipInfo(name, stamp)
            info.create_system = 3  # Unix, whose permissions follow
            mode = 0o755 if name.endswith(".exe") else 0o644
            info.external_attr = (0o100000 | mode) << 16
            with open(source, "rb") as f:
                archive.writestr(info, f.read())


def main(argv):
    if len(argv) < 5 or len(argv) % 2 == 0:
        sys.exit(__doc__)
    out, epoch, pairs = argv[1], argv[2], argv[3:]
    if not re.fullmatch("[0-9]+", epoch):
        sys.exit(f"make-zip.py: the time {epoch!r} is not a whole number of seconds")
    stamp = time.gmtime(max(int(epoch), 315532800))[:6]  # 1980-01-01 at the earliest
    partial = out + ".partial"
    try:
        write(partial, stamp, pairs)
        os.replace(partial, out)
    except BaseException as e:
        try:
            os.remove(partial)
        except FileNotFoundError:
            pass
        if isinstance(e, (OSError, ValueError)):
            sys.exit(f"make-zip.py: cannot make {out}: {e}")
        raise


if __name__ == "__main__":
    main(sys.argv)
