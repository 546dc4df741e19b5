/*
 * Moves decks and spread locations between the record files and the in-memory lists that the rest
 * of the program edits. A deck travels from CurrentDeck into DeckDesign with LoadWorkingDeck,
 * which also gathers its cards from the card file, and its deck fields go back with
 * StoreWorkingDeck. Locations are read into SpreadLocations and staged by PrepareSpreadLocations
 * before SaveSpreadLocations commits them. Both lists leave index 0 unused, so a list for n
 * entries has n + 1 elements. Counts taken from records are clamped before they size a list.
 */
#include "core/mdlWorkingDeck.h"

#include "core/mdlClock.h"
#include "core/mdlDesignCommit.h"
#include "core/mdlMessages.h"
#include "core/mdlRecordFile.h"
#include "core/mdlStore.h"
#include "core/mdlSubRoutines.h"
#include "core/mdlVariables.h"

#include <filesystem>
#include <map>

namespace fs = std::filesystem;

int16_t ClampNumCards(int n) {
    return static_cast<int16_t>(n < 0 ? 0 : n > 100 ? 100 : n);
}
// A count is sound when clamping leaves it as it was: 100 passes, while 101 becomes 100 and fails.
bool DeckCountIsSound(int numCards) {
    return numCards == ClampNumCards(numCards);
}
// The upper limit of 32 matches the LocationCards and LocationUpright arrays of an EntryHeader.
int16_t ClampLocationCount(int n) {
    return static_cast<int16_t>(n < 0 ? 0 : n > 32 ? 32 : n);
}

void NewWorkingDeck() {
    WorkingDeck& d = DeckDesign;
    d.UseReversed = false;
    d.DeckTitle.clearBlank();
    d.DeckName.clearBlank();
    d.DisplayCardTitles = true;
    d.ExtraFile.clearBlank();
    ClearDesignerInfo(d.Designer);
    d.ModifiedOn = TodayDate();
    d.DeckDescription.clearBlank();
    d.Comments.clearBlank();
    d.IsProtected = false;
    d.Password.clearBlank();
    d.NumCards = 0;
    // The single blank element is the unused index 0; the first real card goes to index 1.
    d.Cards.assign(1, CardRecord{});
    d.DeckVersion = 0;
    d.DeckID = -1;
    d.CardTypeName[0] = "Major Arcana";
    d.CardTypeName[1] = "Minor Arcana";
    d.CardTypeName[2].clearBlank();
    d.CardTypeName[3].clearBlank();
    d.CardTypeUsed[0] = true;
    d.CardTypeUsed[1] = true;
    d.CardTypeUsed[2] = false;
    d.CardTypeUsed[3] = false;
    d.Reserved = 0;
}

// Copies the deck fields into CurrentDeck in memory and writes nothing to disk. The cards stay
// behind, since a DeckRecord has only their count, and that count is taken from NumCards, not from
// the size of Cards.
void StoreWorkingDeck() {
    const WorkingDeck& d = DeckDesign;
    DeckRecord& c = CurrentDeck;
    c.UseReversed = d.UseReversed;
    c.DeckTitle = d.DeckTitle;
    c.DeckName = d.DeckName;
    c.DisplayCardTitles = d.DisplayCardTitles;
    c.ExtraFile = d.ExtraFile;
    c.Designer = d.Designer;
    c.ModifiedOn = d.ModifiedOn;
    c.DeckDescription = d.DeckDescription;
    c.Comments = d.Comments;
    c.IsProtected = d.IsProtected;
    c.Password = d.Password;
    c.NumCards = d.NumCards;
    c.DeckVersion = d.DeckVersion;
    c.DeckID = d.DeckID;
    c.CardTypeName = d.CardTypeName;
    c.CardTypeUsed = d.CardTypeUsed;
    c.Reserved = d.Reserved;
}

bool FixMissingCardPictures(CardRecord& card) {
    // A folder that cannot be listed (unmounted, no permission) proves no picture missing.
    if (!FolderCanBeListed(CardsFolder)) return false;
    bool changed = false;
    for (int s = SideUpright; s <= SideReversed; ++s) {
        if (!StoredFileExists(CardsFolder, card.Picture[s].raw())) {
            // A side that already names the default picture does not count as changed, even when
            // that file is absent; otherwise the card would be rewritten at each load.
            if (card.Picture[s].raw() != DefaultPictureName) changed = true;
            card.Picture[s] = DefaultPictureName;
        }
    }
    return changed;
}

