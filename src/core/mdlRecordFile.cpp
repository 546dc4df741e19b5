#include "core/mdlRecordFile.h"

#include "core/mdlMessages.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string FileNameOf(const std::string& path) {
    return fs::path(path).filename().string();
}

const char* const kNothingChanged = "Nothing was changed.";
const char* const kRecordIncomplete = "The record may be only partly written.";

// The message names what the failure left behind, so the user is never told nothing changed
// when something did.
void ReportFileOutcome(const std::string& action, const std::string& path, const std::string& outcome) {
    MsgBox("Unable to " + action + " the file '" + FileNameOf(path) + "'.\r" + std::strerror(errno) + ". " +
               outcome,
           MsgButtons::OK, MsgIcon::Critical);
}

// Closes the descriptor on every path out.
struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    bool closeChecked() {
        int f = fd;
        fd = -1;
        return f < 0 || ::close(f) == 0;
    }
    // Closes first (if still open), so no file stays open while the message box is up.
    void failWith(const std::string& action, const std::string& path, const std::string* unlinkPath = nullptr,
                  const char* outcome = kNothingChanged) {
        int e = errno;
        closeChecked();
        if (unlinkPath) ::unlink(unlinkPath->c_str());
        errno = e;
        ReportFileOutcome(action, path, outcome);
    }
};

bool WriteAll(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

bool ReadAll(int fd, std::string& out) {
    char buf[65536];
    for (;;) {
        ssize_t r = ::read(fd, buf, sizeof buf);
        if (r < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (r == 0) return true;
        out.append(buf, static_cast<std::size_t>(r));
    }
}

} // namespace

void ReportFileError(const std::string& action, const std::string& path) {
    ReportFileOutcome(action, path, kNothingChanged);
}

int16_t CountRecordsOfLength(const std::string& path, std::size_t length) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return 0;
    auto size = fs::file_size(path, ec);
    if (ec) return 0;
    auto n = size / length;
    return static_cast<int16_t>(n > 32767 ? 32767 : n);
}

bool ReadRecordBytes(const std::string& path, std::size_t length, int n, std::string& out) {
    if (n < 1) return false;
    Fd f(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (f.fd < 0) {
        ReportFileError("read", path);
        return false;
    }
    out.assign(length, '\0');
    std::size_t got = 0;
    off_t at = static_cast<off_t>(n - 1) * static_cast<off_t>(length);
    while (got < length) {
        ssize_t r = ::pread(f.fd, out.data() + got, length - got, at + static_cast<off_t>(got));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) {
            f.failWith("read", path);
            return false;
        }
        if (r == 0) return false; // no such whole record
        got += static_cast<std::size_t>(r);
    }
    return true;
}

bool WriteRecordBytes(const std::string& path, std::size_t length, int n, const std::string& bytes) {
    int count = CountRecordsOfLength(path, length);
    if (n < 1 || n > count + 1 || bytes.size() != length) {
        errno = EINVAL;
        ReportFileError("write to", path);
        return false;
    }
    Fd f(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
    if (f.fd < 0) {
        ReportFileError("open", path);
        return false;
    }
    off_t at = static_cast<off_t>(n - 1) * static_cast<off_t>(length);
    std::size_t done = 0;
    while (done < length) {
        ssize_t w = ::pwrite(f.fd, bytes.data() + done, length - done, at + static_cast<off_t>(done));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            f.failWith("write to", path, nullptr, done == 0 ? kNothingChanged : kRecordIncomplete);
            return false;
        }
        done += static_cast<std::size_t>(w);
    }
    // The bytes are in the file by now; a failure from here on may leave the record half saved.
    if (::fsync(f.fd) != 0 || !f.closeChecked()) {
        f.failWith("write to", path, nullptr, kRecordIncomplete);
        return false;
    }
    return true;
}

