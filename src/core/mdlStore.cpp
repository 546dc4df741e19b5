/*
 * Finds, checks and removes decks, cards, spreads, locations, readings and diary entries by
 * scanning fixed-length record files. Lookups test a name or ID in the raw bytes and decode only
 * the match, some of them into scan buffers that the next lookup may overwrite. Deck and spread
 * removals first stage the new contents of each file as a PendingRewrite and then hand them to one
 * commit, so a failure while staging changes no data file. Media files of removed records are
 * queued on the DesignChange before the commit and deleted after it. The usability checks tie the
 * files together, going from a spread to its decks and on to their cards.
 */
#include "core/mdlStore.h"

#include "core/mdlDesignCommit.h"
#include "core/mdlRecordFile.h"
#include "core/mdlSubRoutines.h"
#include "core/mdlVariables.h"
#include "core/mdlWorkingDeck.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace {

// Record numbers are 16-bit: records past the largest are never found.
constexpr int kLastRecordNumber = 32767;

// The number of the first record whose bytes pass key, decoded into out; -1 when none (out is
// then left as it was) or when the file cannot be read (reported).
template <class R, class Key> int16_t FindRecord(const std::string& path, R& out, Key key) {
    int16_t found = -1;
    // Returning false from the callback ends the scan, both at the match and past the last usable
    // number. The scan's own result can be ignored, because found is still -1 when the file could
    // not be opened or no match was reached.
    ScanRecords(path, R::Length, [&](const unsigned char* r, int n) {
        if (n > kLastRecordNumber) return false;
        if (!key(r)) return true;
        DecodeRecord(r, out);
        found = static_cast<int16_t>(n);
        return false;
    });
    return found;
}

// The 50-character name at offset at, trimmed, equals the trimmed name (exactly).
struct NameAt {
    // The key is trimmed once here, and only the stored side is trimmed for each record. The
    // offset must leave 50 bytes inside the record.
    std::size_t at;
    std::string key;
    NameAt(std::size_t offset, const std::string& name) : at(offset), key(Trim(name)) {}
    bool operator()(const unsigned char* r) const { return TrimView(StoredText(r, at, 50)) == key; }
};

// Compares the 16-bit ID stored at offset at without decoding the rest of the record.
struct IdAt {
    std::size_t at;
    int16_t id;
    bool operator()(const unsigned char* r) const { return DecodeInt16(r + at) == id; }
};

// Removal by rewrite of the records whose bytes fail keep, tested where they lie.
bool RewriteKeepingBytes(const std::string& path, std::size_t length,
                         const std::function<bool(const unsigned char*, int)>& keep) {
    PendingRewrite w;
    return PrepareRewriteOfBytes(path, TempPathFor(path), length, keep, w) && CommitRewrites({w});
}

// Removes every entry with this name, while the lookups by name give only the first. When no entry
// matches, all records are kept and the result is that of the commit.
bool DeleteEntriesByName(const std::string& path, std::size_t length, const std::string& name) {
    NameAt same(KeyAt::EntryName, name);
    return RewriteKeepingBytes(path, length, [&](const unsigned char* r, int) { return !same(r); });
}

int16_t SmallestFreeId(const std::string& path, std::size_t length, std::size_t idAt) {
    std::vector<int16_t> used;
    if (!ScanRecords(path, length, [&](const unsigned char* r, int) {
            used.push_back(DecodeInt16(r + idAt));
            return true;
        }))
        return 1;
    return SmallestFreeID(used);
}

} // namespace

// A match is left in the shared DeckScanBuffer; a miss leaves the buffer holding whatever it held
// before. Callers must therefore test the result before they read the buffer.
int16_t FindDeckByName(const std::string& name) {
    return FindRecord(DecksFile, DeckScanBuffer, NameAt(KeyAt::DeckName, name));
}

int16_t FindDeckByID(int16_t deckID) {
    return FindDeckByID(deckID, DeckScanBuffer);
}

// Decodes into the caller's record and leaves DeckScanBuffer alone, so it can be used while
// another lookup's result is still needed there.
int16_t FindDeckByID(int16_t deckID, DeckRecord& out) {
    return FindRecord(DecksFile, out, IdAt{KeyAt::DeckID, deckID});
}

int16_t GetDeckIDByName(const std::string& name) {
    // Record numbers start at 1 and a miss is -1, so the test for > 0 guards the read of the
    // buffer that the call has just filled.
    return FindDeckByName(name) > 0 ? DeckScanBuffer.DeckID : static_cast<int16_t>(-1);
}

