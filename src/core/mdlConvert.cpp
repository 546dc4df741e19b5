#include "core/mdlConvert.h"

#include "core/mdlClock.h"
#include "core/mdlMessages.h"
#include "core/mdlRecordFile.h"
#include "core/mdlVariables.h"
#include "core/mdlWorkingDeck.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <system_error>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Removes a file of ours; whatever else stands at the path is left alone.
void RemoveFile(const std::string& path) {
    // symlink_status does not follow links, so a link at the path is not taken for a regular file
    // and stays. Errors are dropped, and a missing file is no problem.
    std::error_code ec;
    if (fs::is_regular_file(fs::symlink_status(path, ec))) fs::remove(path, ec);
}

// Reads the fields of an older record at their offsets, and tells whether the older version can
// have written them.
struct At {
    const unsigned char* p;
    int16_t i16(std::size_t at) const { return DecodeInt16(p + at); }
    bool boolean(std::size_t at) const { return i16(at) != 0; }
    double date(std::size_t at) const { return DecodeDate(p + at); }
    bool isBooleans(std::initializer_list<std::size_t> offsets) const {
        for (std::size_t at : offsets)
            if (i16(at) != 0 && i16(at) != -1) return false;
        return true;
    }
    bool isDate(std::size_t at) const { return IsDateInRange(date(at)); }
    // Typed characters (no control byte but tab, CR and LF), then blanks or zero bytes: a field
    // never assigned holds zero bytes only.
    bool isText(std::size_t at, std::size_t width) const {
        std::size_t i = 0;
        for (; i < width && p[at + i] != 0; ++i) {
            unsigned char c = p[at + i];
            if ((c < 0x20 && c != '\t' && c != '\r' && c != '\n') || c == 0x7F) return false;
        }
        for (; i < width; ++i)
            if (p[at + i] != 0) return false;
        return true;
    }
    // Fields given as offset and width.
    bool isTexts(std::initializer_list<std::pair<std::size_t, std::size_t>> fields) const {
        for (const auto& [at, width] : fields)
            if (!isText(at, width)) return false;
        return true;
    }
    bool isDesigner(std::size_t at) const { return isTexts({{at, 40}, {at + 40, 40}, {at + 80, 50}}); }
    template <std::size_t N> void text(std::size_t at, FixedText<N>& t) const {
        std::memcpy(t.bytes.data(), p + at, N);
    }
    template <std::size_t N, int Lo, int Hi>
    void texts(std::size_t at, VbArray<FixedText<N>, Lo, Hi>& a) const {
        for (int i = Lo; i <= Hi; ++i)
            text(at + N * static_cast<std::size_t>(i - Lo), a[i]);
    }
    void designer(std::size_t at, DesignerInfo& d) const {
        text(at, d.DesignerName);
        text(at + 40, d.DesignerEmail);
        text(at + 80, d.DesignerWebPage);
    }
};

// The locations start right after the two bytes of LocationCount at 2311.
constexpr std::size_t OldLocationsAt = 2313;
// These checks tie the offsets used below to the record lengths, so that changing one without the
// other stops the build. The fourth shows that the locations end at 15948, where SpreadVersion is
// read.
static_assert(1013 + 8 == OldDeckRecord::Length);
static_assert(2056 + 2 == OldCardRecord::Length);
static_assert(907 + 2 == OldLocation::Length);
static_assert(OldLocationsAt + OldSpreadRecord::MaxLocations * OldLocation::Length == 15948);
static_assert(15952 + 11 == OldSpreadRecord::Length);

void DecodeOldLocation(At a, OldLocation& l) {
    a.text(0, l.LocationTitle);
    a.text(30, l.LocationDescription);
    a.texts(530, l.Questions);
    l.Left = a.i16(905);
    l.Top = a.i16(907);
}

// The older text, padded with blanks to the new width.
template <std::size_t N, std::size_t M> void Widen(FixedText<N>& to, const FixedText<M>& from) {
    // Only a field at least as wide is accepted, so a conversion cannot cut text.
    static_assert(N >= M);
    to.set(std::string_view(from.bytes.data(), M));
}

