/*
 * Installs an unpacked package from TempFolder into the program's record files. Install saves the
 * attachment, checks the package, gives its decks, spreads and card pictures fresh ids and names,
 * and then settles decks, cards and spreads in that order, since cards need the final deck ids.
 * Decks and spreads are edited in memory as encoded records, and new cards and locations are
 * gathered in lists. Media files are copied along the way under names staged with change_. Commit
 * writes the record files in one change at the end; if a step fails, RollBack abandons the change.
 */
#include "packages/mdlInstall.h"

#include "core/mdlMediaFiles.h"
#include "core/mdlMessages.h"
#include "core/mdlRecordFile.h"
#include "core/mdlStore.h"
#include "core/mdlSubRoutines.h"
#include "core/mdlVariables.h"
#include "core/mdlWorkingDeck.h"
#include "packages/mdlPackages.h"
#include "packages/mdlPacking.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {

// Joined without a separator, so TempFolder has to end with one.
std::string Staged(const char* name) {
    return TempFolder + name;
}

// The error_code form doesn't throw: a path that can't be examined counts as missing, and so does
// a folder.
bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// An unreadable or missing file gives 0, which ValidRecords accepts as holding no partial record.
uint64_t SizeOf(const std::string& path) {
    std::error_code ec;
    auto n = fs::file_size(path, ec);
    return ec ? 0 : n;
}

// A missing file holds no records; true only when every record could be read.
template <class R> bool ReadStaged(const char* name, std::vector<R>& out) {
    out.clear();
    return !Exists(Staged(name)) || ReadAllRecords(Staged(name), out);
}

bool ReadRecordFile(const std::string& path, std::size_t length, std::vector<std::string>& out) {
    out.clear();
    return !Exists(path) || ReadAllRecordBytes(path, length, out);
}

template <class R> R Decode(const std::string& bytes) {
    R r;
    // No length is checked here; bytes must hold one whole record of type R.
    DecodeRecord(reinterpret_cast<const unsigned char*>(bytes.data()), r);
    return r;
}

// The search is exact, including case, and only the key is trimmed, so the lists must be filled
// with trimmed names.
bool NameIsInArray(const std::vector<std::string>& names, const std::string& name) {
    std::string key = Trim(name);
    return std::find(names.begin(), names.end(), key) != names.end();
}

// Counts from 1, with -1 for not found: looking up 7 in {5, 7} gives 2. Callers subtract 1 before
// indexing.
int FindIDIndex(const std::vector<int16_t>& ids, int16_t id) {
    auto it = std::find(ids.begin(), ids.end(), id);
    return it == ids.end() ? -1 : static_cast<int>(it - ids.begin()) + 1;
}

// The i-th smallest ids from 1 that none of used holds; false when the ids run out.
bool AllocateFreeIDs(const std::vector<int16_t>& used, std::size_t count, std::vector<int16_t>& out) {
    // With used {1, 2, 4} and a count of 3 the result is 3, 5, 6. The loop variable is an int, so
    // it can pass 32767, the largest id a record can hold, and end the search there.
    std::set<int16_t> taken(used.begin(), used.end());
    out.clear();
    for (int id = 1; out.size() < count; ++id) {
        if (id > 32767) return false;
        if (!taken.count(static_cast<int16_t>(id))) out.push_back(static_cast<int16_t>(id));
    }
    return true;
}

template <class R, class Name>
int FindByName(const std::vector<std::string>& records, const std::string& name, Name nameOf) {
    // Gives the position of the first record with this name, from 0, or -1.
    std::string key = Trim(name);
    for (std::size_t r = 0; r < records.size(); ++r)
        if (nameOf(Decode<R>(records[r])).trimmed() == key) return static_cast<int>(r);
    return -1;
}

bool HasControlBytes(const std::string& s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
    return false;
}

