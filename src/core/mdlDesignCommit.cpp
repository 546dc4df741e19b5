#include "core/mdlDesignCommit.h"

#include "core/mdlMessages.h"
#include "core/mdlStore.h"
#include "core/mdlSubRoutines.h"
#include "core/mdlVariables.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Journal layout: magic, phase ('S' staged: only media copies may exist; 'C' committed: the
// renames are to be finished; 'U' undoing: the renames that went in are to be put back from the
// old files' links), then entries of a kind byte and a length-prefixed text ('N' a staged name,
// 'F' and 'T' a rename's temporary file and target, 'P' and 'Q' a staged name and the final name
// it takes in Cards/, 'D' a stored name to delete, 'X' a target that did not exist before and goes
// again on undo), then a checksum of everything before it.
constexpr char kMagic[8] = {'A', 'M', 'B', 'D', 'S', 'G', 'N', '1'};

struct Journal {
    char phase = 'S';
    std::vector<std::string> staged, deletions;
    std::vector<std::pair<std::string, std::string>> renames; // temporary file, target
    std::vector<std::pair<std::string, std::string>> places;  // staged name, final name
    std::vector<std::string> created;                         // targets that an undo removes
};

void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

uint32_t GetU32(const char* p) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(p[i]);
    return v;
}

void PutEntry(std::string& out, char kind, const std::string& text) {
    out.push_back(kind);
    PutU32(out, static_cast<uint32_t>(text.size()));
    out += text;
}

std::string Encode(const Journal& j) {
    std::string out(kMagic, sizeof kMagic);
    out.push_back(j.phase);
    for (const auto& n : j.staged)
        PutEntry(out, 'N', n);
    for (const auto& [from, to] : j.renames) {
        PutEntry(out, 'F', from);
        PutEntry(out, 'T', to);
    }
    for (const auto& [from, to] : j.places) {
        PutEntry(out, 'P', from);
        PutEntry(out, 'Q', to);
    }
    for (const auto& d : j.deletions)
        PutEntry(out, 'D', d);
    for (const auto& c : j.created)
        PutEntry(out, 'X', c);
    uint64_t sum = JournalChecksum(out.data(), out.size());
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<char>((sum >> (8 * i)) & 0xff));
    return out;
}

// False for anything but a whole journal of our own.
bool Decode(const std::string& in, Journal& j) {
    if (in.size() < sizeof kMagic + 1 + 8 || std::memcmp(in.data(), kMagic, sizeof kMagic) != 0) return false;
    std::size_t body = in.size() - 8;
    uint64_t sum = 0;
    for (int i = 7; i >= 0; --i)
        sum = (sum << 8) | static_cast<unsigned char>(in[body + static_cast<std::size_t>(i)]);
    if (sum != JournalChecksum(in.data(), body)) return false;
    j = Journal{};
    j.phase = in[sizeof kMagic];
    if (j.phase != 'S' && j.phase != 'C' && j.phase != 'U') return false;
    std::string from, staged;
    for (std::size_t at = sizeof kMagic + 1; at < body;) {
        if (body - at < 5) return false;
        char kind = in[at];
        uint32_t n = GetU32(in.data() + at + 1);
        at += 5;
        if (n > body - at) return false;
        std::string text = in.substr(at, n);
        at += n;
        switch (kind) {
        case 'N':
            j.staged.push_back(text);
            break;
        case 'D':
            j.deletions.push_back(text);
            break;
        case 'X':
            j.created.push_back(text);
            break;
        case 'F':
            from = text;
            break;
        case 'T':
            if (from.empty()) return false;
            j.renames.emplace_back(from, text);
            from.clear();
            break;
        case 'P':
            staged = text;
            break;
        case 'Q':
            if (staged.empty()) return false;
            j.places.emplace_back(staged, text);
            staged.clear();
            break;
        default:
            return false;
        }
    }
    return from.empty() && staged.empty();
}

bool IsEntry(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Removes a file or link of ours by its exact name; never a folder.
void RemoveOurs(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) ::unlink(path.c_str());
}

// A link to a data file's old contents while a change replaces it; a name of our own, so that no
// backup of the user's is taken for it.
std::string OldLinkOf(const std::string& target) {
    return target + ".ambrelis-old";
}

// The files the design files' renames replace: each data file, or the file its link names.
std::vector<std::pair<const std::string*, std::string>> DesignTargets() {
    std::vector<std::pair<const std::string*, std::string>> out;
    for (const std::string* data : {&DecksFile, &CardsFile, &SpreadsFile, &LocationsFile}) {
        std::error_code ec;
        std::string target = *data;
        if (fs::is_symlink(target, ec)) target = fs::canonical(target, ec).string();
        if (!ec) out.emplace_back(data, target);
    }
    return out;
}

