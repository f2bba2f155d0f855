#include "app/editor_new.h"

#include "model/defaults.h"

#include <algorithm>

namespace zid {

std::string NewSystemName(int layerCount) {
    return "New " + std::to_string(layerCount) + "-Layer System";
}

void AcceptNewLayerCount(LayerSystem& sys, int layerCount) {
    sys.LayerCount = std::clamp(layerCount, 1, MaxLayers);
    sys.SystemName = NewSystemName(sys.LayerCount);
    sys.OutputFormat = 1;
}

MixtureStatus BuildNewSystem(LayerSystem& sys) {
    const int n = std::clamp(sys.LayerCount, 0, MaxLayers);
    for (int j = 1; j <= n; ++j)
        SetDefaultLayer(sys, j);
    for (int i = 1; i <= n - 1; ++i)
        SetDefaultGap(sys, i);
    MixtureStatus first = MixtureStatus::Ok;
    for (int i = 1; i <= n - 1; ++i) {
        const MixtureStatus status = ComputeGapMixture(sys, i);
        if (first == MixtureStatus::Ok)
            first = status;
    }
    return first;
}

bool NewSystem(LayerSystem& sys, int layerCount) {
    if (layerCount < 1 || layerCount > MaxLayers)
        return false;
    AcceptNewLayerCount(sys, layerCount);
    BuildNewSystem(sys);
    return true;
}

} // namespace zid
