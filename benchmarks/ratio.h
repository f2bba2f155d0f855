// A measurement and the floor it is judged against. The benchmark program
// prints, after its table, each measurement's best time over its floor's
// best time of the same run, beside the ratio it should stay within.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zid::bench {

struct Ratio {
    std::string what;     // shown in the ratio table
    std::string measured; // the measurement's benchmark name
    std::string floor;    // the floor's benchmark name
    double target = 0;    // the ratio to stay within
};

inline std::vector<Ratio>& Ratios() {
    static std::vector<Ratio> ratios;
    return ratios;
}

inline bool AddRatio(Ratio r) {
    Ratios().push_back(std::move(r));
    return true;
}

// How many times a timed benchmark repeats; the ratios take the best
// repetition, the steadiest figure on a busy machine.
inline constexpr int Repetitions = 7;

inline double Best(const std::vector<double>& v) {
    return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
}

// A benchmark timed for the table: repeated, in real time, reported by its
// mean, median, spread and best ("min") repetition. Use it as
// BENCHMARK(BM_X)->Apply(zid::bench::Timed).
inline void Timed(benchmark::internal::Benchmark* b) {
    b->Repetitions(Repetitions)
        ->ComputeStatistics("min", Best)
        ->ReportAggregatesOnly(true)
        ->UseRealTime();
}

} // namespace zid::bench

#define ZID_BENCH_CONCAT2(a, b) a##b
#define ZID_BENCH_CONCAT(a, b) ZID_BENCH_CONCAT2(a, b)
#define ZID_BENCH_RATIO(what, measured, floor, target)                                             \
    static const bool ZID_BENCH_CONCAT(zidRatio, __LINE__) =                                       \
        ::zid::bench::AddRatio({what, measured, floor, target})