// Returns true only when all the cards the record announces were found. DeckDesign is overwritten
// from the start, so after a false return it no longer holds the previous deck.
bool LoadWorkingDeck(bool& removed) {
    removed = false;
    WorkingDeck& d = DeckDesign;
    const DeckRecord& c = CurrentDeck;
    d.DeckName = c.DeckName;
    d.DisplayCardTitles = c.DisplayCardTitles;
    d.DeckTitle = c.DeckTitle;
    d.Designer = c.Designer;
    d.ModifiedOn = c.ModifiedOn;
    d.DeckDescription = c.DeckDescription;
    d.Comments = c.Comments;
    d.IsProtected = c.IsProtected;
    d.Password = c.Password;
    // A count outside 0..100 cannot index the card list: the record is damaged.
    d.NumCards = ClampNumCards(c.NumCards);
    d.DeckVersion = c.DeckVersion;
    d.DeckID = c.DeckID;
    d.UseReversed = c.UseReversed;
    d.ExtraFile = c.ExtraFile;
    d.Reserved = c.Reserved;
    d.Cards.assign(static_cast<std::size_t>(d.NumCards) + 1, CardRecord{});
    // Such a count is no number of missing cards: removal is never offered for it.
    if (!DeckCountIsSound(c.NumCards)) {
        d.NumCards = 0;
        d.Cards.assign(1, CardRecord{});
        MsgBox(DamagedDeckMessage, MsgButtons::OK, MsgIcon::Critical);
        return false;
    }

    // Only the deck's own cards are decoded; Cards/ is listed at most once for all their pictures.
    StoredNameListing listing;
    std::map<int, std::string> repaired;
    std::string why;
    // A deck without cards has no pictures to check, so the folder is not tried and no message
    // about it can follow.
    bool canRepair = d.NumCards == 0 || FolderCanBeListed(CardsFolder, &why);
    int k = 1;
    bool read = ScanRecords(CardsFile, CardRecord::Length, [&](const unsigned char* r, int n) {
        if (k > d.NumCards) return false;
        if (DecodeInt16(r + KeyAt::CardDeckID) != d.DeckID) return true;
        CardRecord& card = d.Cards[static_cast<std::size_t>(k)];
        DecodeRecord(r, card);
        // The key is the record number the scan passes in, so the later rewrite replaces exactly
        // this card's bytes.
        if (canRepair && FixMissingCardPictures(card)) repaired[n] = EncodeToString(card);
        // k is the next slot to fill. With 78 cards it reaches 79 after the last one, which ends
        // the scan early and lets the test for missing cards below pass.
        return ++k <= d.NumCards;
    });
    // An unreadable card file was reported; it must not pass for missing cards and invite removal.
    if (!read) {
        d.Cards.assign(static_cast<std::size_t>(d.NumCards) + 1, CardRecord{});
        return false;
    }
    // The repairs are kept on disk in one rewrite, once the card file is closed again; after a
    // failure (reported once) only this load sees them.
    if (!repaired.empty()) ReplaceRecordBytes(CardsFile, CardRecord::Length, repaired);
    if (!canRepair)
        MsgBox("Unable to read the folder '" + fs::path(CardsFolder).parent_path().filename().string() +
                   "'.\r" + why + ". The cards' pictures could not be checked and were left as they are.",
               MsgButtons::OK, MsgIcon::Critical);

    // Fewer cards were found than announced: with NumCards 78 and 75 cards in the file, k stops at
    // 76.
    if (k <= d.NumCards) {
        MsgAnswer a =
            MsgBox("This deck is missing some pictures. Cannot continue loading.\rDo you want to remove it?",
                   MsgButtons::YesNo, MsgIcon::Critical, MsgAnswer::Yes);
        if (a == MsgAnswer::Yes) {
            // The deck that was loaded, by its id: another deck may carry the same name.
            int16_t rec = FindDeckByID(d.DeckID);
            removed = rec > 0 && RemoveDeck(rec);
        }
        return false;
    }
    // Reached only with a complete deck; after an earlier return DeckDesign still has the type
    // names and flags it had before the call.
    d.CardTypeName = c.CardTypeName;
    d.CardTypeUsed = c.CardTypeUsed;
    return true;
}

