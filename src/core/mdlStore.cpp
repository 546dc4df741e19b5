#include "core/mdlStore.h"

#include "core/mdlRecordFile.h"
#include "core/mdlSubRoutines.h"
#include "core/mdlVariables.h"
#include "core/mdlWorkingDeck.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

// Reads the file record by record into buf until pred holds; the record number, else -1.
template <class R, class Pred> int16_t Scan(const std::string& path, R& buf, Pred pred) {
    int n = CountRecordsOfLength(path, R::Length);
    for (int i = 1; i <= n; ++i) {
        if (!ReadRecord(path, i, buf)) return -1;
        if (pred(buf)) return static_cast<int16_t>(i);
    }
    return -1;
}

bool SameName(const FixedText<50>& stored, const std::string& name) {
    return stored.trimmed() == Trim(name);
}

template <class R> int16_t FindEntryByName(const std::string& path, const std::string& name) {
    R buf;
    return Scan(path, buf, [&](const R& r) { return SameName(r.EntryName, name); });
}

template <class R>
bool DeleteEntriesByName(const std::string& path, const std::string& temp, const std::string& name) {
    std::string key = Trim(name);
    return RewriteKeeping<R>(path, temp, [&](const R& r, int) { return r.EntryName.trimmed() != key; });
}

template <class R, class IdOf> int16_t SmallestFreeId(const std::string& path, IdOf idOf) {
    std::vector<R> all;
    if (!ReadAllRecords(path, all)) return 1;
    std::vector<int16_t> used;
    for (const auto& r : all)
        used.push_back(idOf(r));
    return SmallestFreeID(used);
}

} // namespace

int16_t FindDeckByName(const std::string& name) {
    return Scan(DecksFile, DeckScanBuffer, [&](const DeckRecord& d) { return SameName(d.DeckName, name); });
}

int16_t FindDeckByID(int16_t deckID) {
    return Scan(DecksFile, DeckScanBuffer, [&](const DeckRecord& d) { return d.DeckID == deckID; });
}

int16_t GetDeckIDByName(const std::string& name) {
    return FindDeckByName(name) > 0 ? DeckScanBuffer.DeckID : static_cast<int16_t>(-1);
}

std::string GetDeckNameByID(int16_t deckID) {
    return FindDeckByID(deckID) > 0 ? DeckScanBuffer.DeckName.raw() : std::string();
}

int16_t FindSpreadByName(const std::string& name) {
    return Scan(SpreadsFile, SpreadScanBuffer,
                [&](const SpreadRecord& s) { return SameName(s.SpreadName, name); });
}

int16_t FindSpreadByID(int16_t spreadID) {
    return Scan(SpreadsFile, SpreadScanBuffer, [&](const SpreadRecord& s) { return s.SpreadID == spreadID; });
}

std::string GetSpreadNameByID(int16_t spreadID) {
    return FindSpreadByID(spreadID) > 0 ? SpreadScanBuffer.SpreadName.raw() : std::string();
}

int16_t FindReadingByName(const std::string& name) {
    return FindEntryByName<ReadingRecord>(ReadingsFile, name);
}
int16_t FindDiaryByName(const std::string& name) {
    return FindEntryByName<DiaryRecord>(DiaryFile, name);
}

namespace {

// Deletes a media file a record names in Cards/, ignoring failures. Blank names nothing, and
// the shared default picture stays whatever case or padding the field gives it.
void DeleteMediaFile(const std::string& stored) {
    if (IsBlankText(stored) || IsDefaultPicture(stored)) return;
    DeleteStoredFile(CardsFolder, stored);
}

bool PrepareCardRemoval(int16_t deckID, PendingRewrite& w, std::vector<CardRecord>& removed) {
    return PrepareRewrite<CardRecord>(
        CardsFile, TempPathFor(CardsFile), [&](const CardRecord& c, int) { return c.DeckID != deckID; }, w,
        &removed);
}

} // namespace

void DeleteCardsMedia(const std::vector<CardRecord>& removed, const std::vector<std::string>& keep) {
    auto kept = [&](const std::string& stored) {
        for (const auto& k : keep)
            if (CompareTextNoCase(Trim(stored), Trim(k)) == 0) return true;
        return false;
    };
    for (const auto& c : removed) {
        for (int s = SideUpright; s <= SideReversed; ++s) {
            for (const std::string& name : {c.Picture[s].raw(), c.Sound[s].raw()})
                if (!kept(name)) DeleteMediaFile(name);
        }
    }
}

bool IsDefaultPicture(std::string_view stored) {
    return CompareTextNoCase(Trim(stored), Trim(DefaultPictureName)) == 0;
}

bool DeleteDeckCards(int16_t deckID) {
    PendingRewrite cards;
    std::vector<CardRecord> removed;
    if (!PrepareCardRemoval(deckID, cards, removed) || !CommitRewrites({cards})) return false;
    // Media go only once the card file no longer names them.
    DeleteCardsMedia(removed);
    return true;
}

bool PrepareDeckRemoval(int16_t recordNumber, PendingRewrite& decks, PendingRewrite& cards,
                        std::vector<CardRecord>& removedCards) {
    int16_t count = CountDeckRecords(DecksFile);
    if (recordNumber < 1 || recordNumber > count) return false;
    DeckRecord deck;
    if (!ReadRecord(DecksFile, recordNumber, deck)) return false;
    if (!PrepareCardRemoval(deck.DeckID, cards, removedCards)) return false;
    return PrepareRewrite<DeckRecord>(
        DecksFile, TempPathFor(DecksFile), [&](const DeckRecord&, int n) { return n != recordNumber; },
        decks);
}

