#include "app/editor.h"

#include "files/preferences.h"
#include "files/textfile.h"
#include "gas/mixture.h"

namespace zid {

std::string Editor::folder(const std::string& name) const {
    return JoinPath(ProgramFolder, name);
}

std::string Editor::preferencesPath() const {
    return folder(PreferencesFileName);
}

std::vector<std::string> StartUp(Editor& editor, const std::string& programFolder,
                                 Rgb windowBackground) {
    std::vector<std::string> messages;
    editor.ProgramFolder = programFolder;
    LayerSystem& sys = editor.System;
    sys.setPrefs(Preferences{});
    const std::string path = editor.preferencesPath();
    bool readable = true;
    // Only when nothing at all stands at the path is the file made: a folder,
    // a pipe or a device of that name is left alone, and reading it says why.
    if (!PathExists(path)) {
        std::string error;
        if (!WritePreferences(path, sys.prefs(), error)) {
            messages.push_back(error);
            readable = false;
        }
    }
    if (readable) {
        PreferencesResult r = ReadPreferences(path);
        if (r.ok)
            sys.setPrefs(r.prefs);
        else
            messages.push_back(r.error);
    }
    sys.SystemName = "";
    editor.WindowBackground = windowBackground;
    editor.Marks.reset(windowBackground);
    editor.Changed = false;
    editor.Layer = ScrapLayer{};
    editor.GapRecord = ScrapGap{};
    sys.LayerCount = 0;
    InitGasTable(sys);
    return messages;
}

std::string ShutDown(const Editor& editor) {
    std::string error;
    if (!WritePreferences(editor.preferencesPath(), editor.System.prefs(), error))
        return error;
    return "";
}

std::string StartupCaption(const std::string& systemName) {
    return "ZIDodez_VB_07   (" + systemName + ")";
}

std::string Caption(const std::string& systemName) {
    return "ZIDodez   (" + systemName + ")";
}

} // namespace zid
