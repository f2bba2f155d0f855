// How long one gap's mixture takes: it runs after every gap edit and for
// every gap of a loaded file.
#include "gas/mixture.h"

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
