// The heaviest system the model can hold: eight venetian blinds whose slat
// pitch rounds to 0 pixels, so each draws 1001 curved slats of 14 segments,
// on top of one another.
#pragma once

#include "model/defaults.h"
#include "model/model.h"

inline zid::LayerSystem HeaviestSystem() {
    zid::LayerSystem sys;
    sys.LayerCount = 8;
    for (int j = 1; j <= 8; ++j) {
        zid::Layer& l = sys.Layers[j];
        l.Type = "VBD";
        l.SlatWidth = 0.016;
        l.SlatSpacing = 0.0001;
        l.SlatWoverR = 0.5;
    }
    for (int i = 1; i <= 7; ++i)
        zid::SetDefaultGap(sys, i);
    return sys;
}