std::string GetDeckNameByID(int16_t deckID) {
    return FindDeckByID(deckID) > 0 ? DeckScanBuffer.DeckName.raw() : std::string();
}

int16_t FindSpreadByName(const std::string& name) {
    return FindRecord(SpreadsFile, SpreadScanBuffer, NameAt(KeyAt::SpreadName, name));
}

int16_t FindSpreadByID(int16_t spreadID) {
    return FindSpreadByID(spreadID, SpreadScanBuffer);
}

int16_t FindSpreadByID(int16_t spreadID, SpreadRecord& out) {
    return FindRecord(SpreadsFile, out, IdAt{KeyAt::SpreadID, spreadID});
}

std::string GetSpreadNameByID(int16_t spreadID) {
    return FindSpreadByID(spreadID) > 0 ? SpreadScanBuffer.SpreadName.raw() : std::string();
}

int16_t FindReadingByName(const std::string& name) {
    // The caller wants only the record number, so the decoded entry goes into a local and no
    // shared buffer changes.
    ReadingRecord found;
    return FindReadingByName(name, found);
}
int16_t FindReadingByName(const std::string& name, ReadingRecord& out) {
    return FindRecord(ReadingsFile, out, NameAt(KeyAt::EntryName, name));
}
int16_t FindDiaryByName(const std::string& name) {
    DiaryRecord found;
    return FindDiaryByName(name, found);
}
int16_t FindDiaryByName(const std::string& name, DiaryRecord& out) {
    return FindRecord(DiaryFile, out, NameAt(KeyAt::EntryName, name));
}

// A blank name or the default picture's name deletes nothing. The deletion happens at once, unlike
// the names queued on a DesignChange.
void DeleteMediaFile(const std::string& stored) {
    if (IsBlankText(stored) || IsDefaultPicture(stored)) return;
    DeleteStoredFile(CardsFolder, stored);
}

namespace {

// Stores names trimmed and in lower case, the form in which DeleteCardsMediaAfter looks them up.
// Blank names are skipped, so an empty picture or sound field never counts as a file in use.
void AddMediaName(std::vector<std::string>& names, std::string_view stored) {
    std::string_view name = TrimView(stored);
    if (!name.empty()) names.push_back(LowerAscii(name));
}

} // namespace

// One scan does three jobs: it stages the cards that stay, decodes those that go and gathers the
// media names still in use. goes is asked with each card's deck ID. removed and keptNames are
// appended to, not cleared, and keptNames comes out unsorted.
bool PrepareCardsRemoval(const std::function<bool(int16_t)>& goes, PendingRewrite& w,
                         std::vector<CardRecord>& removed, std::vector<std::string>& keptNames) {
    // Only the cards that go are decoded; of the others only their media names are read.
    return PrepareRewriteOfBytes(
        CardsFile, TempPathFor(CardsFile), CardRecord::Length,
        [&](const unsigned char* r, int) {
            if (goes(DecodeInt16(r + KeyAt::CardDeckID))) return false;
            // Each card has two picture and two sound names of 12 characters, the reversed side's
            // directly after the upright one's, hence the + 12.
            for (std::size_t at :
                 {KeyAt::CardPicture, KeyAt::CardPicture + 12, KeyAt::CardSound, KeyAt::CardSound + 12})
                AddMediaName(keptNames, StoredText(r, at, 12));
            return true;
        },
        w, [&](const unsigned char* r, int) { DecodeRecord(r, removed.emplace_back()); });
}

// Queues a removed card's media only when no remaining card uses the same file. If a removed card
// names "Sun.bmp" and a remaining one "SUN.BMP", both become "sun.bmp" and the file stays. kept
// supplies further cards whose names count as in use besides keptNames.
void DeleteCardsMediaAfter(DesignChange& change, const std::vector<CardRecord>& removed,
                           std::vector<std::string> keptNames, const std::vector<CardRecord>& kept) {
    for (const auto& c : kept)
        for (int s = SideUpright; s <= SideReversed; ++s)
            for (const std::string& name : {c.Picture[s].raw(), c.Sound[s].raw()})
                AddMediaName(keptNames, name);
    // binary_search below needs sorted names, so this must follow the last AddMediaName.
    std::sort(keptNames.begin(), keptNames.end());
    for (const auto& c : removed)
        for (int s = SideUpright; s <= SideReversed; ++s)
            for (const std::string& name : {c.Picture[s].raw(), c.Sound[s].raw()})
                if (!std::binary_search(keptNames.begin(), keptNames.end(), LowerAscii(Trim(name))))
                    change.DeleteAfterCommit(name);
}

