// A gap's mixture properties at one temperature, evaluated from its fits the
// way the gap examiner shows them: each coefficient as its text box holds it
// (the general number form), T = t + 273.159 K.
#pragma once

#include "model/model.h"

namespace zid {

struct FitValues {
    double Cp = 0;   // J/kg.K
    double k = 0;    // W/m.K
    double Visc = 0; // kg/m.s
    double Rho = 0;  // kg/m^3 at one atmosphere
};

// celsius must lie above absolute zero (-273.159).
FitValues FitValuesAt(const Gap& gap, double celsius);

} // namespace zid
