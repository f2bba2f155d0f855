/*
 * Checks FitValuesAt, which turns a gap's computed mixture fits into heat capacity, conductivity,
 * viscosity and density at a Celsius temperature. Each test builds its gap through Filled, which
 * runs ComputeGapMixture on a fresh gas table. The results are then compared with reference
 * numbers, with a direct EvaluateMixtureAt at FitT1, or with zero for an evacuated gap.
 */
#include "gas/fitvalues.h"

#include "gas/mixture.h"

#include <gtest/gtest.h>

namespace zid {
namespace {

// Slot 1 takes the air fraction and slot 2 the argon fraction. The mixture must compute Ok, or the
// test fails before any fitted value is read.
Gap Filled(double air, double argon, const char* type = "norm") {
    Gap g;
    g.GapType = type;
    g.MoleFraction[1] = air;
    g.MoleFraction[2] = argon;
    GasTable t;
    InitGasTable(t);
    EXPECT_EQ(ComputeGapMixture(g, t), MixtureStatus::Ok);
    return g;
}

TEST(FitValues, DefaultAirGapAtZeroCelsius) {
    FitValues f = FitValuesAt(Filled(1, 0), 0);
    EXPECT_NEAR(f.Cp, 1005.77, 0.01);
    EXPECT_NEAR(f.k, 0.0241184, 1e-7);
    EXPECT_NEAR(f.Visc, 1.71198e-5, 1e-10);
    EXPECT_NEAR(f.Rho, 1.29248, 1e-5);
}

TEST(FitValues, ArgonAirAtZeroCelsius) {
    FitValues f = FitValuesAt(Filled(0.1, 0.9), 0);
    EXPECT_NEAR(f.k, 0.0170505, 1e-7);
    EXPECT_NEAR(f.Visc, 2.08404e-5, 1e-10);
    EXPECT_NEAR(f.Rho, 1.73328, 1e-5);
}

TEST(FitValues, AtMinusTwentyTheFitMeetsItsFirstPoint) {
    Gap g = Filled(0.5, 0.5);
    FitValues f = FitValuesAt(g, -20);
    Gap at = g;
    GasTable t;
    InitGasTable(t);
    ASSERT_EQ(EvaluateMixtureAt(at, t, FitT1), MixtureStatus::Ok);
    EXPECT_NEAR(f.k, at.Mixk, 1e-12);
    EXPECT_NEAR(f.Cp, at.MixCp, 1e-9);
    EXPECT_NEAR(f.Visc, at.MixVisc, 1e-15);
    EXPECT_NEAR(f.Rho, at.MixRho, 1e-12);
}

TEST(FitValues, AnEvacuatedGapIsZeroEverywhere) {
    // The type is passed in capitals, so this also checks that the evacuated type is recognised
    // whatever its case.
    FitValues f = FitValuesAt(Filled(1, 0, "EVAC"), 40);
    EXPECT_EQ(f.Cp, 0);
    EXPECT_EQ(f.k, 0);
    EXPECT_EQ(f.Visc, 0);
    EXPECT_EQ(f.Rho, 0);
}

} // namespace
} // namespace zid
