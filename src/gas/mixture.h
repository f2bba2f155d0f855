// Pure-gas property table and the mixture calculation of a gap's gas fill:
// molecular mass and straight-line fits over temperature of conductivity,
// viscosity and specific heat (viscosity by Wilke's rule, conductivity split
// into translational and internal parts, as in ISO 15099).
#pragma once

#include "model/model.h"

#include <string>

namespace zid {

// Kelvin of 0 degrees Celsius as every gas calculation here takes it.
inline constexpr double ZeroCelsius = 273.159;
inline constexpr double FitT1 = 253.159; // -20 C
inline constexpr double FitT2 = 293.159; // +20 C

// Gases 1 to 5 from the built-in data, gas 6 a copy of air.
void InitGasTable(GasTable& table);
// Also sets UDGasName to "none".
void InitGasTable(LayerSystem& sys);

enum class MixtureStatus {
    Ok,
    NoGas,            // a gap that is not evacuated holds no gas at all
    BadGasData,       // a gas has a molecular mass or viscosity that is not positive
    NotFinite,        // the result would hold NaN or infinity
    NegativeFraction, // a mole fraction is below zero
};

// Describes a status for a message box; empty for Ok.
std::string MixtureStatusText(MixtureStatus status);

// Sets MixMhat and the four working values of the gap at temperature T (K).
// On failure the gap's values are left as they were.
MixtureStatus EvaluateMixtureAt(Gap& gap, const GasTable& table, double T);

// Sets MixMhat and the six fit coefficients from the gap's type and mole
// fractions. Unusable input changes no value of the gap and says why; so do
// fits that are not finite from -20 to +40 C, where the gap examiner
// evaluates them.
MixtureStatus ComputeGapMixture(Gap& gap, const GasTable& table);
inline MixtureStatus ComputeGapMixture(LayerSystem& sys, int gapIndex) {
    return ComputeGapMixture(sys.Gaps[gapIndex], sys.Gases);
}

// Density of the mixture at one atmosphere, kg/m^3.
double MixtureDensity(double mixMhat, double T);

} // namespace zid
