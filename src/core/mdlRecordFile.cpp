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

std::function<void(const std::string&)> g_rewriteStep;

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

// Writes at most n bytes at offset at; returns how many landed, and leaves errno set when fewer.
std::size_t WriteCountedAt(int fd, const char* p, std::size_t n, off_t at) {
    std::size_t done = 0;
    while (done < n) {
        ssize_t w = ::pwrite(fd, p + done, n - done, at + static_cast<off_t>(done));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            if (w == 0) errno = EIO;
            break;
        }
        done += static_cast<std::size_t>(w);
    }
    return done;
}

bool WriteAllAt(int fd, const char* p, std::size_t n, off_t at) {
    return WriteCountedAt(fd, p, n, at) == n;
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

const char* const kNotRegular = "It is not a regular file.";

void ReportNotRegular(const std::string& path) {
    MsgBox("Unable to open the file '" + FileNameOf(path) + "'.\r" + kNotRegular + " " + kNothingChanged,
           MsgButtons::OK, MsgIcon::Critical);
}

// Opens a record file (following a link); a pipe or a device in its place is reported.
int OpenRecordFile(const std::string& path, int flags, const char* action) {
    bool notRegular = false;
    int fd = OpenRegularFile(path, flags, &notRegular);
    if (fd >= 0) return fd;
    if (notRegular)
        ReportNotRegular(path);
    else
        ReportFileError(action, path);
    return -1;
}

} // namespace

void ReportFileError(const std::string& action, const std::string& path) {
    ReportFileOutcome(action, path, kNothingChanged);
}

uint64_t JournalChecksum(const char* p, std::size_t n) {
    uint64_t h = 14695981039346656037ull;
    for (std::size_t i = 0; i < n; ++i) {
        h ^= static_cast<unsigned char>(p[i]);
        h *= 1099511628211ull;
    }
    return h;
}

void ReportFileFailure(const std::string& action, const std::string& path, const std::string& outcome) {
    ReportFileOutcome(action, path, outcome);
}

