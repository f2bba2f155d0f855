// What kind of file a path names, by its extension, for check and list.
#include "cli/files.h"

#include "files/library.h"
#include "files/systemfile.h"
#include "gas/mixture.h"

#include <filesystem>

namespace zid::cli {

std::string BaseName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

FileKind KindOfFile(const std::string& path, LayerKind& libraryKind) {
    const std::string name = BaseName(path);
    libraryKind = LayerKind::Unknown;
    if (MatchesFilePattern(name, "*.zel"))
        return FileKind::System;
    if (MatchesFilePattern(name, "*.gas"))
        return FileKind::Gas;
    for (const LibraryKindInfo& info : LibraryKinds()) {
        if (MatchesFilePattern(name, info.pattern)) {
            libraryKind = info.kind;
            return FileKind::Library;
        }
    }
    return FileKind::Unknown;
}

bool LoadSystem(const std::string& path, LayerSystem& sys, std::string& error) {
    LayerSystem fresh;
    fresh.setPrefs(Preferences{});
    InitGasTable(fresh);
    SystemFileResult r = LoadSystemFile(path, fresh);
    if (!r.ok) {
        error = r.error;
        return false;
    }
    sys = r.system;
    return true;
}

} // namespace zid::cli