// Called with a step such as "journal Convert.run"; returning true makes that step fail. While it
// is empty, no failure is injected.
std::function<bool(const std::string&)> g_failAt;

// LocationCount kept within the 15 slots of the record.
int16_t OldLocationsInUse(int16_t stored) {
    if (stored < 0) return 0;
    return stored > OldSpreadRecord::MaxLocations ? OldSpreadRecord::MaxLocations : stored;
}

bool OldDeckIsSound(const unsigned char* r) {
    At a{r};
    return a.isBooleans({0, 900, 1013, 1015, 1017, 1019}) &&
           a.isTexts({{2, 30},
                      {32, 30},
                      {200, 500},
                      {700, 200},
                      {902, 25},
                      {933, 20},
                      {953, 20},
                      {973, 20},
                      {993, 20}}) &&
           a.isDesigner(62) && a.isDate(192) && DeckCountIsSound(a.i16(927)) && a.i16(931) > 0;
}

bool OldCardIsSound(const unsigned char* r) {
    At a{r};
    int16_t type = a.i16(0);
    return type >= 0 && type <= 3 &&
           a.isTexts({{2, 30}, {32, 500}, {532, 500}, {1032, 500}, {1532, 500}, {2032, 12}, {2044, 12}}) &&
           a.i16(2056) > 0;
}

// The slots in use only: the older version may have left anything in the others.
bool OldSpreadIsSound(const unsigned char* r) {
    At a{r};
    int16_t linked = a.i16(82);
    if (!a.isBooleans({1722, 2249, 15950}) ||
        !a.isTexts({{0, 30}, {30, 30}, {222, 1500}, {1724, 25}, {1749, 500}, {15952, 11}}) ||
        !a.isDesigner(84) || !a.isDate(214) || a.i16(60) <= 0 || linked < -1 || linked > 10)
        return false;
    for (int i = 1; i <= OldLocationsInUse(a.i16(2311)); ++i) {
        std::size_t at = OldLocationsAt + OldLocation::Length * static_cast<std::size_t>(i - 1);
        if (!a.isTexts({{at, 30}, {at + 30, 500}, {at + 530, 125}, {at + 655, 125}, {at + 780, 125}}))
            return false;
    }
    return true;
}

std::string FileName(const std::string& path) {
    return fs::path(path).filename().string();
}

// Returns false in every case, so that callers can report and leave in one statement. why may be
// null when nobody wants the reason.
bool Fail(std::string* why, const std::string& action, const std::string& path, const std::string& reason) {
    if (why) *why = "could not " + action + " '" + FileName(path) + "' (" + reason + ")";
    return false;
}

// errno keeps old values after a success, so callers set it to 0 before the operation; the
// fallback is used when it is still 0.
std::string ErrnoText(const char* fallback) {
    return errno ? std::strerror(errno) : fallback;
}

// True (with why set) when a test has asked this step to fail.
bool Injected(const std::string& action, const std::string& path, std::string* why) {
    if (!g_failAt || !g_failAt(action + " " + FileName(path))) return false;
    Fail(why, action, path, "injected failure");
    return true;
}

bool ReadWholeFile(const std::string& path, std::string& out, const std::string& action, std::string* why) {
    std::error_code ec;
    // Unlike RemoveFile, this follows links, so a link to a regular file can be read.
    if (!fs::is_regular_file(path, ec)) return Fail(why, action, path, ec ? ec.message() : "not a file");
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(why, action, path, ErrnoText("cannot open"));
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) return Fail(why, action, path, ErrnoText("read error"));
    return true;
}

