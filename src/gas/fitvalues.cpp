#include "gas/fitvalues.h"

#include "gas/mixture.h"
#include "model/numtext.h"

namespace zid {

namespace {

// A value as its text box shows it and the examiner reads it back.
double AsShown(double v) {
    return ParseNumber(GeneralNumber(v)).value_or(0.0);
}

} // namespace

FitValues FitValuesAt(const Gap& gap, double celsius) {
    const double T = celsius + ZeroCelsius;
    FitValues f;
    f.Cp = AsShown(gap.MixACp) + AsShown(gap.MixBCp) * T;
    f.k = AsShown(gap.MixAk) + AsShown(gap.MixBk) * T;
    f.Visc = AsShown(gap.MixAVisc) + AsShown(gap.MixBVisc) * T;
    f.Rho = MixtureDensity(AsShown(gap.MixMhat), T);
    return f;
}

} // namespace zid
