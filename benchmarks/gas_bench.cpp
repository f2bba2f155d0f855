// How long one gap's mixture takes: it runs after every gap edit and for
// every gap of a loaded file.
#include "gas/mixture.h"
#include "ratio.h"

#include <benchmark/benchmark.h>

static void BM_ComputeGapMixture_ThreeGases(benchmark::State& state) {
    zid::GasTable table;
    zid::InitGasTable(table);
    zid::Gap gap;
    gap.GapType = "norm";
    gap.MoleFraction[1] = 0.1;
    gap.MoleFraction[2] = 0.6;
    gap.MoleFraction[3] = 0.3;
    for (auto _ : state) {
        benchmark::DoNotOptimize(zid::ComputeGapMixture(gap, table));
        benchmark::DoNotOptimize(gap.MixAk);
    }
}
BENCHMARK(BM_ComputeGapMixture_ThreeGases);

// A gap of all six gases, the user-defined one (here the copy of air) included.
static void BM_ComputeGapMixture_SixGases(benchmark::State& state) {
    zid::GasTable table;
    zid::InitGasTable(table);
    zid::Gap gap;
    gap.GapType = "norm";
    const double fractions[] = {0.4, 0.2, 0.1, 0.1, 0.1, 0.1};
    for (int k = 1; k <= 6; ++k)
        gap.MoleFraction[k] = fractions[k - 1];
    for (auto _ : state) {
        if (zid::ComputeGapMixture(gap, table) != zid::MixtureStatus::Ok) {
            state.SkipWithError("the mixture was refused");
            return;
        }
        benchmark::DoNotOptimize(gap.MixAk);
    }
}
BENCHMARK(BM_ComputeGapMixture_SixGases)->Unit(benchmark::kMicrosecond)->Apply(zid::bench::Timed);
