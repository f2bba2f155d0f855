// Compares two texts and, when they differ, names the first differing line
// and column and shows both lines (line ends made visible).
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace zid::test {

inline std::string Visible(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

inline std::string LineAt(const std::string& text, std::size_t start) {
    std::size_t end = text.find('\n', start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start + 1);
}

inline ::testing::AssertionResult SameText(const std::string& expected, const std::string& actual) {
    std::size_t line = 1, column = 1, lineStart = 0;
    for (std::size_t i = 0;; ++i) {
        const bool endE = i >= expected.size(), endA = i >= actual.size();
        if (endE && endA)
            return ::testing::AssertionSuccess();
        if (endE || endA || expected[i] != actual[i]) {
            return ::testing::AssertionFailure()
                   << "first difference at line " << line << ", column " << column
                   << "\n  expected: \"" << Visible(LineAt(expected, lineStart)) << "\""
                   << "\n  actual:   \"" << Visible(LineAt(actual, lineStart)) << "\"";
        }
        if (expected[i] == '\n') {
            ++line;
            column = 1;
            lineStart = i + 1;
        } else {
            ++column;
        }
    }
}

} // namespace zid::test
