// Reads a regular text file line by line without holding it whole (it is
// opened as OpenForReading does, so a pipe or a device is refused): CR LF, LF or a
// lone CR end a line, a last line without an end is read too, and a final
// line end adds no empty line (the same lines as SplitLines gives). Only the
// first `keep` characters of a line are kept, so a file without line ends
// cannot make one line eat the memory.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace zid {

class LineReader {
  public:
    static constexpr std::size_t DefaultKeep = 4096;

    explicit LineReader(const std::string& path, std::size_t keep = DefaultKeep);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // False when the file could not be opened; error() says why.
    bool isOpen() const { return file_ != nullptr; }
    // Reads the next line into `line`; false at the end of the file or on a
    // read error (then failed() is true and error() says why).
    bool next(std::string& line);
    // Skips the next line without keeping it; false at the end or on an error.
    bool skip();
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }

  private:
    bool fill();
    bool readLine(std::string* line);

    std::FILE* file_ = nullptr;
    std::size_t keep_;
    std::vector<char> buffer_;
    std::size_t pos_ = 0, end_ = 0;
    bool pendingCR_ = false; // the last line ended in CR; a LF right after belongs to it
    bool failed_ = false;
    std::string path_, error_;
};

} // namespace zid
