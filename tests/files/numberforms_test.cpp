#include "files/numberforms.h"

#include <gtest/gtest.h>

#include <limits>

using namespace zid;

TEST(NumberForms, E3RoundsTo15DigitsThenHalfAwayFromZero) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0, "0.000e+000"},
        {-0.0, "0.000e+000"},
        {0.834, "8.340e-001"},
        {160, "1.600e+002"},
        {3.516499999999996e-06, "3.517e-006"}, // 15 digits: 3.51650000000000e-06
        {3.5164999999999e-06, "3.516e-006"},   // below the half
        {0.0035165, "3.517e-003"},
        {1.2345, "1.235e+000"},   // binary 1.23449999..., decimal 1.2345
        {-1.2345, "-1.235e+000"}, // half away from zero
        {9.9995, "1.000e+001"},   // the carry moves the exponent
        {-9.99949, "-9.999e+000"},
        {0.00054964, "5.496e-004"},
        {1e-300, "1.000e-300"},
        {1.5e300, "1.500e+300"},
        {std::numeric_limits<double>::denorm_min(), "4.941e-324"},
        {1001.76, "1.002e+003"},
        {0.0146679, "1.467e-002"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormE3(c.value), c.text) << c.value;
}

TEST(NumberForms, E4FAndS) {
    EXPECT_EQ(FormE4(0.0127), "1.2700e-002");
    EXPECT_EQ(FormE4(0.004), "4.0000e-003");
    EXPECT_EQ(FormE4(0.1), "1.0000e-001");
    EXPECT_EQ(FormE4(0.099999), "9.9999e-002");
    EXPECT_EQ(FormE4(0.0999995), "1.0000e-001");
    EXPECT_EQ(FormE4(0), "0.0000e+000");

    EXPECT_EQ(FormF(28.97), "028.9700");
    EXPECT_EQ(FormF(131.3), "131.3000");
    EXPECT_EQ(FormF(0), "000.0000");
    EXPECT_EQ(FormF(38.8502), "038.8502");
    EXPECT_EQ(FormF(34.459), "034.4590");
    EXPECT_EQ(FormF(0.00005), "000.0001");
    EXPECT_EQ(FormF(0.0000499), "000.0000");
    EXPECT_EQ(FormF(0.000000001), "000.0000");
    EXPECT_EQ(FormF(999.99995), "1000.0000");
    EXPECT_EQ(FormF(1234.5), "1234.5000");
    EXPECT_EQ(FormF(-28.97), "-028.9700");
    EXPECT_EQ(FormF(-0.00001), "000.0000");
    EXPECT_EQ(FormF(38.85015), "038.8502"); // 38.8501499999... as a double

    EXPECT_EQ(FormS(0.0023012), "+2.301e-003");
    EXPECT_EQ(FormS(-0.00054964), "-5.496e-004");
    EXPECT_EQ(FormS(0), "+0.000e+000");
    EXPECT_EQ(FormS(7.987e-5), "+7.987e-005");
    for (double v : {1e-300, -1e-300, 1e300, -123.456, 0.5})
        EXPECT_EQ(FormS(v).size(), 11u) << v;
}
