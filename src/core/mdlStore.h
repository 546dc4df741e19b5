#pragma once
// Lookups, removals, new ids and usability tests over the record files.
// Integer results use -1 and name results "" for "not found". Removals return false when the
// record does not exist or a file step failed (already reported, saying what changed if anything).
#include "core/mdlTypes.h"

#include <cstdint>
#include <string>
#include <string_view>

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
bool DeleteDeckCards(int16_t deckID);
bool DeleteSpread(int16_t recordNumber);
bool DeleteSpreadLocations(int16_t spreadID);
void DeleteSpreadPicture(int16_t recordNumber);
bool DeleteReading(const std::string& name);
bool DeleteDiary(const std::string& name);

// The field names the shared default picture (blanks around it and letter case aside).
bool IsDefaultPicture(std::string_view stored);

int16_t NewDeckID();
int16_t NewSpreadID();

bool SpreadHasUsableDeck(const std::string& name);
bool DeckIsUsable(int16_t deckID, int16_t needed);
bool DeckHasReversedPictures(int16_t deckID, int16_t count);
// The card (its record's bytes) names a reversed picture of its own that exists in Cards/.
bool OwnReversedPicture(const unsigned char* card);

int16_t GetCardTypeIndex(const std::string& typeName);
int16_t CountCardsOfType(const std::string& typeName);
