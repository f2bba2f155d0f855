// The files the commands read: which kind a path names, and a system file
// loaded as the editor's Load does into a freshly started editor's system.
#pragma once

#include "model/model.h"

#include <string>

namespace zid::cli {

enum class FileKind { Unknown, System, Library, Gas };

// By the extension, letter case ignored: *.ZEL, *.glz *.vbd *.drp *.rld
// *.bug (libraryKind says which), *.gas.
FileKind KindOfFile(const std::string& path, LayerKind& libraryKind);

std::string BaseName(const std::string& path);

// Loads a system file into the system of a freshly started editor: default
// preferences, the built-in gas table. False with the reader's message when
// the file cannot be read.
bool LoadSystem(const std::string& path, LayerSystem& sys, std::string& error);

} // namespace zid::cli
