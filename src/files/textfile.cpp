#include "files/textfile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <unistd.h>

namespace zid {

namespace fs = std::filesystem;

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string current;
    bool pending = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(current);
            current.clear();
            pending = false;
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            current.push_back(c);
            pending = true;
        }
    }
    if (pending)
        lines.push_back(current);
    return lines;
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::string& error) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        error = "\"" + path + "\" is a folder, not a file.";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "Cannot open \"" + path + "\": " + std::strerror(errno) + ".";
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) {
        error = "Cannot read \"" + path + "\".";
        return std::nullopt;
    }
    return ss.str();
}

namespace {

// The file that a path names: a link is followed, also when what it points to
// does not exist yet, so that the link stays and its file is written.
fs::path FollowLinks(const fs::path& path) {
    fs::path p = path;
    std::error_code ec;
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(p, ec)); ++hops) {
        const fs::path to = fs::read_symlink(p, ec);
        if (ec)
            break;
        p = to.is_absolute() ? to : p.parent_path() / to;
    }
    return p;
}

// Writes the whole text into an open file and closes it; on failure the
// error names path.
bool WriteAndClose(std::FILE* f, const std::string& path, const std::string& text,
                   std::string& error) {
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = (std::fflush(f) == 0) && ok;
    int saved = errno;
    ok = (std::fclose(f) == 0) && ok;
    if (!ok)
        error = "Cannot write \"" + path + "\": " + std::strerror(saved ? saved : EIO) + ".";
    return ok;
}

// Writes text into something that is no regular file, such as a pipe or a
// terminal: there is nothing to replace.
bool WriteStraight(const std::string& path, const std::string& text, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = "Cannot write \"" + path + "\": " + std::strerror(errno) + ".";
        return false;
    }
    return WriteAndClose(f, path, text, error);
}

} // namespace

bool WriteTextAtomically(const std::string& path, const std::string& text, std::string& error) {
    std::error_code ec;
    const fs::file_status existing = fs::status(path, ec);
    if (fs::is_directory(existing)) {
        error = "Cannot write \"" + path + "\": it is a folder.";
        return false;
    }
    if (fs::exists(existing) && !fs::is_regular_file(existing))
        return WriteStraight(path, text, error);
    if (fs::exists(existing) && ::access(path.c_str(), W_OK) != 0) {
        error = "Cannot write \"" + path + "\": " + std::strerror(errno) + ".";
        return false;
    }

    const fs::path target = FollowLinks(path);
    fs::path folder = target.parent_path();
    if (!folder.empty() && !fs::is_directory(folder, ec)) {
        error =
            "Cannot write \"" + path + "\": the folder \"" + folder.string() + "\" does not exist.";
        return false;
    }
    // A new name beside the target; a file that happens to bear it is never
    // opened.
    std::random_device rd;
    fs::path temp;
    std::FILE* f = nullptr;
    for (int attempt = 0; !f && attempt < 100; ++attempt) {
        temp = target;
        temp += ".tmp" + std::to_string(rd() % 1000000);
        f = std::fopen(temp.c_str(), "wbx");
        if (!f && errno != EEXIST)
            break;
    }
    if (!f) {
        error = "Cannot write \"" + path + "\": " + std::strerror(errno) + ".";
        return false;
    }
    if (!WriteAndClose(f, path, text, error)) {
        fs::remove(temp, ec);
        return false;
    }
    // The file that is replaced keeps its permissions.
    if (fs::is_regular_file(existing))
        fs::permissions(temp, existing.permissions() & fs::perms::mask, ec);
    fs::rename(temp, target, ec);
    if (ec) {
        error = "Cannot replace \"" + path + "\": " + ec.message() + ".";
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

bool WriteLinesAtomically(const std::string& path, const std::vector<std::string>& lines,
                          std::string& error) {
    std::string text;
    for (const auto& l : lines) {
        text += l;
        text += "\r\n";
    }
    return WriteTextAtomically(path, text, error);
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool DirectoryExists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    return (fs::path(folder) / name).string();
}

} // namespace zid
