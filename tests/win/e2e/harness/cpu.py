"""CPU pinning for the soak."""

import fcntl
import os
import time

from .report import log
from .wine import wine_server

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
        self.server = wine_server(os.environ["WINEPREFIX"])
        if self.server:
            self.saved = os.sched_getaffinity(self.server)
            os.sched_setaffinity(self.server, cpu)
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
