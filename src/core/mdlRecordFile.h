#pragma once
// Fixed-length record files: every call opens the file, reads or writes whole records and
// closes it again. Failures are reported in a message box and returned as false; a data
// file is only ever replaced by renaming a complete temporary file over it, and a record is only
// written over in place once its old bytes are in an undo journal on disk.
#include "core/mdlTypes.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Whole records in the file; 0 for a missing or unreadable file.
int16_t CountRecordsOfLength(const std::string& path, std::size_t length);

// Reads record n (from 1); false when the file holds no such whole record, and false with a
// message when the file cannot be opened or read.
bool ReadRecordBytes(const std::string& path, std::size_t length, int n, std::string& out);
// Writes record n (from 1, at most count + 1); reports and returns false on failure, leaving the
// file as it was. A record that replaces one is written in place behind an undo journal; a record
// added at the end is cut off again when its write fails.
bool WriteRecordBytes(const std::string& path, std::size_t length, int n, const std::string& bytes);
// Replaces the records numbered by the keys (from 1, within the file) in place: their old bytes
// go to an undo journal (UndoPathFor) that is on disk before the first new byte, and are put back
// at once when a write fails, or by UndoInterruptedWrites at the next start after a crash.
bool ReplaceRecordBytes(const std::string& path, std::size_t length,
                        const std::map<int, std::string>& changes);
// "<data file>.undo", beside the data file.
std::string UndoPathFor(const std::string& dataPath);
// Puts back what in-place writes cut off part-way left half-new, from their journals, and removes
// the journals (a torn one too: its write had not begun). False (and a message) when a file
// cannot be written; its journal then stays for the next try.
bool UndoInterruptedWrites(const std::vector<std::string>& dataPaths);
// Makes a rename, creation or removal in the folder of path durable; a failure only costs
// durability.
void SyncFolderOf(const std::string& path);
// Every whole record of the file; false (and a message) when the file cannot be read.
bool ReadAllRecordBytes(const std::string& path, std::size_t length, std::vector<std::string>& out);
// The temporary file of a rewrite of the data file: "Spreads.tmp", "Location.tmp", "Readings.tmp",
// "Diaries.tmp", "Decks.tmp" or "Cards.tmp" beside it (any other file: its name + ".tmp").
std::string TempPathFor(const std::string& dataPath);
// Removes the temporary files an interrupted rewrite of these data files may have left (the name
// TempPathFor gives, and the data file's name + ".new" or ".restore"), beside each file and, for
// a link, beside its target; nothing else is touched.
void RemoveLeftoverTempFiles(const std::vector<std::string>& dataPaths);

// Writes the records to tempPath, closes it and renames it over path in one step.
bool ReplaceFileWithRecords(const std::string& path, const std::string& tempPath,
                            const std::vector<std::string>& records);

// A part of a file's new contents: bytes of the data file copied as they lie (size of them from
// offset from), or new bytes.
struct RewritePiece {
    uint64_t from = 0;
    uint64_t size = 0;
    std::string bytes;
};

// One data file's new contents and the temporary file they go through: the pieces in order,
// then the records. The pieces' ranges are copied from source when it is given (a file made of
// another file's records), else from the data file itself.
struct PendingRewrite {
    std::string path;
    std::string tempPath;
    std::vector<std::string> records;
    std::vector<RewritePiece> pieces = {};
    std::string source = {};
};
// Writes and closes every temporary file first, then renames each over its data file in order,
// so a temporary file that cannot be written changes no data file. Should a later rename fail,
// the message names the data files already replaced. The new file keeps the data file's
// permissions; a data file that is a symbolic link is replaced at its target (the temporary
// file then lies beside the target); one that is not a regular file is refused.
bool CommitRewrites(const std::vector<PendingRewrite>& rewrites);

// A rewrite whose temporary file is written, synced and closed, ready to be renamed over target
// (the data file, or the file its link names).
struct WrittenRewrite {
    std::string dataPath;
    std::string temp;
    std::string target;
};
// The first half of CommitRewrites: every temporary file is written, or none is left (reported).
bool WriteRewriteTemps(const std::vector<PendingRewrite>& rewrites, std::vector<WrittenRewrite>& out);
void RemoveRewriteTemps(const std::vector<WrittenRewrite>& written);
// Tests stop a run between steps; the hook sees "rename <data file name>" before each rename, and
// "write <name>" and "written <name>" before and after an in-place write.
void SetRewriteStepForTests(std::function<void(const std::string& step)> hook);
// FNV-1a of the bytes: the journals' check that they are whole.
uint64_t JournalChecksum(const char* p, std::size_t n);
// Tells the hook of a step about to be taken.
void RewriteStep(const std::string& step);

// The user-facing report of a failed file action, with the system's reason (errno).
void ReportFileError(const std::string& action, const std::string& path);
// The same, saying what the failure left behind ("Nothing was changed." and the like).
void ReportFileFailure(const std::string& action, const std::string& path, const std::string& outcome);

