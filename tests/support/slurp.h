// A whole file as the tests compare it: its bytes, or "<error>" when it
// cannot be read.
#pragma once

#include "files/textfile.h"

#include <QString>

#include <string>

namespace zid::test {

inline std::string Slurp(const QString& path) {
    std::string error;
    auto text = ReadWholeFile(path.toStdString(), error);
    return text ? *text : "<" + error + ">";
}

} // namespace zid::test
