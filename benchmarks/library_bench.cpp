// Listing a glazing library of 10 001 lines (a counting pass and a listing
// pass) against the floor of reading the same file's lines twice.
#include "files/library.h"
#include "files/linereader.h"
#include "library_fixture.h"
#include "ratio.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const std::string& LibraryPath() {
    static const std::string path = [] {
        const fs::path p = fs::temp_directory_path() / "zid_library_bench.glz";
        zid::bench::WriteGlazingLibrary((p).string());
        return p.string();
    }();
    return path;
}

void BM_ListGlazingLibrary(benchmark::State& state) {
    const std::string& path = LibraryPath();
    for (auto _ : state) {
        zid::LibraryListing listing = zid::ListLibraryFile(zid::LayerKind::Glazing, path);
        if (listing.lines.size() != static_cast<std::size_t>(zid::MaxLibraryLines))
            state.SkipWithError("wrong count");
        benchmark::DoNotOptimize(listing.lines.back().data());
    }
}
BENCHMARK(BM_ListGlazingLibrary)->Unit(benchmark::kMillisecond)->Apply(zid::bench::Timed);

// The floor: two passes that only read the lines with the standard library.
void BM_TwoPlainPassesGetline(benchmark::State& state) {
    const std::string& path = LibraryPath();
    for (auto _ : state) {
        std::size_t chars = 0;
        for (int pass = 0; pass < 2; ++pass) {
            std::ifstream in(path, std::ios::binary);
            std::string line;
            while (std::getline(in, line))
                chars += line.size();
        }
        benchmark::DoNotOptimize(chars);
    }
}
BENCHMARK(BM_TwoPlainPassesGetline)->Unit(benchmark::kMillisecond)->Apply(zid::bench::Timed);

// The same floor with the program's own line reader.
void BM_TwoPlainPassesLineReader(benchmark::State& state) {
    const std::string& path = LibraryPath();
    for (auto _ : state) {
        std::size_t chars = 0;
        for (int pass = 0; pass < 2; ++pass) {
            zid::LineReader in(path);
            std::string line;
            while (in.next(line))
                chars += line.size();
        }
        benchmark::DoNotOptimize(chars);
    }
}
BENCHMARK(BM_TwoPlainPassesLineReader)->Unit(benchmark::kMillisecond)->Apply(zid::bench::Timed);

ZID_BENCH_RATIO("library listing / two plain passes", "BM_ListGlazingLibrary",
                "BM_TwoPlainPassesGetline", 2.0);

} // namespace