int16_t CountSelectedCardsOfType(const WorkingDeck& deck, int cardType) {
    // The range test must come first, because CardTypesUsed has only the indexes 0 to 3.
    if (cardType < 0 || cardType > 3 || !CardTypesUsed[cardType]) return 0;
    return CountDeckCardsOfType(deck, cardType);
}

int16_t CountDeckCardsOfType(const WorkingDeck& deck, int cardType) {
    int16_t n = 0;
    // Bounded by the list size as well as by NumCards, so a count larger than the list cannot read
    // past its end.
    for (int k = 1; k <= deck.NumCards && k < static_cast<int>(deck.Cards.size()); ++k)
        if (deck.Cards[static_cast<std::size_t>(k)].CardType == cardType) ++n;
    return n;
}

// The pointer leads into DeckDesign.Cards and becomes invalid once that list is reassigned, as
// loading or starting a deck does.
const CardRecord* DeckCard(int k) {
    if (k < 1 || k > DeckDesign.NumCards || k >= static_cast<int>(DeckDesign.Cards.size())) return nullptr;
    return &DeckDesign.Cards[static_cast<std::size_t>(k)];
}

// Locations are placed by their stored number, not by file order. Numbers absent from the file
// keep a blank record.
void LoadSpreadLocationsFromFile(const std::string& path, int16_t spreadID, int16_t count) {
    count = ClampLocationCount(count);
    SpreadLocations.assign(static_cast<std::size_t>(count) + 1, LocationRecord{});
    // Only the spread's own locations are decoded.
    bool read = ScanRecords(path, LocationRecord::Length, [&](const unsigned char* r, int) {
        int16_t number = DecodeInt16(r + KeyAt::LocationNumber);
        // With count 10 the list has 11 elements, so a stored number of 0 or 11 is skipped. If two
        // records share a number, the later one in the file wins.
        if (DecodeInt16(r + KeyAt::LocationSpreadID) == spreadID && number >= 1 && number <= count)
            DecodeRecord(r, SpreadLocations[static_cast<std::size_t>(number)]);
        return true;
    });
    if (!read) SpreadLocations.assign(static_cast<std::size_t>(count) + 1, LocationRecord{});
}

void LoadSpreadLocations(int16_t spreadID, int16_t count) {
    LoadSpreadLocationsFromFile(LocationsFile, spreadID, count);
}

bool PrepareSpreadLocations(int16_t spreadID, int16_t count, PendingRewrite& w, int16_t alsoDrop) {
    count = ClampLocationCount(count);
    // The list only grows here; entries beyond count stay in memory but are not staged.
    if (static_cast<int>(SpreadLocations.size()) <= count)
        SpreadLocations.resize(static_cast<std::size_t>(count) + 1);
    // The other spreads' locations are copied as they lie; this spread's follow them.
    if (!KeepOtherLocations(spreadID, w, alsoDrop)) return false;
    for (int i = 1; i <= count; ++i) {
        LocationRecord& l = SpreadLocations[static_cast<std::size_t>(i)];
        // The id and number are set from the argument and the list position, so whatever the entry
        // held before is replaced in memory too.
        l.SpreadID = spreadID;
        l.LocationNumber = static_cast<int16_t>(i);
        w.records.push_back(EncodeToString(l));
    }
    return true;
}

bool SaveSpreadLocations(int16_t spreadID, int16_t count) {
    PendingRewrite w;
    DesignChange change;
    // The commit runs only if staging succeeded, so a failed preparation commits nothing.
    return PrepareSpreadLocations(spreadID, count, w) && change.Commit({w});
}

void ClearLocation(int i) {
    if (i < 0) return;
    // Grows the list as needed: clearing location 5 in a list of two elements makes it six long,
    // with blank records between.
    if (static_cast<int>(SpreadLocations.size()) <= i)
        SpreadLocations.resize(static_cast<std::size_t>(i) + 1);
    InitLocationRecord(SpreadLocations[static_cast<std::size_t>(i)]);
}
