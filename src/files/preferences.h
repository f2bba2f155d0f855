// The preferences file "Settings.txt": four CR LF lines, the value of each of
// lines 2 to 4 standing before the first "<".
#pragma once

#include "model/model.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zid {

inline constexpr const char* PreferencesFileName = "Settings.txt";
inline constexpr std::size_t PreferencesLineCount = 4;
// The four lines that are read must lie within this many bytes, a kilobyte a
// line (the program writes lines of at most 60 characters); a longer file is
// refused rather than read. Lines after the fourth are never read.
inline constexpr std::size_t PreferencesBytes = PreferencesLineCount * 1024;

std::vector<std::string> PreferencesLines(const Preferences& prefs);

struct PreferencesResult {
    bool ok = false;
    Preferences prefs; // the defaults when !ok
    std::string error; // names the file, the line and what is wrong
};

// Parses the file's text, the whole file or its first PreferencesBytes + 1
// bytes; any defect gives the defaults and a message.
PreferencesResult ParsePreferences(std::string_view text, const std::string& path);
// Reads the first PreferencesBytes + 1 bytes of the file and parses them. A
// pipe, a device or a folder is refused with a message.
PreferencesResult ReadPreferences(const std::string& path);
bool WritePreferences(const std::string& path, const Preferences& prefs, std::string& error);

} // namespace zid
