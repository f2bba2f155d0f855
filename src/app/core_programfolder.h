// Which folder the editor keeps its data in. The program's own folder, as a
// rule: a build run from its tree, a copy beside its data folders, a copy
// alone in a folder of its own. Two exceptions use a folder of the user's
// own, $XDG_DATA_HOME/ZIDodez or ~/.local/share/ZIDodez, filled with the
// sample files on first start: an installed program (it stands in PREFIX/bin
// and PREFIX/share/zidodez exists), and a program whose folder cannot be
// written. "--folder DIR" always wins.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace zid {

// The data folders below every program folder.
inline constexpr std::array<const char*, 7> DataFolderNames = {
    "ZELsystems", "GLZfiles", "VBDfiles", "DRPfiles", "RLDfiles", "BUGfiles", "GASfiles"};

inline constexpr const char* UserFolderName = "ZIDodez";

// What the choice depends on, gathered from the file system and the
// environment by GatherFolderFacts (tests fill it by hand).
struct FolderFacts {
    std::string requested;                 // from --folder; empty when not given
    std::string executableFolder;          // the folder that holds the program
    bool executableFolderHasData = false;  // it holds at least one data folder
    bool executableFolderWritable = false; // the program may write there
    std::string installedSamples;          // the installed sample data; empty when not installed
    std::string xdgDataHome;               // $XDG_DATA_HOME
    std::string home;                      // $HOME
};

struct FolderChoice {
    std::string folder;      // the program folder to use
    bool perUser = false;    // folder is the user's own data folder
    std::string samplesFrom; // where the sample data folders of a new folder come from
    std::string error;       // set when no folder can be chosen
};

FolderChoice ChooseProgramFolder(const FolderFacts& facts);

// installedSamples may be relative to executableFolder.
FolderFacts GatherFolderFacts(const std::string& requested, const std::string& executableFolder,
                              const std::string& installedSamples);

// The folder that holds the running program (from /proc/self/exe, else from
// argv0).
std::string ExecutableFolder(const char* argv0);

struct PrepareResult {
    bool ok = false;                   // the folder exists and can be used
    std::vector<std::string> messages; // problems the user should hear about
};

// Creates the folder and each of its data folders that is missing, copying
// into a new data folder the sample files of samplesFrom. Existing folders
// and files are never touched.
PrepareResult PrepareProgramFolder(const std::string& folder, const std::string& samplesFrom);

} // namespace zid
