/*
 * Checks the gas-mixture code. InitGasTable fills per-gas properties, ComputeGapMixture fits a
 * gap's mixture into linear coefficients and a molecular mass, EvaluateMixtureAt gives the
 * mixture's properties at one absolute temperature, and MixtureStatusText names the failures.
 * Tests compare against reference mixtures, recompute pure-gas and trace-gas cases by hand, and
 * check that unusable input returns a status while leaving the fitted coefficients untouched.
 */
#include "gas/mixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace zid;

namespace {

GasTable Table() {
    GasTable t;
    InitGasTable(t);
    return t;
}

// Gases are indexed 1 to GasCount. Unlisted gases keep the Gap default, which the "all fractions
// zero" case shows is zero.
Gap GapOf(std::initializer_list<std::pair<int, double>> fractions, const char* type = "norm") {
    Gap g;
    g.GapType = type;
    for (auto [gas, x] : fractions)
        g.MoleFraction[gas] = x;
    return g;
}

// Relative agreement to the number of significant digits the reference gives.
void ExpectSig(double actual, double expected, double relTol, const char* what) {
    EXPECT_NEAR(actual, expected, std::fabs(expected) * relTol) << what;
}

// One expected mixture: its molecular mass, the intercept and slope for conductivity, viscosity
// and heat capacity, and a relative tolerance.
struct Reference {
    const char* name;
    Gap gap;
    double Mhat, Ak, Bk, AVisc, BVisc, ACp, BCp;
    double tol; // relative
};

} // namespace

TEST(ComputeGapMixture, MatchesTheReferenceMixtures) {
    const Reference refs[] = {
        {"air", GapOf({{1, 1.0}}), 28.97, 0.0023012, 7.987e-5, 3.5165e-6, 4.98e-8, 1001.76,
         0.0146679, 5e-6},
        {"argon", GapOf({{2, 1.0}}), 39.948, 0.0024773, 5.0713e-5, 3.618e-6, 6.44e-8, 525.683,
         -0.0137589, 5e-6},
        {"90/10 argon/air", GapOf({{2, 0.9}, {1, 0.1}}), 38.8502, 0.00245338, 5.34381e-5,
         3.61877e-6, 6.30461e-8, 561.184, -0.0116391, 5e-6},
        {"50/50 air/argon", GapOf({{1, 0.5}, {2, 0.5}}), 34.459, 0.00237058, 6.47975e-5, 3.5997e-6,
         5.74005e-8, 725.805, -0.00180954, 5e-6},
    };
    const GasTable table = Table();
    for (const auto& r : refs) {
        Gap g = r.gap;
        ASSERT_EQ(ComputeGapMixture(g, table), MixtureStatus::Ok) << r.name;
        SCOPED_TRACE(r.name);
        ExpectSig(g.MixMhat, r.Mhat, r.tol, "MixMhat");
        ExpectSig(g.MixAk, r.Ak, r.tol, "MixAk");
        ExpectSig(g.MixBk, r.Bk, r.tol, "MixBk");
        ExpectSig(g.MixAVisc, r.AVisc, r.tol, "MixAVisc");
        ExpectSig(g.MixBVisc, r.BVisc, r.tol, "MixBVisc");
        ExpectSig(g.MixACp, r.ACp, r.tol, "MixACp");
        ExpectSig(g.MixBCp, r.BCp, r.tol, "MixBCp");
    }
}

TEST(ComputeGapMixture, ArgonAirFitAtZeroCelsius) {
    Gap g = GapOf({{2, 0.9}, {1, 0.1}});
    ASSERT_EQ(ComputeGapMixture(g, Table()), MixtureStatus::Ok);
    const double T = ZeroCelsius;
    ExpectSig(g.MixAk + g.MixBk * T, 0.0170505, 5e-6, "k");
    ExpectSig(g.MixAVisc + g.MixBVisc * T, 2.08404e-5, 5e-6, "visc");
    // MixtureDensity takes a molecular mass and an absolute temperature.
    ExpectSig(MixtureDensity(g.MixMhat, T), 1.73328, 5e-6, "rho");
}

TEST(ComputeGapMixture, PureSF6HasConstantConductivity) {
    // Exactly: a slope of 4e-20 would be written to the system file as
    // +4.337e-020 and shown so in the gap examiner.
    Gap g = GapOf({{5, 1.0}});
    ASSERT_EQ(ComputeGapMixture(g, Table()), MixtureStatus::Ok);
    EXPECT_EQ(g.MixAk, 0.013);
    EXPECT_EQ(g.MixBk, 0.0);
}

