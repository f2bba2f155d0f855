// The default layer (a clear 3 mm pane) and the default gap (12.7 mm of air)
// used by New, by inserting a layer and by loading a system file.
#pragma once

#include "model/model.h"

namespace zid {

inline constexpr const char* DefaultGapName = "NORM/100/000/000/000/000/000/none       ";

// Writes the clear glazing "CLEAR" (Number "0002"); other kinds' fields stay.
void SetDefaultLayer(Layer& layer);
// Writes 12.7 mm of air; the mixture values stay as they were.
void SetDefaultGap(Gap& gap);

inline void SetDefaultLayer(LayerSystem& sys, int i) {
    SetDefaultLayer(sys.Layers[i]);
}
inline void SetDefaultGap(LayerSystem& sys, int i) {
    SetDefaultGap(sys.Gaps[i]);
}

} // namespace zid