// Stages the locations that belong to neither spread ID; nothing changes on disk until the caller
// commits w.
bool KeepOtherLocations(int16_t spreadID, PendingRewrite& w, int16_t alsoDrop) {
    return PrepareRewriteOfBytes(
        LocationsFile, TempPathFor(LocationsFile), LocationRecord::Length,
        [&](const unsigned char* r, int) {
            int16_t id = DecodeInt16(r + KeyAt::LocationSpreadID);
            return id != spreadID && id != alsoDrop;
        },
        w);
}

bool IsDefaultPicture(std::string_view stored) {
    return CompareTextNoCase(Trim(stored), Trim(DefaultPictureName)) == 0;
}

// Removes only the cards and their unshared media; the deck's own record stays.
bool DeleteDeckCards(int16_t deckID) {
    PendingRewrite cards;
    std::vector<CardRecord> removed;
    std::vector<std::string> keptNames;
    if (!PrepareCardsRemoval([&](int16_t id) { return id == deckID; }, cards, removed, keptNames))
        return false;
    DesignChange change;
    DeleteCardsMediaAfter(change, removed, std::move(keptNames));
    return change.Commit({cards});
}

// Stages both files without committing them. out.cards and out.decks must point to rewrites owned
// by the caller that live until the commit. The deck is read first because its cards are found by
// its ID, while its own record is dropped by number.
bool PrepareDeckRemoval(int16_t recordNumber, DeckRemoval& out) {
    int16_t count = CountDeckRecords(DecksFile);
    if (recordNumber < 1 || recordNumber > count) return false;
    DeckRecord deck;
    if (!ReadRecord(DecksFile, recordNumber, deck)) return false;
    out.deckID = deck.DeckID;
    if (!PrepareCardsRemoval([&](int16_t id) { return id == deck.DeckID; }, *out.cards, out.removedCards,
                             out.keptNames))
        return false;
    return PrepareRewriteOfBytes(
        DecksFile, TempPathFor(DecksFile), DeckRecord::Length,
        [&](const unsigned char* r, int n) {
            if (n == recordNumber) return false;
            // Collects the IDs of the decks that stay, in file order.
            out.keptIDs.push_back(DecodeInt16(r + KeyAt::DeckID));
            return true;
        },
        *out.decks);
}

namespace {

// Stages Spreads.spr with deckID taken out of every spread's links, the other records as they lie;
// changed tells whether any spread linked it. False (reported) when the file cannot be read.
bool PrepareDeckUnlinking(int16_t deckID, PendingRewrite& w, bool& changed) {
    changed = false;
    w = {SpreadsFile, TempPathFor(SpreadsFile), {}};
    SpreadRecord s;
    if (!ScanRecords(SpreadsFile, SpreadRecord::Length, [&](const unsigned char* r, int n) {
            DecodeRecord(r, s);
            bool unlinked = RemoveLinkedDeckID(s, deckID);
            changed = changed || unlinked;
            // Record numbers start at 1, so record 1 lies at offset 0 and record 3 at twice the
            // record length.
            uint64_t at = static_cast<uint64_t>(n - 1) * SpreadRecord::Length;
            // Neighbouring unchanged records are merged into one range; a piece with empty bytes
            // is such a range, and the next unchanged record extends it. With four spreads of
            // length L and only the second linked, the pieces are L bytes from 0, the new record,
            // and 2L bytes from 2L.
            if (unlinked)
                w.pieces.push_back({0, 0, EncodeToString(s)});
            else if (!w.pieces.empty() && w.pieces.back().bytes.empty())
                w.pieces.back().size += SpreadRecord::Length;
            else
                w.pieces.push_back({at, SpreadRecord::Length, {}});
            return true;
        }))
        return false;
    return true;
}

// The deck and its cards go in one commit, with the spreads' links to it when unlink is set;
// the media go after it.
bool RemoveDeckRecord(int16_t recordNumber, bool unlink) {
    PendingRewrite cards, decks, spreads;
    DeckRemoval removal{&decks, &cards, {}, {}, {}};
    if (!PrepareDeckRemoval(recordNumber, removal)) return false;
    bool unlinked = false;
    if (unlink && !PrepareDeckUnlinking(removal.deckID, spreads, unlinked)) return false;
    DesignChange change;
    DeleteCardsMediaAfter(change, removal.removedCards, std::move(removal.keptNames));
    // When no spread linked the deck, the staged spreads are dropped and that file is not part of
    // the commit.
    if (!unlinked) return change.Commit({cards, decks});
    return change.Commit({cards, decks, spreads});
}

} // namespace