bool IsOurTarget(const std::string& to) {
    for (const auto& [data, target] : DesignTargets())
        if (to == target) return true;
    return false;
}

// A rename of ours: a design data file's temporary file onto the data file, or onto the file that
// the data file's link names.
bool IsOurRename(const std::string& from, const std::string& to) {
    for (const auto& [data, target] : DesignTargets()) {
        // The temporary file lies beside the file replaced, under the data file's own temporary name.
        std::string temp =
            (fs::path(target).parent_path() / fs::path(TempPathFor(*data)).filename()).string();
        if (to == target && from == temp) return true;
    }
    return false;
}

bool WriteWhole(const std::string& path, const std::string& bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) break;
        done += static_cast<std::size_t>(w);
    }
    bool ok = done == bytes.size() && ::fsync(fd) == 0;
    int e = errno;
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        ::unlink(path.c_str());
        errno = e ? e : EIO;
    }
    return ok;
}

bool ReadWhole(const std::string& path, std::string& out) {
    int fd = OpenRegularFile(path, O_RDONLY | O_NOFOLLOW);
    if (fd < 0) return false;
    bool ok = true;
    char buf[65536];
    while (ok) {
        ssize_t r = ::read(fd, buf, sizeof buf);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) ok = false;
        if (r <= 0) break;
        out.append(buf, static_cast<std::size_t>(r));
    }
    ::close(fd);
    return ok;
}

// Written beside and renamed over, so a journal on disk is always whole.
bool PutWhole(const std::string& path, const std::string& bytes) {
    const std::string part = path + ".new";
    if (!WriteWhole(part, bytes)) return false;
    if (std::rename(part.c_str(), path.c_str()) != 0) {
        int e = errno;
        ::unlink(part.c_str());
        errno = e;
        return false;
    }
    SyncFolderOf(path);
    return true;
}

bool PutJournal(const Journal& j) {
    return PutWhole(DesignJournalPath(), Encode(j));
}

void DropJournal() {
    const std::string path = DesignJournalPath();
    // One that cannot be removed is emptied: no later start acts on it.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) ::truncate(path.c_str(), 0);
    SyncFolderOf(path);
}

bool SameName(const std::string& a, const std::vector<std::string>& names) {
    for (const auto& n : names)
        if (CompareTextNoCase(Trim(a), Trim(n)) == 0) return true;
    return false;
}

