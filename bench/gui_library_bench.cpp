// The library dialog listing a glazing library of 10 001 lines, as the user
// sees it: both passes over the file and the filling of the layer list.
#include "files/library.h"
#include "gui/dlggetlibfile.h"

#include <QApplication>
#include <QListWidget>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const std::string& ProgramFolder() {
    static const std::string folder = [] {
        const fs::path root = fs::temp_directory_path() / "zid_gui_library_bench";
        fs::create_directories(root / "GLZfiles");
        std::ofstream out(root / "GLZfiles" / "big.glz", std::ios::binary);
        const char* values[] = {"0.771", "0.07", "0.07", "0.884", "0.08", "0.08",
                                "0",     "0.84", "0.84", "5.7",   "1"};
        for (int i = 1; i <= zid::MaxLibraryLines; ++i) {
            std::string line = "Bench layer " + std::to_string(i);
            line.resize(32, ' ');
            std::string id = std::to_string(i % 100000);
            line += std::string(5 - id.size(), ' ') + id + "   ";
            for (const char* v : values) {
                std::string f(v);
                line += std::string(10 - f.size(), ' ') + f + " ";
            }
            out << line << "\r\n";
        }
        return root.string();
    }();
    return folder;
}

void BM_LibraryDialogListsGlazingFile(benchmark::State& state) {
    zid::ScrapLayer scrap;
    for (auto _ : state) {
        zid::DlgGetLibFile dialog(ProgramFolder(), zid::LayerKind::Glazing, scrap);
        auto* files = dialog.findChild<QListWidget*>("filLayerList");
        auto* layers = dialog.findChild<QListWidget*>("lstLayerList");
        files->setCurrentRow(0);
        if (layers->count() != zid::MaxLibraryLines)
            state.SkipWithError("wrong count");
    }
}
BENCHMARK(BM_LibraryDialogListsGlazingFile)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
