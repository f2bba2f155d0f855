#include "gas/gapexaminer.h"

#include "gas/mixture.h"
#include "model/numtext.h"

#include <cmath>
#include <optional>

namespace zid {

namespace {

std::string Shown(std::optional<double> v) {
    if (!v || !std::isfinite(*v))
        return {};
    return GeneralNumber(*v);
}

std::optional<double> Fit(const std::string& a, const std::string& b, double T) {
    const auto av = ParseNumber(a);
    const auto bv = ParseNumber(b);
    if (!av || !bv)
        return std::nullopt;
    return *av + *bv * T;
}

} // namespace

GapFitTexts FitTextsOf(const ScrapGap& scrap) {
    return {scrap.MixMhat, scrap.MixACp,   scrap.MixBCp,  scrap.MixAk,
            scrap.MixBk,   scrap.MixAVisc, scrap.MixBVisc};
}

GapPropertyTexts GapPropertiesAt(int tCelsius, const GapFitTexts& fits) {
    const double T = tCelsius + ZeroCelsius;
    GapPropertyTexts out;
    out.Cp = Shown(Fit(fits.aCp, fits.bCp, T));
    out.k = Shown(Fit(fits.ak, fits.bk, T));
    out.Visc = Shown(Fit(fits.aVisc, fits.bVisc, T));
    if (const auto mhat = ParseNumber(fits.Mhat))
        out.Rho = Shown(MixtureDensity(*mhat, T));
    return out;
}

std::string GapThicknessText(const std::string& spacingMetres) {
    const auto v = ParseNumber(spacingMetres);
    return v ? Shown(*v * 1000.0) : std::string();
}

} // namespace zid
