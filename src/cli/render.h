// What render paints, once its arguments are known.
#pragma once

#include <string>

namespace zid::cli {

struct RenderJob {
    std::string input, output;
    int width = 1280, height = 720;
    bool sizeGiven = false;
    bool gapSymbols = true;
    int layer = 0;    // 0: the schematic; else the examiner picture of this layer
    std::string view; // the examiner's view; empty: its first
};

// True when the picture is to be written as SVG (OUT ends in ".svg").
bool WantsSvg(const std::string& output);

// Loads the system, paints the schematic or a layer's examiner picture and
// writes it as PNG or SVG; the exit status.
int RenderPicture(const RenderJob& job);

} // namespace zid::cli
