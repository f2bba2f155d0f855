// The general number form in which text boxes and the transfer records carry
// numbers: 15 significant digits, "." always, plain decimal for ordinary
// magnitudes and "E" notation (7.987E-05, 1.5E+20) for very small and very
// large ones. Independent of the process locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zid {

std::string GeneralNumber(double value);

// Reads a number: optional surrounding spaces, an optional sign, digits with
// an optional "." and an optional exponent ("E" or "e"). Anything else, or
// empty text, gives nothing.
std::optional<double> ParseNumber(std::string_view text);

// Reads a whole number the way the preferences file needs it; a decimal
// value is rounded to the nearest integer (halves to even). Out of the 32-bit
// range or not a number gives nothing.
std::optional<int> ParseInteger(std::string_view text);

std::string_view Trim(std::string_view s);

} // namespace zid
