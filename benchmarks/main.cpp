// Runs every benchmark of the program and prints one table; after it, the
// ratio of each measurement to its floor (best repetition over best
// repetition, real time) beside the ratio it should stay within.
#include "ratio.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#ifdef ZIDODEZ_BENCH_GUI
#include <QApplication>
#endif

namespace {

// The console table, and the best real and processor time per iteration of
// each benchmark. The processor time of a benchmark that starts programs is
// theirs (its "child_cpu" counter), not its own.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    explicit RatioReporter(OutputOptions options) : ConsoleReporter(options) {}

    // Runs arrive in the order they ran, repetitions of different benchmarks
    // interleaved; the table shows them in the order of the program.
    void ReportRuns(const std::vector<Run>& runs) override {
        runs_.insert(runs_.end(), runs.begin(), runs.end());
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations == 0)
                continue;
            // Single runs and the "min" aggregate both give a time per iteration.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "min")
                continue;
            const double unit = benchmark::GetTimeUnitMultiplier(run.time_unit);
            const double real = run.GetAdjustedRealTime() / unit;
            const auto child = run.counters.find("child_cpu");
            const double cpu = child != run.counters.end() ? double(child->second)
                                                           : run.GetAdjustedCPUTime() / unit;
            auto [it, fresh] = best_.emplace(run.run_name.function_name, Best{real, cpu});
            if (!fresh) {
                it->second.real = std::min(it->second.real, real);
                it->second.cpu = std::min(it->second.cpu, cpu);
            }
        }
    }

    void Finalize() override {
        std::stable_sort(runs_.begin(), runs_.end(), [](const Run& a, const Run& b) {
            return std::pair(a.family_index, a.per_family_instance_index) <
                   std::pair(b.family_index, b.per_family_instance_index);
        });
        for (const Run& run : runs_)
            ConsoleReporter::ReportRuns({run});
        ConsoleReporter::Finalize();
        std::ostream& out = GetOutputStream();
        char line[256];
        std::snprintf(line, sizeof line, "\n%-44s %12s %12s %8s %8s %10s\n",
                      "Ratio (best real time of each)", "measured", "floor", "ratio", "target",
                      "cpu ratio");
        out << line;
        for (const zid::bench::Ratio& r : zid::bench::Ratios()) {
            const auto m = best_.find(r.measured), f = best_.find(r.floor);
            if (m == best_.end() || f == best_.end() || f->second.real <= 0)
                continue;
            const double ratio = m->second.real / f->second.real;
            const double cpuRatio = f->second.cpu > 0 ? m->second.cpu / f->second.cpu : 0.0;
            std::snprintf(line, sizeof line, "%-44s %9.3f ms %9.3f ms %7.2fx %7.2fx %9.2fx  %s\n",
                          r.what.c_str(), m->second.real * 1e3, f->second.real * 1e3, ratio,
                          r.target, cpuRatio, ratio <= r.target ? "met" : "MISSED");
            out << line;
        }
        std::snprintf(line, sizeof line, "Cores: %u\n", std::thread::hardware_concurrency());
        out << line;
    }

  private:
    std::vector<Run> runs_;
    struct Best {
        double real, cpu; // seconds
    };
    std::map<std::string, Best> best_;
};

} // namespace

int main(int argc, char** argv) {
#ifdef ZIDODEZ_BENCH_GUI
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