int OpenRegularFile(const std::string& path, int flags, bool* notRegular) {
    auto refuse = [notRegular](mode_t mode) {
        if (notRegular) *notRegular = true;
        errno = S_ISDIR(mode) ? EISDIR : EINVAL;
        return -1;
    };
    // What is not a file is not opened at all; the check after the open, which cannot wait on a
    // pipe, covers a file swapped in between.
    struct stat before {};
    if (::stat(path.c_str(), &before) == 0 && !S_ISREG(before.st_mode)) return refuse(before.st_mode);
    int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return refuse(st.st_mode);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

void SyncFolderOf(const std::string& path) {
    int fd = ::open(fs::path(path).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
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
    Fd f(OpenRecordFile(path, O_RDONLY, "read"));
    if (f.fd < 0) return false;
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

namespace {

// Puts back what an append overwrote (a trailing part record) and cuts the file to its old size.
bool UndoAppend(int fd, off_t at, const std::string& oldTail) {
    return ::ftruncate(fd, at) == 0 && WriteAllAt(fd, oldTail.data(), oldTail.size(), at) &&
           ::ftruncate(fd, at + static_cast<off_t>(oldTail.size())) == 0;
}

bool AppendRecordBytes(const std::string& path, std::size_t length, int n, const std::string& bytes) {
    Fd f(OpenRecordFile(path, O_RDWR | O_CREAT, "open"));
    if (f.fd < 0) return false;
    off_t at = static_cast<off_t>(n - 1) * static_cast<off_t>(length);
    struct stat st {};
    std::string oldTail;
    if (::fstat(f.fd, &st) == 0 && st.st_size > at) {
        oldTail.assign(static_cast<std::size_t>(st.st_size - at), '\0');
        if (::pread(f.fd, oldTail.data(), oldTail.size(), at) != static_cast<ssize_t>(oldTail.size())) {
            f.failWith("read", path);
            return false;
        }
    }
    if (WriteAllAt(f.fd, bytes.data(), length, at) && ::fsync(f.fd) == 0 && f.closeChecked()) return true;
    int e = errno;
    bool undone = f.fd >= 0 && UndoAppend(f.fd, at, oldTail);
    errno = e;
    f.failWith("write to", path, nullptr, undone ? kNothingChanged : kRecordIncomplete);
    return false;
}

} // namespace

bool WriteRecordBytes(const std::string& path, std::size_t length, int n, const std::string& bytes) {
    int count = CountRecordsOfLength(path, length);
    if (n < 1 || n > count + 1 || bytes.size() != length) {
        errno = EINVAL;
        ReportFileError("write to", path);
        return false;
    }
    if (n == count + 1) return AppendRecordBytes(path, length, n, bytes);
    return ReplaceRecordBytes(path, length, {{n, bytes}});
}

namespace {

// Appends records first..last (from 1) of the data file to the pieces, joined to a range they
// continue.
void KeepRecords(std::vector<RewritePiece>& pieces, std::size_t length, uint64_t first, uint64_t last) {
    if (last < first) return;
    uint64_t from = (first - 1) * length, size = (last - first + 1) * length;
    if (!pieces.empty() && pieces.back().bytes.empty() && pieces.back().from + pieces.back().size == from)
        pieces.back().size += size;
    else
        pieces.push_back({from, size, {}});
}

// The undo journal of an in-place write: the old bytes of every record it replaces, so a run cut
// off part-way through the write can be put back at the next start. Layout (little-endian):
// magic, record length, the data file's size, device and inode, change count, then per change its
// record number and old bytes, then a checksum of everything before it. A torn journal fails the
// checksum; the data file is only written once the journal is whole on disk. A file replaced
// since (a rewrite renames a new one in) is not the one the journal belongs to.
constexpr char kUndoMagic[8] = {'A', 'M', 'B', 'U', 'N', 'D', 'O', '1'};
constexpr std::size_t kUndoHeader = 8 + 5 * 8;

void PutU64(std::string& out, uint64_t v) {
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

uint64_t GetU64(const char* p) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(p[i]);
    return v;
}

struct UndoEntry {
    uint64_t number; // from 1
    std::string bytes;
};

// The data file a journal belongs to, as it was when the journal was written.
struct UndoTarget {
    uint64_t length = 0, size = 0, dev = 0, ino = 0;
    static UndoTarget Of(std::size_t length, const struct stat& st) {
        return {length, static_cast<uint64_t>(st.st_size), static_cast<uint64_t>(st.st_dev),
                static_cast<uint64_t>(st.st_ino)};
    }
    bool operator==(const UndoTarget&) const = default;
};

std::string EncodeUndo(const UndoTarget& t, const std::vector<UndoEntry>& entries) {
    std::string out(kUndoMagic, sizeof kUndoMagic);
    for (uint64_t v : {t.length, t.size, t.dev, t.ino})
        PutU64(out, v);
    PutU64(out, entries.size());
    for (const auto& e : entries) {
        PutU64(out, e.number);
        out += e.bytes;
    }
    PutU64(out, JournalChecksum(out.data(), out.size()));
    return out;
}

// False for anything but a whole journal of our own.
bool DecodeUndo(const std::string& in, UndoTarget& t, std::vector<UndoEntry>& entries) {
    if (in.size() < kUndoHeader + 8 || std::memcmp(in.data(), kUndoMagic, sizeof kUndoMagic) != 0)
        return false;
    if (GetU64(in.data() + in.size() - 8) != JournalChecksum(in.data(), in.size() - 8)) return false;
    t = {GetU64(in.data() + 8), GetU64(in.data() + 16), GetU64(in.data() + 24), GetU64(in.data() + 32)};
    uint64_t len = t.length, count = GetU64(in.data() + 40);
    if (len == 0 || len > in.size() || count > in.size() / (len + 8) ||
        in.size() != kUndoHeader + count * (len + 8) + 8)
        return false;
    entries.clear();
    const char* p = in.data() + kUndoHeader;
    for (uint64_t i = 0; i < count; ++i, p += 8 + len) {
        uint64_t n = GetU64(p);
        if (n < 1 || n > t.size / len) return false;
        entries.push_back({n, std::string(p + 8, static_cast<std::size_t>(len))});
    }
    return true;
}

bool WriteUndoJournal(const std::string& undoPath, const std::string& journal) {
    // Private: it holds the old text of diary entries.
    Fd j(::open(undoPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (j.fd < 0) return false;
    bool ok = WriteCountedAt(j.fd, journal.data(), journal.size(), 0) == journal.size() && ::fsync(j.fd) == 0;
    int e = errno;
    ok = j.closeChecked() && ok;
    if (!ok) {
        ::unlink(undoPath.c_str());
        errno = e;
        return false;
    }
    SyncFolderOf(undoPath);
    return true;
}

// Puts the old bytes back where the new ones landed (written[i] bytes of change i).
bool PutBackOldBytes(int fd, std::size_t length, const std::vector<UndoEntry>& old,
                     const std::vector<std::size_t>& written) {
    for (std::size_t i = 0; i < old.size(); ++i) {
        off_t at = static_cast<off_t>(old[i].number - 1) * static_cast<off_t>(length);
        if (WriteCountedAt(fd, old[i].bytes.data(), written[i], at) != written[i]) return false;
    }
    return ::fsync(fd) == 0;
}

// The journal goes once the data file holds what it must; a journal that cannot be removed is
// emptied, so no later start puts back what it holds.
bool DropUndoJournal(const std::string& undoPath) {
    bool gone = ::unlink(undoPath.c_str()) == 0 || errno == ENOENT || ::truncate(undoPath.c_str(), 0) == 0;
    if (gone) SyncFolderOf(undoPath);
    return gone;
}

// Puts back the records an interrupted in-place write of path may have changed; the journal goes
// when it is done, or when it is not a whole journal for this file. False (and a message) when
// the file cannot be written.
bool UndoInterruptedWrite(const std::string& path) {
    const std::string undoPath = UndoPathFor(path);
    std::error_code ec;
    auto st = fs::symlink_status(undoPath, ec);
    if (ec || !fs::exists(st)) return true;
    if (!fs::is_regular_file(st)) return true; // not ours: left alone
    std::string journal;
    {
        Fd j(::open(undoPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
        if (j.fd < 0 || !ReadAll(j.fd, journal)) return true;
    }
    UndoTarget t;
    std::vector<UndoEntry> old;
    struct stat dst {};
    // The data file is written only after the journal is whole, so a torn journal means an
    // untouched file; one for another file, or for this one at another size, does not belong.
    if (!DecodeUndo(journal, t, old) || ::stat(path.c_str(), &dst) != 0 || !S_ISREG(dst.st_mode) ||
        !(UndoTarget::Of(static_cast<std::size_t>(t.length), dst) == t)) {
        DropUndoJournal(undoPath);
        return true;
    }
    const auto length = static_cast<std::size_t>(t.length);
    Fd f(OpenRecordFile(path, O_RDWR, "open"));
    if (f.fd < 0) return false;
    std::vector<std::size_t> all(old.size(), length);
    if (!PutBackOldBytes(f.fd, length, old, all) || !f.closeChecked()) {
        f.failWith("write to", path, nullptr, kRecordIncomplete);
        return false;
    }
    DropUndoJournal(undoPath);
    return true;
}

} // namespace

std::string UndoPathFor(const std::string& dataPath) {
    return dataPath + ".undo";
}

bool UndoInterruptedWrites(const std::vector<std::string>& dataPaths) {
    bool ok = true;
    for (const auto& p : dataPaths)
        ok = UndoInterruptedWrite(p) && ok;
    return ok;
}

bool ReplaceRecordBytes(const std::string& path, std::size_t length,
                        const std::map<int, std::string>& changes) {
    if (changes.empty()) return true;
    // A journal left by an earlier run is put back first: its old bytes must not be lost under
    // this write's journal.
    if (!UndoInterruptedWrite(path)) return false;
    Fd f(OpenRecordFile(path, O_RDWR, "open"));
    if (f.fd < 0) return false;
    struct stat st {};
    if (::fstat(f.fd, &st) != 0) {
        f.failWith("read", path);
        return false;
    }
    uint64_t count = static_cast<uint64_t>(st.st_size) / length;
    std::vector<UndoEntry> old;
    for (const auto& [n, bytes] : changes) {
        if (n < 1 || static_cast<uint64_t>(n) > count || bytes.size() != length) {
            f.closeChecked();
            errno = EINVAL;
            ReportFileError("write to", path);
            return false;
        }
        UndoEntry& e = old.emplace_back(UndoEntry{static_cast<uint64_t>(n), std::string(length, '\0')});
        ssize_t got =
            ::pread(f.fd, e.bytes.data(), length, static_cast<off_t>(n - 1) * static_cast<off_t>(length));
        if (got != static_cast<ssize_t>(length)) {
            if (got >= 0) errno = EIO;
            f.failWith("read", path);
            return false;
        }
    }
    const std::string undoPath = UndoPathFor(path);
    if (!WriteUndoJournal(undoPath, EncodeUndo(UndoTarget::Of(length, st), old))) {
        f.failWith("write to", path);
        return false;
    }
    RewriteStep("write " + FileNameOf(path));
    // The records are written where they lie; what a failure leaves half-new is put back from
    // memory at once, or from the journal at the next start.
    std::vector<std::size_t> written(old.size(), 0);
    bool ok = true;
    std::size_t i = 0;
    for (const auto& [n, bytes] : changes) {
        written[i] = WriteCountedAt(f.fd, bytes.data(), length,
                                    static_cast<off_t>(n - 1) * static_cast<off_t>(length));
        if (written[i++] != length) {
            ok = false;
            break;
        }
    }
    ok = ok && ::fsync(f.fd) == 0;
    if (ok) RewriteStep("written " + FileNameOf(path));
    if (ok && DropUndoJournal(undoPath)) {
        f.closeChecked(); // the bytes are on disk already
        return true;
    }
    int e = errno;
    if (ok) written.assign(old.size(), length); // the journal stayed: the new bytes must go
    // Once the old bytes are back, a journal that stays only holds what the file holds again.
    bool undone = PutBackOldBytes(f.fd, length, old, written);
    if (undone) DropUndoJournal(undoPath);
    errno = e;
    f.failWith("write to", path, nullptr, undone ? kNothingChanged : kRecordIncomplete);
    return false;
}

bool PrepareRewriteOfBytes(const std::string& path, const std::string& tempPath, std::size_t length,
                           const std::function<bool(const unsigned char*, int)>& keep, PendingRewrite& out,
                           const std::function<void(const unsigned char*, int)>& removed) {
    PendingRewrite w{path, tempPath, {}, {}};
    if (!ScanRecords(path, length, [&](const unsigned char* r, int n) {
            if (keep(r, n))
                KeepRecords(w.pieces, length, static_cast<uint64_t>(n), static_cast<uint64_t>(n));
            else if (removed)
                removed(r, n);
            return true;
        }))
        return false;
    out = std::move(w);
    return true;
}

bool PrepareRecordReplacement(const std::string& path, std::size_t length, int n, const std::string& bytes,
                              PendingRewrite& out) {
    const int count = CountRecordsOfLength(path, length);
    if (n < 1 || n > count + 1 || bytes.size() != length) {
        errno = EINVAL;
        ReportFileError("write to", path);
        return false;
    }
    PendingRewrite w{path, TempPathFor(path), {}, {}};
    KeepRecords(w.pieces, length, 1, static_cast<uint64_t>(n - 1));
    w.pieces.push_back({0, 0, bytes});
    KeepRecords(w.pieces, length, static_cast<uint64_t>(n + 1), static_cast<uint64_t>(count));
    out = std::move(w);
    return true;
}

bool ReadAllRecordBytes(const std::string& path, std::size_t length, std::vector<std::string>& out) {
    out.clear();
    Fd f(OpenRecordFile(path, O_RDONLY, "read"));
    if (f.fd < 0) return false;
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

std::string TempPathFor(const std::string& dataPath) {
    static const std::pair<const char*, const char*> kTemps[] = {
        {"Spreads.spr", "Spreads.tmp"}, {"Location.loc", "Location.tmp"}, {"Readings.red", "Readings.tmp"},
        {"Diary.dry", "Diaries.tmp"},   {"Decks.dck", "Decks.tmp"},       {"Cards.crd", "Cards.tmp"}};
    fs::path p(dataPath);
    std::string name = p.filename().string();
    for (const auto& [data, temp] : kTemps)
        if (name == data) return (p.parent_path() / temp).string();
    return dataPath + ".tmp";
}

namespace {

// Where a rewrite of path really goes: the file itself, or the file a link names.
struct RewriteTarget {
    std::string path; // the file that is replaced
    std::string temp; // the temporary file beside it
    bool exists = false;
    struct stat st {};
};

// False (reported) when the data file is a dangling link or not a regular file.
bool ResolveTarget(const PendingRewrite& w, RewriteTarget& t) {
    std::error_code ec;
    fs::path target = w.path;
    if (fs::is_symlink(target, ec)) {
        target = fs::canonical(target, ec);
        if (ec) {
            errno = ec.value();
            ReportFileError("open", w.path);
            return false;
        }
    }
    t.path = target.string();
    t.temp = (target.parent_path() / fs::path(w.tempPath).filename()).string();
    if (::stat(t.path.c_str(), &t.st) != 0) {
        if (errno != ENOENT) {
            ReportFileError("open", w.path);
            return false;
        }
        return true;
    }
    t.exists = true;
    if (!S_ISREG(t.st.st_mode)) {
        ReportNotRegular(w.path);
        return false;
    }
    return true;
}

// Copies size bytes from offset from of one file to the end of another, in the kernel where it
// can; a source that ends early is an error.
bool CopyRange(int src, int dst, off_t from, uint64_t size) {
    bool kernel = true;
    std::vector<char> buf;
    while (size > 0) {
        std::size_t n = size < (std::size_t(1) << 30) ? static_cast<std::size_t>(size) : std::size_t(1) << 30;
        ssize_t done = -1;
        if (kernel) {
            done = ::copy_file_range(src, &from, dst, nullptr, n, 0);
            if (done < 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)) {
                kernel = false;
                continue;
            }
        } else {
            buf.resize(std::size_t(1) << 20);
            done = ::pread(src, buf.data(), n < buf.size() ? n : buf.size(), from);
            if (done > 0 && !WriteAll(dst, buf.data(), static_cast<std::size_t>(done))) return false;
            if (done > 0) from += done;
        }
        if (done < 0 && errno == EINTR) continue;
        if (done == 0) errno = EIO;
        if (done <= 0) return false;
        size -= static_cast<uint64_t>(done);
    }
    return true;
}

// The file the kept ranges come from: a regular file, opened without waiting on a pipe.
int OpenRangeSource(const std::string& path) {
    return OpenRegularFile(path, O_RDONLY);
}

// The pieces of the new contents: kept ranges of the data file and new bytes, in order.
bool WritePieces(int fd, const PendingRewrite& w, const RewriteTarget& t) {
    int src = -1;
    bool ok = true;
    for (const auto& p : w.pieces) {
        if (!p.bytes.empty()) {
            ok = WriteAll(fd, p.bytes.data(), p.bytes.size());
        } else if (p.size > 0) {
            if (src < 0) src = OpenRangeSource(w.source.empty() ? t.path : w.source);
            ok = src >= 0 && CopyRange(src, fd, static_cast<off_t>(p.from), p.size);
        }
        if (!ok) break;
    }
    int e = errno;
    if (src >= 0) ::close(src);
    errno = e;
    return ok;
}

// Writes the records to a fresh temporary file with the data file's permissions and closes it;
// removes it again on failure.
bool WriteTempFile(const PendingRewrite& w, const RewriteTarget& t) {
    // A stale file from an earlier crash, or a link in its place, must not leak into the result.
    ::unlink(t.temp.c_str());
    // Private until it has the data file's permissions.
    Fd f(::open(t.temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, t.exists ? 0600 : 0644));
    if (f.fd < 0) {
        ReportFileError("create", t.temp);
        return false;
    }
    if (t.exists) {
        // Another owner is kept where we may; the mode always.
        if (::fchown(f.fd, t.st.st_uid, t.st.st_gid) != 0) errno = 0;
        if (::fchmod(f.fd, t.st.st_mode & 07777) != 0) {
            f.failWith("create", t.temp, &t.temp);
            return false;
        }
    }
    if (!WritePieces(f.fd, w, t)) {
        f.failWith("write to", w.path, &t.temp);
        return false;
    }
    for (const auto& r : w.records) {
        if (!WriteAll(f.fd, r.data(), r.size())) {
            f.failWith("write to", w.path, &t.temp);
            return false;
        }
    }
    if (::fsync(f.fd) != 0 || !f.closeChecked()) {
        f.failWith("write to", w.path, &t.temp);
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

void UnlinkTemps(const std::vector<RewriteTarget>& targets, std::size_t from, std::size_t to) {
    int e = errno;
    for (std::size_t i = from; i < to && i < targets.size(); ++i)
        ::unlink(targets[i].temp.c_str());
    errno = e;
}

} // namespace

void SetRewriteStepForTests(std::function<void(const std::string& step)> hook) {
    g_rewriteStep = std::move(hook);
}

void RewriteStep(const std::string& step) {
    if (g_rewriteStep) g_rewriteStep(step);
}

bool WriteRewriteTemps(const std::vector<PendingRewrite>& rewrites, std::vector<WrittenRewrite>& out) {
    out.clear();
    std::vector<RewriteTarget> targets(rewrites.size());
    for (std::size_t i = 0; i < rewrites.size(); ++i)
        if (!ResolveTarget(rewrites[i], targets[i])) return false;
    for (std::size_t i = 0; i < rewrites.size(); ++i) {
        if (!WriteTempFile(rewrites[i], targets[i])) {
            UnlinkTemps(targets, 0, i);
            return false;
        }
    }
    for (std::size_t i = 0; i < rewrites.size(); ++i)
        out.push_back({rewrites[i].path, targets[i].temp, targets[i].path});
    return true;
}

void RemoveRewriteTemps(const std::vector<WrittenRewrite>& written) {
    int e = errno;
    for (const auto& w : written)
        ::unlink(w.temp.c_str());
    errno = e;
}

bool CommitRewrites(const std::vector<PendingRewrite>& rewrites) {
    std::vector<WrittenRewrite> written;
    if (!WriteRewriteTemps(rewrites, written)) return false;
    for (std::size_t i = 0; i < written.size(); ++i) {
        RewriteStep("rename " + FileNameOf(written[i].dataPath));
        if (std::rename(written[i].temp.c_str(), written[i].target.c_str()) != 0) {
            RemoveRewriteTemps({written.begin() + static_cast<std::ptrdiff_t>(i), written.end()});
            int e = errno;
            std::string outcome = ChangedBefore(rewrites, i);
            errno = e;
            ReportFileOutcome("replace", rewrites[i].path, outcome);
            return false;
        }
        SyncFolderOf(written[i].target);
    }
    return true;
}

void RemoveLeftoverTempFiles(const std::vector<std::string>& dataPaths) {
    auto removeOurs = [](const fs::path& temp) {
        // Only a file of ours: never a folder, and a link is removed as a link.
        std::error_code ec;
        auto st = fs::symlink_status(temp, ec);
        if (fs::is_regular_file(st) || fs::is_symlink(st)) fs::remove(temp, ec);
    };
    for (const auto& data : dataPaths) {
        // The rewrites' own name, and the sibling names the package installer and the
        // converter write through.
        const fs::path temps[] = {TempPathFor(data), data + ".new", data + ".restore"};
        std::error_code ec;
        fs::path target;
        if (fs::is_symlink(data, ec)) target = fs::canonical(data, ec);
        for (const auto& temp : temps) {
            removeOurs(temp);
            if (!target.empty() && !ec) removeOurs(target.parent_path() / temp.filename());
        }
    }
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
    fd_ = OpenRecordFile(path_, O_RDONLY, "read");
    if (fd_ < 0) return false;
    // A small file needs no more than its own size.
    struct stat st {};
    std::size_t size = ::fstat(fd_, &st) == 0 && st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
    std::size_t cap = size < chunk_ ? size : chunk_;
    size_ = cap < length_ ? length_ : cap;
    buf_.reset(new unsigned char[size_]);
    return true;
}

const unsigned char* RecordStream::next() {
    if (fd_ < 0 || error_) return nullptr;
    if (end_ - pos_ < length_) {
        // A record cut by the chunk's end moves to the front and is completed by the next read.
        std::memmove(buf_.get(), buf_.get() + pos_, end_ - pos_);
        end_ -= pos_;
        pos_ = 0;
        while (end_ < length_) {
            ssize_t r = ::read(fd_, buf_.get() + end_, size_ - end_);
            if (r < 0 && errno == EINTR) continue;
            if (r < 0) error_ = errno;
            if (r <= 0) return nullptr;
            end_ += static_cast<std::size_t>(r);
        }
    }
    const unsigned char* record = buf_.get() + pos_;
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
