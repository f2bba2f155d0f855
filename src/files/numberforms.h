// The fixed number forms of the system file. Every form rounds in two steps:
// the value is first rounded to 15 significant decimal digits, and that
// decimal is then rounded to the digits the form keeps, a half away from
// zero. So a computed 3.516499999999996e-06 (3.51650000000000e-06 to 15
// digits) is written 3.517e-006. Independent of the process locale.
#pragma once

#include <cmath>
#include <string>

namespace zid {

// The largest magnitude a number read from a data file may have. Lengths are
// shown in millimetres, drawn at 3000 pixels a metre and summed over up to
// fifteen layers and gaps; below this bound every such sum and conversion
// stays a number, so nothing ever shows as "Infinity". Real values lie
// hundreds of orders of magnitude below it.
inline constexpr double LargestFileValue = 1e300;
inline bool WithinFileRange(double v) {
    return std::fabs(v) <= LargestFileValue;
}
// The message part for a number beyond that bound: "1.7E+308 is too large;
// a value must lie between -1E+300 and 1E+300."
std::string OutOfFileRange(double v);

// "0.000e+000": one digit, three decimals, the exponent's sign and at least
// three exponent digits; a negative value gets a leading "-".
std::string FormE3(double value);
// "0.0000e+000": as E3 with four decimals.
std::string FormE4(double value);
// "000.0000": at least three digits before the point, four after.
std::string FormF(double value);
// E3 with a "+" in front of a value that is not negative: always 11 characters.
std::string FormS(double value);

} // namespace zid
