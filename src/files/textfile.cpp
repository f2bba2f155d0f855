#include "files/textfile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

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

bool WriteTextAtomically(const std::string& path, const std::string& text, std::string& error) {
    fs::path target(path);
    fs::path folder = target.parent_path();
    std::error_code ec;
    if (!folder.empty() && !fs::is_directory(folder, ec)) {
        error =
            "Cannot write \"" + path + "\": the folder \"" + folder.string() + "\" does not exist.";
        return false;
    }
    std::random_device rd;
    fs::path temp = target;
    temp += ".tmp" + std::to_string(rd() % 1000000);
    {
        std::FILE* f = std::fopen(temp.c_str(), "wb");
        if (!f) {
            error = "Cannot write \"" + path + "\": " + std::strerror(errno) + ".";
            return false;
        }
        bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
        ok = (std::fflush(f) == 0) && ok;
        int saved = errno;
        ok = (std::fclose(f) == 0) && ok;
        if (!ok) {
            fs::remove(temp, ec);
            error = "Cannot write \"" + path + "\": " + std::strerror(saved ? saved : EIO) + ".";
            return false;
        }
    }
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