// The last four characters of the trimmed final component of a packed name: its extension.
std::string PackedExtension(const std::string& packed) {
    // "PIC7.BMP" gives ".BMP"; a name of four characters or fewer comes back whole. The result may
    // hold odd characters, which is why CopyIntoCards checks the finished name.
    std::string n = Trim(FinalNameComponent(packed));
    return n.size() > 4 ? n.substr(n.size() - 4) : n;
}

// The media fields of a card that an install gives a fresh name, with that name: the upright
// picture always, the reversed one unless it is the default picture, and each sound.
template <class F>
void ForEachMediaSlot(CardRecord& card, const std::string& upright, const std::string& reversed, F&& f) {
    // Indexed by side, with entry 0 unused. A sound takes the base name of its side between "M"
    // and ".WAV".
    const std::string* bases[3] = {nullptr, &upright, &reversed};
    for (int s = SideUpright; s <= SideReversed; ++s) {
        if (s == SideUpright || !IsDefaultPicture(card.Picture[s].raw()))
            f(card.Picture[s], *bases[s] + PackedExtension(card.Picture[s].raw()), true);
        if (!IsBlankText(card.Sound[s].raw())) f(card.Sound[s], "M" + *bases[s] + ".WAV", false);
    }
}

// Stages the rewrite of a streamed file: its records whose id at idAt is in goes are left out,
// the others kept as they lie, and the new records follow them.
bool StageStreamed(const std::string& path, std::size_t length, std::size_t idAt,
                   const std::set<int16_t>& goes, const std::vector<std::string>& added, PendingRewrite& w) {
    // A file that doesn't exist yet is not prepared; the rewrite then consists of the new records
    // alone.
    w = {path, TempPathFor(path), {}};
    if (Exists(path) &&
        !PrepareRewriteOfBytes(
            path, w.tempPath, length,
            [&](const unsigned char* r, int) { return !goes.count(DecodeInt16(r + idAt)); }, w))
        return false;
    w.records = added;
    return true;
}

template <class R> bool ValidRecords(const char* name, const std::vector<R>& records) {
    // A remainder means that the file ends in a broken record. The upper bound keeps record counts
    // within a 16-bit number.
    return SizeOf(Staged(name)) % R::Length == 0 && records.size() <= 32767;
}

} // namespace

