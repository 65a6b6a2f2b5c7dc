// Speed of the row texts: MeterFormatCapacity on a realistic mix of drives
// and on the slowest divisors, each beside the same three texts made with
// 64-bit integers and snprintf.  The counters, which the table prints in the
// order of their names, are div_passes, the passes of one call's divisions'
// correction loops, and scratch_blocks, the scratch blocks that it takes.
// After the table, each mix's time per call of MeterFormatCapacity as a
// ratio to the baseline's, the two measured in turns (bench/turns.h), blocks
// sized by the table's times.
#include "app/capacity.h"
#include "bench/turns.h"
#include "decnum/scratch.h"

#include <benchmark/benchmark.h>

#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <time.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

struct Row {
    uint64_t amount, total;
    DecNum a[10], t[10];
};

void ToDigits(DecNum *d, uint64_t v) {
    for (int i = 0; i < 10; i++) {
        d[i] = static_cast<DecNum>(v % 1000);
        v /= 1000;
    }
}

Row MakeRow(uint64_t amount, uint64_t total) {
    Row r;
    r.amount = amount;
    r.total = total;
    ToDigits(r.a, amount);
    ToDigits(r.t, total);
    return r;
}

const size_t kRows = 1024; // a power of two, for the index mask

// Drives from 16 GB to 20 TB, evenly spread on a log scale, used from 0 % to
// 100 %; the rows show used, free and total bytes in turn, as the display
// modes do.
std::vector<Row> RealisticRows() {
    std::mt19937_64 rng(2026);
    std::uniform_real_distribution<double> size(log(16e9), log(20e12)), share(0, 1);
    std::vector<Row> rows;
    for (size_t i = 0; i < kRows; i++) {
        uint64_t total = static_cast<uint64_t>(exp(size(rng)));
        uint64_t used = i % 50 == 0 ? 0
                        : i % 50 == 1
                            ? total
                            : static_cast<uint64_t>(static_cast<double>(total) * share(rng));
        uint64_t shown[] = {used, total - used, total};
        rows.push_back(MakeRow(shown[i % 3], total));
    }
    return rows;
}

// Totals of 1,999,xxx,xxx,xxx bytes, a top digit 1 over a digit near 999,
// where the division closes in slowest; the amounts are any part of them.
std::vector<Row> SlowDivisorRows() {
    std::mt19937_64 rng(1999);
    std::vector<Row> rows;
    for (size_t i = 0; i < kRows; i++) {
        uint64_t total = 1999000000000ull + rng() % 1000000000ull;
        rows.push_back(MakeRow(rng() % total, total));
    }
    return rows;
}

const std::vector<Row> realistic = RealisticRows();
const std::vector<Row> slow_divisors = SlowDivisorRows();

// The same texts with 64-bit integers; the amount times 1000 stays below
// 2^64 for every drive of the mixes.
void Baseline(char *grouped, char *unit, char *percent, uint64_t amount, uint64_t total) {
    static const char *const names[] = {" B", "KB", "MB", "GB", "TB", "PB", "EB"};
    unsigned groups[7];
    int n = 0;
    uint64_t v = amount;
    do {
        groups[n++] = static_cast<unsigned>(v % 1000);
        v /= 1000;
    } while (v);
    const int k = n - 1;
    char *p = grouped + snprintf(grouped, 4, "%u", groups[--n]);
    while (n > 0)
        p += snprintf(p, 5, ",%03u", groups[--n]);

    const uint64_t q = amount * 1000 >> (10 * k);
    snprintf(unit, 10, "%3u.%03u%s", static_cast<unsigned>(q / 1000 % 1000),
             static_cast<unsigned>(q % 1000), names[k]);

    if (amount >= total) {
        strcpy(percent, "100.0% ");
    } else {
        const unsigned tenths = static_cast<unsigned>(amount * 1000 / total);
        snprintf(percent, 8, "%u.%u%% ", tenths / 10 % 100, tenths % 10);
    }
}