TEST(EvaluateMixtureAt, APureGasGivesExactlyItsOwnConductivityAndViscosity) {
    GasTable table = Table();
    // Like SF6, a user-defined gas whose internal and translational parts
    // need not add back to its conductivity in floating point.
    table.Gas[6] = {60.0, 0.0011, 1e-6, 0.0011, 4.1e-5, 40.0, 0.0};
    for (int gas = 1; gas <= GasCount; ++gas) {
        for (double T : {FitT1, FitT2, ZeroCelsius}) {
            Gap g = GapOf({{gas, 1.0}});
            ASSERT_EQ(EvaluateMixtureAt(g, table, T), MixtureStatus::Ok);
            const GasProps& p = table.Gas[gas];
            // Exact equality requires that a single gas skip the mixing sums entirely. The
            // mixture's viscosity is the table's line divided by 1000.
            EXPECT_EQ(g.Mixk, p.Ak + p.Bk * T) << "gas " << gas << " at " << T;
            EXPECT_EQ(g.MixVisc, (p.AVisc + p.BVisc * T) / 1000) << "gas " << gas << " at " << T;
        }
    }
}

TEST(ComputeGapMixture, EvacuatedGapIsAllZeroWhateverItsFractions) {
    for (const char* type : {"evac", "EVAC", "Evac"}) {
        Gap g = GapOf({{1, 0.3}, {2, 0.7}}, type);
        // Nonzero values are planted first so the test proves the evacuated path overwrites every
        // coefficient.
        g.MixMhat = g.MixAk = g.MixBk = g.MixAVisc = g.MixBVisc = g.MixACp = g.MixBCp = 9;
        ASSERT_EQ(ComputeGapMixture(g, Table()), MixtureStatus::Ok);
        for (double v : {g.MixMhat, g.MixAk, g.MixBk, g.MixAVisc, g.MixBVisc, g.MixACp, g.MixBCp})
            EXPECT_EQ(v, 0.0) << type;
    }
}

TEST(ComputeGapMixture, OtherGasStartsAsACopyOfAir) {
    const GasTable table = Table();
    // Gas 6 is initialised as a copy of gas 1, so 0.3 air plus 0.2 of gas 6 must fit the same as
    // 0.5 air.
    Gap withOther = GapOf({{1, 0.3}, {6, 0.2}, {2, 0.5}});
    Gap asAir = GapOf({{1, 0.5}, {2, 0.5}});
    ASSERT_EQ(ComputeGapMixture(withOther, table), MixtureStatus::Ok);
    ASSERT_EQ(ComputeGapMixture(asAir, table), MixtureStatus::Ok);
    const double a[] = {withOther.MixMhat,  withOther.MixAk,  withOther.MixBk, withOther.MixAVisc,
                        withOther.MixBVisc, withOther.MixACp, withOther.MixBCp};
    const double b[] = {asAir.MixMhat,  asAir.MixAk,  asAir.MixBk, asAir.MixAVisc,
                        asAir.MixBVisc, asAir.MixACp, asAir.MixBCp};
    for (int i = 0; i < 7; ++i)
        EXPECT_NEAR(a[i], b[i], std::fabs(b[i]) * 1e-9) << i;
}

TEST(ComputeGapMixture, TraceGasCountsOnlyInDenominatorsMassAndHeat) {
    // 1e-5 of krypton forms no viscosity term of its own but still enters
    // air's denominator, the molecular mass and the specific heat.
    const GasTable table = Table();
    const double xKr = 1e-5, xAir = 1 - xKr;
    Gap trace = GapOf({{1, xAir}, {3, xKr}});
    const double T = 293.159;
    ASSERT_EQ(EvaluateMixtureAt(trace, table, T), MixtureStatus::Ok);
    const GasProps& air = table.Gas[1];
    const GasProps& kr = table.Gas[3];
    // The expected viscosity is rebuilt from the pairwise mixing factor phi, so a change to that
    // rule shows up here.
    const double muAir = air.AVisc + air.BVisc * T, muKr = kr.AVisc + kr.BVisc * T;
    const double s = 1 + std::sqrt(muAir / muKr) * std::sqrt(std::sqrt(kr.Mhat / air.Mhat));
    const double phi = s * s / (std::sqrt(1 + air.Mhat / kr.Mhat) * 2 * std::sqrt(2.0));
    // At 1e-5 the mixture's viscosity is air's own term alone, divided by a denominator that still
    // includes krypton.
    EXPECT_NEAR(trace.MixVisc, muAir / (1 + phi * xKr / xAir) / 1000, 1e-18);
    EXPECT_NEAR(trace.MixMhat, air.Mhat * xAir + kr.Mhat * xKr, 1e-12);
    const double cp =
        1000 * (xAir * (air.ACp + air.BCp * T) + xKr * (kr.ACp + kr.BCp * T)) / trace.MixMhat;
    EXPECT_NEAR(trace.MixCp, cp, 1e-9);
    EXPECT_NEAR(trace.MixRho, 101.325 * trace.MixMhat / (8.3143 * T), 1e-12);

    // Just above the threshold krypton adds its own term.
    Gap above = GapOf({{1, 1 - 2e-5}, {3, 2e-5}});
    ASSERT_EQ(EvaluateMixtureAt(above, table, T), MixtureStatus::Ok);
    const double ownTermFree = muAir / (1 + phi * 2e-5 / (1 - 2e-5)) / 1000;
    // At 2e-5 krypton contributes its own term, so the viscosity rises above the air-only value.
    EXPECT_GT(above.MixVisc, ownTermFree);
}

