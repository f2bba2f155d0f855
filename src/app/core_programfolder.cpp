#include "app/core_programfolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace zid {

namespace fs = std::filesystem;

FolderChoice ChooseProgramFolder(const FolderFacts& facts) {
    FolderChoice c;
    if (!facts.requested.empty()) {
        c.folder = facts.requested;
        return c;
    }
    const bool installed = !facts.installedSamples.empty();
    if (!installed && facts.executableFolderWritable) {
        c.folder = facts.executableFolder;
        return c;
    }
    // Relative values of XDG_DATA_HOME are invalid and ignored.
    std::string base;
    if (!facts.xdgDataHome.empty() && facts.xdgDataHome.front() == '/')
        base = facts.xdgDataHome;
    else if (!facts.home.empty())
        base = (fs::path(facts.home) / ".local" / "share").string();
    else {
        c.error = "The program folder \"" + facts.executableFolder +
                  "\" cannot hold your data and neither XDG_DATA_HOME nor HOME is set; "
                  "start the editor with --folder DIR.";
        return c;
    }
    c.folder = (fs::path(base) / UserFolderName).string();
    c.perUser = true;
    c.samplesFrom = facts.executableFolderHasData ? facts.executableFolder : facts.installedSamples;
    return c;
}

FolderFacts GatherFolderFacts(const std::string& requested, const std::string& executableFolder,
                              const std::string& installedSamples) {
    FolderFacts f;
    f.requested = requested;
    f.executableFolder = executableFolder;
    std::error_code ec;
    for (const char* name : DataFolderNames)
        if (fs::is_directory(fs::path(executableFolder) / name, ec))
            f.executableFolderHasData = true;
    f.executableFolderWritable = ::access(executableFolder.c_str(), W_OK) == 0;
    if (!installedSamples.empty()) {
        fs::path samples(installedSamples);
        if (samples.is_relative())
            samples = fs::path(executableFolder) / samples;
        samples = samples.lexically_normal();
        if (fs::is_directory(samples, ec))
            f.installedSamples = samples.string();
    }
    if (const char* xdg = std::getenv("XDG_DATA_HOME"))
        f.xdgDataHome = xdg;
    if (const char* home = std::getenv("HOME"))
        f.home = home;
    return f;
}

std::string ExecutableFolder(const char* argv0) {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) {
        exe = fs::absolute(fs::path(argv0 ? argv0 : "."), ec);
        if (ec)
            return ".";
    }
    return exe.parent_path().string();
}

PrepareResult PrepareProgramFolder(const std::string& folder, const std::string& samplesFrom) {
    PrepareResult r;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) {
        r.messages.push_back("Cannot create the folder \"" + folder + "\" for your data.");
        return r;
    }
    r.ok = true;
    for (const char* name : DataFolderNames) {
        const fs::path target = fs::path(folder) / name;
        if (fs::exists(target, ec))
            continue;
        if (!fs::create_directory(target, ec)) {
            r.messages.push_back("Cannot create the folder \"" + target.string() + "\".");
            continue;
        }
        if (samplesFrom.empty())
            continue;
        const fs::path source = fs::path(samplesFrom) / name;
        if (!fs::is_directory(source, ec))
            continue;
        for (const auto& entry : fs::directory_iterator(source, ec)) {
            std::error_code fileEc;
            if (!entry.is_regular_file(fileEc))
                continue;
            fs::copy_file(entry.path(), target / entry.path().filename(),
                          fs::copy_options::skip_existing, fileEc);
            if (fileEc)
                r.messages.push_back("Cannot copy the sample file \"" + entry.path().string() +
                                     "\" to \"" + target.string() + "\".");
        }
    }
    return r;
}

} // namespace zid
