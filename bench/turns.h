/* Two costs measured in turns, for a benchmark's ratios.
 *
 * InTurns calls `a` and `b` in turns, in blocks of about kBlockMs of CPU time
 * each, until each has had kSideMs, so that both see the machine in the same
 * state however its speed drifts.  The ratio a / b of the costs per call is
 * that of the totals; each pair of blocks gives one more, and their median
 * and middle half (from the lower to the upper quartile) say how steady the
 * run was.
 *
 * `now` gives the thread's CPU time and the wall time in ms, whatever the
 * system's clocks are.  Header only, for the native and the Windows build. */
#ifndef BENCH_TURNS_H
#define BENCH_TURNS_H

#include <stdio.h>

#include <algorithm>
#include <vector>

struct TurnsClock {
    double cpuMs, wallMs;
};

struct TurnsRatio {
    double cpu, wall;            // of the totals
    double median, lower, upper; // of the pairs' CPU times
    int pairs;
};

const double kBlockMs = 100.0, kSideMs = 2000.0;

/* The calls of a block of about kBlockMs, from a cost per call alone: an even
 * count, so that a body that flips between two states ends a block on the
 * state it began with. */
inline long TurnsBlock(double cpuUsPerCall) {
    long n = static_cast<long>(kBlockMs * 1000.0 / cpuUsPerCall);
    return n < 2 ? 2 : n + (n & 1);
}

/* `a` and `b` with their costs per call alone, which size the blocks; `b`
 * runs once first, so that `a` sees what `b` leaves. */
template <class Now, class A, class B>
TurnsRatio InTurns(Now now, A a, double aCpuUs, B b, double bCpuUs) {
    const long aBlock = TurnsBlock(aCpuUs), bBlock = TurnsBlock(bCpuUs);
    b();
    const double perCall = static_cast<double>(bBlock) / static_cast<double>(aBlock);
    std::vector<double> pairs;
    double aCpu = 0, aWall = 0, bCpu = 0, bWall = 0;
    while (aCpu < kSideMs || bCpu < kSideMs) {
        const TurnsClock t0 = now();
        for (long i = 0; i < aBlock; i++)
            a();
        const TurnsClock t1 = now();
        for (long i = 0; i < bBlock; i++)
            b();
        const TurnsClock t2 = now();
        aCpu += t1.cpuMs - t0.cpuMs;
        aWall += t1.wallMs - t0.wallMs;
        bCpu += t2.cpuMs - t1.cpuMs;
        bWall += t2.wallMs - t1.wallMs;
        if (t2.cpuMs > t1.cpuMs)
            pairs.push_back((t1.cpuMs - t0.cpuMs) / (t2.cpuMs - t1.cpuMs) * perCall);
    }
    std::sort(pairs.begin(), pairs.end());
    const size_t n = pairs.size();
    auto at = [&pairs, n](double q) {
        return n ? pairs[static_cast<size_t>(q * (n - 1) + 0.5)] : 0;
    };
    const TurnsRatio r = {
        aCpu / bCpu * perCall, aWall / bWall * perCall, at(0.5), at(0.25), at(0.75),
        static_cast<int>(n)};
    return r;
}

/* A line of the ratios: the totals' of CPU and of wall time, then the pairs'
 * median and middle half, each times `scale` (100 for a share in %). */
inline void TurnsPrint(const char *what, const TurnsRatio &r, double scale) {
    printf("%-44s %8.2f %8.2f %8.2f %8.2f-%-8.2f %5d\n", what, scale * r.cpu, scale * r.wall,
           scale * r.median, scale * r.lower, scale * r.upper, r.pairs);
}

/* The heading of such lines, under `what`. */
inline void TurnsHeading(const char *what) {
    printf("\n%-44s %8s %8s %8s %17s %5s\n", what, "CPU", "wall", "median", "middle half", "pairs");
}

#endif
