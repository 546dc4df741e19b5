#pragma once
// The working deck (a deck with its whole card list) and the locations of the current spread.
#include "core/mdlTypes.h"

#include <vector>

struct PendingRewrite;

struct WorkingDeck {
    bool UseReversed = false;
    FixedText<50> DeckTitle;
    FixedText<50> DeckName;
    bool DisplayCardTitles = false;
    FixedText<12> ExtraFile;
    DesignerInfo Designer;
    double ModifiedOn = 0;
    FixedText<500> DeckDescription;
    FixedText<200> Comments;
    bool IsProtected = false;
    FixedText<25> Password;
    int16_t NumCards = 0;
    // Index 0 is present, empty and never used; 1..NumCards are the cards in file order.
    std::vector<CardRecord> Cards = std::vector<CardRecord>(1);
    int16_t DeckVersion = 0;
    int16_t DeckID = 0;
    VbArray<FixedText<20>, 0, 3> CardTypeName;
    VbArray<bool, 0, 3> CardTypeUsed;
    int16_t Reserved = 0;
};

inline constexpr const char* DamagedDeckMessage = "This deck cannot be loaded because its record is damaged.";

void NewWorkingDeck();
// Loads CurrentDeck with its cards into DeckDesign; removed is set when the user chose to
// remove a deck whose cards are missing and it was removed. A card count outside 0..100 marks a
// damaged record: it is reported and nothing is offered.
bool LoadWorkingDeck(bool& removed);
void StoreWorkingDeck();
bool FixMissingCardPictures(CardRecord& card);
// Cards 1..NumCards of the deck of type cardType; CountSelectedCardsOfType counts only a type
// ticked in CardTypesUsed.
int16_t CountDeckCardsOfType(const WorkingDeck& deck, int cardType);
int16_t CountSelectedCardsOfType(const WorkingDeck& deck, int cardType);

// Card k of DeckDesign, or nullptr when k is not 1..NumCards.
const CardRecord* DeckCard(int k);

void LoadSpreadLocationsFromFile(const std::string& path, int16_t spreadID, int16_t count);
void LoadSpreadLocations(int16_t spreadID, int16_t count);
bool SaveSpreadLocations(int16_t spreadID, int16_t count);
// Stages what SaveSpreadLocations writes, changing nothing on disk; the locations of alsoDrop (a
// spread whose record the save replaces), when 1 or more, go too.
bool PrepareSpreadLocations(int16_t spreadID, int16_t count, PendingRewrite& w, int16_t alsoDrop = -1);
void ClearLocation(int i);

// Counts read from files, clamped to what the arrays can hold.
// A deck record whose card count lies outside 0..100 is damaged.
bool DeckCountIsSound(int numCards);
int16_t ClampNumCards(int n);
int16_t ClampLocationCount(int n);
