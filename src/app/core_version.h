// The program's name and version, as the About box and both programs'
// --version show them.
#pragma once

#include <string>

namespace zid {

inline constexpr const char* ProgramName = "ZIDodez";
inline constexpr const char* ProgramVersion = "1.0";
inline constexpr const char* ProgramVersionDate = "March/09";

// "Version 1.0 (March/09)", the About box's second line.
inline std::string VersionText() {
    return std::string("Version ") + ProgramVersion + " (" + ProgramVersionDate + ")";
}

// "ZIDodez 1.0", what --version prints.
inline std::string VersionLine() {
    return std::string(ProgramName) + " " + ProgramVersion;
}

} // namespace zid
