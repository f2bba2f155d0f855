#include "model/defaults.h"

#include "model/scrap.h"

namespace zid {

void SetDefaultLayer(Layer& layer) {
    layer.Number = "0002";
    layer.Type = "GLZ";
    layer.Name = "CLEAR";
    layer.TauSol = 0.837;
    layer.RhofSol = 0.075;
    layer.RhobSol = 0.075;
    layer.TauVis = 0.898;
    layer.RhofVis = 0.081;
    layer.RhobVis = 0.081;
    layer.TauLW = 0;
    layer.EmisfLW = 0.84;
    layer.EmisbLW = 0.84;
    DeriveLongwaveReflectances(layer);
    layer.Thickness = 0.003;
    layer.Conductivity = 0.9;
}

void SetDefaultGap(Gap& gap) {
    gap.Spacing = 0.0127;
    gap.GapType = "norm";
    gap.MoleFraction = {};
    gap.MoleFraction[1] = 1;
    gap.GapName = DefaultGapName;
}

} // namespace zid
