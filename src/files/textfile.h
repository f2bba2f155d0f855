// Whole-file text input and output for the data files: 8-bit text with CR LF
// line ends. Writing goes to a temporary file beside the target that is then
// renamed over it, so a failed write leaves the old file whole.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zid {

// Splits text into lines at LF, CR LF or a lone CR. A last line without an
// end is kept; a final line end adds no empty line.
std::vector<std::string> SplitLines(const std::string& text);

// Reads a whole file. On failure returns nothing and sets error.
std::optional<std::string> ReadWholeFile(const std::string& path, std::string& error);

// Writes lines, each ended by CR LF, through a temporary file and a rename.
bool WriteLinesAtomically(const std::string& path, const std::vector<std::string>& lines,
                          std::string& error);
bool WriteTextAtomically(const std::string& path, const std::string& text, std::string& error);

bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
std::string JoinPath(const std::string& folder, const std::string& name);

} // namespace zid