TEST(MixtureStatusText, NegativeFractionIsCalledSo) {
    const std::string text = MixtureStatusText(MixtureStatus::NegativeFraction);
    EXPECT_NE(text.find("negative mole fraction"), std::string::npos) << text;
    EXPECT_EQ(text.find("no gas"), std::string::npos) << text;
}

TEST(ComputeGapMixture, UnusableInputIsReportedAndChangesNothing) {
    struct Case {
        const char* name;
        Gap gap;
        GasProps other;
        MixtureStatus expected;
    };
    GasTable table = Table();
    GasProps zeroMass = table.Gas[1];
    zeroMass.Mhat = 0;
    GasProps negativeViscosity = table.Gas[1];
    negativeViscosity.AVisc = -1;
    negativeViscosity.BVisc = 0;
    // Found by fuzzing: finite at -20 and +20 C, but the conductivity line
    // passes the largest double before +40 C, the examiner's warmest.
    GasProps steepConductivity = table.Gas[1];
    steepConductivity.Ak = 85;
    steepConductivity.Bk = 6e305;
    const Case cases[] = {
        {"all fractions zero", GapOf({}), table.Gas[1], MixtureStatus::NoGas},
        {"negative fraction", GapOf({{1, 1.5}, {2, -0.5}}), table.Gas[1],
         MixtureStatus::NegativeFraction},
        {"NaN fraction", GapOf({{1, std::nan("")}}), table.Gas[1], MixtureStatus::NoGas},
        {"other gas of zero mass", GapOf({{1, 0.5}, {6, 0.5}}), zeroMass,
         MixtureStatus::BadGasData},
        {"other gas of negative viscosity", GapOf({{1, 0.5}, {6, 0.5}}), negativeViscosity,
         MixtureStatus::BadGasData},
        {"only a massless gas", GapOf({{6, 1.0}}), zeroMass, MixtureStatus::BadGasData},
        {"conductivity beyond a double at +40 C", GapOf({{6, 1.0}}), steepConductivity,
         MixtureStatus::NotFinite},
    };
    for (const auto& c : cases) {
        GasTable t = table;
        t.Gas[6] = c.other;
        Gap g = c.gap;
        // Distinct planted values make any write to the coefficients visible, whichever status is
        // returned.
        g.MixMhat = 1;
        g.MixAk = 2;
        g.MixBk = 3;
        g.MixAVisc = 4;
        g.MixBVisc = 5;
        g.MixACp = 6;
        g.MixBCp = 7;
        const Gap before = g;
        EXPECT_EQ(ComputeGapMixture(g, t), c.expected) << c.name;
        // For the NaN case the Gap equality check is false because NaN never equals itself, so
        // only the MixAk check below applies to it.
        EXPECT_TRUE(g == before || (std::isnan(g.MoleFraction[1]))) << c.name;
        EXPECT_EQ(g.MixAk, 2) << c.name;
        EXPECT_FALSE(MixtureStatusText(c.expected).empty());
    }
}

// Gas 6 is validated only when a gap uses it, so zero mass or zero viscosity there has no effect
// on an argon–air mix.
TEST(ComputeGapMixture, AbsentGasWithBadDataDoesNotMatter) {
    // Gas 6 may hold anything while no gap uses it.
    GasTable t = Table();
    t.Gas[6].Mhat = 0;
    t.Gas[6].AVisc = 0;
    t.Gas[6].BVisc = 0;
    Gap g = GapOf({{2, 0.9}, {1, 0.1}});
    ASSERT_EQ(ComputeGapMixture(g, t), MixtureStatus::Ok);
    EXPECT_NEAR(g.MixMhat, 38.8502, 1e-9);
    EXPECT_TRUE(std::isfinite(g.MixAk) && std::isfinite(g.MixBCp));
}

// Initialising a LayerSystem resets the user gas name to "none" and makes gas 6 an exact copy of
// gas 1, overwriting any earlier name.
TEST(InitGasTable, OtherGasIsAirAndNameIsNone) {
    LayerSystem sys;
    sys.UDGasName = "Something";
    InitGasTable(sys);
    EXPECT_EQ(sys.UDGasName, "none");
    EXPECT_EQ(sys.Gases.Gas[6], sys.Gases.Gas[1]);
    EXPECT_EQ(sys.Gases.Gas[5].Mhat, 146.1);
    EXPECT_EQ(sys.Gases.Gas[2].BCp, -0.00054964);
}