bool DeleteDeck(int16_t recordNumber) {
    PendingRewrite cards, decks;
    std::vector<CardRecord> removed;
    if (!PrepareDeckRemoval(recordNumber, decks, cards, removed)) return false;
    // Both files are staged before either changes. Cards go first: should the deck file then
    // fail, a deck without cards remains (loading offers to remove it), never stray cards that
    // a deck given the freed id would pick up.
    if (!CommitRewrites({cards, decks})) return false;
    DeleteCardsMedia(removed);
    return true;
}

bool DeleteSpreadLocations(int16_t spreadID) {
    return RewriteKeeping<LocationRecord>(
        LocationsFile, TempPathFor(LocationsFile),
        [&](const LocationRecord& l, int) { return l.SpreadID != spreadID; });
}

bool DeleteSpread(int16_t recordNumber) {
    int16_t count = CountSpreadRecords(SpreadsFile);
    if (recordNumber < 1 || recordNumber > count) return false;
    SpreadRecord spread;
    if (!ReadRecord(SpreadsFile, recordNumber, spread)) return false;
    PendingRewrite spreads, locations;
    if (!PrepareRewrite<SpreadRecord>(
            SpreadsFile, TempPathFor(SpreadsFile),
            [&](const SpreadRecord&, int n) { return n != recordNumber; }, spreads))
        return false;
    if (!PrepareRewrite<LocationRecord>(
            LocationsFile, TempPathFor(LocationsFile),
            [&](const LocationRecord& l, int) { return l.SpreadID != spread.SpreadID; }, locations))
        return false;
    // Both files are staged before either changes. Locations go first: an interruption between
    // the two leaves a spread without locations, never locations that a spread given the freed
    // id would inherit. The background goes only after both.
    if (!CommitRewrites({locations, spreads})) return false;
    DeleteMediaFile(spread.BackgroundPicture.raw());
    return true;
}

void DeleteSpreadPicture(int16_t recordNumber) {
    SpreadRecord spread;
    if (recordNumber < 1 || recordNumber > CountSpreadRecords(SpreadsFile)) return;
    if (!ReadRecord(SpreadsFile, recordNumber, spread)) return;
    DeleteMediaFile(spread.BackgroundPicture.raw());
}

bool DeleteReading(const std::string& name) {
    return DeleteEntriesByName<ReadingRecord>(ReadingsFile, TempPathFor(ReadingsFile), name);
}

bool DeleteDiary(const std::string& name) {
    return DeleteEntriesByName<DiaryRecord>(DiaryFile, TempPathFor(DiaryFile), name);
}

int16_t NewDeckID() {
    return SmallestFreeId<DeckRecord>(DecksFile, [](const DeckRecord& d) { return d.DeckID; });
}

int16_t SmallestFreeID(const std::vector<int16_t>& used) {
    std::set<int> taken(used.begin(), used.end());
    int16_t id = 1;
    while (taken.count(id) && id < 32767)
        ++id;
    return id;
}

int16_t NewSpreadID() {
    return SmallestFreeId<SpreadRecord>(SpreadsFile, [](const SpreadRecord& s) { return s.SpreadID; });
}

bool SpreadHasUsableDeck(const std::string& name) {
    SpreadRecord spread;
    if (Scan(SpreadsFile, spread, [&](const SpreadRecord& s) { return SameName(s.SpreadName, name); }) < 0)
        return false;
    // More locations than an entry can hold marks a damaged record: no reading could lay it out.
    if (spread.LocationCount <= 0 || spread.LocationCount != ClampLocationCount(spread.LocationCount))
        return false;
    int16_t needed = spread.LocationCount;
    if (spread.LinkedDeckCount < 0) {
        std::vector<DeckRecord> decks;
        if (!ReadAllRecords(DecksFile, decks)) return false;
        for (const auto& d : decks)
            if (DeckIsUsable(d.DeckID, needed)) return true;
        return false;
    }
    int linked = spread.LinkedDeckCount > 10 ? 10 : spread.LinkedDeckCount;
    for (int i = 1; i <= linked; ++i)
        if (DeckIsUsable(spread.LinkedDeckIDs[i], needed)) return true;
    return false;
}

bool DeckIsUsable(int16_t deckID, int16_t needed) {
    DeckRecord deck;
    if (Scan(DecksFile, deck, [&](const DeckRecord& d) { return d.DeckID == deckID; }) < 0) return false;
    if (!DeckCountIsSound(deck.NumCards) || deck.NumCards < needed) return false;
    return !deck.UseReversed || DeckHasReversedPictures(deckID, deck.NumCards);
}

bool DeckHasReversedPictures(int16_t deckID, int16_t count) {
    if (count <= 0) return true;
    std::vector<CardRecord> cards;
    if (!ReadAllRecords(CardsFile, cards)) return false;
    int checked = 0;
    for (const auto& c : cards) {
        if (c.DeckID != deckID) continue;
        std::string pic = c.Picture[SideReversed].trimmed();
        if (pic.empty() || IsDefaultPicture(pic) || !StoredFileExists(CardsFolder, pic)) return false;
        if (++checked >= count) return true;
    }
    return false;
}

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

bool RemoveDeckFromSpreads(int16_t deckID) {
    std::vector<std::string> raw;
    if (!ReadAllRecordBytes(SpreadsFile, SpreadRecord::Length, raw)) return false;
    bool changed = false;
    for (auto& bytes : raw) {
        SpreadRecord s;
        DecodeRecord(reinterpret_cast<const unsigned char*>(bytes.data()), s);
        // Spreads that keep their links keep their bytes as they are.
        if (!RemoveLinkedDeckID(s, deckID)) continue;
        bytes = EncodeToString(s);
        changed = true;
    }
    return !changed || ReplaceFileWithRecords(SpreadsFile, TempPathFor(SpreadsFile), raw);
}
