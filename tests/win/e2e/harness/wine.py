"""Wine from the driver's side: starting Wine programs, the session and its
prefixes, and the Unix processes of a prefix.

    python3 -m harness.wine server PREFIX

prints the process id of the wine server of PREFIX (0 if none runs), for
scripts that are not Python."""

import contextlib
import ctypes
import os
import signal
import subprocess
import sys
from unittest import mock

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", "..", ".."))
WINE_SESSION = os.path.join(ROOT, "scripts", "wine-session")
WINE_SETTING = os.path.join(ROOT, "scripts", "wine-setting")
WINE_RUN = os.path.join(ROOT, "tests", "win", "wine-run")


def die_with_driver():
    """Run in each child before it starts: the kernel ends the child when
    this driver ends, also when the driver is killed (PR_SET_PDEATHSIG)."""
    ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGKILL, 0, 0, 0)


def start(*argv, **kwargs):
    return subprocess.Popen(list(argv), preexec_fn=die_with_driver, **kwargs)


def session_ready():
    """Whether the Wine session that scripts/test sets up is there; without
    it, wine-run has said what is missing and how to run a test."""
    return subprocess.run([WINE_RUN, "--version"], stdout=subprocess.DEVNULL).returncode == 0


def prefix_processes(prefix, wanted):
    """The Unix processes that run in the Wine prefix `prefix` (by their
    WINEPREFIX) and for which wanted(comm, cmdline) holds."""
    for pid in (int(p) for p in os.listdir("/proc") if p.isdigit()):
        try:
            with open("/proc/%d/comm" % pid) as f:
                comm = f.read().strip()
            with open("/proc/%d/cmdline" % pid, "rb") as f:
                cmdline = f.read()
            if not wanted(comm, cmdline):
                continue
            with open("/proc/%d/environ" % pid, "rb") as f:
                env = f.read().split(b"\0")
        except OSError:
            continue
        if ("WINEPREFIX=" + prefix).encode() in env:
            yield pid


def wine_server(prefix):
    """The process id of the wine server of `prefix`, or None."""
    return next(prefix_processes(prefix, lambda comm, _: comm.startswith("wineserver")), None)


def program(prefix, exe_name):
    """The process id of the Unix process that runs the Wine program
    `exe_name` in `prefix`, or None."""
    name = exe_name.encode()
    return next(prefix_processes(prefix, lambda _, cmdline: name in cmdline), None)


@contextlib.contextmanager
def language(work, lang, font_replacement):
    """Runs what it holds with LANG set to `lang`, in the session's prefix
    for the session's language and otherwise in a prefix made for it in
    `work` as the session makes its own, whose wine server runs meanwhile;
    that prefix draws the font font_replacement[0] with font_replacement[1].
    The environment is as it was afterwards."""
    own = lang != os.environ.get("LANG")
    with mock.patch.dict(os.environ, {"LANG": lang}):
        os.environ.pop("LC_ALL", None)
        if own:
            os.environ["WINEPREFIX"] = os.path.join(os.path.abspath(work), "prefix-" + lang)
        try:
            if own:
                if subprocess.run(["bash", "-c", '. "$1" && wine_prefix_start', "bash",
                                   WINE_SESSION]).returncode != 0:
                    raise RuntimeError("the Wine prefix for %s was not set up: wine-session "
                                       "said why" % lang)
                if subprocess.run([WINE_SETTING, r"HKCU\Software\Wine\Fonts\Replacements",
                                   font_replacement[0], "REG_SZ", font_replacement[1],
                                   "%s drawn with %s" % font_replacement],
                                  stdout=subprocess.DEVNULL).returncode != 0:
                    raise RuntimeError("the font replacement for %s was not set: wine-setting "
                                       "said why" % lang)
            yield
        finally:
            if own:
                subprocess.run(["wineserver", "-k"], check=False)


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] != "server":
        sys.exit(__doc__.split("\n\n")[1].strip())
    print(wine_server(sys.argv[2]) or 0)
