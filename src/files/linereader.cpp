#include "files/linereader.h"

#include "files/textfile.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace zid {

LineReader::LineReader(const std::string& path, std::size_t keep)
    : keep_(keep), buffer_(64 * 1024), path_(path) {
    const int fd = OpenForReading(path, error_);
    if (fd < 0)
        return;
    file_ = ::fdopen(fd, "rb");
    if (!file_) {
        error_ = "Cannot open \"" + path + "\": " + std::strerror(errno) + ".";
        ::close(fd);
    }
}

LineReader::~LineReader() {
    if (file_)
        std::fclose(file_);
}

bool LineReader::fill() {
    if (!file_ || failed_)
        return false;
    pos_ = 0;
    end_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
    if (end_ == 0 && std::ferror(file_)) {
        failed_ = true;
        error_ = "Cannot read \"" + path_ + "\": " + std::strerror(errno ? errno : EIO) + ".";
    }
    return end_ > 0;
}

bool LineReader::readLine(std::string* line) {
    if (line)
        line->clear();
    bool any = false; // a character or a line end of this line has been seen
    for (;;) {
        if (pos_ == end_ && !fill())
            return any;
        if (pendingCR_) {
            pendingCR_ = false;
            if (buffer_[pos_] == '\n') {
                ++pos_;
                continue;
            }
        }
        const char* begin = buffer_.data() + pos_;
        const char* stop = buffer_.data() + end_;
        // The line ends at the first LF or CR, whichever comes first.
        const char* p = static_cast<const char*>(std::memchr(begin, '\n', end_ - pos_));
        if (!p)
            p = stop;
        if (const void* cr = std::memchr(begin, '\r', static_cast<std::size_t>(p - begin)))
            p = static_cast<const char*>(cr);
        if (line && line->size() < keep_) {
            const std::size_t room = keep_ - line->size();
            const std::size_t n = static_cast<std::size_t>(p - begin);
            line->append(begin, n < room ? n : room);
        }
        any = any || p != begin;
        pos_ = static_cast<std::size_t>(p - buffer_.data());
        if (p != stop) {
            pendingCR_ = *p == '\r';
            ++pos_;
            return true;
        }
    }
}

bool LineReader::next(std::string& line) {
    return readLine(&line);
}

bool LineReader::skip() {
    return readLine(nullptr);
}

} // namespace zid
