#include "spreads/mdlSpreadLibrary.h"

#include "core/mdlClock.h"
#include "core/mdlDesignCommit.h"
#include "core/mdlMessages.h"
#include "core/mdlRecordFile.h"
#include "core/mdlStore.h"
#include "core/mdlSubRoutines.h"
#include "core/mdlVariables.h"
#include "core/mdlWorkingDeck.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The name a new background has in Cards/ until the save is committed; no background name looks
// like it.
const char* const kStagedPicture = "SaveSpread.new";

std::string UpperAscii(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string LastFour(const std::string& s) {
    return s.size() >= 4 ? s.substr(s.size() - 4) : s;
}

bool RenameFile(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) errno = ec.value();
    return !ec;
}

void RemoveFile(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

void RemoveRegularFile(const std::string& path) {
    std::error_code ec;
    if (fs::is_regular_file(fs::symlink_status(path, ec))) fs::remove(path, ec);
}

bool InTempFolder(const std::string& path) {
    return fs::path(path).parent_path() == fs::path(TempFolder).parent_path();
}

// After a save the working copy answers to the name the record now holds, so a later save
// of the same design still finds it.
void RenameWorkingCopy(const std::string& workingPath, const std::string& savedName) {
    std::string to = TempFolder + savedName;
    if (workingPath == to) return;
    // A picture the save took from Cards/ itself is not a working copy to move.
    if (!InTempFolder(workingPath) || !RenameFile(workingPath, to)) {
        std::error_code ec;
        fs::copy_file(CardsFolder + savedName, to, fs::copy_options::overwrite_existing, ec);
    }
}

} // namespace

void ClampSpreadCounts(SpreadRecord& s) {
    s.LocationCount = ClampLocationCount(s.LocationCount);
    // -1 stands for all decks; 10 is the number of slots that SetDeckLinks fills.
    s.LinkedDeckCount = static_cast<int16_t>(std::clamp<int>(s.LinkedDeckCount, -1, 10));
}

bool HasBackground(const SpreadRecord& s) {
    std::string name = s.BackgroundPicture.trimmed();
    // A blank name has no dot and so counts as no background.
    return name.find('.') != std::string::npos && IsPlainFileName(name);
}

std::vector<std::string> SpreadNames() {
    std::vector<SpreadRecord> all;
    std::vector<std::string> names;
    if (!ReadAllRecords(SpreadsFile, all)) return names;
    for (const auto& s : all)
        names.push_back(s.SpreadName.trimmed());
    // The stable sort leaves names that compare equal in file order.
    std::stable_sort(names.begin(), names.end(), TextLessNoCase);
    return names;
}

bool LoadSpreadByName(const std::string& name) {
    int16_t rec = FindSpreadByName(name);
    if (rec < 1 || !ReadRecord(SpreadsFile, rec, CurrentSpread)) return false;
    // The record's count is brought into range before it tells LoadSpreadLocations how many to
    // read.
    ClampSpreadCounts(CurrentSpread);
    LoadSpreadLocations(CurrentSpread.SpreadID, CurrentSpread.LocationCount);
    return true;
}

BriefInfo SpreadBriefInfo(const SpreadRecord& s) {
    BriefInfo b;
    b.title = s.SpreadTitle.trimmed();
    b.designer = s.Designer.DesignerName.trimmed();
    b.date = FormatDisplayDate(s.ModifiedOn);
    b.cards = std::to_string(s.LocationCount);
    b.decks = s.LinkedDeckCount < 0 ? "All" : std::to_string(s.LinkedDeckCount);
    b.query = s.AllowQuestion ? "Y" : "N";
    return b;
}

void SortDeckLinks(std::vector<DeckLink>& links) {
    std::stable_sort(links.begin(), links.end(),
                     [](const DeckLink& a, const DeckLink& b) { return TextLessNoCase(a.name, b.name); });
}

