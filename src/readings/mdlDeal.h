#pragma once
// The deal engine of a reading: the strip of face-down cards, its shuffle, and the dealing of strip
// cards into the spread's locations in number order. The windows only show what it decides.
#include "core/mdlTypes.h"

#include <cstdint>
#include <functional>
#include <string>

struct StripState {
    // Card (index into DeckDesign's cards) and orientation at each strip position.
    VbArray<int16_t, 1, 100> StripCards;
    VbArray<bool, 1, 100> StripUpright;
    // The positions that still hold a face-down card; the strip window shows exactly these.
    VbArray<bool, 1, 100> StripShown;
    int16_t MaxCardsUsed = 0;
    bool LoadingReading = false;
    bool StopShuffleFlag = false;
};

// One strip for the whole run: closing the strip window keeps it, for the reading window's Save.
extern StripState ReadingStrip;
void ResetStripState();

// CurrentSpread's location count, as far as the location arrays reach.
int16_t ReadingLocationCount();
// The cards of DeckDesign whose type is ticked in CardTypesUsed.
int16_t CountCardsInUse();
// StripCards(1..k) = the cards of the used types, type 0 to 3, each in deck order; returns k.
int16_t GatherStripCards(StripState& s);
// Gathers afresh, reseeds, then for j = 1..n exchanges position j with any of 1..n and draws the
// orientation of position j. Copies the strip into CurrentReading unless a reading is being restored.
void ShuffleDeck(StripState& s, int16_t n);
// The strip's opening: every card of the used types face down and shuffled; deckCardsLeft and
// MaxCardsUsed become their number.
void OpenStripDeck(StripState& s, int16_t& deckCardsLeft);

struct DealResult {
    bool dealt = false;
    int16_t location = 0;
    int16_t card = 0;
    bool upright = true;
    // With duplicates: the strip was gathered and shuffled afresh, so the shuffle animation follows.
    bool reshuffled = false;
    // Without duplicates: the card left the strip.
    bool leftStrip = false;
    bool allDealt = false;
    bool closeStrip = false;
};
// Deals strip position k into location thisLocationNumber and records it in CurrentReading.
// Nothing happens for a position without a face-down card or when every location is dealt.
DealResult DealStripPosition(StripState& s, int k, int16_t& thisLocationNumber, int16_t& deckCardsLeft);
// A random position among those that still hold a card; 0 when none does. The generator is not
// reseeded here.
int PickRandomStripPosition(const StripState& s);
// Deals random cards until every location holds one, opening the strip afresh whenever it has
// run out. The windows pass their own open and pick, which do the screen work around the engine's.
void DealAllCards(const int16_t& thisLocationNumber, const int16_t& deckCardsLeft,
                  const std::function<void()>& openStrip, const std::function<void()>& pickRandomCard);

// A new deal of the same reading: CurrentReading starts afresh but keeps its name, notes, issue,
// spread and deck, and takes the run-wide deal options.
void StartNewDeal();
void StoreOptionsInReading();
// Save: the deal, the strip, the ids and versions and the issue (stored bytes) into CurrentReading.
void StoreDealInReading(const StripState& s, int16_t thisLocationNumber, int16_t deckCardsLeft,
                        const std::string& issue);

// Restoring a saved reading. The dealt locations that can be shown: DealtCount, cut to the
// spread's locations and to the first location whose card the deck does not hold.
int16_t RestorableDealtCount();
// The saved strip positions and orientations, back into the strip.
void RestoreStripPositions(StripState& s);
// An incomplete reading: the saved positions, and face down exactly the saved cards that are
// still in the strip (positions the deck cannot deal stay empty); returns their number.
int16_t RestoreStripCards(StripState& s);