// Writes a fresh file (a stale one is truncated), syncs and closes it; removes it on failure.
bool WriteWholeFile(const std::string& path, const std::string& bytes, const std::string& action,
                    std::string* why) {
    errno = 0;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(why, action, path, ErrnoText("cannot create"));
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    bool ok = true;
    // write may take fewer bytes than asked, so the loop goes on from where it stopped. An
    // interrupted call is repeated; a result of 0 counts as failure, which avoids looping forever.
    while (ok && left > 0) {
        ssize_t w = ::write(fd, p, left);
        if (w < 0 && errno == EINTR) continue;
        ok = w > 0;
        if (ok) {
            p += w;
            left -= static_cast<std::size_t>(w);
        }
    }
    // The contents must reach the disk before a caller renames the file into place; otherwise a
    // crash could leave the final name on incomplete data.
    ok = ok && ::fsync(fd) == 0;
    // Taken before close, which may change errno.
    std::string reason = ErrnoText("write error");
    // close stands first so that the descriptor is released even after a failed write.
    ok = (::close(fd) == 0) && ok;
    if (ok) return true;
    RemoveFile(path);
    return Fail(why, action, path, reason);
}

// Writes the bytes over to in one step, through a sibling file that is removed on failure.
bool CopyBytesReplacing(const std::string& bytes, const std::string& to, std::string* why,
                        const std::string& action = "write") {
    // The sibling lies in the same folder, so the rename can replace the target in one step: a
    // reader finds the old contents or the new, not a mixture.
    const std::string part = to + ".new";
    if (!WriteWholeFile(part, bytes, action, why)) return false;
    std::error_code ec;
    fs::rename(part, to, ec);
    if (!ec) {
        SyncFolderOf(to);
        return true;
    }
    RemoveFile(part);
    return Fail(why, action, to, ec.message());
}

// Copies from over to in one step.
bool CopyReplacing(const std::string& from, const std::string& to, const std::string& action,
                   std::string* why) {
    std::string bytes;
    return ReadWholeFile(from, bytes, action, why) && CopyBytesReplacing(bytes, to, why, action);
}

std::string StagingPath(const std::string& stagingName) {
    // Any folder in the name is dropped, so a path that is already staged maps to itself.
    // ReplaceWithTempFile relies on this, as ConvertFile hands back full paths. TempFolder must
    // end with a separator.
    return TempFolder + FileName(stagingName);
}

// Every whole record of an older file, decoded; a trailing part record is left out.
template <class Old> bool ReadOldRecords(const std::string& path, std::vector<Old>& out, std::string* why) {
    std::string all;
    if (!ReadWholeFile(path, all, "read", why)) return false;
    // Whole division drops the remainder: 2500 bytes of 1021-byte decks give 2 records and leave
    // 458 bytes unread.
    out.resize(all.size() / Old::Length);
    const auto* p = reinterpret_cast<const unsigned char*>(all.data());
    for (std::size_t i = 0; i < out.size(); ++i)
        DecodeOldRecord(p + i * Old::Length, out[i]);
    return true;
}

// Reads the older file and writes each record's conversion, in order, to the staging file.
template <class Old, class Build>
bool ConvertFile(const std::string& oldPath, std::string& stagingName, std::string* why, Build build) {
    if (Injected("convert", oldPath, why)) return false;
    std::vector<Old> old;
    if (!ReadOldRecords(oldPath, old, why)) return false;
    std::string bytes;
    // All records are converted in memory before anything is written; an older file without
    // records gives an empty staging file.
    for (const auto& r : old)
        bytes += EncodeToString(build(r));
    // stagingName goes in as a bare name and comes back as the full path, even if the write then
    // fails.
    stagingName = StagingPath(stagingName);
    return WriteWholeFile(stagingName, bytes, "write", why);
}

} // namespace

void SetConvertFailureForTests(std::function<bool(const std::string& step)> failAt) {
    g_failAt = std::move(failAt);
}

