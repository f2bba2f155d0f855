// Everything the main window owns for the whole run: the system, the marks,
// the two transfer records and the program folder. Start-up and shutdown
// live here so that they run without a window.
#pragma once

#include "model/model.h"
#include "model/scrap.h"

#include <string>
#include <vector>

namespace zid {

struct Editor {
    LayerSystem System;
    MainWindowMarks Marks;
    ScrapLayer Layer;
    ScrapGap GapRecord;
    std::string ProgramFolder;
    // The desktop's window background: the colour of a gap that is not picked.
    Rgb WindowBackground{255, 255, 255};
    // An edit was accepted since the last New, Load or Save.
    bool Changed = false;

    std::string folder(const std::string& name) const;
    std::string preferencesPath() const;
};

// Start-up without the window: preference defaults, Settings.txt created when
// missing and read, SystemName "", LayerCount 0, marks, the gas table and
// UDGasName. Problems with the preferences file come back as messages for
// the user; the run goes on with the defaults.
std::vector<std::string> StartUp(Editor& editor, const std::string& programFolder,
                                 Rgb windowBackground);

// Writes Settings.txt. Returns a message for the user when it cannot.
std::string ShutDown(const Editor& editor);

// "ZIDodez_VB_07   (" + name + ")" at start-up, "ZIDodez   (" + name + ")" after.
std::string StartupCaption(const std::string& systemName);
std::string Caption(const std::string& systemName);

} // namespace zid
