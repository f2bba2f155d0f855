// Drawing the schematic of the heaviest system the model can hold: eight
// venetian blinds whose slat pitch rounds to nothing, 1001 curved slats of
// 14 segments each, every paint.
#include "heaviest_system.h"
#include "model/defaults.h"
#include "view/schematic.h"

#include <benchmark/benchmark.h>

namespace {

// Counts primitives and keeps nothing, so only the drawing code is timed.
class CountingCanvas : public zid::Canvas {
  public:
    long count = 0;
    int width() const override { return 1920; }
    int height() const override { return 1017; }
    void line(int, int, int, int, const zid::Pen&) override { ++count; }
    void box(int, int, int, int, const zid::Pen&, const zid::Rgb*) override { ++count; }
    void circle(int, int, int, const zid::Pen&, const zid::Rgb*) override { ++count; }
    void text(int, int, const std::string&, zid::Rgb, double) override { ++count; }
};

void BM_PaintEightCurvedBlinds(benchmark::State& state) {
    const zid::LayerSystem sys = HeaviestSystem();
    zid::MainWindowMarks marks;
    marks.reset({240, 240, 240});
    const zid::MainGeometry geo = zid::LayoutMainWindow(1920, 1017);
    CountingCanvas canvas;
    for (auto _ : state) {
        zid::PaintMainWindow(canvas, sys, marks, geo, {});
        benchmark::DoNotOptimize(canvas.count);
    }
    state.counters["primitives/paint"] =
        benchmark::Counter(double(canvas.count) / double(state.iterations()));
}
BENCHMARK(BM_PaintEightCurvedBlinds)->Unit(benchmark::kMillisecond);

void BM_PaintNewEightLayerSystem(benchmark::State& state) {
    zid::LayerSystem sys;
    sys.LayerCount = 8;
    for (int j = 1; j <= 8; ++j)
        zid::SetDefaultLayer(sys, j);
    for (int i = 1; i <= 7; ++i)
        zid::SetDefaultGap(sys, i);
    zid::MainWindowMarks marks;
    marks.reset({240, 240, 240});
    const zid::MainGeometry geo = zid::LayoutMainWindow(1920, 1017);
    CountingCanvas canvas;
    for (auto _ : state) {
        zid::PaintMainWindow(canvas, sys, marks, geo, {});
        benchmark::DoNotOptimize(canvas.count);
    }
}
BENCHMARK(BM_PaintNewEightLayerSystem)->Unit(benchmark::kMicrosecond);

} // namespace
