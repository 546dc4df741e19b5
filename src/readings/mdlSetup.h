#pragma once
// The logic of the reading and diary set-up dialogs: which spreads, decks and card types are
// offered, the card-count check and the deal options a set-up stores.
#include "core/mdlTypes.h"
#include "core/mdlWorkingDeck.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

inline constexpr const char* NotEnoughCardsMessage =
    "The card types you have selected are not enough to run this spread.\rPlease check more type(s) or "
    "change the deck.";

// Spreads, decks and the decks' reversed-picture state, read once per dialog run.
class SetupCatalog {
  public:
    // Reads Spreads.spr, Decks.dck and Cards.crd; false (already reported) when one cannot be
    // read, and the catalog is then empty.
    bool Load();

    std::vector<SpreadRecord> spreads;
    std::vector<DeckRecord> decks;

    // The first deck with this id, or nullptr.
    const DeckRecord* DeckByID(int16_t deckID) const;
    // The first spread whose trimmed name is name, or nullptr.
    const SpreadRecord* SpreadByName(const std::string& name) const;

    // The deck exists, holds at least needed cards and, when it uses reversed pictures, every card
    // has its own reversed picture file.
    bool DeckIsUsable(int16_t deckID, int16_t needed) const;
    // At least one location and at least one usable deck.
    bool SpreadHasUsableDeck(const SpreadRecord& spread) const;

    // Names of the spreads that can be used, in list order.
    std::vector<std::string> UsableSpreadNames() const;

    struct DeckChoice {
        std::string name;
        int16_t deckID;
    };
    // The usable decks of a spread, in list order; each keeps its id, since names may repeat.
    std::vector<DeckChoice> UsableDecks(const SpreadRecord& spread) const;

  private:
    // Deck id -> for each of its cards, in file order: the card has a reversed picture of its own.
    std::map<int16_t, std::vector<bool>> ownReversed_;
};

// One row of the card-type list: it keeps its type, since two types may carry the same name.
struct CardTypeRow {
    std::string name;
    int16_t type = 0;
    bool ticked = true;
};
std::vector<CardTypeRow> CardTypeRows(const DeckRecord& deck);

// Cards of the deck whose type is one of the ticked rows.
int CountTickedCards(const WorkingDeck& deck, const std::vector<CardTypeRow>& rows);

enum class SetupTarget { Reading, Diary };

struct SetupChoice {
    std::vector<CardTypeRow> rows;
    bool allowDuplicates = false;
    bool useReversed = false;
};

enum class SelectOutcome { Selected, LoadFailed, DeckRemoved, TooFewCards };

// Select: loads CurrentDeck into DeckDesign, checks the card count against CurrentSpread and
// stores the deal options and the entry buffer's fields. A deck removed on the way is unlinked
// from every spread.
SelectOutcome SelectSetup(SetupTarget target, const SetupChoice& choice);
// The run-wide options, the entry buffer's fields and AllowDuplicatesDefault.
void StoreDealOptions(SetupTarget target, const SetupChoice& choice);
