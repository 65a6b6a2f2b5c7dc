#!/usr/bin/env python3
"""End-to-end tests of diskmeter.exe on Wine, driven from outside as a user
would: the program runs in the session's Wine prefix, real X input comes from
xdotool, and the probe (e2e_probe.exe, built from probe.cpp, run on Wine
beside it) reads what the window shows.  A check of what an input does
comes once the program has handled the input (settle: an X ping and the
probe's idle), and a state that the input changes is then polled for until
the meter has refreshed twice more (each refresh is seen from outside, as
Wine opens the directory of C: for it): a meter that shows the state at all
shows it by then, however busy the machine, so a wrong state fails about as
soon as a right one passes.  Where the meter does not refresh, a bound far
beyond what the slowest machine takes ends the wait; nothing is timed.

Each check prints one line, "ok:" or "FAIL:", and a failed one also what it
expected and what it got (for rows: only the texts that differ, each with
its row and column).  A case ends with the list of its failed checks.

    meter_e2e.py CASE --meter diskmeter.exe --probe e2e_probe.exe --work DIR

CASE is one of: rows, large, window, close, languages, soak.  The cases rows,
large and soak map the drive letters A: to F: of the prefix to tmpfs mounts
of chosen sizes, which needs root; without it they exit with 77 (skipped).
The case languages maps them where it can and runs without them otherwise.  Every drive
letter is restored and every mount undone afterwards, also after a failure; a
run that was killed is cleaned up by the next one (the saved state lives in
DIR).

The expected rows are computed here from statvfs of the mounts, with Python's
unbounded integers, independently of the program's own arithmetic."""

import argparse
import collections
import contextlib
import ctypes
import fcntl
import json
import os
import re
import select
import signal
import struct
import subprocess
import sys
import time

SKIPPED = 77
LIST_ID = 1653
LETTERS = "ABCDEF"
ROWS = ["ALL"] + list(LETTERS)
MODE_NAMES = ["使用容量(％)", "空き容量(％)", "全容量"]
MODE_USED, MODE_FREE, MODE_TOTAL = 0, 1, 2
# Capacity text (the percentage is the next id) and bar of each row.
ROW_TEXT = {"ALL": 1091, **{l: 1094 + 3 * i for i, l in enumerate(LETTERS)}}
ROW_BAR = {"ALL": 1458, **{l: 1459 + i for i, l in enumerate(LETTERS)}}
LABEL_ALL, PANEL = 1090, 1078
COLUMNS = ("capacity text", "percentage", "bar")
# The bound of every wait for a state that should come at once, in seconds,
# where the meter's refreshes do not end it first: a wait ends as soon as the
# state holds, so the bound costs only a failing run, and it leaves room for
# a machine whose every core is busy.
PATIENCE = 60


class Skip(Exception):
    pass


def die_with_driver():
    """Run in each child before it starts: the kernel ends the child when
    this driver ends, also when the driver is killed (PR_SET_PDEATHSIG)."""
    ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGKILL, 0, 0, 0)


def start(*argv, **kwargs):
    return subprocess.Popen(list(argv), preexec_fn=die_with_driver, **kwargs)


failures = []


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


# ---- the texts a row must show, computed from the drive figures ----------

UNITS = [" B", "KB", "MB", "GB", "TB", "PB", "EB"]


