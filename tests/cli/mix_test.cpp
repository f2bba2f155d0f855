// zidodez-cli mix against the reference mixtures and the core calculation.
#include "cli/run.h"

#include "files/gasfile.h"
#include "gas/mixture.h"
#include "model/numtext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace zid::test {
namespace {

const std::string Data = ZIDODEZ_TEST_DATA "/cli/data/";

// Name=value lines; the values read with "." as the decimal point.
std::map<std::string, double> Values(const CliRun& r) {
    std::map<std::string, double> v;
    for (const std::string& line : Lines(r.out)) {
        auto eq = line.find('=');
        EXPECT_NE(eq, std::string::npos) << line;
        auto x = ParseNumber(line.substr(eq + 1));
        EXPECT_TRUE(x.has_value()) << line;
        v[line.substr(0, eq)] = x.value_or(NAN);
    }
    return v;
}

void ExpectSix(double expected, double actual, const char* name) {
    // six significant digits
    EXPECT_NEAR(actual, expected, std::fabs(expected) * 5e-6 + 1e-300) << name;
}

struct Reference {
    std::vector<std::string> args;
    std::map<std::string, double> expected;
};

void PrintTo(const Reference& c, std::ostream* os) {
    *os << CommandLine(c.args);
}

class MixReference : public ::testing::TestWithParam<Reference> {};

TEST_P(MixReference, MatchesToSixSignificantDigits) {
    CliRun r = RunCli(GetParam().args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.err.empty());
    auto v = Values(r);
    for (const auto& [name, expected] : GetParam().expected) {
        ASSERT_TRUE(v.count(name)) << name;
        if (expected == 0)
            EXPECT_NEAR(v[name], 0, 1e-15) << name;
        else
            ExpectSix(expected, v[name], name.c_str());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MixReference,
    ::testing::Values(Reference{{"mix", "--at", "0", "argon=0.9", "air=0.1"},
                                {{"MixMhat", 38.8502},
                                 {"MixAk", 0.00245338},
                                 {"MixBk", 5.34381e-5},
                                 {"MixAVisc", 3.61877e-6},
                                 {"MixBVisc", 6.30461e-8},
                                 {"MixACp", 561.184},
                                 {"MixBCp", -0.0116391},
                                 {"k", 0.0170505},
                                 {"visc", 2.08404e-5},
                                 {"rho", 1.73328}}},
                      Reference{{"mix", "air=1", "--at=0"},
                                {{"MixMhat", 28.97},
                                 {"MixAk", 0.0023012},
                                 {"MixBk", 7.987e-5},
                                 {"MixAVisc", 3.5165e-6},
                                 {"MixBVisc", 4.98e-8},
                                 {"MixACp", 1001.76},
                                 {"MixBCp", 0.0146679},
                                 {"cp", 1005.77},
                                 {"k", 0.0241184},
                                 {"visc", 1.71198e-5},
                                 {"rho", 1.29248}}},
                      Reference{{"mix", "AIR=0.5", "Argon=0.5"},
                                {{"MixMhat", 34.459},
                                 {"MixAk", 0.00237058},
                                 {"MixBk", 6.47975e-5},
                                 {"MixAVisc", 3.5997e-6},
                                 {"MixBVisc", 5.74005e-8},
                                 {"MixACp", 725.805},
                                 {"MixBCp", -0.00180954}}},
                      Reference{{"mix", "--type", "EVAC", "--at", "20", "argon=0.3"},
                                {{"MixMhat", 0},
                                 {"MixAk", 0},
                                 {"MixBk", 0},
                                 {"MixAVisc", 0},
                                 {"MixBVisc", 0},
                                 {"MixACp", 0},
                                 {"MixBCp", 0},
                                 {"k", 0},
                                 {"visc", 0},
                                 {"cp", 0},
                                 {"rho", 0}}},
                      // The user's krypton in a file gives what the built-in krypton gives.
                      Reference{{"mix", "--gas", Data + "krypton.gas", "other=0.6", "air=0.4"},
                                {{"MixMhat", 0.6 * 83.8 + 0.4 * 28.97}}}));

TEST(Mix, PrintsTheValuesInOrderWhateverTheLocale) {
    CliRun r = RunCli({"mix", "xenon=0.25", "krypton=0.25", "sf6=0.5", "--at", "-12.5"},
                      {"LC_ALL=de_DE.UTF-8", "LANG=de_DE.UTF-8"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = Lines(r.out);
    const char* names[] = {"MixMhat", "MixAk", "MixBk", "MixAVisc", "MixBVisc", "MixACp",
                           "MixBCp",  "k",     "visc",  "cp",       "rho"};
    ASSERT_EQ(lines.size(), 11u) << r.out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].rfind(std::string(names[i]) + "=", 0), 0u) << lines[i];
        EXPECT_EQ(lines[i].find(','), std::string::npos) << lines[i];
    }

    // The printed values are the core's values exactly: the shortest text
    // still carries a double whole.
    Gap gap;
    gap.GapType = "norm";
    gap.MoleFraction[3] = 0.25;
    gap.MoleFraction[4] = 0.25;
    gap.MoleFraction[5] = 0.5;
    GasTable table;
    InitGasTable(table);
    ASSERT_EQ(ComputeGapMixture(gap, table), MixtureStatus::Ok);
    auto v = Values(r);
    EXPECT_EQ(v["MixMhat"], gap.MixMhat);
    EXPECT_EQ(v["MixAk"], gap.MixAk);
    EXPECT_EQ(v["MixBk"], gap.MixBk);
    EXPECT_EQ(v["MixAVisc"], gap.MixAVisc);
    EXPECT_EQ(v["MixBVisc"], gap.MixBVisc);
    EXPECT_EQ(v["MixACp"], gap.MixACp);
    EXPECT_EQ(v["MixBCp"], gap.MixBCp);
}

// Exact inputs show as typed, not with the binary noise of 17 digits.
TEST(Mix, PrintsTheShortestTextThatReadsBack) {
    CliRun r = RunCli({"mix", "argon=0.9", "air=0.1"}, {"LC_ALL=de_DE.UTF-8", "LANG=de_DE.UTF-8"});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_FALSE(Lines(r.out).empty());
    EXPECT_EQ(Lines(r.out)[0], "MixMhat=38.8502");
    CliRun air = RunCli({"mix", "air=1"});
    ASSERT_FALSE(Lines(air.out).empty());
    EXPECT_EQ(Lines(air.out)[0], "MixMhat=28.97");
    // Every line is as short as it can be and still the same double.
    for (const std::string& line : Lines(r.out)) {
        const std::string text = line.substr(line.find('=') + 1);
        const double v = ParseNumber(text).value_or(NAN);
        char buf[64];
        for (int digits = 1; digits <= 17; ++digits) {
            std::snprintf(buf, sizeof buf, "%.*g", digits, v);
            if (std::strtod(buf, nullptr) == v) {
                EXPECT_LE(text.size(), std::string(buf).size()) << line;
                break;
            }
        }
    }
}

TEST(Mix, TheUsersGasIsTheBuiltInKryptonWhenItHoldsTheSameData) {
    CliRun mine = RunCli({"mix", "--gas", Data + "krypton.gas", "other=0.7", "argon=0.3"});
    CliRun builtIn = RunCli({"mix", "krypton=0.7", "argon=0.3"});
    ASSERT_EQ(mine.status, 0) << mine.err;
    ASSERT_EQ(builtIn.status, 0) << builtIn.err;
    auto a = Values(mine), b = Values(builtIn);
    for (const auto& [name, value] : b)
        EXPECT_NEAR(a[name], value, std::fabs(value) * 1e-12) << name;
}

struct Refusal {
    std::vector<std::string> args;
    const char* message;
};

void PrintTo(const Refusal& c, std::ostream* os) {
    *os << CommandLine(c.args);
}

class MixRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(MixRefusal, IsBadInputWithOneLineOnStandardError) {
    CliRun r = RunCli(GetParam().args);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.empty()) << r.out;
    ASSERT_EQ(Lines(r.err).size(), 1u) << r.err;
    EXPECT_EQ(r.err.rfind("zidodez-cli: mix: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MixRefusal,
    ::testing::Values(Refusal{{"mix", "argon=0.6", "air=0.3"},
                              "Gas Components Must Total 100% (the fractions total 0.9)"},
                      Refusal{{"mix", "--type", "stag", "argon=0.6", "air=0.6"},
                              "Gas Components Must Total 100%"},
                      Refusal{{"mix", "neon=1"}, "unknown gas \"neon\""},
                      Refusal{{"mix", "air=0.5", "AIR=0.5"}, "air is given twice"},
                      Refusal{{"mix", "air=1.5", "argon=-0.5"}, "between 0 and 1"},
                      Refusal{{"mix", "air=half"}, "\"half\", is not a number"},
                      Refusal{{"mix", "other=1"}, "no user-defined gas for \"other\""},
                      Refusal{{"mix", "--type", "open", "air=1"}, "unknown gap type \"open\""},
                      Refusal{{"mix", "--at", "warm", "air=1"},
                              "the temperature \"warm\" is not a number"},
                      Refusal{{"mix", "--at", "-300", "air=1"}, "absolute zero"},
                      Refusal{{"mix", "--gas", Data + "notanumber.gas", "other=1"},
                              "notanumber.gas\", line 5: the conductivity a \"zero point one\""},
                      Refusal{{"mix", "--gas", Data + "missing.gas", "air=1"}, "missing.gas"},
                      // A usable gas whose fits overflow far beyond the fitting range.
                      Refusal{{"mix", "--gas", Data + "steep.gas", "other=1", "--at", "1e10"},
                              "at 1e10 C the fitted values lie beyond what a number can hold"}));

} // namespace
} // namespace zid::test
