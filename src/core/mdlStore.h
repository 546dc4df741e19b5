#pragma once
// Lookups, removals, new ids and usability tests over the record files.
// Integer results use -1 and name results "" for "not found". Removals return false when the
// record does not exist or a file step failed (already reported, saying what changed if anything).
#include "core/mdlTypes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class DesignChange;
struct PendingRewrite;

int16_t FindDeckByName(const std::string& name);
int16_t FindDeckByID(int16_t deckID);
int16_t GetDeckIDByName(const std::string& name);
std::string GetDeckNameByID(int16_t deckID);
int16_t FindSpreadByName(const std::string& name);
int16_t FindSpreadByID(int16_t spreadID);
std::string GetSpreadNameByID(int16_t spreadID);
int16_t FindReadingByName(const std::string& name);
int16_t FindDiaryByName(const std::string& name);
// The same lookups with the record found read into out (left as it was when none is found).
int16_t FindDeckByID(int16_t deckID, DeckRecord& out);
int16_t FindSpreadByID(int16_t spreadID, SpreadRecord& out);
int16_t FindReadingByName(const std::string& name, ReadingRecord& out);
int16_t FindDiaryByName(const std::string& name, DiaryRecord& out);

bool DeleteDeck(int16_t recordNumber);
// DeleteDeck, and the deck's id taken out of every spread's links, in one commit.
bool RemoveDeck(int16_t recordNumber);
// A deck's removal staged: both files' rewrites, the cards that go (for their media), the ids of
// the decks that stay and the media names (trimmed, lowered) that the cards that stay hold.
struct DeckRemoval {
    PendingRewrite* decks;
    PendingRewrite* cards;
    std::vector<CardRecord> removedCards;
    std::vector<int16_t> keptIDs;
    std::vector<std::string> keptNames;
    int16_t deckID = 0; // of the deck that goes
};
// Stages the removal of deck record recordNumber and of its cards, changing nothing on disk.
bool PrepareDeckRemoval(int16_t recordNumber, DeckRemoval& out);
// Stages a rewrite of Cards.crd without the cards of the decks for which goes(deckID) holds, the
// others as they lie; removed and keptNames as in DeckRemoval.
bool PrepareCardsRemoval(const std::function<bool(int16_t)>& goes, PendingRewrite& w,
                         std::vector<CardRecord>& removed, std::vector<std::string>& keptNames);
// Has the change delete, once committed, the media files in Cards/ of removed cards; the default
// picture, the names in keptNames and every name a card in kept holds (letter case aside) stay.
void DeleteCardsMediaAfter(DesignChange& change, const std::vector<CardRecord>& removed,
                           std::vector<std::string> keptNames, const std::vector<CardRecord>& kept = {});
// Deletes a media file a record names in Cards/, ignoring failures. Blank names nothing, and
// the shared default picture stays whatever case or padding the field gives it.
void DeleteMediaFile(const std::string& stored);
bool DeleteDeckCards(int16_t deckID);
bool DeleteSpread(int16_t recordNumber);
bool DeleteSpreadLocations(int16_t spreadID);
// Stages a rewrite of Location.loc that keeps every location of the other spreads, as they lie
// (those of alsoDrop go too, when it is 1 or more).
bool KeepOtherLocations(int16_t spreadID, PendingRewrite& w, int16_t alsoDrop = -1);
void DeleteSpreadPicture(int16_t recordNumber);
bool DeleteReading(const std::string& name);
bool DeleteDiary(const std::string& name);

// The field names the shared default picture (blanks around it and letter case aside).
bool IsDefaultPicture(std::string_view stored);

int16_t NewDeckID();
// The smallest id from 1 that none of the given ids is.
int16_t SmallestFreeID(const std::vector<int16_t>& used);
int16_t NewSpreadID();

bool SpreadHasUsableDeck(const std::string& name);
bool DeckIsUsable(int16_t deckID, int16_t needed);
bool DeckHasReversedPictures(int16_t deckID, int16_t count);
// The card (its record's bytes) names a reversed picture of its own that exists in Cards/.
bool OwnReversedPicture(const unsigned char* card);
// The name of that picture, trimmed, whether it exists or not; empty when the card names none of
// its own (a blank field or the default picture). It lies in the record's bytes.
std::string_view OwnReversedPictureName(const unsigned char* card);

int16_t GetCardTypeIndex(const std::string& typeName);
int16_t CountCardsOfType(const std::string& typeName);

// Removes every occurrence of deckID from the spread's linked decks, packing the slots and
// filling the free ones with -1; true when the spread changed. A spread of all decks stays.
bool RemoveLinkedDeckID(SpreadRecord& spread, int16_t deckID);
// Removes deckID from the linked decks of every spread in Spreads.spr, rewriting the file through
// a temporary file; false (already reported) when the file could not be rewritten.
bool RemoveDeckFromSpreads(int16_t deckID);
