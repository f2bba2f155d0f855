// The preferences file "Settings.txt": four CR LF lines, the value of each of
// lines 2 to 4 standing before the first "<".
#pragma once

#include "model/model.h"

#include <string>
#include <vector>

namespace zid {

inline constexpr const char* PreferencesFileName = "Settings.txt";

std::vector<std::string> PreferencesLines(const Preferences& prefs);

struct PreferencesResult {
    bool ok = false;
    Preferences prefs; // the defaults when !ok
    std::string error; // names the file, the line and what is wrong
};

// Parses the file's text; any defect gives the defaults and a message.
PreferencesResult ParsePreferences(const std::string& text, const std::string& path);
PreferencesResult ReadPreferences(const std::string& path);
bool WritePreferences(const std::string& path, const Preferences& prefs, std::string& error);

} // namespace zid
