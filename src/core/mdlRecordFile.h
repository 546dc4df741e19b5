#pragma once
// Fixed-length record files: every call opens the file, reads or writes whole records and
// closes it again. Failures are reported in a message box and returned as false; a data
// file is only ever replaced by renaming a complete temporary file over it.
#include "core/mdlTypes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Whole records in the file; 0 for a missing or unreadable file.
int16_t CountRecordsOfLength(const std::string& path, std::size_t length);

// Reads record n (from 1); false when the file holds no such whole record, and false with a
// message when the file cannot be opened or read.
bool ReadRecordBytes(const std::string& path, std::size_t length, int n, std::string& out);
// Writes record n (from 1, at most count + 1) in place; reports and returns false on failure.
bool WriteRecordBytes(const std::string& path, std::size_t length, int n, const std::string& bytes);
// Every whole record of the file; false (and a message) when the file cannot be read.
bool ReadAllRecordBytes(const std::string& path, std::size_t length, std::vector<std::string>& out);
// Writes the records to tempPath, closes it and renames it over path in one step.
bool ReplaceFileWithRecords(const std::string& path, const std::string& tempPath,
                            const std::vector<std::string>& records);

// One data file's new contents and the temporary file they go through.
struct PendingRewrite {
    std::string path;
    std::string tempPath;
    std::vector<std::string> records;
};
// Writes and closes every temporary file first, then renames each over its data file in order,
// so a temporary file that cannot be written changes no data file. Should a later rename fail,
// the message names the data files already replaced.
bool CommitRewrites(const std::vector<PendingRewrite>& rewrites);

// The user-facing report of a failed file action.
void ReportFileError(const std::string& action, const std::string& path);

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

template <class R> bool ReadAllRecords(const std::string& path, std::vector<R>& out) {
    std::vector<std::string> raw;
    if (!ReadAllRecordBytes(path, R::Length, raw)) return false;
    out.clear();
    out.reserve(raw.size());
    for (const auto& b : raw) {
        R r;
        DecodeRecord(reinterpret_cast<const unsigned char*>(b.data()), r);
        out.push_back(r);
    }
    return true;
}

// Reads the file and keeps, in order, the records for which keep(record, number) is true;
// removed receives the records that go. Changes nothing on disk.
template <class R>
bool PrepareRewrite(const std::string& path, const std::string& tempPath,
                    const std::function<bool(const R&, int)>& keep, PendingRewrite& out,
                    std::vector<R>* removed = nullptr) {
    std::vector<std::string> raw;
    if (!ReadAllRecordBytes(path, R::Length, raw)) return false;
    out = {path, tempPath, {}};
    out.records.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        R r;
        DecodeRecord(reinterpret_cast<const unsigned char*>(raw[i].data()), r);
        if (keep(r, static_cast<int>(i + 1)))
            out.records.push_back(std::move(raw[i]));
        else if (removed)
            removed->push_back(r);
    }
    return true;
}

// Removal by rewrite of one file. Nothing changes when a step fails.
template <class R>
bool RewriteKeeping(const std::string& path, const std::string& tempPath,
                    const std::function<bool(const R&, int)>& keep, std::vector<R>* removed = nullptr) {
    PendingRewrite w;
    return PrepareRewrite<R>(path, tempPath, keep, w, removed) && CommitRewrites({w});
}