// The three overloads spell out the older layouts and need Length readable bytes at in. Fields are
// packed without padding, so 16-bit values can lie at odd offsets, such as NumCards at 927; laying
// a normal struct over the bytes would misread them.
void DecodeOldRecord(const unsigned char* in, OldDeckRecord& r) {
    At a{in};
    r.UseReversed = a.boolean(0);
    a.text(2, r.DeckName);
    a.text(32, r.DeckTitle);
    a.designer(62, r.Designer);
    r.ModifiedOn = a.date(192);
    a.text(200, r.DeckDescription);
    a.text(700, r.Comments);
    r.IsProtected = a.boolean(900);
    a.text(902, r.Password);
    r.NumCards = a.i16(927);
    r.DeckVersion = a.i16(929);
    r.DeckID = a.i16(931);
    a.texts(933, r.CardTypeName);
    // The four flags take two bytes each, at 1013, 1015, 1017 and 1019.
    for (int i = 0; i <= 3; ++i)
        r.CardTypeUsed[i] = a.boolean(1013 + 2 * static_cast<std::size_t>(i));
}

void DecodeOldRecord(const unsigned char* in, OldCardRecord& r) {
    At a{in};
    r.CardType = a.i16(0);
    a.text(2, r.CardTitle);
    a.texts(32, r.Description);
    a.texts(1032, r.Keywords);
    a.texts(2032, r.Picture);
    r.DeckID = a.i16(2056);
}

void DecodeOldRecord(const unsigned char* in, OldSpreadRecord& r) {
    At a{in};
    a.text(0, r.SpreadName);
    a.text(30, r.SpreadTitle);
    r.SpreadID = a.i16(60);
    // The array counts from 1 but the file position from 0: entry 1 is at 62 and entry 10 at 80,
    // just before the count at 82.
    for (int i = 1; i <= 10; ++i)
        r.LinkedDeckIDs[i] = a.i16(62 + 2 * static_cast<std::size_t>(i - 1));
    r.LinkedDeckCount = a.i16(82);
    a.designer(84, r.Designer);
    r.ModifiedOn = a.date(214);
    a.text(222, r.SpreadDescription);
    r.IsProtected = a.boolean(1722);
    a.text(1724, r.Password);
    a.text(1749, r.Comments);
    r.AllowQuestion = a.boolean(2249);
    a.text(2251, r.ReservedText);
    r.LocationCount = a.i16(2311);
    // Every slot is decoded whatever LocationCount says; OldLocationsInUse limits the count later.
    // Location 2 starts at 2313 + 909 = 3222.
    for (int i = 1; i <= OldSpreadRecord::MaxLocations; ++i)
        DecodeOldLocation(At{in + OldLocationsAt + OldLocation::Length * static_cast<std::size_t>(i - 1)},
                          r.Locations[i]);
    r.SpreadVersion = a.i16(15948);
    r.StretchBackground = a.boolean(15950);
    a.text(15952, r.BackgroundPicture);
}

// Fields that became wider go through Widen and the others are assigned. Values that are not read
// from the older file get fixed ones: card titles are shown, ExtraFile is blank and Reserved is 0.
DeckRecord ConvertDeckRecord(const OldDeckRecord& old) {
    DeckRecord d;
    d.UseReversed = old.UseReversed;
    Widen(d.DeckName, old.DeckName);
    d.DisplayCardTitles = true;
    d.ExtraFile.clearBlank();
    Widen(d.DeckTitle, old.DeckTitle);
    d.Designer = old.Designer;
    d.ModifiedOn = old.ModifiedOn;
    d.DeckDescription = old.DeckDescription;
    d.Comments = old.Comments;
    d.IsProtected = old.IsProtected;
    d.Password = old.Password;
    d.NumCards = old.NumCards;
    d.DeckVersion = old.DeckVersion;
    d.DeckID = old.DeckID;
    d.CardTypeName = old.CardTypeName;
    d.CardTypeUsed = old.CardTypeUsed;
    d.Reserved = 0;
    return d;
}

