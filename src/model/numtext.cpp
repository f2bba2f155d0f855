#include "model/numtext.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace zid {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() &&
           (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

std::string GeneralNumber(double value) {
    if (!std::isfinite(value))
        return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    if (value == 0.0)
        return "0";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    std::string out(buf, res.ptr);
    // to_chars writes "7.987e-05"; the form uses an upper-case "E".
    for (char& c : out)
        if (c == 'e')
            c = 'E';
    return out;
}

std::optional<double> ParseNumber(std::string_view text) {
    std::string_view s = Trim(text);
    if (s.empty())
        return std::nullopt;
    bool negative = false;
    if (s.front() == '+' || s.front() == '-') {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // Only digits, one ".", and an exponent: from_chars would also take
    // "inf", "nan" and hexadecimal, which no file or text box means.
    if (s.empty() || !(std::isdigit(static_cast<unsigned char>(s.front())) || s.front() == '.'))
        return std::nullopt;
    double v = 0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // A magnitude below the smallest double reads as 0; one above the
        // largest is no usable number.
        std::size_t e = s.find_first_of("eE");
        bool tiny = e != std::string_view::npos && e + 1 < s.size() && s[e + 1] == '-';
        if (!tiny)
            return std::nullopt;
        v = 0;
        res.ec = std::errc{};
    }
    if (res.ec != std::errc{} || res.ptr != s.data() + s.size())
        return std::nullopt;
    if (!std::isfinite(v))
        return std::nullopt;
    return negative ? -v : v;
}

std::optional<int> ParseInteger(std::string_view text) {
    auto v = ParseNumber(text);
    if (!v)
        return std::nullopt;
    double r = std::nearbyint(*v);
    if (r < static_cast<double>(std::numeric_limits<int>::min()) ||
        r > static_cast<double>(std::numeric_limits<int>::max()))
        return std::nullopt;
    return static_cast<int>(r);
}

} // namespace zid
