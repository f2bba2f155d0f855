// A new system: N identical clear glazings with 12.7 mm air gaps between
// them, N from 1 to 8.
#pragma once

#include "gas/mixture.h"
#include "model/model.h"

#include <string>

namespace zid {

// "New 3-Layer System" for 3.
std::string NewSystemName(int layerCount);

// What accepting the choice of N does: LayerCount N (held to 1..8), the
// system's name for N, and the ASHRAE Toolkit dialect.
void AcceptNewLayerCount(LayerSystem& sys, int layerCount);

// Fills layers 1..LayerCount with the default layer and gaps 1..LayerCount-1
// with the default gap, then computes each gap's mixture in turn. Returns
// the first mixture problem met, Ok normally.
MixtureStatus BuildNewSystem(LayerSystem& sys);

// The whole of New for a choice of N layers: 0 (cancelled) changes nothing
// and returns false; 1 to 8 accepts the count and builds the system.
bool NewSystem(LayerSystem& sys, int layerCount);

} // namespace zid