std::vector<DeckLink> InstalledDecks() {
    std::vector<DeckRecord> decks;
    std::vector<DeckLink> out;
    if (StagedDeckRecords) {
        for (const auto& b : *StagedDeckRecords)
            DecodeRecord(reinterpret_cast<const unsigned char*>(b.data()), decks.emplace_back());
    } else if (!ReadAllRecords(DecksFile, decks)) {
        return out;
    }
    for (const auto& d : decks)
        out.push_back({d.DeckID, d.DeckName.trimmed()});
    SortDeckLinks(out);
    return out;
}

// A count of -1, all decks, gives an empty list just as 0 does, so a caller has to look at the
// count to tell them apart. Repeated ids and ids without an installed deck are left out.
std::vector<DeckLink> ResolveLinkedDecks(const SpreadRecord& s) {
    std::vector<DeckLink> out;
    int n = std::clamp<int>(s.LinkedDeckCount, 0, 10);
    for (int i = 1; i <= n; ++i) {
        int16_t id = s.LinkedDeckIDs[i];
        bool twice = std::any_of(out.begin(), out.end(), [&](const DeckLink& l) { return l.id == id; });
        if (twice || FindDeckByID(id) < 1) continue;
        // FindDeckByID leaves the deck it found in DeckScanBuffer, so the name is taken before the
        // next lookup.
        out.push_back({id, DeckScanBuffer.DeckName.trimmed()});
    }
    SortDeckLinks(out);
    return out;
}

void SetDeckLinks(SpreadRecord& s, bool allDecks, const std::vector<DeckLink>& chosen) {
    int n = static_cast<int>(std::min<std::size_t>(chosen.size(), 10));
    s.LinkedDeckCount = static_cast<int16_t>(allDecks ? -1 : n);
    // Three chosen decks fill slots 1 to 3 and set 4 to 10 to -1. Choices after the tenth are
    // dropped, and the ids are stored even when allDecks sets the count to -1.
    for (int i = 1; i <= 10; ++i)
        s.LinkedDeckIDs[i] = i <= n ? chosen[static_cast<std::size_t>(i - 1)].id : static_cast<int16_t>(-1);
}

bool IsSupportedPictureName(const std::string& text) {
    // Only the last four characters count, in either case: "moon.jpg" passes, while "moon.jpeg"
    // gives "JPEG" and is refused.
    std::string ext = UpperAscii(LastFour(Trim(text)));
    return ext == ".JPG" || ext == ".BMP" || ext == ".GIF";
}

std::string WorkingCopyName(const std::string& pickedPath) {
    // "moon.jpg" becomes "sprpic.jpg", so a later pick with the same ending overwrites the earlier
    // copy.
    return "sprpic" + LastFour(Trim(pickedPath));
}

bool CopyFileReported(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (!ec) return true;
    RemoveFile(to);
    // Set after the partial copy is removed, since the removal could change errno.
    errno = ec.value();
    ReportFileError("copy the picture to", to);
    return false;
}