// One row's texts, by either way; the buffers are the sizes the meter gives.
typedef void (*RowTexts)(char *grouped, char *unit, char *percent, const Row &r);

void Meter(char *grouped, char *unit, char *percent, const Row &r) {
    MeterFormatCapacity(grouped, unit, percent, r.a, r.t);
}

void Baseline64(char *grouped, char *unit, char *percent, const Row &r) {
    Baseline(grouped, unit, percent, r.amount, r.total);
}

// The texts of the mix's rows, one after the other, by either way.
struct Calls {
    RowTexts texts;
    const std::vector<Row> *rows;
    size_t i;
    char grouped[68], unit[64], percent[68];

    void operator()() {
        texts(grouped, unit, percent, (*rows)[i++ & (kRows - 1)]);
        benchmark::DoNotOptimize(grouped);
        benchmark::DoNotOptimize(unit);
        benchmark::DoNotOptimize(percent);
        benchmark::ClobberMemory();
    }
};

// Both ways must agree on every row, or the figures compare nothing.
void BM_Rows(benchmark::State &state, RowTexts texts, const std::vector<Row> *rows) {
    char grouped[68], unit[64], percent[68];
    for (const Row &r : *rows) {
        char g[68], u[64], p[68];
        Meter(grouped, unit, percent, r);
        Baseline64(g, u, p, r);
        if (strcmp(grouped, g) || strcmp(unit, u) || strcmp(percent, p)) {
            state.SkipWithError("the texts differ from the baseline's");
            return;
        }
    }
    const unsigned long blocks = DecScratchCalls, passes = DecDivPasses;
    Calls calls = {texts, rows, 0, {}, {}, {}};
    for (auto _ : state)
        calls();
    state.counters["scratch_blocks"] = benchmark::Counter(
        static_cast<double>(DecScratchCalls - blocks), benchmark::Counter::kAvgIterations);
    state.counters["div_passes"] = benchmark::Counter(static_cast<double>(DecDivPasses - passes),
                                                      benchmark::Counter::kAvgIterations);
}

BENCHMARK_CAPTURE(BM_Rows, meter_realistic, Meter, &realistic);
BENCHMARK_CAPTURE(BM_Rows, baseline64_realistic, Baseline64, &realistic);
BENCHMARK_CAPTURE(BM_Rows, meter_slow_divisors, Meter, &slow_divisors);
BENCHMARK_CAPTURE(BM_Rows, baseline64_slow_divisors, Baseline64, &slow_divisors);

// The console's table, without colours, keeping each benchmark's CPU time
// per call.
class TimeKeeper : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> cpu;

    TimeKeeper() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                cpu[run.benchmark_name()] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

double Ms(clockid_t clock) {
    timespec t;
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

TurnsClock Now() {
    const TurnsClock t = {Ms(CLOCK_THREAD_CPUTIME_ID), Ms(CLOCK_MONOTONIC)};
    return t;
}

} // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    TimeKeeper times;
    benchmark::RunSpecifiedBenchmarks(&times);
    const struct {
        const char *name;
        const std::vector<Row> *rows;
    } mixes[] = {{"realistic", &realistic}, {"slow_divisors", &slow_divisors}};
    TurnsHeading("measured in turns: meter / baseline64, x");
    for (const auto &mix : mixes) {
        const auto meter = times.cpu.find(std::string("BM_Rows/meter_") + mix.name);
        const auto base = times.cpu.find(std::string("BM_Rows/baseline64_") + mix.name);
        if (meter != times.cpu.end() && base != times.cpu.end())
            TurnsPrint(mix.name,
                       InTurns(Now, Calls{Meter, mix.rows, 0, {}, {}, {}}, meter->second * 1e-3,
                               Calls{Baseline64, mix.rows, 0, {}, {}, {}}, base->second * 1e-3),
                       1.0);
    }
    benchmark::Shutdown();
    return 0;
}
