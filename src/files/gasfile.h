// The user-defined gas file (*.gas): eight lines, of which only the first 15
// characters count. Line 1 is the gas's name; lines 2 to 8 its molecular
// mass and the a and b coefficients of its specific heat, conductivity and
// viscosity, in the units of the gas table.
#pragma once

#include "model/model.h"

#include <string>

namespace zid {

inline constexpr int GasFileLines = 8;
inline constexpr int GasFileColumns = 15;

struct GasFileResult {
    bool ok = false;
    std::string name;  // the gas's name, becomes UDGasName
    GasProps gas;      // becomes gas 6 of the gas table
    std::string error; // names the file, the line and what is wrong
    // The file has fewer than eight lines, the one defect a pick passes over
    // without a word.
    bool tooFewLines = false;
};

// Parses a gas file's text. The gas is refused when a value is not a number,
// when the name is empty, or when the molecular mass or the viscosity at the
// fitting temperatures is not positive: the mixture calculation cannot use
// such a gas.
GasFileResult ParseGasFile(const std::string& text, const std::string& path);
GasFileResult ReadGasFile(const std::string& path);

// Makes a gas that was read gas 6 of the system's gas table and its name the
// system's UDGasName. Nothing is recomputed: gaps keep their mixture values.
void UseGasFile(LayerSystem& sys, const GasFileResult& gas);

} // namespace zid