// Returns the bare file name, prefix included, of the first match in directory order, or an empty
// string if there is none or the folder can't be read.
std::string FindStagedAttachment() {
    std::error_code ec;
    for (fs::directory_iterator it(TempFolder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string n = it->path().filename().string();
        if (n.rfind(AttachmentPrefix, 0) == 0 && Exists(it->path().string())) return n;
    }
    return "";
}

bool PackageInstall::NameIsInDeckInstalledArray(const std::string& TheString) const {
    return NameIsInArray(InstalledDeckNames, TheString);
}

bool PackageInstall::NameIsInSpreadInstalledArray(const std::string& TheString) const {
    return NameIsInArray(InstalledSpreadNames, TheString);
}

// Takes the text from the last dot on, with the dot: "a.tar.gz" gives ".gz", and a name without a
// dot gives an empty string.
std::string PackageInstall::GetExtension(const std::string& name) {
    std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? "" : name.substr(dot);
}

std::string PackageInstall::BuildAttachmentTarget(const std::string& chosenPath,
                                                  const std::string& stagedName) {
    std::string ext = GetExtension(stagedName);
    // The comparison ignores case, so "notes.PDF" stays as chosen for a staged ".pdf", while
    // "notes" becomes "notes.pdf". With no extension the chosen path is returned unchanged.
    if (chosenPath.size() >= ext.size() &&
        CompareTextNoCase(chosenPath.substr(chosenPath.size() - ext.size()), ext) == 0)
        return chosenPath;
    return chosenPath + ext;
}

// Leaves DecksInstalled, SpreadsInstalled and the attachment results alone, because the form reads
// them after Install has made its closing call to this method.
void PackageInstall::ResetInstallState() {
    PackageCardCount = 0;
    for (auto* v : {&NewUprightNames, &NewReversedNames, &InstalledDeckNames, &InstalledSpreadNames})
        v->clear();
    for (auto* v : {&PackageDeckIDs, &NewDeckIDs, &InstalledDeckIDs, &PackageSpreadIDs, &NewSpreadIDs,
                    &InstalledSpreadIDs})
        v->clear();
    for (auto* v : {&decks_, &spreads_, &newCards_, &newLocations_, &obsolete_, &missing_})
        v->clear();
    droppedDecks_.clear();
    droppedSpreads_.clear();
    decksChanged_ = spreadsChanged_ = copyFailed_ = false;
    change_.reset();
}

// Tests the staged files before anything is built on them. A missing file passes as empty, so a
// package may hold just decks or just spreads. The ranges protect the fixed arrays that later
// steps index, and ids must be unique because MapOldToNewID finds the first match only.
bool PackageInstall::PackageIsCompatible() const {
    std::vector<DeckRecord> decks;
    std::vector<CardRecord> cards;
    std::vector<SpreadRecord> spreads;
    std::vector<LocationRecord> locations;
    if (!ReadStaged(StagedDecks, decks) || !ReadStaged(StagedCards, cards) ||
        !ReadStaged(StagedSpreads, spreads) || !ReadStaged(StagedLocations, locations))
        return false;
    if (!ValidRecords(StagedDecks, decks) || !ValidRecords(StagedCards, cards) ||
        !ValidRecords(StagedSpreads, spreads) || !ValidRecords(StagedLocations, locations))
        return false;
    std::set<int16_t> deckIDs, spreadIDs;
    for (const auto& d : decks)
        if (d.NumCards < 0 || d.NumCards > 100 || d.DeckID < 1 || !deckIDs.insert(d.DeckID).second)
            return false;
    // One counter for each possible positive id, so DeckID can serve as the index directly.
    std::vector<int> perDeck(32768, 0);
    for (const auto& c : cards) {
        if (c.CardType < 0 || c.CardType > 3) return false;
        // The hundredth card of a deck still passes and the next one fails. Cards whose deck is
        // not in the package are let through; InstallCards leaves them out because their id maps
        // to -1.
        if (c.DeckID > 0 && deckIDs.count(c.DeckID) && ++perDeck[static_cast<std::size_t>(c.DeckID)] > 100)
            return false;
    }
    for (const auto& s : spreads)
        if (s.LocationCount < 0 || s.LocationCount > 32 || s.LinkedDeckCount < -1 || s.LinkedDeckCount > 10 ||
            s.SpreadID < 1 || !spreadIDs.insert(s.SpreadID).second)
            return false;
    for (const auto& l : locations)
        if (l.LocationNumber < 0 || l.LocationNumber > 32) return false;
    return true;
}

bool PackageInstall::AllocateCardFileNames() {
    // A number is free when neither side's base is taken in Cards/.
    std::vector<int> numbers =
        FreeMediaNumbers({SideUpright, SideReversed}, 0, PackageCardCount, {CardsFolder});
    NewUprightNames.clear();
    NewReversedNames.clear();
    if (static_cast<int>(numbers.size()) < PackageCardCount) return false;
    // Entry i of both lists belongs to card i of the staged file, even if that card is later left
    // out.
    for (int n : numbers) {
        NewUprightNames.push_back(UprightPictureName(n));
        NewReversedNames.push_back(ReversedPictureName(n));
    }
    return true;
}

bool PackageInstall::AllocateDeckIDs() {
    return AllocateFreeIDs(InstalledDeckIDs, PackageDeckIDs.size(), NewDeckIDs);
}

bool PackageInstall::AllocateSpreadIDs() {
    return AllocateFreeIDs(InstalledSpreadIDs, PackageSpreadIDs.size(), NewSpreadIDs);
}

int16_t PackageInstall::MapOldToNewID(int16_t oldID, bool forCards) {
    // A cache of one entry spares the search for a run of cards from the same deck. It must be
    // reset once NewDeckIDs has changed, or it would return an outdated id.
    if (forCards && IdCache.oldID == oldID) return IdCache.newID;
    int at = FindIDIndex(PackageDeckIDs, oldID);
    // The result is -1 both for a deck the package doesn't hold and for one that was skipped.
    int16_t id = at < 0 ? static_cast<int16_t>(-1) : NewDeckIDs[static_cast<std::size_t>(at - 1)];
    if (forCards) IdCache = {oldID, id};
    return id;
}

bool PackageInstall::OverwriteAllowed(bool isProtected, const FixedText<25>& password) {
    // The password is asked for only if the installed design is protected.
    return !isProtected || ui_.ConfirmDesignPassword(password);
}

// Can fail in two ways that callers must tell apart. With copyFailed_ still false, the name was
// refused or the source not found, and the caller puts in a substitute; with copyFailed_ true,
// writing failed and the install has to stop.
bool PackageInstall::CopyIntoCards(const std::string& packedName, const std::string& newName) {
    if (!IsPlainFileName(newName) || HasControlBytes(newName)) return false;
    auto src = ResolveStoredName(TempFolder, Trim(FinalNameComponent(packedName)));
    if (!src) return false;
    // Never over an existing file: fresh names are fresh, and staged before the first copy.
    if (change_ && change_->CopyIntoCards(*src, newName)) return true;
    // The flag also limits the message to the first failed copy.
    if (!copyFailed_) ReportFileError("write", CardsFolder + newName);
    copyFailed_ = true;
    return false;
}

void PackageInstall::ReportMissingFiles() {
    if (missing_.empty()) return;
    std::string text = "These files of the package are missing or could not be copied:";
    for (const auto& m : missing_)
        text += "\r" + m;
    MsgBox(text, MsgButtons::OK, MsgIcon::Information);
}

bool PackageInstall::SaveAttachment() {
    std::string staged = FindStagedAttachment();
    std::string chosen;
    // False means that the user cancelled, which ends the whole install. A failed copy is reported
    // but returns true, so the designs are installed without the attachment.
    if (!ui_.SaveAttachmentAs(AttachmentsFolder + AttachmentFileName, GetExtension(staged), chosen))
        return false;
    std::string target = BuildAttachmentTarget(chosen, staged);
    std::error_code ec;
    if (staged.empty() ||
        !fs::copy_file(TempFolder + staged, target, fs::copy_options::overwrite_existing, ec) || ec) {
        MsgBox("Unable to save the attachment as '" + target + "'.", MsgButtons::OK, MsgIcon::Critical);
        AttachmentAdded = false;
        return true;
    }
    // From here on the field holds the full target path, which the summary shows.
    AttachmentFileName = target;
    AttachmentAdded = true;
    return true;
}

// Keeps the records encoded and decodes them when needed. Missing files give empty lists; a read
// error stops the install, as Commit would otherwise write back an incomplete list.
bool PackageInstall::LoadRecordFiles() {
    return ReadRecordFile(DecksFile, DeckRecord::Length, decks_) &&
           ReadRecordFile(SpreadsFile, SpreadRecord::Length, spreads_);
}

PackageInstall::Clash PackageInstall::SettleClash(int design, const std::vector<std::string>& names,
                                                  FixedText<50>& nameField) {
    std::string name = nameField.trimmed();
    if (!NameIsInArray(names, name)) return Clash::Add;
    std::string newName;
    // Choices 4 and 5 answer for the clashes still to come, spreads after decks included, so the
    // dialog is not shown again. Other choices hold for one design.
    if (InstallConflictChoice != 4 && InstallConflictChoice != 5)
        ui_.ResolveDesignClash(design, name, newName);
    switch (InstallConflictChoice) {
    case 1:
        // The new name goes straight into the caller's record, which is why callers note the old
        // name beforehand.
        nameField = newName;
        return Clash::Add;
    case 2:
    case 4:
        return Clash::Overwrite;
    default:
        return Clash::Skip;
    }
}

// Replaces the record in its place in decks_ but gives it the package deck's new id. False, for a
// name not found or a password not confirmed, makes InstallDecks treat the deck as skipped.
bool PackageInstall::OverwriteDeck(std::size_t i, const std::string& name, std::vector<int>& writtenBy) {
    int r = FindByName<DeckRecord>(decks_, name, [](const DeckRecord& d) { return d.DeckName; });
    if (r < 0) return false;
    DeckRecord old = Decode<DeckRecord>(decks_[static_cast<std::size_t>(r)]);
    if (!OverwriteAllowed(old.IsProtected, old.Password)) return false;
    CurrentDeck.DeckID = NewDeckIDs[i];
    // The old deck's cards go at the commit; their media once it is done.
    droppedDecks_.insert(old.DeckID);
    int prior = writtenBy[static_cast<std::size_t>(r)];
    if (prior >= 0) {
        // A deck of this package written over: its cards are not installed.
        NewDeckIDs[static_cast<std::size_t>(prior)] = -1;
        --DecksInstalled;
    } else {
        // Spreads that worked with the old deck work with its replacement.
        for (auto& b : spreads_) {
            SpreadRecord s = Decode<SpreadRecord>(b);
            bool changed = false;
            for (int k = 1; k <= 10; ++k)
                if (s.LinkedDeckIDs[k] == old.DeckID) {
                    s.LinkedDeckIDs[k] = CurrentDeck.DeckID;
                    changed = true;
                }
            if (changed) b = EncodeToString(s);
            spreadsChanged_ = spreadsChanged_ || changed;
        }
    }
    decks_[static_cast<std::size_t>(r)] = EncodeToString(CurrentDeck);
    decksChanged_ = true;
    writtenBy[static_cast<std::size_t>(r)] = static_cast<int>(i);
    ++DecksInstalled;
    return true;
}

bool PackageInstall::InstallDecks() {
    std::vector<DeckRecord> pkg;
    // Grows in step with decks_, so that both can be indexed by the same record number.
    if (!ReadStaged(StagedDecks, pkg)) return false;
    // Which package deck wrote each record of decks_ (-1: installed before).
    std::vector<int> writtenBy(decks_.size(), -1);
    for (std::size_t i = 0; i < pkg.size(); ++i) {
        CurrentDeck = pkg[i];
        std::string name = CurrentDeck.DeckName.trimmed();
        Clash clash = SettleClash(1, InstalledDeckNames, CurrentDeck.DeckName);
        if (clash == Clash::Overwrite && OverwriteDeck(i, name, writtenBy)) continue;
        if (clash != Clash::Add) {
            // Marks the deck as not installed; InstallCards drops cards that map to an id below 1.
            NewDeckIDs[i] = -1;
            continue;
        }
        CurrentDeck.DeckID = NewDeckIDs[i];
        decks_.push_back(EncodeToString(CurrentDeck));
        decksChanged_ = true;
        writtenBy.push_back(static_cast<int>(i));
        // Makes a later deck of the same package clash with this one if the names agree.
        InstalledDeckNames.push_back(CurrentDeck.DeckName.trimmed());
        ++DecksInstalled;
    }
    return true;
}

bool PackageInstall::InstallCardMedia(CardRecord& card, std::size_t i) {
    ForEachMediaSlot(card, NewUprightNames[i], NewReversedNames[i],
                     [&](auto& field, const std::string& newName, bool picture) {
                         // The walk over the slots can't be broken off, so after a failed write
                         // the remaining calls do nothing.
                         if (copyFailed_) return;
                         std::string packed = field.raw();
                         if (CopyIntoCards(packed, newName)) {
                             field = newName;
                             return;
                         }
                         if (copyFailed_) return;
                         if (!IsBlankText(packed)) missing_.push_back(Trim(FinalNameComponent(packed)));
                         // A picture that can't be found is replaced by the default one, while a
                         // sound is simply blanked. A field that was blank from the start is not
                         // listed as missing.
                         if (picture)
                             field = DefaultPictureName;
                         else
                             field.clearBlank();
                     });
    return !copyFailed_;
}

bool PackageInstall::InstallCards() {
    std::vector<CardRecord> pkg;
    if (!ReadStaged(StagedCards, pkg)) return false;
    // Every name the cards' media may take is in the change's journal before the first copy.
    std::vector<std::string> names;
    // Deck ids have been settled by now, so nothing cached earlier may be used. Id 0 maps to 0
    // here, which is below 1 and so leaves out cards without a deck.
    IdCache = {0, 0};
    for (std::size_t i = 0; i < pkg.size() && i < NewUprightNames.size(); ++i) {
        if (MapOldToNewID(pkg[i].DeckID, true) < 1) continue;
        // Walks the untouched records with the same rules as InstallCardMedia, so the staged names
        // are those the copies will use.
        ForEachMediaSlot(pkg[i], NewUprightNames[i], NewReversedNames[i],
                         [&](auto&, const std::string& name, bool) { names.push_back(name); });
    }
    if (!names.empty() && (!change_ || !change_->StageMedia(names))) return false;
    IdCache = {0, 0};
    for (std::size_t i = 0; i < pkg.size() && i < NewUprightNames.size(); ++i) {
        CurrentCard = pkg[i];
        int16_t id = MapOldToNewID(CurrentCard.DeckID, true);
        if (id < 1) continue;
        CurrentCard.DeckID = id;
        if (!InstallCardMedia(CurrentCard, i)) return false;
        newCards_.push_back(EncodeToString(CurrentCard));
    }
    return true;
}

// Fills both lists in record order. The ids must be there before AllocateSpreadIDs looks for free
// ones.
void PackageInstall::LoadInstalledSpreads() {
    InstalledSpreadIDs.clear();
    InstalledSpreadNames.clear();
    for (const auto& b : spreads_) {
        SpreadRecord s = Decode<SpreadRecord>(b);
        InstalledSpreadIDs.push_back(s.SpreadID);
        InstalledSpreadNames.push_back(s.SpreadName.trimmed());
    }
}

void PackageInstall::LoadPackageSpreadIDs() {
    std::vector<SpreadRecord> pkg;
    PackageSpreadIDs.clear();
    // On a read error the list stays empty, so no new ids are handed out and InstallSpreads has
    // nothing to loop over.
    if (!ReadStaged(StagedSpreads, pkg)) return;
    for (const auto& s : pkg)
        PackageSpreadIDs.push_back(s.SpreadID);
}

void PackageInstall::InstallSpreadBackground() {
    std::string packed = CurrentSpread.BackgroundPicture.raw();
    if (IsBlankText(packed)) return;
    std::string newName = NewSpreadPictureName(Trim(FinalNameComponent(packed)));
    // Staged one at a time, since the name is chosen only now; as with cards, staging comes before
    // the copy.
    if (!change_ || !change_->StageMedia({newName})) {
        copyFailed_ = true; // said; the install stops
        return;
    }
    if (CopyIntoCards(packed, newName)) {
        CurrentSpread.BackgroundPicture = newName;
        return;
    }
    // No background rather than a name that names nothing.
    missing_.push_back(Trim(FinalNameComponent(packed)));
    CurrentSpread.BackgroundPicture.clearBlank();
}

void PackageInstall::LinkToExistingDecks() {
    // Asks for the first spread, and for later ones as long as InstallAllWithSameDecks is false.
    // Otherwise the saved answer is copied into the spread.
    if (FirstSpreadPending || !InstallAllWithSameDecks) {
        ui_.ChooseDecksForSpread();
        // A count outside -1 to 10 is set to 0, so it can't lead past the ten link fields.
        if (CurrentSpread.LinkedDeckCount < -1 || CurrentSpread.LinkedDeckCount > 10)
            CurrentSpread.LinkedDeckCount = 0;
        SavedLinkedDeckCount = CurrentSpread.LinkedDeckCount;
        for (int k = 1; k <= 10; ++k)
            SavedLinkedDeckIDs[k - 1] = CurrentSpread.LinkedDeckIDs[k];
        FirstSpreadPending = false;
        return;
    }
    CurrentSpread.LinkedDeckCount = SavedLinkedDeckCount;
    for (int k = 1; k <= 10; ++k)
        CurrentSpread.LinkedDeckIDs[k] = SavedLinkedDeckIDs[k - 1];
}

bool PackageInstall::InstallSpreads() {
    std::vector<SpreadRecord> pkg;
    if (!ReadStaged(StagedSpreads, pkg)) return false;
    ChooserManageMode = false;
    InstallAllWithSameDecks = true;
    FirstSpreadPending = true;
    SavedLinkedDeckCount = -1;
    std::vector<int> writtenBy(spreads_.size(), -1);
    for (std::size_t d = 0; d < pkg.size() && d < NewSpreadIDs.size(); ++d) {
        CurrentSpread = pkg[d];
        // Needs the package's own spread id, so it runs before SpreadID is replaced below.
        LoadSpreadLocationsFromFile(Staged(StagedLocations), CurrentSpread.SpreadID,
                                    CurrentSpread.LocationCount);
        std::string name = CurrentSpread.SpreadName.trimmed();
        // Stays -1 for a spread to be appended; otherwise it is the record to be replaced.
        int r = -1;
        Clash clash = SettleClash(2, InstalledSpreadNames, CurrentSpread.SpreadName);
        if (clash != Clash::Add) {
            if (clash == Clash::Overwrite) {
                r = FindByName<SpreadRecord>(spreads_, name,
                                             [](const SpreadRecord& s) { return s.SpreadName; });
                if (r < 0) continue;
                SpreadRecord old = Decode<SpreadRecord>(spreads_[static_cast<std::size_t>(r)]);
                if (!OverwriteAllowed(old.IsProtected, old.Password)) continue;
                // The old background goes once the install is committed, so the new one, named
                // while the old file still exists, never takes its name.
                if (!IsBlankText(old.BackgroundPicture.raw()))
                    obsolete_.push_back(old.BackgroundPicture.raw());
                droppedSpreads_.insert(old.SpreadID);
                // If the replaced spread came from this same package, its locations are not in the
                // file yet but in newLocations_, so droppedSpreads_ alone would not remove them.
                std::erase_if(newLocations_, [&](const std::string& b) {
                    return Decode<LocationRecord>(b).SpreadID == old.SpreadID;
                });
                if (writtenBy[static_cast<std::size_t>(r)] >= 0) --SpreadsInstalled;
            } else {
                continue;
            }
        }
        CurrentSpread.SpreadID = NewSpreadIDs[d];
        InstallSpreadBackground();
        if (copyFailed_) return false;
        int16_t count = ClampLocationCount(CurrentSpread.LocationCount);
        for (int k = 1; k <= count; ++k) {
            LocationRecord& l = SpreadLocations[static_cast<std::size_t>(k)];
            l.SpreadID = CurrentSpread.SpreadID;
            // Locations are renumbered from 1 without gaps, whatever numbers the package gave
            // them.
            l.LocationNumber = static_cast<int16_t>(k);
            newLocations_.push_back(EncodeToString(l));
        }
        // Must come before the record is encoded, because it fills in the deck links of
        // CurrentSpread.
        LinkToExistingDecks();
        spreadsChanged_ = true;
        if (r >= 0) {
            spreads_[static_cast<std::size_t>(r)] = EncodeToString(CurrentSpread);
            writtenBy[static_cast<std::size_t>(r)] = static_cast<int>(d);
        } else {
            spreads_.push_back(EncodeToString(CurrentSpread));
            writtenBy.push_back(static_cast<int>(d));
            InstalledSpreadNames.push_back(CurrentSpread.SpreadName.trimmed());
        }
        ++SpreadsInstalled;
    }
    return true;
}

// Queues a rewrite for just those files that changed and hands them over together. Returning false
// leaves the caller to roll back; with nothing queued it succeeds without writing.
bool PackageInstall::Commit() {
    std::vector<PendingRewrite> w;
    if (decksChanged_) w.push_back({DecksFile, TempPathFor(DecksFile), decks_});
    // Dropping a deck is reason enough to rewrite the cards, even if its replacement brings none.
    if (!newCards_.empty() || !droppedDecks_.empty()) {
        PendingRewrite cards{CardsFile, TempPathFor(CardsFile), {}};
        std::vector<CardRecord> removed;
        std::vector<std::string> keptNames;
        if (Exists(CardsFile) && !PrepareCardsRemoval([&](int16_t id) { return droppedDecks_.count(id) > 0; },
                                                      cards, removed, keptNames))
            return false;
        cards.records = newCards_;
        // Media of the removed cards are handed over with the names still used by kept cards, so
        // that shared files can be spared.
        DeleteCardsMediaAfter(*change_, removed, std::move(keptNames));
        w.push_back(std::move(cards));
    }
    if (spreadsChanged_) w.push_back({SpreadsFile, TempPathFor(SpreadsFile), spreads_});
    if (!newLocations_.empty() || !droppedSpreads_.empty()) {
        PendingRewrite locations;
        if (!StageStreamed(LocationsFile, LocationRecord::Length, KeyAt::LocationSpreadID, droppedSpreads_,
                           newLocations_, locations))
            return false;
        w.push_back(std::move(locations));
    }
    for (const auto& m : obsolete_)
        change_->DeleteAfterCommit(m);
    return w.empty() || change_->Commit(w);
}

void PackageInstall::RollBack() {
    // Nothing was written but the media copies, which go with the change.
    if (change_) change_->Abandon();
    // Decks counted before the failure were never written, so the summary must not report them.
    DecksInstalled = 0;
    SpreadsInstalled = 0;
}

void PackageInstall::Install() {
    // Runs before the package is checked, so an attachment can be saved even if the designs turn
    // out to be incompatible.
    if (AttachmentExists && !SaveAttachment()) return;
    if (!PackageIsCompatible()) {
        MsgBox("Unable to install: Incompatible Ambrelis Package.", MsgButtons::OK, MsgIcon::None);
        DeleteFilesIn(TempFolder);
        return;
    }
    // Clears an "all" answer left from an earlier install, which would settle clashes without
    // asking.
    SetInstallConflictChoice(0);
    if (!LoadRecordFiles()) return;
    change_ = std::make_unique<DesignChange>();
    PackageCardCount = CountCardRecords(Staged(StagedCards));
    InstalledDeckIDs.clear();
    InstalledDeckNames.clear();
    for (const auto& b : decks_) {
        DeckRecord d = Decode<DeckRecord>(b);
        InstalledDeckIDs.push_back(d.DeckID);
        InstalledDeckNames.push_back(d.DeckName.trimmed());
    }
    std::vector<DeckRecord> pkgDecks;
    ReadStaged(StagedDecks, pkgDecks);
    PackageDeckIDs.clear();
    for (const auto& d : pkgDecks)
        PackageDeckIDs.push_back(d.DeckID);
    LoadInstalledSpreads();
    LoadPackageSpreadIDs();
    // Needs the four id lists and PackageCardCount filled above. It fails when there are too few
    // free ids or file numbers for the package.
    if (!AllocateCardFileNames() || !AllocateDeckIDs() || !AllocateSpreadIDs()) {
        MsgBox("Unable to install: Incompatible Ambrelis Package.", MsgButtons::OK, MsgIcon::None);
        ResetInstallState();
        return;
    }
    // One commit at the end; meanwhile the deck chooser lists the decks as they will be.
    bool ok = InstallDecks() && InstallCards();
    if (ok) {
        // Points into this object, so it is set back to null before ResetInstallState clears
        // decks_.
        StagedDeckRecords = &decks_;
        ok = InstallSpreads();
        StagedDeckRecords = nullptr;
    }
    ok = ok && Commit();
    if (!ok)
        RollBack();
    else
        ReportMissingFiles();
    ResetInstallState();
    IdCache = {0, 0};
}