void DeleteWorkingCopies() {
    std::error_code ec;
    for (fs::directory_iterator it(TempFolder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string f = it->path().filename().string();
        // The seven characters include the dot, so the ending does not matter but a name such as
        // "sprpic2.jpg" is kept.
        if (CompareTextNoCase(f.substr(0, 7), "sprpic.") == 0) RemoveFile(it->path().string());
    }
}

std::string PrepareWorkingBackground() {
    if (!HasBackground(CurrentSpread)) return {};
    std::string name = CurrentSpread.BackgroundPicture.trimmed();
    auto source = ResolveStoredName(CardsFolder, name);
    if (!source) {
        CurrentSpread.BackgroundPicture.clearBlank();
        return {};
    }
    std::error_code ec;
    fs::copy_file(*source, TempFolder + name, fs::copy_options::overwrite_existing, ec);
    if (!ec) return TempFolder + name;
    // No working copy (a full disk, say): the saved picture serves, so a save keeps it.
    RemoveFile(TempFolder + name);
    return *source;
}

std::string WorkingBackgroundPath() {
    if (!HasBackground(CurrentSpread)) return {};
    std::string name = CurrentSpread.BackgroundPicture.trimmed();
    if (auto p = ResolveStoredName(TempFolder, name)) return *p;
    // The spread's own saved picture, when its working copy could not be made.
    auto saved = ResolveStoredName(CardsFolder, name);
    return saved && CompareTextNoCase(name.substr(0, 6), "sprpic") != 0 ? *saved : std::string();
}

bool IsBlankSpreadName(const std::string& text) {
    return CompareTextNoCase(std::string(31, ' '), text) > 0;
}

bool SaveSpreadAs(const std::string& typedName, const std::function<bool(const std::string&)>& askPassword) {
    std::string name = Trim(typedName);
    if (IsBlankSpreadName(name)) {
        MsgBox("Please select a name to save the spread as.", MsgButtons::OK, MsgIcon::Exclamation);
        return false;
    }
    SpreadRecord saved = CurrentSpread;
    int16_t rec = FindSpreadByName(name);
    int16_t replacedID = -1;
    SpreadRecord existing;
    if (rec < 1) {
        rec = static_cast<int16_t>(CountSpreadRecords(SpreadsFile) + 1);
        saved.SpreadID = NewSpreadID();
    } else {
        if (MsgBox("Spread already exists. Overwrite?", MsgButtons::YesNo, MsgIcon::Question,
                   MsgAnswer::No) != MsgAnswer::Yes)
            return false;
        if (!ReadRecord(SpreadsFile, rec, existing)) return false;
        if (existing.SpreadID != saved.SpreadID) {
            // Another spread goes: it must be allowed to, and its id must not be shared.
            if (existing.IsProtected && !askPassword(existing.Password.raw())) return false;
            replacedID = existing.SpreadID;
            saved.SpreadID = NewSpreadID();
        }
    }

    // The record, the locations and the picture change in one commit. The new picture is copied
    // into Cards/ under a name of our own and takes its name only once the records are in; the
    // overwritten record's picture counts as gone, so a spread saved over itself keeps its number,
    // and goes once the records no longer name it.
    DesignChange change;
    std::string working = WorkingBackgroundPath();
    std::string replaced = HasBackground(existing) ? existing.BackgroundPicture.trimmed() : std::string();
    saved.BackgroundPicture.clearBlank();
    if (!working.empty()) {
        std::string cardsName = NewSpreadPictureName(CurrentSpread.BackgroundPicture.trimmed(), replaced);
        // A copy of ours that an earlier version's cut-off save left in the way goes.
        RemoveRegularFile(CardsFolder + kStagedPicture);
        if (!change.StageMedia({kStagedPicture})) return false;
        if (!change.CopyIntoCards(working, kStagedPicture)) {
            ReportFileError("write", CardsFolder + kStagedPicture);
            return false;
        }
        change.PlaceAfterCommit(kStagedPicture, cardsName);
        saved.BackgroundPicture = cardsName;
    }
    if (!replaced.empty()) change.DeleteAfterCommit(replaced);

    saved.SpreadName = name;
    saved.ModifiedOn = TodayDate();
    saved.SpreadVersion = static_cast<int16_t>(saved.SpreadVersion + 1);
    PendingRewrite locations, spreads;
    if (!PrepareSpreadLocations(saved.SpreadID, saved.LocationCount, locations, replacedID) ||
        !PrepareRecordReplacement(SpreadsFile, SpreadRecord::Length, rec, EncodeToString(saved), spreads) ||
        !change.Commit({locations, spreads}))
        return false;
    if (!working.empty()) RenameWorkingCopy(working, saved.BackgroundPicture.trimmed());
    CurrentSpread = saved;
    return true;
}