// Opens path (following a link) only when it is a regular file, so that a pipe or a device in its
// place can neither hang the program nor act on being opened. -1 on failure, with errno set;
// notRegular (when given) tells what is no regular file from an open that failed.
int OpenRegularFile(const std::string& path, int flags, bool* notRegular = nullptr);

template <class R> bool ReadRecord(const std::string& path, int n, R& out) {
    std::string bytes;
    if (!ReadRecordBytes(path, R::Length, n, bytes)) return false;
    DecodeRecord(reinterpret_cast<const unsigned char*>(bytes.data()), out);
    return true;
}

template <class R> bool WriteRecord(const std::string& path, int n, const R& r) {
    return WriteRecordBytes(path, R::Length, n, EncodeToString(r));
}

template <class R> bool AppendRecord(const std::string& path, const R& r) {
    return WriteRecord(path, CountRecordsOfLength(path, R::Length) + 1, r);
}

// Reads the records of a file in order through one open and one reused buffer, filled in large
// chunks; a trailing part record is left out. Each record is seen where it lies in the buffer,
// valid until the next call of next().
class RecordStream {
  public:
    static constexpr std::size_t DefaultChunk = std::size_t(1) << 20;
    RecordStream(const std::string& path, std::size_t length, std::size_t chunk = DefaultChunk);
    ~RecordStream();
    RecordStream(const RecordStream&) = delete;
    RecordStream& operator=(const RecordStream&) = delete;
    // False (and a message) when the file cannot be opened.
    bool open();
    // The next whole record, or nullptr at the end of the file or after a failed read.
    const unsigned char* next();
    // The number (from 1) of the record next() gave last.
    int number() const { return number_; }
    // Closes the file; false when a read failed, reported once the file is closed.
    bool finish();

  private:
    std::string path_;
    std::size_t length_;
    std::size_t chunk_;
    int fd_ = -1;
    int error_ = 0;
    int number_ = 0;
    std::unique_ptr<unsigned char[]> buf_; // not zero-filled: every scan would pay for it
    std::size_t size_ = 0;
    std::size_t pos_ = 0, end_ = 0;
};

// Calls each(record bytes, record number) for the records of the file in order until it returns
// false; false (and a message) when the file cannot be opened or read. each must show no message:
// the file is open while it runs.
template <class Each>
bool ScanRecords(const std::string& path, std::size_t length, Each&& each,
                 std::size_t chunk = RecordStream::DefaultChunk) {
    RecordStream s(path, length, chunk);
    if (!s.open()) return false;
    while (const unsigned char* r = s.next())
        if (!each(r, s.number())) break;
    return s.finish();
}

template <class R> bool ReadAllRecords(const std::string& path, std::vector<R>& out) {
    std::vector<R> all;
    all.reserve(static_cast<std::size_t>(CountRecordsOfLength(path, R::Length)));
    if (!ScanRecords(path, R::Length, [&](const unsigned char* r, int) {
            DecodeRecord(r, all.emplace_back());
            return true;
        }))
        return false;
    out.swap(all);
    return true;
}

// Reads the file and keeps, in order, the records whose bytes pass keep(bytes, number), as
// contiguous ranges of the data file (out.pieces; out.records stays empty); removed(bytes,
// number) sees each record that goes. Changes nothing on disk.
bool PrepareRewriteOfBytes(const std::string& path, const std::string& tempPath, std::size_t length,
                           const std::function<bool(const unsigned char*, int)>& keep, PendingRewrite& out,
                           const std::function<void(const unsigned char*, int)>& removed = {});

// Stages the file with record n (from 1, at most count + 1) replaced by bytes, or appended: the
// other records as ranges of the data file. Changes nothing on disk.
bool PrepareRecordReplacement(const std::string& path, std::size_t length, int n, const std::string& bytes,
                              PendingRewrite& out);

// Reads the file and keeps, in order, the records for which keep(record, number) is true, as
// out.records; removed receives the records that go. Changes nothing on disk.
template <class R>
bool PrepareRewrite(const std::string& path, const std::string& tempPath,
                    const std::function<bool(const R&, int)>& keep, PendingRewrite& out,
                    std::vector<R>* removed = nullptr) {
    PendingRewrite w{path, tempPath, {}, {}};
    R r;
    if (!ScanRecords(path, R::Length, [&](const unsigned char* bytes, int n) {
            DecodeRecord(bytes, r);
            if (keep(r, n))
                w.records.emplace_back(reinterpret_cast<const char*>(bytes), R::Length);
            else if (removed)
                removed->push_back(r);
            return true;
        }))
        return false;
    out = std::move(w);
    return true;
}

// Removal by rewrite of one file. Nothing changes when a step fails.
template <class R>
bool RewriteKeeping(const std::string& path, const std::string& tempPath,
                    const std::function<bool(const R&, int)>& keep, std::vector<R>* removed = nullptr) {
    PendingRewrite w;
    return PrepareRewrite<R>(path, tempPath, keep, w, removed) && CommitRewrites({w});
}