// Leaves the deck's ID in the spreads that link it; RemoveDeck takes those links out in the same
// commit.
bool DeleteDeck(int16_t recordNumber) {
    return RemoveDeckRecord(recordNumber, false);
}

bool RemoveDeck(int16_t recordNumber) {
    return RemoveDeckRecord(recordNumber, true);
}

bool DeleteSpreadLocations(int16_t spreadID) {
    PendingRewrite w;
    DesignChange change;
    return KeepOtherLocations(spreadID, w) && change.Commit({w});
}

// The record is read before anything is staged, because its ID selects the locations to drop and
// its picture name would be gone after the commit.
bool DeleteSpread(int16_t recordNumber) {
    int16_t count = CountSpreadRecords(SpreadsFile);
    if (recordNumber < 1 || recordNumber > count) return false;
    SpreadRecord spread;
    if (!ReadRecord(SpreadsFile, recordNumber, spread)) return false;
    PendingRewrite spreads, locations;
    if (!PrepareRewriteOfBytes(
            SpreadsFile, TempPathFor(SpreadsFile), SpreadRecord::Length,
            [&](const unsigned char*, int n) { return n != recordNumber; }, spreads))
        return false;
    if (!KeepOtherLocations(spread.SpreadID, locations)) return false;
    DesignChange change;
    change.DeleteAfterCommit(spread.BackgroundPicture.raw());
    return change.Commit({locations, spreads});
}

// Deletes only the picture file; the spread record keeps the name. A number outside the file does
// nothing.
void DeleteSpreadPicture(int16_t recordNumber) {
    SpreadRecord spread;
    if (recordNumber < 1 || recordNumber > CountSpreadRecords(SpreadsFile)) return;
    if (!ReadRecord(SpreadsFile, recordNumber, spread)) return;
    DeleteMediaFile(spread.BackgroundPicture.raw());
}

bool DeleteReading(const std::string& name) {
    return DeleteEntriesByName(ReadingsFile, ReadingRecord::Length, name);
}

bool DeleteDiary(const std::string& name) {
    return DeleteEntriesByName(DiaryFile, DiaryRecord::Length, name);
}

int16_t NewDeckID() {
    return SmallestFreeId(DecksFile, DeckRecord::Length, KeyAt::DeckID);
}

// The search starts at 1, so zero and negative IDs have no effect: {1, 2, 4} gives 3 and an empty
// list gives 1. The bound in the loop keeps ++id within 16 bits.
int16_t SmallestFreeID(const std::vector<int16_t>& used) {
    std::set<int> taken(used.begin(), used.end());
    int16_t id = 1;
    while (taken.count(id) && id < 32767)
        ++id;
    return id;
}

int16_t NewSpreadID() {
    return SmallestFreeId(SpreadsFile, SpreadRecord::Length, KeyAt::SpreadID);
}

// A negative LinkedDeckCount lets any deck in the file serve, a positive one only the linked
// decks, and 0 none. One usable deck is enough.
bool SpreadHasUsableDeck(const std::string& name) {
    SpreadRecord spread;
    if (FindRecord(SpreadsFile, spread, NameAt(KeyAt::SpreadName, name)) < 0) return false;
    // More locations than an entry can hold marks a damaged record: no reading could lay it out.
    if (spread.LocationCount <= 0 || spread.LocationCount != ClampLocationCount(spread.LocationCount))
        return false;
    int16_t needed = spread.LocationCount;
    StoredNameListing listing; // Cards/ is listed once for every deck tried
    if (spread.LinkedDeckCount < 0) {
        // The IDs are gathered first and tested after the scan, because DeckIsUsable scans files
        // itself and may report an error, which must not happen while this file is open.
        std::vector<int16_t> ids;
        if (!ScanRecords(DecksFile, DeckRecord::Length, [&](const unsigned char* r, int) {
                ids.push_back(DecodeInt16(r + KeyAt::DeckID));
                return true;
            }))
            return false;
        for (int16_t id : ids)
            if (DeckIsUsable(id, needed)) return true;
        return false;
    }
    // Links occupy slots 1 to 10, so a larger stored count is cut to 10 before it is used as an
    // index.
    int linked = spread.LinkedDeckCount > 10 ? 10 : spread.LinkedDeckCount;
    for (int i = 1; i <= linked; ++i)
        if (DeckIsUsable(spread.LinkedDeckIDs[i], needed)) return true;
    return false;
}