CardRecord ConvertCardRecord(const OldCardRecord& old) {
    CardRecord c;
    c.CardType = old.CardType;
    Widen(c.CardTitle, old.CardTitle);
    // Both sides of the card are carried over in the same way; the sounds have no older value and
    // start blank.
    for (int s = SideUpright; s <= SideReversed; ++s) {
        Widen(c.Description[s], old.Description[s]);
        Widen(c.Keywords[s], old.Keywords[s]);
        c.Picture[s] = old.Picture[s];
        c.Sound[s].clearBlank();
    }
    c.DeckID = old.DeckID;
    c.Reserved = 0;
    return c;
}

int16_t OldLocationsInUse(const OldSpreadRecord& old) {
    return OldLocationsInUse(old.LocationCount);
}

SpreadRecord ConvertSpreadRecord(const OldSpreadRecord& old) {
    SpreadRecord s;
    Widen(s.SpreadName, old.SpreadName);
    Widen(s.SpreadTitle, old.SpreadTitle);
    s.SpreadID = old.SpreadID;
    s.LinkedDeckIDs = old.LinkedDeckIDs;
    s.LinkedDeckCount = old.LinkedDeckCount;
    s.Designer = old.Designer;
    s.ModifiedOn = old.ModifiedOn;
    s.SpreadDescription = old.SpreadDescription;
    s.IsProtected = old.IsProtected;
    s.Password = old.Password;
    Widen(s.Comments, old.Comments);
    s.AllowQuestion = old.AllowQuestion;
    // The older reserved text is not carried over.
    s.ReservedText = FixedText<60>{};
    s.LocationCount = OldLocationsInUse(old);
    s.SpreadVersion = old.SpreadVersion;
    s.StretchBackground = old.StretchBackground;
    s.BackgroundPicture = old.BackgroundPicture;
    s.ExtraFile.clearBlank();
    return s;
}

// A location used to lie inside its spread and now becomes a record of its own. spreadID and
// number, counted from 1, are what link it back to the spread.
LocationRecord ConvertLocationRecord(const OldLocation& old, int16_t spreadID, int16_t number) {
    LocationRecord l;
    Widen(l.LocationTitle, old.LocationTitle);
    l.SpreadID = spreadID;
    l.LocationNumber = number;
    Widen(l.LocationDescription, old.LocationDescription);
    l.Questions = old.Questions;
    l.Left = old.Left;
    l.Top = old.Top;
    l.ExtraFile.clearBlank();
    return l;
}

// An earlier ".bkp" is replaced here; BackUpKeepingOlder is the variant that puts it aside first.
bool BackupFile(const std::string& path, std::string* why) {
    if (Injected("back up", path, why)) return false;
    return CopyReplacing(path, path + ".bkp", "back up", why);
}

bool ConvertDecks(const std::string& oldPath, std::string& stagingName, std::string* why) {
    return ConvertFile<OldDeckRecord>(oldPath, stagingName, why, ConvertDeckRecord);
}

bool ConvertCards(const std::string& oldPath, std::string& stagingName, std::string* why) {
    return ConvertFile<OldCardRecord>(oldPath, stagingName, why, ConvertCardRecord);
}

bool ConvertSpreads(const std::string& oldPath, std::string& stagingName, std::string* why) {
    std::string locations;
    // Converting a spread also collects its locations, because ConvertFile writes just one record
    // for each older one. They end up in spread order and, within a spread, by number.
    auto build = [&locations](const OldSpreadRecord& old) {
        for (int16_t i = 1; i <= OldLocationsInUse(old); ++i)
            locations += EncodeToString(ConvertLocationRecord(old.Locations[i], old.SpreadID, i));
        return ConvertSpreadRecord(old);
    };
    if (!ConvertFile<OldSpreadRecord>(oldPath, stagingName, why, build)) return false;
    // The name is fixed, and ConvertOldDataFiles and UndoRun use the same one. Spreads without
    // locations still give an empty file, which is needed as the marker of converted data.
    return WriteWholeFile(StagingPath("Temp.loc"), locations, "write", why);
}

