"""Real X input, made with xdotool."""

import subprocess
import time


def xdo(*args):
    """Runs xdotool; when it has ended, the X server has handled its input
    (it closes its display with a round trip) and sent the events on."""
    subprocess.run(["xdotool"] + [str(a) for a in args], check=True)


def click(at, button=1):
    xdo("mousemove", *at)
    time.sleep(0.1)
    xdo("click", button)


def drag(origin, delta, steps=6):
    """A real press of the left button at `origin`, moved by `delta` in a few
    steps, then released."""
    x, y = origin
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