// A deck needs at least needed cards, so 8 cards cannot fill 10 locations. The card file is
// scanned for reversed pictures only when the deck uses them and the cheaper checks have passed.
bool DeckIsUsable(int16_t deckID, int16_t needed) {
    DeckRecord deck;
    if (FindDeckByID(deckID, deck) < 0) return false;
    if (!DeckCountIsSound(deck.NumCards) || deck.NumCards < needed) return false;
    return !deck.UseReversed || DeckHasReversedPictures(deckID, deck.NumCards);
}

// Gives an empty view when the reversed picture is blank or the default one. The view must not
// outlive the card bytes it was taken from.
std::string_view OwnReversedPictureName(const unsigned char* card) {
    std::string_view pic = TrimView(StoredText(card, KeyAt::CardPicture + 12, 12));
    return IsDefaultPicture(pic) ? std::string_view() : pic;
}

bool OwnReversedPicture(const unsigned char* card) {
    std::string_view pic = OwnReversedPictureName(card);
    return !pic.empty() && StoredFileExists(CardsFolder, pic);
}

// Succeeds once count cards of the deck have their own reversed picture on disk, and fails at the
// first that has not. With count 3 the scan stops at the third good card; if the file holds only
// two, it ends with all still false.
bool DeckHasReversedPictures(int16_t deckID, int16_t count) {
    if (count <= 0) return true;
    StoredNameListing listing;
    int checked = 0;
    bool all = false;
    if (!ScanRecords(CardsFile, CardRecord::Length, [&](const unsigned char* r, int) {
            if (DecodeInt16(r + KeyAt::CardDeckID) != deckID) return true;
            if (!OwnReversedPicture(r)) return false;
            all = ++checked >= count;
            return !all;
        }))
        return false;
    return all;
}

// Searches the working deck in DeckDesign, not the files, and returns a slot from 0 to 3 or -1.
int16_t GetCardTypeIndex(const std::string& typeName) {
    std::string key = Trim(typeName);
    for (int t = 0; t <= 3; ++t) {
        // An unused blank slot names no type; a blank name finds only a type in use.
        if (key.empty() && !DeckDesign.CardTypeUsed[t]) continue;
        if (DeckDesign.CardTypeName[t].trimmed() == key) return static_cast<int16_t>(t);
    }
    return -1;
}

int16_t CountCardsOfType(const std::string& typeName) {
    int16_t t = GetCardTypeIndex(typeName);
    return t < 0 ? 0 : CountDeckCardsOfType(DeckDesign, t);
}

// Drops every occurrence of the deck, closes the gaps and fills the free slots with -1. Removing 3
// from links 3, 7, 3 leaves 7 and a count of 1. Removing the last link leaves 0, which means no
// deck, not the negative count that means any. False means the record was not changed, so callers
// need not write it.
bool RemoveLinkedDeckID(SpreadRecord& spread, int16_t deckID) {
    if (spread.LinkedDeckCount <= 0) return false;
    int n = std::min<int>(spread.LinkedDeckCount, 10);
    std::vector<int16_t> kept;
    for (int i = 1; i <= n; ++i)
        if (spread.LinkedDeckIDs[i] != deckID) kept.push_back(spread.LinkedDeckIDs[i]);
    if (static_cast<int>(kept.size()) == n) return false;
    for (int i = 1; i <= 10; ++i)
        spread.LinkedDeckIDs[i] =
            i <= static_cast<int>(kept.size()) ? kept[static_cast<std::size_t>(i - 1)] : -1;
    spread.LinkedDeckCount = static_cast<int16_t>(kept.size());
    return true;
}

// Collects the changed records by number during the scan and replaces them in place afterwards,
// whereas PrepareDeckUnlinking stages a whole new file for a shared commit. With no links to
// remove it succeeds without writing.
bool RemoveDeckFromSpreads(int16_t deckID) {
    // Spreads that keep their links keep their bytes as they are.
    std::map<int, std::string> changed;
    SpreadRecord s;
    if (!ScanRecords(SpreadsFile, SpreadRecord::Length, [&](const unsigned char* r, int n) {
            DecodeRecord(r, s);
            if (RemoveLinkedDeckID(s, deckID)) changed[n] = EncodeToString(s);
            return true;
        }))
        return false;
    return changed.empty() || ReplaceRecordBytes(SpreadsFile, SpreadRecord::Length, changed);
}