bool ReplaceWithTempFile(const std::string& stagingName, const std::string& target, std::string* why) {
    if (Injected("replace", target, why)) return false;
    const std::string staging = StagingPath(stagingName);
    std::error_code ec;
    if (!fs::is_regular_file(staging, ec)) return Fail(why, "read", staging, "not a file");
    // On one file system this swaps the target in a single step and uses up the staging file.
    fs::rename(staging, target, ec);
    if (!ec) {
        SyncFolderOf(target);
        return true;
    }
    // Temp/ on another file system: copy beside the target, then rename.
    if (ec != std::errc::cross_device_link) return Fail(why, "replace", target, ec.message());
    if (!CopyReplacing(staging, target, "replace", why)) return false;
    fs::remove(staging, ec); // a leftover only wastes space; Temp/ is emptied at every start
    return true;
}

namespace {

// A run of the whole conversion is journalled in "Convert.run": its phase ("backup" until every
// backup and staging file is written, then "replace") and the backups it has made. A user's own
// older backup is kept aside as ".bkp.old" until the run succeeds. Start-up finishes or undoes a
// run that was interrupted, so the backups of an unfinished run never lock the user out.
struct Journal {
    // UndoRun restores data files only for "replace"; with any other phase it leaves them alone.
    std::string phase = "backup";
    std::vector<std::string> made; // data files whose ".bkp" this run wrote

    static std::string Path() { return AppFolder + "Convert.run"; }
    bool write(std::string* why) const {
        // The first line is the phase and each further line one file name. Folders are left out
        // because Read puts AppFolder in front again, so the data files have to lie there for
        // madeBackupOf to match.
        std::string text = phase + "\n";
        for (const auto& m : made)
            text += FileName(m) + "\n";
        // The journal is replaced in one step, so an interruption leaves the previous journal or
        // the new one, not half of one.
        return !Injected("journal", Path(), why) && CopyBytesReplacing(text, Path(), why);
    }
    static bool Read(Journal& j) {
        std::string text;
        // No reason is asked for here; when this fails, j is left unchanged.
        if (!ReadWholeFile(Path(), text, "read", nullptr)) return false;
        j = Journal{};
        std::size_t at = 0;
        bool first = true;
        while (at < text.size()) {
            std::size_t end = text.find('\n', at);
            // A last line without a line break still counts; at then moves past the end and the
            // loop stops.
            if (end == std::string::npos) end = text.size();
            std::string line = text.substr(at, end - at);
            at = end + 1;
            if (first) {
                j.phase = line;
                first = false;
            } else if (!line.empty()) {
                j.made.push_back(AppFolder + line);
            }
        }
        return true;
    }
    bool madeBackupOf(const std::string& path) const {
        return std::find(made.begin(), made.end(), path) != made.end();
    }
};

// Pointers are kept instead of copies, so each use sees the current paths even if they were set
// after the first call. Readings and diary are backed up with the others, although the conversion
// does not rewrite them.
const std::vector<const std::string*>& DataFiles() {
    static const std::vector<const std::string*> files = {&DecksFile, &SpreadsFile, &CardsFile, &ReadingsFile,
                                                          &DiaryFile};
    return files;
}

bool IsRegular(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(fs::symlink_status(path, ec));
}

// The data file's backup, through a sibling file; a user's own older backup goes aside first.
bool BackUpKeepingOlder(const std::string& path, Journal& journal, std::string* why) {
    if (Injected("back up", path, why)) return false;
    const std::string bkp = path + ".bkp", part = bkp + ".new", older = bkp + ".old";
    std::string bytes;
    // The copy is written under another name first, so a full disk or a read error leaves an
    // existing ".bkp" as it was.
    if (!ReadWholeFile(path, bytes, "back up", why) || !WriteWholeFile(part, bytes, "back up", why))
        return false;
    std::error_code ec;
    // An ".old" file that is already there is kept, and the rename below then replaces the ".bkp"
    // instead.
    if (IsRegular(bkp) && !IsRegular(older)) {
        fs::rename(bkp, older, ec);
        if (ec) return Fail(why, "back up", older, ec.message());
    }
    // Journalled before it exists, so that a backup of this run is never taken for the user's.
    journal.made.push_back(path);
    if (!journal.write(why)) return false;
    fs::rename(part, bkp, ec);
    if (ec) return Fail(why, "back up", bkp, ec.message());
    SyncFolderOf(bkp);
    return true;
}

// Puts every file back as it was before the run: the replaced data files from this run's
// backups, then the user's older backups in place of this run's. False (why set) when a data
// file could not be put back; the backups and the journal then stay for the next start.
bool UndoRun(const Journal& journal, std::string* why) {
    bool restored = true;
    // Before "replace" no data file has been touched, so there is nothing to restore. From then on
    // every backup exists, because that phase is set only after all of them succeeded. The backups
    // are copied, not moved, so the undo can be repeated.
    if (journal.phase == "replace")
        for (const std::string* f : {&DecksFile, &SpreadsFile, &CardsFile})
            if (!CopyReplacing(*f + ".bkp", *f, "restore", why)) restored = false;
    for (const char* name : {"Temp.dck", "Temp.spr", "Temp.loc", "Temp.crd"})
        RemoveFile(StagingPath(name));
    // Leaving here keeps the backups, which may be the only good copies now, and the journal that
    // leads the next start to them.
    if (!restored) return false;
    for (const std::string* f : DataFiles()) {
        const std::string bkp = *f + ".bkp", older = bkp + ".old";
        RemoveFile(bkp + ".new");
        RemoveFile(*f + ".new");
        std::error_code ec;
        // Moving the older backup over replaces this run's backup at once. With no older one,
        // ".bkp" is removed only if the journal lists it; otherwise it was there before the run
        // and stays.
        if (IsRegular(older))
            fs::rename(older, bkp, ec);
        else if (journal.madeBackupOf(*f))
            RemoveFile(bkp);
    }
    RemoveFile(Journal::Path() + ".new");
    // The journal goes after the other files, so an undo that is itself interrupted is taken up
    // again at the next start.
    RemoveFile(Journal::Path());
    SyncFolderOf(Journal::Path());
    return true;
}

// The marker of converted data is in place: the user's older backups and the journal go.
void FinishRun() {
    // This run's own ".bkp" files stay. Removing the journal last means that a stop in between
    // leads back here, as LocationsFile still marks the data as converted.
    for (const std::string* f : DataFiles())
        RemoveFile(*f + ".bkp.old");
    RemoveFile(Journal::Path());
    SyncFolderOf(Journal::Path());
}

} // namespace

