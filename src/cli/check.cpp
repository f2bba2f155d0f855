// check: reads files as the editor would and says what is wrong with them.
#include "cli/cli.h"
#include "cli/files.h"

#include "files/gasfile.h"
#include "files/library.h"
#include "files/linereader.h"

#include <cstdio>

namespace zid::cli {

const char* const CheckHelp =
    "Usage: zidodez-cli check FILE...\n"
    "\n"
    "Reads each file as the editor would and prints \"FILE: ok\", or \"FILE: \"\n"
    "followed by the message the editor gives about it. The kind of file goes by\n"
    "its extension (letter case ignored):\n"
    "  *.ZEL                               system file: loaded as Load does\n"
    "  *.glz, *.vbd, *.drp, *.rld, *.bug   layer library: listed, and every layer\n"
    "                                      taken as the library dialog's OK does\n"
    "  *.gas                               user-defined gas file\n"
    "The exit status is 1 when any file failed.\n"
    "\n"
    "Example:\n"
    "  zidodez-cli check ~/.local/share/ZIDodez/ZELsystems/*.ZEL\n";

namespace {

// Empty when every layer of the library can be listed and taken.
std::string CheckLibrary(LayerKind kind, const std::string& path) {
    const LibraryListing listing = ListLibraryFile(kind, path);
    if (!listing.ok)
        return listing.error;
    LineReader reader(path);
    if (!reader.isOpen())
        return reader.error();
    std::string record;
    for (int line = 1; line <= static_cast<int>(listing.lines.size()); ++line) {
        if (!reader.next(record))
            return reader.failed() ? reader.error() : std::string();
        ScrapLayer scrap;
        std::string what;
        if (!ReadLibraryRecord(kind, record, scrap, what)) {
            // The message the library dialog's OK gives for this layer.
            std::string error;
            if (TakeLibraryLayer(kind, path, line, scrap, error))
                return "";
            return error;
        }
    }
    return "";
}

} // namespace

int RunCheck(const std::vector<std::string>& args) {
    const Arguments a = ParseArguments(args, {}, {});
    if (!a.error.empty())
        return Usage("check", a.error);
    if (a.help) {
        PrintHelp(CheckHelp);
        return Success;
    }
    if (a.positional.empty())
        return Usage("check", "give the files to check");

    bool allOk = true;
    for (const std::string& path : a.positional) {
        LayerKind libraryKind = LayerKind::Unknown;
        std::string error;
        switch (KindOfFile(path, libraryKind)) {
        case FileKind::System: {
            LayerSystem sys;
            LoadSystem(path, sys, error);
            break;
        }
        case FileKind::Library:
            error = CheckLibrary(libraryKind, path);
            break;
        case FileKind::Gas: {
            const GasFileResult gas = ReadGasFile(path);
            if (!gas.ok)
                error = gas.error;
            break;
        }
        case FileKind::Unknown:
            error = "not a system file (*.ZEL), layer library (*.glz, *.vbd, *.drp, *.rld, "
                    "*.bug) or gas file (*.gas).";
            break;
        }
        if (error.empty()) {
            std::printf("%s: ok\n", path.c_str());
        } else {
            allOk = false;
            // One line per file, whatever the message holds.
            for (char& c : error)
                if (c == '\n' || c == '\r')
                    c = ' ';
            std::printf("%s: %s\n", path.c_str(), error.c_str());
        }
        std::fflush(stdout);
    }
    return allOk ? Success : BadInput;
}

} // namespace zid::cli
