// The gap examiner without its window: the mixture's specific heat,
// conductivity, viscosity and density at a temperature in degrees Celsius,
// each evaluated from the texts the examiner shows (Mhat and the a and b of
// the three straight-line fits).
#pragma once

#include "model/scrap.h"

#include <string>

namespace zid {

inline constexpr int ExaminerTMin = -20; // hsbTC, degrees Celsius
inline constexpr int ExaminerTMax = 40;

// What the examiner's text boxes hold, copied from ScrapGap as it stands.
struct GapFitTexts {
    std::string Mhat, aCp, bCp, ak, bk, aVisc, bVisc;
};
GapFitTexts FitTextsOf(const ScrapGap& scrap);

// The four values in the general number form; a value whose text boxes hold
// no number is empty.
struct GapPropertyTexts {
    std::string Cp, k, Visc, Rho;
};

// At t degrees Celsius, T = t + 273.159 K:
//   Cp = aCp + bCp*T, k = ak + bk*T, Visc = aVisc + bVisc*T,
//   Rho = 101.325*Mhat / (8.3143*T).
GapPropertyTexts GapPropertiesAt(int tCelsius, const GapFitTexts& fits);

// txtGapThickness: 1000 x Spacing in the general number form ("12.7");
// empty when Spacing is no number.
std::string GapThicknessText(const std::string& spacingMetres);

} // namespace zid
