#include "files/preferences.h"

#include "files/textfile.h"
#include "model/numtext.h"

namespace zid {

std::vector<std::string> PreferencesLines(const Preferences& prefs) {
    return {
        "Settings.txt file - used to store user preferences",
        std::to_string(prefs.OutputFormat) + "  <- output format, 1=ASHRAE Toolkit, 2=ESP-r",
        std::to_string(prefs.ConfirmOnSave) +
            "  <- 1=output format confirmation triggered on save, 0=not",
        std::string(prefs.ShowGapSymbols ? "True" : "False") +
            "  <- True = drawgap symbols to show sealed, open_in, etc.",
    };
}

namespace {

bool ValueText(const std::string& line, std::string& value) {
    auto lt = line.find('<');
    if (lt == std::string::npos)
        return false;
    value = std::string(Trim(std::string_view(line).substr(0, lt)));
    return true;
}

} // namespace

PreferencesResult ParsePreferences(std::string_view text, const std::string& path) {
    PreferencesResult r;
    std::vector<std::string> lines;
    if (!LeadingLines(text, PreferencesLineCount, PreferencesBytes, lines)) {
        r.error = "\"" + path + "\" is too large to be a preferences file: its first " +
                  std::to_string(PreferencesLineCount) + " lines take more than " +
                  std::to_string(PreferencesBytes) + " bytes. The default preferences are used.";
        return r;
    }
    auto fail = [&](int line, const std::string& what) {
        r.ok = false;
        r.prefs = Preferences{};
        r.error = "\"" + path + "\", line " + std::to_string(line) + ": " + what +
                  " The default preferences are used.";
        return r;
    };
    if (lines.size() < 4)
        return fail(static_cast<int>(lines.size()) + 1, "the file has " +
                                                            std::to_string(lines.size()) +
                                                            " lines where four are needed.");
    Preferences p;
    std::string v;
    if (!ValueText(lines[1], v))
        return fail(2, "no \"<\" after the value.");
    auto format = ParseInteger(v);
    if (!format)
        return fail(2, "\"" + v + "\" is not a whole number.");
    p.OutputFormat = *format;
    if (!ValueText(lines[2], v))
        return fail(3, "no \"<\" after the value.");
    auto confirm = ParseInteger(v);
    if (!confirm)
        return fail(3, "\"" + v + "\" is not a whole number.");
    p.ConfirmOnSave = *confirm;
    if (!ValueText(lines[3], v))
        return fail(4, "no \"<\" after the value.");
    std::string word = LowerCase(v);
    if (word == "true")
        p.ShowGapSymbols = true;
    else if (word == "false")
        p.ShowGapSymbols = false;
    else if (auto n = ParseNumber(v))
        p.ShowGapSymbols = *n != 0;
    else
        return fail(4, "\"" + v + "\" is neither True nor False.");
    r.ok = true;
    r.prefs = p;
    return r;
}

PreferencesResult ReadPreferences(const std::string& path) {
    std::string error;
    const auto text = ReadFileStart(path, PreferencesBytes + 1, error);
    if (!text) {
        PreferencesResult r;
        r.error = error + " The default preferences are used.";
        return r;
    }
    return ParsePreferences(*text, path);
}

bool WritePreferences(const std::string& path, const Preferences& prefs, std::string& error) {
    return WriteLinesAtomically(path, PreferencesLines(prefs), error);
}

} // namespace zid