// Staged files take their final names once the new records are in.
bool PlaceMedia(const std::vector<std::pair<std::string, std::string>>& places,
                const std::vector<std::string>& staged) {
    bool ok = true;
    for (const auto& [from, to] : places) {
        if (!IsPlainFileName(to) || to != Trim(to) || !IsPlainFileName(from) || from != Trim(from) ||
            std::find(staged.begin(), staged.end(), from) == staged.end())
            continue;
        struct stat st {};
        if (::lstat((CardsFolder + from).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        ok = std::rename((CardsFolder + from).c_str(), (CardsFolder + to).c_str()) == 0 && ok;
    }
    return ok;
}

// The media of removed records go once the new records are in; never a name the new records
// hold (a staged or a final name).
void DeleteMedia(const Journal& j) {
    std::vector<std::string> kept = j.staged;
    for (const auto& p : j.places)
        kept.push_back(p.second);
    // Names stored in another letter case than their files are found through one listing.
    StoredNameListing listing;
    for (const auto& d : j.deletions)
        if (IsPlainFileName(d) && !SameName(d, kept)) DeleteMediaFile(d);
}

bool CopyBytes(int src, int dst) {
    char buf[1 << 16];
    for (;;) {
        ssize_t r = ::read(src, buf, sizeof buf);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return false;
        if (r == 0) return true;
        for (ssize_t done = 0; done < r;) {
            ssize_t w = ::write(dst, buf + done, static_cast<std::size_t>(r - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                if (w == 0) errno = EIO;
                return false;
            }
            done += w;
        }
    }
}

void FinishJournal() {
    const std::string path = DesignJournalPath();
    RemoveOurs(path + ".new");
    if (!IsEntry(path)) return;
    std::string bytes;
    Journal j;
    if (!ReadWhole(path, bytes) || !Decode(bytes, j)) {
        // Not ours, or emptied after its change was done.
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) DropJournal();
        return;
    }
    if (j.phase == 'C') {
        for (const auto& [from, to] : j.renames) {
            struct stat st {};
            if (IsOurRename(from, to) && ::lstat(from.c_str(), &st) == 0 && S_ISREG(st.st_mode))
                std::rename(from.c_str(), to.c_str());
        }
        for (const auto& [from, to] : j.renames)
            if (IsOurRename(from, to)) SyncFolderOf(to);
        PlaceMedia(j.places, j.staged);
        SyncFolderOf(CardsFolder + ".");
        DeleteMedia(j);
    } else {
        // Undone: what went in is put back from the old files' links, what did not exist goes.
        for (const auto& [from, to] : j.renames)
            if (j.phase == 'U' && IsOurRename(from, to) && IsEntry(OldLinkOf(to)))
                std::rename(OldLinkOf(to).c_str(), to.c_str());
        for (const auto& t : j.created)
            if (j.phase == 'U' && IsOurTarget(t)) RemoveOurs(t);
        for (const auto& n : j.staged)
            if (IsPlainFileName(n)) RemoveOurs(CardsFolder + Trim(n));
        SyncFolderOf(CardsFolder + ".");
    }
    DropJournal();
}

} // namespace

std::string DesignJournalPath() {
    return AppFolder + "Designs.run";
}

DesignChange::~DesignChange() {
    Abandon();
}

void DesignChange::Abandon() {
    if (committed_) return;
    for (const auto& n : created_)
        RemoveOurs(CardsFolder + n);
    created_.clear();
    if (journal_) DropJournal();
    journal_ = false;
    staged_.clear();
    deletions_.clear();
}

bool DesignChange::StageMedia(const std::vector<std::string>& names) {
    if (EarlierChangePending()) return false;
    for (const auto& n : names)
        // Only a name that no file holds can be ours to remove again.
        if (IsPlainFileName(n) && n == Trim(n) && !IsEntry(CardsFolder + n) && !SameName(n, staged_))
            staged_.push_back(n);
    RewriteStep("stage");
    Journal j;
    j.staged = staged_;
    if (!PutJournal(j)) {
        ReportFileError("write to", DesignJournalPath());
        return false;
    }
    journal_ = true;
    return true;
}

bool DesignChange::CopyIntoCards(const std::string& source, const std::string& name) {
    if (std::find(staged_.begin(), staged_.end(), name) == staged_.end()) {
        errno = EEXIST;
        return false;
    }
    RewriteStep("copy " + name);
    int src = OpenRegularFile(source, O_RDONLY);
    if (src < 0) return false;
    const std::string dest = CardsFolder + name;
    int dst = ::open(dest.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (dst < 0) {
        int e = errno;
        ::close(src);
        errno = e;
        return false;
    }
    created_.push_back(name);
    bool ok = CopyBytes(src, dst) && ::fsync(dst) == 0;
    int e = errno;
    ::close(src);
    ok = ::close(dst) == 0 && ok;
    if (!ok) {
        ::unlink(dest.c_str());
        created_.pop_back();
        errno = e ? e : EIO;
    }
    return ok;
}

bool DesignChange::EarlierChangePending() const {
    // A journal that a failed change of this run left for the next start must not be lost under
    // this one's; an emptied one is done with.
    struct stat st {};
    if (journal_ || ::lstat(DesignJournalPath().c_str(), &st) != 0 || st.st_size == 0) return false;
    MsgBox("An earlier change of the designs could not be finished. Please restart Ambrelis to complete "
           "it. Nothing was changed.",
           MsgButtons::OK, MsgIcon::Exclamation);
    return true;
}

void DesignChange::PlaceAfterCommit(const std::string& stagedName, const std::string& finalName) {
    places_.emplace_back(stagedName, finalName);
}

void DesignChange::DeleteAfterCommit(const std::string& storedName) {
    if (!IsBlankText(storedName) && !IsDefaultPicture(storedName) && !SameName(storedName, deletions_))
        deletions_.push_back(Trim(storedName));
}

bool DesignChange::writeJournal(char phase, const std::vector<WrittenRewrite>& renames) {
    Journal j;
    j.phase = phase;
    j.staged = staged_;
    j.deletions = deletions_;
    j.places = places_;
    for (const auto& w : renames)
        j.renames.emplace_back(w.temp, w.target);
    if (!PutJournal(j)) return false;
    journal_ = true;
    return true;
}

bool DesignChange::Commit(const std::vector<PendingRewrite>& rewrites) {
    if (EarlierChangePending()) return false;
    std::vector<WrittenRewrite> written;
    if (!WriteRewriteTemps(rewrites, written)) return false;
    // The copies' names are durable before any record names them.
    SyncFolderOf(CardsFolder + ".");
    // The old files stay reachable until every rename is in, so a failed rename can be undone; where
    // the file system has no links, a failed rename is finished by the next start instead.
    enum class Old { None, Linked, Unlinked };
    std::vector<Old> old(written.size(), Old::None);
    for (std::size_t i = 0; i < written.size(); ++i) {
        const std::string& t = written[i].target;
        RemoveOurs(OldLinkOf(t));
        if (::link(t.c_str(), OldLinkOf(t).c_str()) == 0)
            old[i] = Old::Linked;
        else if (errno != ENOENT)
            old[i] = Old::Unlinked;
    }
    auto dropOld = [&] {
        for (std::size_t i = 0; i < written.size(); ++i)
            if (old[i] == Old::Linked) RemoveOurs(OldLinkOf(written[i].target));
    };
    RewriteStep("journal");
    if (!writeJournal('C', written)) {
        ReportFileError("write to", DesignJournalPath());
        RemoveRewriteTemps(written);
        dropOld();
        return false;
    }
    for (std::size_t i = 0; i < written.size(); ++i) {
        RewriteStep("rename " + fs::path(written[i].dataPath).filename().string());
        if (std::rename(written[i].temp.c_str(), written[i].target.c_str()) == 0) continue;
        int e = errno;
        // The journal says to undo before the first file is put back, so a kill then puts back
        // the rest; without the old files' links the change can only be finished.
        Journal undo;
        undo.phase = 'U';
        undo.staged = staged_;
        bool undoable = true;
        for (std::size_t k = 0; k < i; ++k) {
            if (old[k] == Old::Linked) undo.renames.emplace_back(written[k].temp, written[k].target);
            if (old[k] == Old::None) undo.created.push_back(written[k].target);
            undoable = undoable && old[k] != Old::Unlinked;
        }
        undoable = undoable && PutJournal(undo);
        bool undone = undoable;
        for (std::size_t k = 0; undoable && k < i; ++k) {
            const std::string& t = written[k].target;
            RewriteStep("undo " + fs::path(written[k].dataPath).filename().string());
            undone = (old[k] == Old::Linked ? std::rename(OldLinkOf(t).c_str(), t.c_str()) == 0
                                            : ::unlink(t.c_str()) == 0) &&
                     undone;
        }
        if (undone) RewriteStep("undone");
        errno = e;
        if (!undone) {
            // The journal stays: the next start finishes, or undoes, what is left.
            committed_ = true;
            ReportFileFailure("replace", written[i].dataPath,
                              undoable ? "The change will be undone when Ambrelis next starts."
                                       : "The change will be completed when Ambrelis next starts.");
            return false;
        }
        // The old files are back: the journal is made to undo, before the copies go.
        RemoveRewriteTemps(written);
        dropOld();
        writeJournal('S', {});
        ReportFileError("replace", written[i].dataPath);
        return false;
    }
    for (const auto& w : written)
        SyncFolderOf(w.target);
    committed_ = true;
    Journal j;
    j.staged = staged_;
    j.places = places_;
    j.deletions = deletions_;
    RewriteStep("place");
    if (!PlaceMedia(j.places, j.staged)) {
        // The journal stays: the next start gives the pictures their names.
        ReportFileFailure("rename a file in", CardsFolder,
                          "The change will be completed when Ambrelis next starts.");
        return false;
    }
    SyncFolderOf(CardsFolder + ".");
    RewriteStep("delete");
    DeleteMedia(j);
    dropOld();
    RewriteStep("done");
    DropJournal();
    journal_ = false;
    return true;
}

void FinishInterruptedDesignChange() {
    FinishJournal();
    // The old files' links go once no journal needs them.
    for (const auto& [data, target] : DesignTargets())
        RemoveOurs(OldLinkOf(target));
}

namespace {

std::string ScratchJournalPath() {
    return AppFolder + "Scratch.run";
}

// Removes the scratch file a kill left behind, and its note.
void RemoveNotedScratchFile() {
    std::string path;
    if (!ReadWhole(ScratchJournalPath(), path)) return;
    if (fs::path(path).filename().string().rfind(".package-", 0) == 0 && fs::path(path).is_absolute()) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
    }
    ForgetScratchFile();
}

} // namespace

bool NoteScratchFile(const std::string& path) {
    return PutWhole(ScratchJournalPath(), path);
}

void ForgetScratchFile() {
    ::unlink(ScratchJournalPath().c_str());
    ::unlink((ScratchJournalPath() + ".new").c_str());
}

void RecoverInterruptedChanges() {
    RemoveNotedScratchFile();
    const std::vector<std::string> dataFiles = {SpreadsFile, LocationsFile, DecksFile,
                                                CardsFile,   ReadingsFile,  DiaryFile};
    // Before the leftovers go: a committed change still needs its temporary files.
    FinishInterruptedDesignChange();
    UndoInterruptedWrites(dataFiles);
    RemoveLeftoverTempFiles(dataFiles);
}
