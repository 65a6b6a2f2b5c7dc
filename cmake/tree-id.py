"""Prints the id that git gives the tree of a directory's files, without git.

    tree-id.py DIR [--exclude PATH]... [--replace NAME=FILE]...

The id is the one that `git add -A && git write-tree` would give for every
file under DIR in a repository of its own, where each file has the
executable bit when it starts with "#!" and only then: each file's content
and its name count, symbolic links by their targets; empty directories,
`.git` and CMake build trees (the directories below DIR that hold a
CMakeCache.txt) do not.  An --exclude PATH (a directory, such as the build
directory) and all below it are left out; a --replace NAME=FILE takes FILE's
content for the file NAME (relative to DIR, with "/").  Unlike git, this does
not read .gitignore: every file counts.

After the id, one line each, come the names of the files whose own
executable bit is not the one they are hashed with.
"""
import argparse
import hashlib
import os
import stat
import sys


def tree(path, name, excluded, replaced, bits):
    """The id of the tree of the directory path (name relative to the top),
    or None where it holds no file; the files whose own executable bit is
    not the one hashed are added to bits."""
    entries = []
    for entry in os.scandir(path):
        relative = f"{name}{entry.name}"
        if entry.name == ".git" or os.path.realpath(entry.path) in excluded:
            continue
        mode = entry.stat(follow_symlinks=False).st_mode
        if stat.S_ISLNK(mode):
            entries.append((os.fsencode(entry.name), b"120000", blob(os.fsencode(os.readlink(entry.path)))))
        elif stat.S_ISDIR(mode):
            if os.path.exists(os.path.join(entry.path, "CMakeCache.txt")):
                continue
            below = tree(entry.path, relative + "/", excluded, replaced, bits)
            if below is not None:
                entries.append((os.fsencode(entry.name) + b"/", b"40000", below))
        elif stat.S_ISREG(mode):
            with open(replaced.get(relative, entry.path), "rb") as f:
                data = f.read()
            script = data.startswith(b"#!")
            if script != bool(mode & stat.S_IXUSR):
                bits.append(relative)
            entries.append((os.fsencode(entry.name), b"100755" if script else b"100644", blob(data)))
    if not entries:
        return None
    # git orders a directory's entries by name, a subdirectory's name with "/"
    # after it.
    entries.sort()
    data = b"".join(b"%s %s\0%s" % (mode, key.rstrip(b"/"), digest) for key, mode, digest in entries)
    return hashlib.sha1(b"tree %d\0" % len(data) + data).digest()


def blob(data):
    """The id of the git blob of data."""
    return hashlib.sha1(b"blob %d\0" % len(data) + data).digest()


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("dir")
    p.add_argument("--exclude", action="append", default=[])
    p.add_argument("--replace", action="append", default=[])
    args = p.parse_args()
    if any("=" not in r for r in args.replace):
        sys.exit("tree-id.py: give each --replace as NAME=FILE")
    replaced = dict(r.split("=", 1) for r in args.replace)
    bits = []
    try:
        top = tree(args.dir, "", {os.path.realpath(e) for e in args.exclude}, replaced, bits)
    except OSError as e:
        sys.exit(f"tree-id.py: cannot read {args.dir}: {e}")
    # The empty tree's id, where there is no file at all.
    print((top or hashlib.sha1(b"tree 0\0").digest()).hex())
    for name in sorted(bits):
        print(name)


if __name__ == "__main__":
    main()
