#include "files/gasfile.h"

#include "gas/mixture.h"

#include <gtest/gtest.h>

#include <string>

namespace zid {
namespace {

// Eight lines, each value in columns 1 to 15 and a comment behind it.
const char* const Krypton88 = "  Kr88         name\r\n"
                              "83.8           molecular mass (g/gmole)\r\n"
                              "20.925         cp a\r\n"
                              "0              cp b\r\n"
                              "0.00085514     k a\r\n"
                              "2.8628E-05     k b\r\n"
                              "0.00234        visc a\r\n"
                              "7.83e-5        visc b\r\n";

TEST(GasFile, ReadsTheFirstFifteenColumnsOfEightLines) {
    GasFileResult r = ParseGasFile(Krypton88, "Kr.gas");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.name, "Kr88");
    EXPECT_DOUBLE_EQ(r.gas.Mhat, 83.8);
    EXPECT_DOUBLE_EQ(r.gas.ACp, 20.925);
    EXPECT_DOUBLE_EQ(r.gas.BCp, 0);
    EXPECT_DOUBLE_EQ(r.gas.Ak, 0.00085514);
    EXPECT_DOUBLE_EQ(r.gas.Bk, 2.8628e-5);
    EXPECT_DOUBLE_EQ(r.gas.AVisc, 0.00234);
    EXPECT_DOUBLE_EQ(r.gas.BVisc, 7.83e-5);
}

TEST(GasFile, LinesAfterTheEighthAndAFifteenCharacterNameCount) {
    std::string text = "ABCDEFGHIJKLMNOXYZ\n83.8\n20.925\n0\n0.00085514\n2.8628e-5\n0.00234\n"
                       "7.83e-5\nanything at all\n";
    GasFileResult r = ParseGasFile(text, "x.gas");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.name, "ABCDEFGHIJKLMNO");
}

TEST(GasFile, APickMakesItGasSixWithoutRecomputingGaps) {
    LayerSystem sys;
    InitGasTable(sys);
    sys.Gaps[1].MixMhat = 28.97;
    GasFileResult r = ParseGasFile(Krypton88, "Kr.gas");
    UseGasFile(sys, r);
    EXPECT_EQ(sys.UDGasName, "Kr88");
    EXPECT_EQ(sys.Gases.Gas[6], r.gas);
    EXPECT_DOUBLE_EQ(sys.Gaps[1].MixMhat, 28.97);

    // A gap of the user's krypton equals a gap of the built-in one.
    Gap mine, builtIn;
    mine.GapType = builtIn.GapType = "norm";
    mine.MoleFraction[6] = builtIn.MoleFraction[3] = 1;
    ASSERT_EQ(ComputeGapMixture(mine, sys.Gases), MixtureStatus::Ok);
    ASSERT_EQ(ComputeGapMixture(builtIn, sys.Gases), MixtureStatus::Ok);
    EXPECT_DOUBLE_EQ(mine.MixAk, builtIn.MixAk);
    EXPECT_DOUBLE_EQ(mine.MixACp, builtIn.MixACp);
}

TEST(GasFile, AFailedReadChangesNothing) {
    LayerSystem sys;
    InitGasTable(sys);
    const GasTable before = sys.Gases;
    UseGasFile(sys, ParseGasFile("short\n1\n", "s.gas"));
    EXPECT_EQ(sys.Gases, before);
    EXPECT_EQ(sys.UDGasName, "none");
}

struct BadGas {
    const char* what;
    std::string text;
    const char* message; // the part of the error after the file name
    bool tooFewLines;
};

// The krypton file with some lines replaced, lines numbered from 1.
std::string Replace(std::initializer_list<std::pair<int, std::string>> changes) {
    std::string lines[8] = {"Kr88",       "83.8",      "20.925",  "0",
                            "0.00085514", "2.8628e-5", "0.00234", "7.83e-5"};
    for (const auto& [line, with] : changes)
        lines[line - 1] = with;
    std::string text;
    for (const auto& l : lines)
        text += l + "\r\n";
    return text;
}

class GasFileBad : public ::testing::TestWithParam<BadGas> {};

TEST_P(GasFileBad, IsRefusedWithFileLineAndReason) {
    const BadGas& c = GetParam();
    GasFileResult r = ParseGasFile(c.text, "/data/GASfiles/bad.gas");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.tooFewLines, c.tooFewLines);
    EXPECT_EQ(r.error.rfind("\"/data/GASfiles/bad.gas\", line ", 0), 0u) << r.error;
    EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
    EXPECT_TRUE(r.name.empty());
    EXPECT_EQ(r.gas, GasProps{});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GasFileBad,
    ::testing::Values(
        BadGas{"seven lines", "Kr\n83.8\n20.925\n0\n0.00085514\n2.8628e-5\n0.00234\n",
               "line 8: the file has 7 lines", true},
        BadGas{"empty file", "", "line 1: the file has 0 lines", true},
        BadGas{"no number", Replace({{5, "0.000855x4"}}),
               "line 5: the conductivity a \"0.000855x4\" in columns 1 to 15 is not a number",
               false},
        BadGas{"number only after column 15", Replace({{3, "               20.925"}}),
               "line 3: the specific heat a \"\" in columns 1 to 15 is not a number", false},
        BadGas{"no name", Replace({{1, "     "}}), "line 1: the gas has no name", false},
        BadGas{"zero mass", Replace({{2, "0"}}),
               "line 2: the molecular mass must be greater than 0", false},
        BadGas{"negative mass", Replace({{2, "-83.8"}}), "line 2: the molecular mass must be",
               false},
        BadGas{"zero viscosity", Replace({{7, "0"}, {8, "0"}}),
               "line 7: the viscosity a + b*T must be greater than 0", false},
        BadGas{"viscosity negative at -20 C", Replace({{8, "-1e-5"}}),
               "line 7: the viscosity a + b*T must be greater than 0", false}),
    [](const ::testing::TestParamInfo<BadGas>& tp) {
        std::string n = tp.param.what;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

} // namespace
} // namespace zid
