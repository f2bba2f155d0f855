// Save then load of a full system: eight layers of every kind and seven
// gaps filled with gas mixtures, written through the temporary file and
// read back with every gap's mixture computed anew.
#include "files/systemfile.h"
#include "gas/mixture.h"
#include "model/defaults.h"
#include "ratio.h"

#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// The descriptor the gap editor writes: type, six three-digit percents, gas name.
std::string Descriptor(const std::string& type, const std::array<int, 7>& percent,
                       const std::string& gasName) {
    std::string d = type;
    for (int k = 1; k <= 6; ++k) {
        const int p = percent[k];
        d += {'/', char('0' + p / 100 % 10), char('0' + p / 10 % 10), char('0' + p % 10)};
    }
    d += "/" + gasName;
    d.resize(40, ' ');
    return d;
}

zid::LayerSystem EightLayers() {
    zid::LayerSystem sys;
    zid::InitGasTable(sys);
    sys.SystemName = "Bench system";
    sys.UDGasName = "Bench gas"; // gas 6 stays the copy of air
    sys.LayerCount = 8;
    for (int j = 1; j <= 8; ++j)
        zid::SetDefaultLayer(sys, j);
    zid::Layer& blind = sys.Layers[3];
    blind.Type = "VBD";
    blind.SlatWidth = 0.0254;
    blind.SlatSpacing = 0.0212;
    blind.SlatWoverR = 0.4961;
    sys.Layers[5].Type = "DRP";
    sys.Layers[5].Drapet = 0.0127;
    sys.Layers[6].Type = "RLD";
    sys.Layers[6].Rollt = 0.0008;
    sys.Layers[6].RollDiameter = 0.02;
    sys.Layers[7].Type = "BUG";
    sys.Layers[7].Wired = 0.0003;
    const std::array<std::array<int, 7>, 7> fills = {{{0, 10, 90, 0, 0, 0, 0},
                                                      {0, 20, 30, 50, 0, 0, 0},
                                                      {0, 5, 5, 5, 85, 0, 0},
                                                      {0, 50, 0, 0, 0, 50, 0},
                                                      {0, 40, 20, 10, 10, 10, 10},
                                                      {0, 1, 1, 1, 1, 1, 95},
                                                      {0, 30, 70, 0, 0, 0, 0}}};
    for (int i = 1; i <= 7; ++i) {
        zid::SetDefaultGap(sys, i);
        zid::Gap& gap = sys.Gaps[i];
        gap.GapType = "norm";
        for (int k = 1; k <= 6; ++k)
            gap.MoleFraction[k] = fills[i - 1][k] / 100.0;
        gap.GapName = Descriptor("norm", fills[i - 1], sys.UDGasName);
        zid::ComputeGapMixture(sys, i);
    }
    return sys;
}

void BM_SaveThenLoadEightLayerSystem(benchmark::State& state) {
    zid::LayerSystem sys = EightLayers();
    const fs::path folder = fs::temp_directory_path() / "zid_files_bench";
    fs::create_directories(folder);
    const std::string path = (folder / "EIGHT.ZEL").string();
    for (auto _ : state) {
        std::string error;
        if (!zid::SaveSystemFile(path, sys, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        const zid::SystemFileResult loaded = zid::LoadSystemFile(path, sys);
        if (!loaded.ok || loaded.system.LayerCount != 8) {
            state.SkipWithError(loaded.error.c_str());
            return;
        }
        benchmark::DoNotOptimize(loaded.system.Gaps[7].MixAk);
    }
}
BENCHMARK(BM_SaveThenLoadEightLayerSystem)->Unit(benchmark::kMicrosecond)->Apply(zid::bench::Timed);

} // namespace