bool ConversionWasInterrupted() {
    return IsRegular(Journal::Path());
}

bool RecoverInterruptedConversion() {
    Journal journal;
    if (!Journal::Read(journal)) return true;
    // LocationsFile is the last file put in place, so its presence means that all replacements
    // were done and only the tidying is left.
    if (IsRegular(LocationsFile)) {
        FinishRun();
        return true;
    }
    std::string why;
    // True here means the old data is back as it was, not that it has been converted.
    if (UndoRun(journal, &why)) return true;
    MsgBox("An earlier conversion of the old database files was interrupted, and not every file could be put "
           "back (" +
               why + "). The copies ending in \".bkp\" in " + AppFolder + " hold the old database files.",
           MsgButtons::OK, MsgIcon::Critical);
    return false;
}

bool OldDataFilesHoldRecords() {
    // Records in one file are enough. Readings and diary are counted by their present record
    // length, since the conversion leaves their format alone.
    return CountRecordsOfLength(DecksFile, OldDeckRecord::Length) > 0 ||
           CountRecordsOfLength(CardsFile, OldCardRecord::Length) > 0 ||
           CountRecordsOfLength(SpreadsFile, OldSpreadRecord::Length) > 0 ||
           CountRecordsOfLength(ReadingsFile, ReadingRecord::Length) > 0 ||
           CountRecordsOfLength(DiaryFile, DiaryRecord::Length) > 0;
}

