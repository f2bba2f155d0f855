// What render paints, once its arguments are known.
#pragma once

#include <string>

namespace zid::cli {

struct RenderJob {
    std::string input, output;
    int width = 1280, height = 720;
    bool gapSymbols = true;
};

// Loads the system, paints the schematic and writes the PNG; the exit status.
int RenderPng(const RenderJob& job);

} // namespace zid::cli
