/*
 * Tests the gap examiner, which works entirely on texts. FitTextsOf pulls the molecular mass and
 * the fit coefficients out of a ScrapGap, and GapPropertiesAt evaluates them at a Celsius
 * temperature, returning each property as text. GapThicknessText turns metres into millimetres.
 * Results are parsed back with ParseNumber and compared with gas-table values, with
 * EvaluateMixtureAt at FitT1, or with GeneralNumber of hand-computed values.
 */
#include "gas/gapexaminer.h"

#include "gas/mixture.h"
#include "model/defaults.h"
#include "model/numtext.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace zid;

namespace {

// A default gap (pure air, 12.7 mm) with its mixture computed, as the main
// window hands it to the examiner.
ScrapGap DefaultGapScrap() {
    GasTable table;
    InitGasTable(table);
    Gap g;
    SetDefaultGap(g);
    EXPECT_EQ(ComputeGapMixture(g, table), MixtureStatus::Ok);
    ScrapGap scrap;
    GapToScrap(1, g, "none", scrap);
    return scrap;
}

// A text that fails to parse fails the test here and yields NaN, so the comparison that follows
// also fails instead of passing by accident.
double Num(const std::string& text) {
    auto v = ParseNumber(text);
    EXPECT_TRUE(v.has_value()) << '"' << text << '"';
    return v.value_or(NAN);
}

} // namespace

TEST(GapExaminer, PureAirAtZeroFortyAndMinusTwenty) {
    // Pure air's fits are exact straight lines, so these are the gas table's
    // values at T = t + 273.159 K.
    const struct {
        int t;
        double cp, k, visc, rho;
    } cases[] = {
        {0, 1005.77, 0.0241184, 1.71198e-5, 1.29248},
        {40, 1006.35384, 0.0273132, 1.91118e-5, 1.12739},
        {-20, 1005.47376, 0.0225210, 1.61238e-5, 1.39459},
    };
    const GapFitTexts fits = FitTextsOf(DefaultGapScrap());
    EXPECT_EQ(fits.Mhat, "28.97");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        const GapPropertyTexts p = GapPropertiesAt(c.t, fits);
        EXPECT_NEAR(Num(p.Cp), c.cp, 0.005);
        EXPECT_NEAR(Num(p.k), c.k, 5e-8);
        EXPECT_NEAR(Num(p.Visc), c.visc, 5e-11);
        EXPECT_NEAR(Num(p.Rho), c.rho, 5e-6);
    }
}

TEST(GapExaminer, MinusTwentyMatchesTheFirstFittingPoint) {
    GasTable table;
    InitGasTable(table);
    Gap g;
    SetDefaultGap(g);
    // Index 0 is unused; gas 1 takes 0.1 and gas 2 takes 0.9.
    g.MoleFraction = {0, 0.1, 0.9, 0, 0, 0, 0}; // a real mixture: fits are not exact lines
    ASSERT_EQ(ComputeGapMixture(g, table), MixtureStatus::Ok);
    ScrapGap scrap;
    GapToScrap(1, g, "none", scrap);
    const GapPropertyTexts p = GapPropertiesAt(-20, FitTextsOf(scrap));

    ASSERT_EQ(EvaluateMixtureAt(g, table, FitT1), MixtureStatus::Ok);
    // A relative tolerance of 1e-12 demands the examiner reproduce the evaluated value at this
    // point, not merely lie near the fitted line.
    EXPECT_NEAR(Num(p.Cp), g.MixCp, std::fabs(g.MixCp) * 1e-12);
    EXPECT_NEAR(Num(p.k), g.Mixk, std::fabs(g.Mixk) * 1e-12);
    EXPECT_NEAR(Num(p.Visc), g.MixVisc, std::fabs(g.MixVisc) * 1e-12);
    EXPECT_NEAR(Num(p.Rho), g.MixRho, std::fabs(g.MixRho) * 1e-12);
}

// By the expected values, the texts after Mhat are the intercept and slope pairs for Cp,
// conductivity and viscosity. At 0 °C the temperature used is 273.159.
TEST(GapExaminer, ValuesAreReadFromTheTextsAndShownInTheGeneralForm) {
    GapFitTexts fits{
        "28.97", "1000", "1", "0.5", "0.001", "1E-05", "0",
    };
    const GapPropertyTexts p = GapPropertiesAt(0, fits);
    EXPECT_EQ(p.Cp, GeneralNumber(1000 + 273.159));
    EXPECT_EQ(p.k, GeneralNumber(0.5 + 0.001 * 273.159));
    EXPECT_EQ(p.Visc, "1E-05");
    EXPECT_EQ(p.Rho, GeneralNumber(101.325 * 28.97 / (8.3143 * 273.159)));

    // A field that fails to parse blanks only the properties that use it. A bad ak empties k and
    // an empty Mhat empties Rho, while Cp is unaffected.
    fits.ak = "abc";
    fits.Mhat = "";
    const GapPropertyTexts q = GapPropertiesAt(0, fits);
    EXPECT_EQ(q.k, "");
    EXPECT_EQ(q.Rho, "");
    EXPECT_EQ(q.Cp, p.Cp);
}

TEST(GapExaminer, EvacuatedShowsZeroEverywhere) {
    // All-zero coefficients and mass give "0" rather than a division error for the density.
    GapFitTexts fits{"0", "0", "0", "0", "0", "0", "0"};
    for (int t : {-20, 0, 40}) {
        const GapPropertyTexts p = GapPropertiesAt(t, fits);
        EXPECT_EQ(p.Cp, "0");
        EXPECT_EQ(p.k, "0");
        EXPECT_EQ(p.Visc, "0");
        EXPECT_EQ(p.Rho, "0");
    }
}

TEST(GapExaminer, ThicknessInMillimetres) {
    EXPECT_EQ(GapThicknessText("0.0127"), "12.7");
    EXPECT_EQ(GapThicknessText("0.004"), "4");
    EXPECT_EQ(GapThicknessText("0.1"), "100");
    // Text that is not a number gives an empty thickness.
    EXPECT_EQ(GapThicknessText("x"), "");
}
