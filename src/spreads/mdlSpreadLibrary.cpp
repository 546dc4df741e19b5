#include "spreads/mdlSpreadLibrary.h"

#include "core/mdlClock.h"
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

// Names of our own in Cards/ while a save moves pictures; no background name looks like them.
const char* const kStagedPicture = "SaveSpread.new";
const char* const kSetAsidePicture = "SaveSpread.old";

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

// The pictures a save moves in Cards/, undone unless the save completes.
class PictureMoves {
  public:
    ~PictureMoves() {
        if (done_) {
            if (!asideFrom_.empty()) RemoveFile(CardsFolder + kSetAsidePicture);
            return;
        }
        if (!placed_.empty()) RemoveFile(placed_);
        RemoveFile(CardsFolder + kStagedPicture);
        if (!asideFrom_.empty()) RenameFile(CardsFolder + kSetAsidePicture, asideFrom_);
    }
    // Copies the working copy into Cards/ under a name of our own.
    bool Stage(const std::string& workingPath) {
        return CopyFileReported(workingPath, CardsFolder + kStagedPicture);
    }
    // Frees the overwritten record's picture name without losing the file yet.
    void SetAside(const std::string& stored) {
        auto p = ResolveStoredName(CardsFolder, stored);
        if (p && RenameFile(*p, CardsFolder + kSetAsidePicture)) asideFrom_ = *p;
    }
    bool Place(const std::string& name) {
        std::string to = CardsFolder + name;
        if (!RenameFile(CardsFolder + kStagedPicture, to)) {
            ReportFileError("copy the picture to", to);
            return false;
        }
        placed_ = to;
        return true;
    }
    void Commit() { done_ = true; }

  private:
    std::string asideFrom_, placed_;
    bool done_ = false;
};

// After a save the working copy answers to the name the record now holds, so a later save
// of the same design still finds it.
void RenameWorkingCopy(const std::string& workingPath, const std::string& savedName) {
    std::string to = TempFolder + savedName;
    if (workingPath == to) return;
    if (!RenameFile(workingPath, to)) {
        std::error_code ec;
        fs::copy_file(CardsFolder + savedName, to, fs::copy_options::overwrite_existing, ec);
    }
}

} // namespace

void ClampSpreadCounts(SpreadRecord& s) {
    s.LocationCount = ClampLocationCount(s.LocationCount);
    s.LinkedDeckCount = static_cast<int16_t>(std::clamp<int>(s.LinkedDeckCount, -1, 10));
}

bool HasBackground(const SpreadRecord& s) {
    std::string name = s.BackgroundPicture.trimmed();
    return name.find('.') != std::string::npos && IsPlainFileName(name);
}

std::vector<std::string> SpreadNames() {
    std::vector<SpreadRecord> all;
    std::vector<std::string> names;
    if (!ReadAllRecords(SpreadsFile, all)) return names;
    for (const auto& s : all)
        names.push_back(s.SpreadName.trimmed());
    std::stable_sort(names.begin(), names.end(), TextLessNoCase);
    return names;
}

bool LoadSpreadByName(const std::string& name) {
    int16_t rec = FindSpreadByName(name);
    if (rec < 1 || !ReadRecord(SpreadsFile, rec, CurrentSpread)) return false;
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
    if (!ReadAllRecords(DecksFile, decks)) return out;
    for (const auto& d : decks)
        out.push_back({d.DeckID, d.DeckName.trimmed()});
    SortDeckLinks(out);
    return out;
}

std::vector<DeckLink> ResolveLinkedDecks(const SpreadRecord& s) {
    std::vector<DeckLink> out;
    int n = std::clamp<int>(s.LinkedDeckCount, 0, 10);
    for (int i = 1; i <= n; ++i) {
        int16_t id = s.LinkedDeckIDs[i];
        bool twice = std::any_of(out.begin(), out.end(), [&](const DeckLink& l) { return l.id == id; });
        if (twice || FindDeckByID(id) < 1) continue;
        out.push_back({id, DeckScanBuffer.DeckName.trimmed()});
    }
    SortDeckLinks(out);
    return out;
}

void SetDeckLinks(SpreadRecord& s, bool allDecks, const std::vector<DeckLink>& chosen) {
    int n = static_cast<int>(std::min<std::size_t>(chosen.size(), 10));
    s.LinkedDeckCount = static_cast<int16_t>(allDecks ? -1 : n);
    for (int i = 1; i <= 10; ++i)
        s.LinkedDeckIDs[i] = i <= n ? chosen[static_cast<std::size_t>(i - 1)].id : static_cast<int16_t>(-1);
}

bool IsSupportedPictureName(const std::string& text) {
    std::string ext = UpperAscii(LastFour(Trim(text)));
    return ext == ".JPG" || ext == ".BMP" || ext == ".GIF";
}

std::string WorkingCopyName(const std::string& pickedPath) {
    return "sprpic" + LastFour(Trim(pickedPath));
}

bool CopyFileReported(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (!ec) return true;
    RemoveFile(to);
    errno = ec.value();
    ReportFileError("copy the picture to", to);
    return false;
}

void DeleteWorkingCopies() {
    std::error_code ec;
    for (fs::directory_iterator it(TempFolder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string f = it->path().filename().string();
        if (CompareTextNoCase(f.substr(0, 7), "sprpic.") == 0) RemoveFile(it->path().string());
    }
}

std::string PrepareWorkingBackground() {
    if (!HasBackground(CurrentSpread)) return {};
    std::string name = CurrentSpread.BackgroundPicture.trimmed();
    auto source = ResolveStoredName(CardsFolder, name);
    std::error_code ec;
    if (source) fs::copy_file(*source, TempFolder + name, fs::copy_options::overwrite_existing, ec);
    if (!source || ec) {
        CurrentSpread.BackgroundPicture.clearBlank();
        return {};
    }
    return TempFolder + name;
}

std::string WorkingBackgroundPath() {
    if (!HasBackground(CurrentSpread)) return {};
    auto p = ResolveStoredName(TempFolder, CurrentSpread.BackgroundPicture.trimmed());
    return p ? *p : std::string();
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
    PictureMoves pictures;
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

    std::string working = WorkingBackgroundPath();
    if (!working.empty() && !pictures.Stage(working)) return false;
    if (HasBackground(existing)) pictures.SetAside(existing.BackgroundPicture.trimmed());
    saved.BackgroundPicture.clearBlank();
    if (!working.empty()) {
        std::string cardsName = NewSpreadPictureName(CurrentSpread.BackgroundPicture.trimmed());
        if (!pictures.Place(cardsName)) return false;
        saved.BackgroundPicture = cardsName;
    }

    saved.SpreadName = name;
    saved.ModifiedOn = TodayDate();
    saved.SpreadVersion = static_cast<int16_t>(saved.SpreadVersion + 1);
    if (!SaveSpreadLocations(saved.SpreadID, saved.LocationCount)) return false;
    if (!WriteRecord(SpreadsFile, rec, saved)) return false;
    pictures.Commit();
    if (replacedID >= 0 && replacedID != saved.SpreadID) DeleteSpreadLocations(replacedID);
    if (!working.empty()) RenameWorkingCopy(working, saved.BackgroundPicture.trimmed());
    CurrentSpread = saved;
    return true;
}
