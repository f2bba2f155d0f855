#include "model/numtext.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace zid;

TEST(GeneralNumber, WritesTheTableOfValues) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0.837, "0.837"},
        {12, "12"},
        {0.0127, "0.0127"},
        {7.987e-05, "7.987E-05"},
        {-0.075, "-0.075"},
        {-12.5, "-12.5"},
        {0, "0"},
        {1e20, "1E+20"},
        {-3.5e-12, "-3.5E-12"},
        {1.0 / 3.0, "0.333333333333333"},
        {28.97, "28.97"},
        {0.1 + 0.2, "0.3"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {3.5165e-6, "3.5165E-06"},
        {1e-300, "1E-300"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GeneralNumber(c.value), c.text) << c.value;
}

TEST(GeneralNumber, SurvivesARoundTripTo15Digits) {
    for (double v : {0.837, 1.0 / 7.0, -2.718281828459045, 6.02214076e23, 4.98e-8, 0.0127}) {
        auto back = ParseNumber(GeneralNumber(v));
        ASSERT_TRUE(back) << v;
        EXPECT_EQ(GeneralNumber(*back), GeneralNumber(v));
        EXPECT_NEAR(*back, v, std::fabs(v) * 1e-14);
    }
}

TEST(ParseNumber, ReadsWhatUsersAndFilesHold) {
    EXPECT_EQ(ParseNumber(" 0.837 "), 0.837);
    EXPECT_EQ(ParseNumber("+12"), 12.0);
    EXPECT_EQ(ParseNumber("-.5"), -0.5);
    EXPECT_EQ(ParseNumber("7.987E-05"), 7.987e-05);
    EXPECT_EQ(ParseNumber("3.517e-006"), 3.517e-6);
    EXPECT_EQ(ParseNumber("1E-400"), 0.0);
    for (const char* bad :
         {"", "  ", "abc", "1,5", "0x10", "inf", "nan", "1e999", "1.2.3", "-", "5 mm", "E5"})
        EXPECT_FALSE(ParseNumber(bad)) << bad;
}

TEST(ParseInteger, RoundsAndRefusesNonNumbers) {
    EXPECT_EQ(ParseInteger("2"), 2);
    EXPECT_EQ(ParseInteger(" 3 "), 3);
    EXPECT_EQ(ParseInteger("2.5"), 2);
    EXPECT_EQ(ParseInteger("-1"), -1);
    EXPECT_FALSE(ParseInteger("two"));
    EXPECT_FALSE(ParseInteger("99999999999"));
}
