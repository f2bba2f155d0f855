// Settings.txt of any content: a refused file names the file and a line and
// gives the default preferences; preferences that were read write back and
// read again as the same preferences, and the written file no longer changes.
#include "files/preferences.h"
#include "fuzzcheck.h"

#include <cstdint>
#include <string>

using namespace zid;
using namespace zid::fuzz;

namespace {

std::string Text(const Preferences& prefs) {
    std::string text;
    for (const std::string& line : PreferencesLines(prefs))
        text += line + "\r\n";
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const PreferencesResult r = ParsePreferences(text, "Settings.txt");
    if (!r.ok) {
        Check(
            r.error.rfind("\"Settings.txt\", line ", 0) == 0 ||
                (r.error.rfind("\"Settings.txt\" is too large", 0) == 0 && size > PreferencesBytes),
            "error names no file and line");
        Check(r.prefs == Preferences{}, "a refused file gives no defaults");
        return 0;
    }
    Check(r.error.empty(), "an accepted file gives a message");
    const std::string written = Text(r.prefs);
    const PreferencesResult again = ParsePreferences(written, "Settings.txt");
    Check(again.ok, "written preferences do not read back");
    Check(again.prefs == r.prefs, "written preferences read back otherwise");
    Check(Text(again.prefs) == written, "the file changes when written again");
    return 0;
}
