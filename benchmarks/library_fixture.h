// The glazing library the listing benchmarks read: MaxLibraryLines records
// of eleven values each, written once.
#pragma once

#include "files/library.h"

#include <fstream>
#include <string>

namespace zid::bench {

inline void WriteGlazingLibrary(const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    const char* values[] = {"0.771", "0.07", "0.07", "0.884", "0.08", "0.08",
                            "0",     "0.84", "0.84", "5.7",   "1"};
    for (int i = 1; i <= MaxLibraryLines; ++i) {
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
}

} // namespace zid::bench