namespace {

struct JudgedFile {
    const std::string* path;
    std::size_t oldLength, currentLength;
    bool (*sound)(const unsigned char*);
    const char* kind;
};

// The size of a regular file (through a link); 0 for anything else, which is never opened here.
uint64_t RegularFileSize(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return 0;
    uint64_t size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

} // namespace

DataFilesFormat JudgeDataFiles(std::string* why) {
    const JudgedFile files[] = {
        {&DecksFile, OldDeckRecord::Length, DeckRecord::Length, OldDeckIsSound, "deck"},
        {&CardsFile, OldCardRecord::Length, CardRecord::Length, OldCardIsSound, "card"},
        {&SpreadsFile, OldSpreadRecord::Length, SpreadRecord::Length, OldSpreadIsSound, "spread"},
    };
    bool currentLengths = true;
    for (const auto& f : files) {
        uint64_t size = RegularFileSize(*f.path);
        if (size % f.oldLength != 0) {
            if (why) *why = "'" + FileName(*f.path) + "' is not of the older format";
            return DataFilesFormat::NotOlder;
        }
        currentLengths = currentLengths && size % f.currentLength == 0;
    }
    for (const auto& f : files) {
        if (RegularFileSize(*f.path) == 0) continue;
        int bad = 0;
        bool read = ScanRecords(*f.path, f.oldLength, [&](const unsigned char* r, int n) {
            if (!f.sound(r)) bad = n;
            return bad == 0;
        });
        if (read && bad == 0) continue;
        if (why)
            *why = read ? "record " + std::to_string(bad) + " of '" + FileName(*f.path) + "' is no " +
                              f.kind + " record of the older format"
                        : "could not read '" + FileName(*f.path) + "'";
        // Sizes that fit the current records too: most likely current files.
        return currentLengths ? DataFilesFormat::NotOlder : DataFilesFormat::DamagedOlder;
    }
    return DataFilesFormat::Older;
}

bool ConvertOldDataFiles() {
    std::string why;
    if (JudgeDataFiles(&why) != DataFilesFormat::Older) {
        MsgBox("Unable to convert the old database files: " + why + ".\rEvery file was left as it was.",
               MsgButtons::OK, MsgIcon::Critical);
        return false;
    }
    Journal journal;
    std::string dck = "Temp.dck", spr = "Temp.spr", crd = "Temp.crd";
    bool ok = journal.write(&why);
    for (const std::string* f : DataFiles())
        ok = ok && BackUpKeepingOlder(*f, journal, &why);
    ok = ok && ConvertDecks(DecksFile, dck, &why) && ConvertSpreads(SpreadsFile, spr, &why) &&
         ConvertCards(CardsFile, crd, &why);
    if (ok) {
        journal.phase = "replace";
        ok = journal.write(&why);
    }
    // "Location.loc" marks converted data, so it comes last, after the others are synced: until
    // then a failure or an interruption leaves data that still reads as old.
    const std::pair<std::string, std::string> steps[] = {
        {dck, DecksFile}, {spr, SpreadsFile}, {crd, CardsFile}, {"Temp.loc", LocationsFile}};
    for (const auto& [staging, target] : steps)
        ok = ok && ReplaceWithTempFile(staging, target, &why);
    if (ok) {
        // Tests may stop the run here; the step cannot fail.
        if (g_failAt) g_failAt("finish Convert.run");
        FinishRun();
        return true;
    }

    std::string restoreWhy;
    bool restored = UndoRun(journal, &restoreWhy);
    std::string text = "Unable to convert the old database files: " + why + ".";
    if (restored)
        text +=
            "\rEvery file was left as it was. Ambrelis will offer the conversion again at the next start.";
    else
        text += "\rNot every file could be put back (" + restoreWhy + "). The copies ending in \".bkp\" in " +
                AppFolder + " hold the old database files.";
    MsgBox(text, MsgButtons::OK, MsgIcon::Critical);
    return false;
}