def unit_text(amount):
    """Binary units chosen by the highest base-1000 digit, three decimals
    cut, never rounded."""
    if amount == 0:
        return "  0.000 B"
    k = (len(str(amount)) - 1) // 3
    scaled = amount * 1000 // 1024 ** k
    return "%3d.%03d%s" % (scaled // 1000, scaled % 1000, UNITS[k])


def row_texts(amount, total):
    """(capacity text, percentage text, bar position) of one row."""
    if amount == total:
        percent, bar = "100.0% ", 100
    else:
        tenths = amount * 1000 // total
        percent, bar = "%d.%d%% " % (tenths // 10, tenths % 10), tenths // 10
    return ("%s(%s) " % (format(amount, ","), unit_text(amount)), percent, bar)


def amount_of(mode, total, free):
    return [total - free, free, total][mode]


def expected_rows(figures, mode):
    """figures: drive letter -> (total, free) for the drives that answer."""
    rows = {}
    for letter in LETTERS:
        if letter in figures:
            total, free = figures[letter]
            rows[letter] = row_texts(amount_of(mode, total, free), total)
        else:
            rows[letter] = ("", "", 0)
    total = sum(t for t, _ in figures.values())
    free = sum(f for _, f in figures.values())
    rows["ALL"] = row_texts(amount_of(mode, total, free), total)
    return rows


def row_differences(rows, want):
    """One line for each text or bar of the rows that differs from what is
    expected, with its row and column."""
    out = []
    for name in ROWS:
        got = rows.get(name, (None, None, None))
        for column, shown, wanted in zip(COLUMNS, got, want[name]):
            if shown != wanted:
                out.append("row %s, %s: expected %r, got %r" % (name, column, wanted, shown))
    return out


def expect_rows(rows, want, what):
    """Checks the rows read from the window against the expected ones."""
    differ = row_differences(rows, want)
    return check(not differ, what, "\n".join(differ) if differ else "ALL %r" % (rows["ALL"],))


# ---- the probe --------------------------------------------------------------

def unhex(text):
    return "" if text == "-" else bytes.fromhex(text).decode("utf-8")


def hex_text(text):
    """A text as the probe takes it: its UTF-8 in hexadecimal."""
    return text.encode().hex()


class Probe:
    """probe.exe on Wine, answering one command at a time."""

    def __init__(self, exe):
        self.proc = start("wine", exe, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL)
        self.buf = b""

    def __call__(self, *words, timeout=2 * PATIENCE):
        self.proc.stdin.write((" ".join(str(w) for w in words) + "\n").encode())
        self.proc.stdin.flush()
        lines, end = [], time.monotonic() + timeout
        while True:
            while b"\n" not in self.buf:
                left = end - time.monotonic()
                if left <= 0 or not select.select([self.proc.stdout], [], [], left)[0]:
                    raise RuntimeError("probe: no answer to %r" % (words,))
                chunk = os.read(self.proc.stdout.fileno(), 65536)
                if not chunk:
                    raise RuntimeError("probe ended during %r" % (words,))
                self.buf += chunk
            line, self.buf = self.buf.split(b"\n", 1)
            line = line.decode().rstrip("\r")
            if line == ".":
                for line in lines:
                    if line.startswith("error"):
                        raise RuntimeError("probe %r: %s" % (words, line))
                return lines
            lines.append(line)

    def close(self):
        if self.proc.poll() is None:
            try:
                self.proc.stdin.write(b"quit\n")
                self.proc.stdin.close()
                self.proc.wait(10)
            except (OSError, subprocess.TimeoutExpired):
                self.proc.kill()
                self.proc.wait()

    @staticmethod
    def parse_rows(lines):
        rows = {}
        for line in lines:
            if line.startswith("row "):
                _, name, bar, text, percent = line.split()
                rows[name] = (unhex(text), unhex(percent), int(bar))
        return rows

    def rows(self):
        return self.parse_rows(self("rows"))

    def fields(self, *words):
        out = {}
        for line in self(*words):
            key, *values = line.split()
            out[key] = values
        return out

    def state(self):
        s = self.fields("state")
        return {"topmost": s["topmost"] == ["1"], "foreground": s["foreground"] == ["1"],
                "visible": s["visible"] == ["1"],
                "focus": int(s["focus"][0]), "window": tuple(map(int, s["window"])),
                "client": tuple(map(int, s["client"]))}

    def rect(self, control, area="rect"):
        """Screen rectangle of a control; area "client" for its client area."""
        return tuple(map(int, self(area, control)[0].split()[1:]))

    def center(self, control):
        l, t, r, b = self.rect(control)
        return (l + r) // 2, (t + b) // 2

    def combo(self):
        items, out = [], {}
        for line in self("combo"):
            key, *values = line.split()
            if key == "item":
                items.append((unhex(values[1]), bytes.fromhex(values[2])
                              if values[2] != "-" else b""))
            elif key == "itemrect":
                out.setdefault("itemrect", []).append(tuple(int(v) for v in values[1:]))
            else:
                out[key] = [int(v) for v in values]
        out["items"] = items
        return out


# ---- X input ---------------------------------------------------------------

def xdo(*args):
    """Runs xdotool; when it has ended, the X server has handled its input
    (it closes its display with a round trip) and sent the events on."""
    subprocess.run(["xdotool"] + [str(a) for a in args], check=True)


class XClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("l", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xclient", XClientMessage),
                ("pad", ctypes.c_long * 24)]


class XPing:
    """The window manager's ping (_NET_WM_PING) to one X window, which Wine
    answers on the root window as soon as it reads the ping.  The X server
    queues events to a client in order and Wine reads them in order, so the
    answer shows that the program has read every X event sent to it before:
    the input that it made from them is in its queue."""

    CLIENT_MESSAGE, SUBSTRUCTURE_NOTIFY = 33, 1 << 19

    def __init__(self):
        self.x = ctypes.CDLL("libX11.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XInternAtom.restype = ctypes.c_ulong
        self.x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        self.x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        self.x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                      ctypes.c_long, ctypes.POINTER(XEvent)]
        self.x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x.XPending.argtypes = [ctypes.c_void_p]
        self.x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
        self.x.XConnectionNumber.argtypes = [ctypes.c_void_p]
        # an X error (a window that is gone) is noted instead of ending this
        # process, as Xlib's own handler would
        self.errors = 0

        def on_error(display, error):
            self.errors += 1
            return 0

        self.handler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(on_error)
        self.x.XSetErrorHandler(self.handler)
        self.dpy = self.x.XOpenDisplay(None)
        if not self.dpy:
            raise RuntimeError("cannot open the X display %s" % os.environ.get("DISPLAY"))
        self.root = self.x.XDefaultRootWindow(self.dpy)
        self.protocols = self.x.XInternAtom(self.dpy, b"WM_PROTOCOLS", 0)
        self.ping_atom = self.x.XInternAtom(self.dpy, b"_NET_WM_PING", 0)
        self.x.XSelectInput(self.dpy, self.root, self.SUBSTRUCTURE_NOTIFY)
        self.x.XSync(self.dpy, 0)
        self.count = 0

    def __call__(self, window, timeout=PATIENCE):
        """Pings `window`; False if it is gone, RuntimeError if no answer
        comes within `timeout` seconds."""
        self.count += 1
        ev = XEvent()
        ev.xclient.type = self.CLIENT_MESSAGE
        ev.xclient.window = window
        ev.xclient.message_type = self.protocols
        ev.xclient.format = 32
        ev.xclient.l[0], ev.xclient.l[1], ev.xclient.l[2] = self.ping_atom, self.count, window
        errors = self.errors
        self.x.XSendEvent(self.dpy, window, 0, 0, ctypes.byref(ev))
        self.x.XSync(self.dpy, 0)
        if self.errors != errors:
            return False
        end = time.monotonic() + timeout
        while True:
            while self.x.XPending(self.dpy):
                self.x.XNextEvent(self.dpy, ctypes.byref(ev))
                c = ev.xclient
                if (ev.type == self.CLIENT_MESSAGE and c.message_type == self.protocols
                        and c.l[0] == self.ping_atom and c.l[1] == self.count
                        and c.l[2] == window):
                    return True
            left = end - time.monotonic()
            if left <= 0:
                raise RuntimeError("the meter did not answer an X ping within %d s" % timeout)
            select.select([self.x.XConnectionNumber(self.dpy)], [], [], left)


xping = None


def settle(probe):
    """Waits until the meter has handled all the X input made before and
    shows the outcome: Wine has read the input (a ping), the meter has
    handled what Wine queued from it and painted (probe idle), and has then
    waited for messages, which Wine does only after it has handed the
    window's picture to X (a second ping).  False if the meter's window is
    gone or hidden."""
    global xping
    if xping is None:
        xping = XPing()
    found = probe("find")[0].split()
    if int(found[4]) == 0:
        return False
    window = int(probe("xwindow")[0].split()[1])
    if not window:
        raise RuntimeError("the meter's window has no X window")
    return (xping(window) and probe("idle", 1000 * PATIENCE)[0].split()[0] == "idle"
            and xping(window))


class Refreshes:
    """Counts the meter's refreshes from outside, as they happen.  Each
    refresh asks the drives for their figures, and Wine answers the query of
    C: by opening the directory that C: is mapped to, which inotify reports
    as an IN_OPEN of the watched directory itself.  Nothing else opens that
    directory while a case runs."""

    IN_CLOSE_NOWRITE, IN_OPEN, IN_Q_OVERFLOW = 0x10, 0x20, 0x4000
    EVENT = struct.Struct("iIII")

    def __init__(self):
        self.count = 0
        self.fd = -1
        libc = ctypes.CDLL(None, use_errno=True)
        path = os.path.realpath(os.path.join(os.environ["WINEPREFIX"], "dosdevices", "c:"))
        fd = libc.inotify_init1(os.O_NONBLOCK | os.O_CLOEXEC)
        if fd < 0:
            raise RuntimeError("inotify_init1: %s" % os.strerror(ctypes.get_errno()))
        # the closes in between keep two opens from merging into one event
        if libc.inotify_add_watch(fd, path.encode(),
                                  self.IN_OPEN | self.IN_CLOSE_NOWRITE) < 0:
            os.close(fd)
            raise RuntimeError("inotify_add_watch %s: %s"
                               % (path, os.strerror(ctypes.get_errno())))
        self.fd = fd

    def __call__(self):
        """The number of refreshes seen so far."""
        while True:
            try:
                data = os.read(self.fd, 65536)
            except BlockingIOError:
                return self.count
            at = 0
            while at < len(data):
                _, mask, _, size = self.EVENT.unpack_from(data, at)
                if mask & self.IN_OPEN and size == 0 or mask & self.IN_Q_OVERFLOW:
                    self.count += 1
                at += self.EVENT.size + size

    def close(self):
        if self.fd >= 0:
            os.close(self.fd)
            self.fd = -1


# A wait that runs longer than this says what it waits for.
SAY_AFTER = 5


def until(what, read, holds=bool, refreshes=None, chances=2):
    """Calls read() until holds(its value), and returns the last value read.
    With `refreshes` (the meter's Refreshes), the wait ends also once the
    meter has refreshed `chances` times since it began: by then the meter
    has handled the input that came before, and shown what it shows at a
    refresh.  Otherwise it ends after PATIENCE seconds, the bound for a
    meter that does not refresh (gone, or hung).  Past SAY_AFTER seconds it
    says what it waits for."""
    begin = time.monotonic()
    first = refreshes() if refreshes else 0
    said = begin + SAY_AFTER
    while True:
        seen = refreshes() - first if refreshes else 0
        value = read()
        now = time.monotonic()
        if holds(value):
            return value
        if seen >= chances or now - begin >= PATIENCE:
            log("gave up waiting for %s after %.1f s: %s" % (
                what, now - begin, "the meter refreshed %d times since" % seen
                if seen >= chances else "no refresh of the meter ended it before"))
            return value
        if now >= said:
            shown = repr(value)
            log("waiting for %s, %.0f s so far; now %s; %d of %d refreshes of the meter since "
                "(or up to %d s)" % (what, now - begin, shown if len(shown) < 80
                                     else shown[:76] + " ...", seen, chances, PATIENCE))
            said = now + 3 * SAY_AFTER
        time.sleep(0.02)


def drag(start, delta, steps=6):
    """A real press of the left button at `start`, moved by `delta` in a few
    steps, then released."""
    x, y = start
    xdo("mousemove", x, y)
    time.sleep(0.1)
    xdo("mousedown", 1)
    for i in range(steps):
        time.sleep(0.03)
        xdo("mousemove", x + delta[0] * (i + 1) // steps, y + delta[1] * (i + 1) // steps)
    time.sleep(0.05)
    xdo("mouseup", 1)


def double_click(at, button):
    xdo("mousemove", *at)
    time.sleep(0.15)
    xdo("click", "--repeat", 2, "--delay", 80, button)


# ---- screenshots -------------------------------------------------------------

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


# ---- the program ------------------------------------------------------------

class Meter:
    """One run of diskmeter.exe, started with wine."""

    def __init__(self, exe, probe):
        found = probe("find")[0].split()
        if int(found[4]) != 0:
            raise RuntimeError("a meter window is open already")
        self.probe = probe
        self.refreshes = Refreshes()
        self.proc = start("wine", exe, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL)
        # The dialog shows at the latest when its first refresh, made before
        # it shows, has been followed by two of its timer.
        found = until("the meter's window to show", lambda: probe("wait", 500)[0].split(),
                      lambda found: int(found[4]) == 1 or self.proc.poll() is not None,
                      self.refreshes, 3)
        if int(found[4]) != 1:
            code = self.proc.poll()
            self.kill()
            raise RuntimeError("the meter window did not open (the program %s)"
                               % ("ended with exit code %d" % code if code is not None
                                  else "runs on"))

    def until(self, what, read, holds=bool):
        """until() with the meter's refreshes: it gives up once the meter has
        handled the input made before (settle) and then refreshed twice."""
        settle(self.probe)
        return until(what, read, holds, self.refreshes)

    def wait_exit(self):
        """The program's exit code once it has ended, or None: its window
        still shows two refreshes after the wait began, or it did not end
        within PATIENCE.  The refreshes are those of the meter's timer, which
        takes its turn after the input that came before, so the second one
        comes after the meter has handled that input."""
        return until("the program to end", self.proc.poll, lambda code: code is not None,
                     self.refreshes)

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        self.refreshes.close()

    def unix_pid(self):
        """The Unix process that runs the program: the one started here, or
        the one whose command line names the program."""
        for pid in [self.proc.pid] + [int(p) for p in os.listdir("/proc") if p.isdigit()]:
            try:
                with open("/proc/%d/cmdline" % pid, "rb") as f:
                    if b"diskmeter.exe" in f.read():
                        with open("/proc/%d/environ" % pid, "rb") as f:
                            env = f.read().split(b"\0")
                        if ("WINEPREFIX=" + os.environ["WINEPREFIX"]).encode() in env:
                            return pid
            except OSError:
                pass
        return None


# ---- drive letters on tmpfs ---------------------------------------------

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


# ---- the cases --------------------------------------------------------------

# Drive sizes chosen so that the rows cover every unit from KB to GB, byte
# counts beyond 32 bits, a drive that does not answer (A:) and a percentage
# of each kind.
ROWS_LAYOUT = {
    "A": None,
    "B": ("8m", [3_000_000]),
    "C": ("64m", [5_000_000]),
    "D": ("1m", []),
    "E": ("500g", [10_000_000]),
    "F": ("900k", [1]),
}


MODE_WORDS = {MODE_USED: "used", MODE_FREE: "free", MODE_TOTAL: "total"}


def mode_shown(sel):
    """A list's selection as the probe reads it ([index]), with its name."""
    return ", ".join("%d (%s)" % (i, MODE_WORDS.get(i, "none")) for i in sel)


def check_rows(probe, drives, mode, what):
    """Checks the rows that the window shows; returns them."""
    rows = probe.rows()
    expect_rows(rows, expected_rows(drives.figures(), mode),
                "%s: the rows show the %s capacity" % (what, MODE_WORDS[mode]))
    return rows


def check_fonts(probe):
    """The fonts that the screenshots need: Windows draws the caption's
    buttons with Marlett, and a prefix without it shows the close box as
    the letter "r"."""
    if probe("font", hex_text("Marlett"))[0] != "font 1":
        raise RuntimeError(
            "the Wine prefix %s has no Marlett font, so the caption's close box would show as "
            "the letter r: scripts/deps installs it (Debian's fonts-wine) and scripts/"
            "wine-session puts it into each prefix it makes or starts" % os.environ["WINEPREFIX"])


def run_case(args, body, layout=None):
    """Runs body(probe, meter, drives) on a meter started for it, with the
    drives of `layout` mapped while it runs."""
    probe = Probe(args.probe)
    try:
        check_fonts(probe)
        with Drives(args.work, layout) if layout else contextlib.nullcontext() as drives:
            meter = Meter(args.meter, probe)
            try:
                body(probe, meter, drives)
            finally:
                meter.kill()
    finally:
        probe.close()


def point_at(probe, control=LABEL_ALL):
    """Puts the pointer on a control of the meter, where the keys go."""
    xdo("mousemove", *probe.center(control))
    time.sleep(0.1)


LABELS = {0: "ディスク容量のメータ表示", 1089: "表示選択", LABEL_ALL: "ALL",
          **{1093 + 3 * i: l + ":" for i, l in enumerate(LETTERS)}}


def rows_case(probe, meter, drives):
    point_at(probe)
    labels = {c: unhex(probe("text", c)[0].split()[1]) for c in LABELS}
    expect(labels, LABELS, "caption and labels (by control id, 0 the caption)")
    # Straight after start the rows show the free capacity.
    check_rows(probe, drives, MODE_FREE, "at start")
    combo = probe.combo()
    expect([t for t, _ in combo["items"]], MODE_NAMES, "list entries")
    expect([b.hex() for _, b in combo["items"]], [n.encode("cp932").hex() for n in MODE_NAMES],
           "list entries in code page 932")
    expect(combo["sel"], [MODE_FREE], "selected entry at start", mode_shown)

    # A file written to D: shows at a tick of the timer; that tick also
    # gives the phase of the timer for the mode changes below.
    probe("mark")
    drives.write("D", "grow", 200_000)
    answer = meter.until("the rows to change after the write to D:",
                         lambda: probe("sync", 500)[0], lambda a: a.startswith("changed"))
    if not check(answer.startswith("changed"), "a file written to D: shows at a tick",
                 "after %s ms" % answer.split()[1] if answer.startswith("changed")
                 else "the rows did not change"):
        return
    check_rows(probe, drives, MODE_FREE, "after the write to D")

    # Each choice of an entry, by key or by clicks, refreshes every row at
    # once.  The choice comes 150 ms past a tick, and the rows are read as
    # soon as the meter has handled it: a meter that left them to its next
    # tick shows the mode before.  (Where a machine is so slow that the tick
    # comes first, that step cannot see the fault; it never fails a meter
    # that refreshes at once.)
    changes = [
        ("key Down", MODE_TOTAL, lambda: keys(probe, "Down")),
        ("key Up", MODE_FREE, lambda: keys(probe, "Up")),
        ("key Up", MODE_USED, lambda: keys(probe, "Up")),
        ("clicks on the list, entry 2", MODE_TOTAL, lambda: pick(probe, meter, 2)),
        ("clicks on the list, entry 1", MODE_FREE, lambda: pick(probe, meter, 1)),
        ("clicks on the list, entry 0", MODE_USED, lambda: pick(probe, meter, 0)),
        ("key End", MODE_TOTAL, lambda: keys(probe, "End")),
    ]
    for what, mode, act in changes:
        probe("sleepphase", 150)
        act()
        if not check(settle(probe), "%s: the meter handles it" % what):
            continue
        rows = probe.rows()
        log("%s: handled at %s ms past the tick" % (what, probe("phase")[0].split()[1]))
        expect_rows(rows, expected_rows(drives.figures(), mode),
                    "%s: every row shows the %s capacity at once" % (what, MODE_WORDS[mode]))
        expect(probe.combo()["sel"], [mode], "%s: entry selected" % what, mode_shown)
        expect(probe.state()["focus"], LIST_ID, "%s: the control with the focus (the list is %d)"
               % (what, LIST_ID))

    keys(probe, "Escape")
    expect(meter.wait_exit(), 1, "Escape ends the program", exit_code)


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


def box_faults(probe, shot, control, text):
    """What is wrong with how a box shows its right-aligned text in a
    screenshot: ink in the first two pixel columns inside its border, or a
    first character whose ink lies elsewhere than in the first character's
    place of the whole text, which a text cut off at the left shows."""
    l, t, r, b = probe.rect(control, "client")
    columns = shot.ink((l, t, r, b))
    if not text:
        return ["ink in an empty box"] if columns else []
    if not columns:
        return ["no ink"]
    faults = ["ink in column %d" % x for x in columns if x < 2]
    width, first = map(int, probe("extent", hex_text(text))[0].split()[1:])
    start = (r - l) - width
    if not start <= columns[0] < start + first:
        faults.append("first ink at column %d, the text starts at %d" % (columns[0], start))
    return faults


def large_case(probe, meter, drives):
    """In each mode the rows show their whole figures, read back and in a
    screenshot: no text reaches the left edge of its box, whose first two
    pixel columns inside its border keep the box's background, and each
    text's first character shows where the whole text puts it.  The window
    is saved as large-MODE.png in the work directory."""
    figures = drives.figures()
    expect((figures["D"][0], figures["E"][0]), (1_000_204_886_016, 20 * 10 ** 12),
           "sizes of D: and E:")
    total = sum(t for t, _ in figures.values())
    check(total > 10 ** 13, "all drives together beyond 10^13", "%d bytes" % total)
    for mode, name in [(MODE_FREE, "free"), (MODE_USED, "used"), (MODE_TOTAL, "total")]:
        probe("select", mode)
        probe("timer", 1, 1)
        rows = check_rows(probe, drives, mode, "mode %s" % name)
        # the new texts painted, and Wine's picture of the window handed to X
        check(settle(probe), "mode %s: the meter paints the rows" % name)
        shot = Screenshot()
        path = os.path.join(drives.work, "large-%s.png" % name)
        shot.save(path, probe.state()["window"])
        log("window: %s" % path)
        faults = ["%s of %s: %s" % (what, row, ", ".join(found))
                  for row in ROWS
                  for control, what, text in [(ROW_TEXT[row], "capacity text", rows[row][0]),
                                              (ROW_TEXT[row] + 1, "percentage", rows[row][1])]
                  for found in [box_faults(probe, shot, control, text)] if found]
        check(not faults, "mode %s: every text shows whole, clear of its box's left edge"
              % name, "\n".join(faults))
    keys(probe, "Escape")
    expect(meter.wait_exit(), 1, "Escape ends the program", exit_code)


def pick(probe, meter, index):
    """Opens the list with a real click and clicks entry `index`."""
    xdo("mousemove", *probe.center(LIST_ID))
    xdo("click", 1)
    combo = meter.until("the list to open", probe.combo, lambda combo: "itemrect" in combo)
    if "itemrect" not in combo:
        raise RuntimeError("a click on the list did not open it")
    l, t, r, b = combo["itemrect"][index]
    xdo("mousemove", (l + r) // 2, (t + b) // 2)
    time.sleep(0.05)
    xdo("click", 1)


def window_case(probe, meter, drives):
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
        check(settle(probe), "%s: the meter handles it" % what)
        state = meter.until("topmost %s" % topmost, probe.state,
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
        ("capacity text of A:", lambda: probe.center(ROW_TEXT["A"]), True),
        ("percentage of F:", lambda: probe.center(ROW_TEXT["F"] + 1), True),
        ("panel below the rows", lambda: inside(PANEL, 40, -4), True),
        ("dialog margin", dialog_margin, True),
        ("bar of ALL", lambda: probe.center(ROW_BAR["ALL"]), False),
        ("bar of D:", lambda: inside(ROW_BAR["D"], 3, 3), False),
    ]
    for i, (what, where, moves) in enumerate(places):
        delta = (70, 45) if i % 2 == 0 else (-70, -45)
        before = probe.state()["window"]
        drag(where(), delta)
        check(settle(probe), "drag on the %s: the meter handles it" % what)
        want = tuple(v + delta[j % 2] for j, v in enumerate(before)) if moves else before
        after = meter.until("the window at %s" % (want,), probe.state,
                            lambda state: state["window"] == want)["window"]
        expect(after, want, "drag on the %s from %s: %s" % (
            what, before, "the window moves by %s" % (delta,) if moves else "the window stays"))
        expect(probe.state()["topmost"], True, "drag on the %s: still topmost" % what)

    keys(probe, "Escape")
    expect(meter.wait_exit(), 1, "Escape ends the program", exit_code)


# The language settings for non-Unicode programs that the case languages
# runs the meter under, with the code page that Wine gives each: Japanese in
# the session's prefix, English and Chinese (a double-byte code page that is
# not Japanese) in prefixes of the case's own.  Those prefixes draw the
# dialog's "ＭＳ ゴシック" with the Japanese font that the Japanese prefix
# draws it with, as a Windows that has a Japanese font does.  The font's
# name there is the one Wine gives it in every language; its Japanese name
# "IPAゴシック" is known only in Japanese and English prefixes.
LANGUAGES = [("ja_JP.UTF-8", 932), ("en_US.UTF-8", 1252), ("zh_CN.UTF-8", 936)]
WINE_SESSION = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                            "scripts", "wine-session")
FONT_REPLACEMENT = ("ＭＳ ゴシック", "IPAGothic")
LANGUAGES_LAYOUT = {
    "C": ("64m", [5_000_000]),
    "D": ("1000204886016", [3_000_000]),
    "E": ("20000000000000", [10_000_000]),
}


@contextlib.contextmanager
def language(work, lang):
    """Runs what it holds with LANG set to `lang`, in the session's prefix
    for the session's language and otherwise in a prefix made for it in
    `work` as the session makes its own, whose wine server runs meanwhile."""
    saved = {k: os.environ.get(k) for k in ("LANG", "LC_ALL", "WINEPREFIX")}
    own = lang != saved["LANG"]
    os.environ.pop("LC_ALL", None)
    os.environ["LANG"] = lang
    if own:
        os.environ["WINEPREFIX"] = os.path.join(os.path.abspath(work), "prefix-" + lang)
        subprocess.run(["bash", "-c", '. "$1" && wine_prefix_start', "bash", WINE_SESSION],
                       check=True)
        subprocess.run(["wine", "reg", "add", r"HKCU\Software\Wine\Fonts\Replacements", "/v",
                        FONT_REPLACEMENT[0], "/d", FONT_REPLACEMENT[1], "/f"],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    try:
        yield
    finally:
        if own:
            subprocess.run(["wineserver", "-k"], check=False)
        for k, v in saved.items():
            if v is None:
                os.environ.pop(k, None)
            else:
                os.environ[k] = v


def languages_case(lang, code_page, work, pictures):
    """The language setting is the one asked for; the meter's caption,
    labels and list, read back through the Unicode interface, are its own
    texts; choosing the total capacity changes the rows; the client area in
    that mode, once painted, goes to pictures."""
    def body(probe, meter, drives):
        expect(int(probe("codepage")[0].split()[1]), code_page,
               "%s: the code page for non-Unicode programs (is the locale made? scripts/deps "
               "makes it)" % lang)
        labels = {c: unhex(probe("text", c)[0].split()[1]) for c in LABELS}
        expect(labels, LABELS, "%s: caption and labels (by control id, 0 the caption)" % lang)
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

        check(settle(probe), "%s: the meter paints the rows" % lang)
        client = probe.state()["client"]
        shot = Screenshot()
        path = os.path.join(work, "total.png")
        shot.save(path, client)
        log("client area: %s" % path)
        picture = [shot.pixel(x, y) for y in range(client[1], client[3])
                   for x in range(client[0], client[2])]
        pictures[lang] = (client[2] - client[0], client[3] - client[1], picture, rows)

        keys(probe, "Escape")
        expect(meter.wait_exit(), 1, "%s: Escape ends the program" % lang, exit_code)
    return body


def case_languages(args):
    pictures = {}
    layout = LANGUAGES_LAYOUT if os.geteuid() == 0 else None
    for lang, code_page in LANGUAGES:
        with language(args.work, lang):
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
              "%d pixels differ" % pixels if pixels else "")


WM_ENDSESSION, WM_SYSKEYDOWN, VK_F4 = 0x16, 0x104, 0x73
# lParam of a key-down of F4 with Alt held: repeat 1, scan code 0x3e, the
# context bit (29) for Alt.
ALT_F4_LPARAM = 1 | 0x3E << 16 | 1 << 29


def close_box(probe):
    x, y = map(int, probe("closebox")[0].split()[1:])
    xdo("mousemove", x, y)
    time.sleep(0.1)
    xdo("click", 1)


def alt_f4(probe, meter):
    keys(probe, "alt+F4")
    if settle(probe):
        # Wine: the focused drop-down list swallows the real key, while the
        # system key message that the key makes closes the dialog.
        log("note: the real Alt+F4 did not close the window; posting its system key message")
        probe("post", WM_SYSKEYDOWN, VK_F4, ALT_F4_LPARAM)


def keys(probe, *names):
    point_at(probe)
    xdo("key", *names)


CLOSES = [
    ("Escape key", lambda probe, meter: keys(probe, "Escape")),
    ("close box", lambda probe, meter: close_box(probe)),
    ("Alt+F4", alt_f4),
    ("WM_ENDSESSION with wParam 0", lambda probe, meter: probe("post", WM_ENDSESSION, 0, 0)),
    ("WM_ENDSESSION with wParam 1", lambda probe, meter: probe("post", WM_ENDSESSION, 1, 0)),
]


def case_close(args):
    for what, close in CLOSES:
        def body(probe, meter, drives):
            if what == "Escape key":
                # Enter comes first: it does nothing.
                keys(probe, "Return")
                handled = settle(probe)
                expect((handled, meter.proc.poll()), (True, None),
                       "Enter leaves the window shown and the program running",
                       lambda v: "window %s, program %s" % ("shown" if v[0] else "gone or hidden",
                                                            exit_code(v[1])))
                expect(probe.combo()["sel"], [MODE_FREE], "Enter leaves the list as it was",
                       mode_shown)
            close(probe, meter)
            expect(meter.wait_exit(), 1, "%s ends the program" % what, exit_code)
        run_case(args, body)


def proc_memory(pid):
    """Private memory of a Unix process in bytes: its resident anonymous
    pages and its private dirty pages."""
    out = {}
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            key, _, value = line.partition(":")
            if key in ("RssAnon", "VmData"):
                out[key] = int(value.split()[0]) * 1024
    with open("/proc/%d/smaps_rollup" % pid) as f:
        for line in f:
            key, _, value = line.partition(":")
            if key == "Private_Dirty":
                out[key] = int(value.split()[0]) * 1024
    return out


def resources(probe, meter):
    res = probe.fields("res")
    out = {"gdi": int(res["gdi"][0]), "private": int(res["private"][0]),
           "windows": int(res["windows"][0])}
    if res["user"][1] == "system":  # Wine does not count them
        out["user"] = int(res["user"][0])
    pid = meter.unix_pid()
    if pid:
        out.update(proc_memory(pid))
    return out


# The soak refreshes the meter for SOAK_SECONDS and at least
# SOAK_MIN_REFRESHES times, however long those take on a busy machine.  A
# leak of one heap block per refresh, of even one byte, takes 24 bytes of
# Wine's heap: 960,000 bytes in that many refreshes, well beyond the bound,
# which leaves room for the heap's own rounding.
SOAK_SECONDS = 60
SOAK_MIN_REFRESHES = 40_000
SOAK_CHUNK = 2_000
SOAK_MEMORY_SLACK = 256 * 1024
# Where the soaks that run at the same time note the CPUs they hold.
CPU_LOCKS = "/dev/shm" if os.path.isdir("/dev/shm") else "/tmp"


class OneCpu:
    """Runs the prefix's wine server, this driver and the Wine programs it
    starts on one CPU.  Each call into the server is a round trip between
    processes, and on virtual machines a wake-up on another CPU costs many
    times one on the same CPU; this makes many more refreshes in the same
    time.  Of the CPUs this process may use, it takes the idlest one that no
    other soak holds (a lock file per CPU, held while the soak runs and let
    go by the kernel when it ends); with none left it runs unpinned.  The
    server's own CPU set is restored afterwards."""

    @staticmethod
    def by_idleness(cpus):
        """`cpus`, the one idle the longest over a short while first."""
        def idle():
            with open("/proc/stat") as f:
                return {int(w[0][3:]): int(w[4]) for w in (line.split() for line in f)
                        if w[0].startswith("cpu") and w[0][3:].isdigit()}
        first = idle()
        time.sleep(0.5)
        last = idle()
        return sorted(cpus, key=lambda c: (first.get(c, 0) - last.get(c, 0), c))

    @staticmethod
    def claim(cpu):
        """A lock on `cpu` held by this process, or None if another holds it."""
        try:
            fd = os.open(os.path.join(CPU_LOCKS, "diskmeter-soak-cpu%d.lock" % cpu),
                         os.O_RDONLY | os.O_CREAT, 0o644)
        except OSError:
            return None
        try:
            fcntl.flock(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)
        except OSError:
            os.close(fd)
            return None
        return fd

    def __enter__(self):
        self.server, self.saved, self.lock = None, None, None
        self.driver = os.sched_getaffinity(0)
        chosen = None
        for cpu in self.by_idleness(self.driver):
            self.lock = self.claim(cpu)
            if self.lock is not None:
                chosen = cpu
                break
        if chosen is None:
            log("every CPU of %s runs a soak already: this one runs unpinned"
                % sorted(self.driver))
            return self
        cpu = {chosen}
        for pid in (int(p) for p in os.listdir("/proc") if p.isdigit()):
            try:
                with open("/proc/%d/comm" % pid) as f:
                    if not f.read().startswith("wineserver"):
                        continue
                with open("/proc/%d/environ" % pid, "rb") as f:
                    env = f.read().split(b"\0")
            except OSError:
                continue
            if ("WINEPREFIX=" + os.environ["WINEPREFIX"]).encode() in env:
                self.server, self.saved = pid, os.sched_getaffinity(pid)
                os.sched_setaffinity(pid, cpu)
                break
        os.sched_setaffinity(0, cpu)
        log("running on CPU %d, which no other soak holds (wine server %s)"
            % (chosen, self.server or "not found"))
        return self

    def __exit__(self, *exc):
        os.sched_setaffinity(0, self.driver)
        if self.server:
            try:
                os.sched_setaffinity(self.server, self.saved)
            except OSError:
                pass
        if self.lock is not None:
            os.close(self.lock)


def soak_case(probe, meter, drives):
    figures = drives.figures()
    modes = [MODE_FREE, MODE_USED, MODE_TOTAL]

    def refresh(count, timer_id, mode, what):
        probe("select", mode)
        out = probe("timer", count, timer_id, timeout=900)[0].split()
        check(out[2] == str(count) and out[4] == "0",
              "%s: %d WM_TIMER with id %d sent in the %s mode" % (what, count, timer_id,
                                                                  MODE_WORDS[mode]),
              "%s sent, %s failed, in %s ms" % (out[2], out[4], out[6]))
        return expect_rows(probe.rows(), expected_rows(figures, mode),
                           "%s: the rows show the %s capacity" % (what, MODE_WORDS[mode]))

    for mode in modes:
        refresh(1000, 1, mode, "warm-up")
    before = resources(probe, meter)
    log("after the warm-up: %s" % before)

    # Hidden, the controls skip their painting; the refresh is the same.
    log("soak: refreshing the hidden meter for %d s and at least %d times (about a minute; "
        "longer on a busy machine)" % (SOAK_SECONDS, SOAK_MIN_REFRESHES))
    start = time.monotonic()
    probe("show", 0)
    done = 0
    while done < SOAK_MIN_REFRESHES or time.monotonic() - start < SOAK_SECONDS:
        chunk = done // SOAK_CHUNK
        refresh(SOAK_CHUNK, chunk + 1, modes[chunk % 3], "refreshes %d.." % done)
        done += SOAK_CHUNK
    probe("show", 5)
    refresh(100, 1, MODE_FREE, "shown again")
    seconds = time.monotonic() - start
    log("soak: %d refreshes in %.0f s, %.2f ms each" % (done + 100, seconds,
                                                         1000 * seconds / (done + 100)))

    after = resources(probe, meter)
    log("after the soak: %s" % after)
    for key in ("gdi", "user", "windows"):
        if key in before:
            expect(after[key], before[key], "%s objects after the soak, as before it" % key)
    for key in ("private", "RssAnon", "Private_Dirty"):
        if key in before:
            grown = after[key] - before[key]
            check(grown <= SOAK_MEMORY_SLACK, "%s bytes grow by at most %d in the soak"
                  % (key, SOAK_MEMORY_SLACK), "%d before, %d after: %+d" % (before[key],
                                                                           after[key], grown))

    keys(probe, "Escape")
    expect(meter.wait_exit(), 1, "Escape ends the program", exit_code)


def case_soak(args):
    with OneCpu():
        run_case(args, soak_case, ROWS_LAYOUT)


CASES = {
    "rows": lambda args: run_case(args, rows_case, ROWS_LAYOUT),
    "large": lambda args: run_case(args, large_case, LARGE_LAYOUT),
    "window": lambda args: run_case(args, window_case),
    "close": case_close,
    "languages": case_languages,
    "soak": case_soak,
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("case", choices=sorted(CASES))
    parser.add_argument("--meter", required=True)
    parser.add_argument("--probe", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()
    for name in ("WINEPREFIX", "DISPLAY"):
        if not os.environ.get(name):
            log("no Wine session (%s is not set): run the tests through scripts/test, one of "
                "them with scripts/test mingw -- -R NAME" % name)
            return 2

    def stop(signum, frame):
        raise SystemExit("stopped by signal %d" % signum)

    for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(sig, stop)
    try:
        CASES[args.case](args)
    except Skip as why:
        log("skipped: %s" % why)
        return SKIPPED
    except RuntimeError as why:
        check(False, str(why))
    if failures:
        log("%s: %d check(s) failed:" % (args.case, len(failures)))
        for what in failures:
            log("  " + what)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