bool ReadAllRecordBytes(const std::string& path, std::size_t length, std::vector<std::string>& out) {
    out.clear();
    Fd f(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (f.fd < 0) {
        ReportFileError("read", path);
        return false;
    }
    std::string all;
    if (!ReadAll(f.fd, all)) {
        f.failWith("read", path);
        return false;
    }
    f.closeChecked();
    std::size_t whole = all.size() / length;
    out.reserve(whole);
    for (std::size_t i = 0; i < whole; ++i)
        out.push_back(all.substr(i * length, length));
    return true;
}

namespace {

// Writes the records to a fresh temporary file and closes it; removes it again on failure.
bool WriteTempFile(const PendingRewrite& w) {
    // A stale file from an earlier crash, or a link in its place, must not leak into the result.
    ::unlink(w.tempPath.c_str());
    Fd f(::open(w.tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (f.fd < 0) {
        ReportFileError("create", w.tempPath);
        return false;
    }
    for (const auto& r : w.records) {
        if (!WriteAll(f.fd, r.data(), r.size())) {
            f.failWith("write to", w.path, &w.tempPath);
            return false;
        }
    }
    if (::fsync(f.fd) != 0 || !f.closeChecked()) {
        f.failWith("write to", w.path, &w.tempPath);
        return false;
    }
    return true;
}

// What a rename failing at rewrite n leaves behind: the files renamed before it are new.
std::string ChangedBefore(const std::vector<PendingRewrite>& rewrites, std::size_t n) {
    if (n == 0) return kNothingChanged;
    std::string names;
    for (std::size_t i = 0; i < n; ++i)
        names += (i == 0 ? "'" : i + 1 == n ? " and '" : ", '") + FileNameOf(rewrites[i].path) + "'";
    return "Only " + names + (n == 1 ? " was changed." : " were changed.");
}

void UnlinkTemps(const std::vector<PendingRewrite>& rewrites, std::size_t from, std::size_t to) {
    int e = errno;
    for (std::size_t i = from; i < to; ++i)
        ::unlink(rewrites[i].tempPath.c_str());
    errno = e;
}

} // namespace

bool CommitRewrites(const std::vector<PendingRewrite>& rewrites) {
    for (std::size_t i = 0; i < rewrites.size(); ++i) {
        if (!WriteTempFile(rewrites[i])) {
            UnlinkTemps(rewrites, 0, i);
            return false;
        }
    }
    for (std::size_t i = 0; i < rewrites.size(); ++i) {
        if (std::rename(rewrites[i].tempPath.c_str(), rewrites[i].path.c_str()) != 0) {
            UnlinkTemps(rewrites, i, rewrites.size());
            int e = errno;
            std::string outcome = ChangedBefore(rewrites, i);
            errno = e;
            ReportFileOutcome("replace", rewrites[i].path, outcome);
            return false;
        }
    }
    return true;
}

bool ReplaceFileWithRecords(const std::string& path, const std::string& tempPath,
                            const std::vector<std::string>& records) {
    return CommitRewrites({{path, tempPath, records}});
}

RecordStream::RecordStream(const std::string& path, std::size_t length, std::size_t chunk)
    : path_(path), length_(length), chunk_(chunk < 1 ? 1 : chunk) {}

RecordStream::~RecordStream() {
    if (fd_ >= 0) ::close(fd_);
}

bool RecordStream::open() {
    fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        ReportFileError("read", path_);
        return false;
    }
    // A small file needs no more than its own size.
    struct stat st {};
    std::size_t size = ::fstat(fd_, &st) == 0 && st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
    std::size_t cap = size < chunk_ ? size : chunk_;
    buf_.resize(cap < length_ ? length_ : cap);
    return true;
}

const unsigned char* RecordStream::next() {
    if (fd_ < 0 || error_) return nullptr;
    if (end_ - pos_ < length_) {
        // A record cut by the chunk's end moves to the front and is completed by the next read.
        std::memmove(buf_.data(), buf_.data() + pos_, end_ - pos_);
        end_ -= pos_;
        pos_ = 0;
        while (end_ < length_) {
            ssize_t r = ::read(fd_, buf_.data() + end_, buf_.size() - end_);
            if (r < 0 && errno == EINTR) continue;
            if (r < 0) error_ = errno;
            if (r <= 0) return nullptr;
            end_ += static_cast<std::size_t>(r);
        }
    }
    const unsigned char* record = buf_.data() + pos_;
    pos_ += length_;
    ++number_;
    return record;
}

bool RecordStream::finish() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!error_) return true;
    errno = error_;
    ReportFileError("read", path_);
    return false;
}
