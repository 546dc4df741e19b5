// Whether a spread and a deck can carry a reading, and the card-type counts of the working deck.
#include "core/mdlRecordFile.h"
#include "core/mdlStore.h"
#include "core/mdlSubRoutines.h"
#include "core/mdlVariables.h"
#include "core/mdlWorkingDeck.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Rewrites the given card of a deck (its k-th in file order) in place.
void EditCard(int16_t deckID, int k, void (*edit)(CardRecord&)) {
    // Record numbers start at 1 while the vector starts at 0, hence r + 1 in the write. seen grows
    // only for cards of the wanted deck, because the deck test comes first in the condition.
    std::vector<CardRecord> cards;
    ASSERT_TRUE(ReadAllRecords(CardsFile, cards));
    int seen = 0;
    for (std::size_t r = 0; r < cards.size(); ++r) {
        if (cards[r].DeckID != deckID || ++seen != k) continue;
        edit(cards[r]);
        ASSERT_TRUE(WriteRecord(CardsFile, static_cast<int>(r + 1), cards[r]));
        return;
    }
    FAIL() << "no card " << k << " in deck " << deckID;
}

} // namespace

// Deck 1: 10 cards without reversed pictures. Deck 2: 10 with their own reversed pictures.
// Deck 3: as 2 but card 5 keeps the default reversed picture. Deck 4: as 2 but card 10's
// reversed file is gone. Deck 6: claims 12 cards, holds 10.
class Usability : public ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        WritePicture(fs::path(CardsFolder) / "C000000.bmp");
        InstallDeck(1, "Plain", 10);
        InstallDeck(2, "Reversed", 10, true);
        InstallDeck(3, "DefaultBack", 10, true);
        // A default picture does not count as a reversed picture of the card's own, so the run of
        // good cards in deck 3 ends at card 4.
        EditCard(3, 5, [](CardRecord& c) { c.Picture[SideReversed] = DefaultPictureName; });
        InstallDeck(4, "MissingBack", 10, true);
        fs::remove(fs::path(CardsFolder) / (ReversedPictureName(410) + ".bmp"));
        InstallDeck(6, "Short", 10, true);
        DeckRecord shortDeck;
        // Deck 6 was installed fifth, so it is record 5: records are addressed by position and not
        // by deck ID.
        ASSERT_TRUE(ReadRecord(DecksFile, 5, shortDeck));
        shortDeck.NumCards = 12;
        ASSERT_TRUE(WriteRecord(DecksFile, 5, shortDeck));
    }
};

// Only the first count cards matter: deck 3 passes for 4 and fails for 5. A count of 0 passes for
// deck 2, and a count above the cards held fails, as 11 does for its 10.
TEST_F(Usability, DeckHasReversedPictures) {
    struct Case {
        int16_t deck, count;
        bool expected;
    } cases[] = {
        {2, 10, true}, {2, 0, true}, {2, 11, false}, {3, 4, true},   {3, 5, false},
        {1, 1, false}, {4, 9, true}, {4, 10, false}, {6, 12, false}, {99, 1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DeckHasReversedPictures(c.deck, c.count), c.expected) << c.deck << "/" << c.count;
}

// Unlike the check above, the whole deck must be sound whatever number is needed: deck 3 fails
// even for one card. Deck 1 passes because it was installed without reversed pictures. Deck 6
// fails for 10, though it holds 10, since it claims 12.
TEST_F(Usability, DeckIsUsable) {
    struct Case {
        int16_t deck, needed;
        bool expected;
    } cases[] = {
        {1, 10, true}, {1, 11, false}, {1, 0, true},   {2, 10, true},  {3, 1, false}, // every card counts
        {4, 1, false}, {6, 10, false}, {99, 1, false}, {-1, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DeckIsUsable(c.deck, c.needed), c.expected) << c.deck << "/" << c.needed;
}

TEST_F(Usability, ADeckWhoseCardCountLiesOutsideTheCardListIsDamagedAndNeverUsable) {
    InstallDeck(8, "Overclaim", 100);
    AddSpread(MakeSpread(1, "Single", 1, {8}));
    ASSERT_TRUE(DeckIsUsable(8, 1));
    DeckRecord d;
    ASSERT_TRUE(ReadRecord(DecksFile, 6, d));
    for (int16_t count : {int16_t(101), int16_t(150), int16_t(-1)}) {
        d.NumCards = count;
        ASSERT_TRUE(WriteRecord(DecksFile, 6, d));
        EXPECT_FALSE(DeckIsUsable(8, 1)) << count;
        EXPECT_FALSE(DeckIsUsable(8, 0)) << count;
        EXPECT_FALSE(SpreadHasUsableDeck("Single")) << count;
    }
}

// A link of -1 stands for all decks. One fitting deck is enough: LinkedLast gets nothing from 3, 4
// and the unknown 99 and is carried by deck 1. Names are trimmed but compared with their letter
// case.
TEST_F(Usability, SpreadHasUsableDeck) {
    AddSpread(MakeSpread(1, "AllTen", 10, {-1}));
    AddSpread(MakeSpread(2, "AllEleven", 11, {-1}));
    AddSpread(MakeSpread(3, "NoneLinked", 10, {}));
    AddSpread(MakeSpread(4, "NoLocations", 0, {1}));
    AddSpread(MakeSpread(5, "LinkedLast", 10, {3, 4, 99, 1}));
    AddSpread(MakeSpread(6, "LinkedBad", 1, {3, 4, 6}));
    SpreadRecord beyond = MakeSpread(7, "BeyondCount", 1, {3, 1});
    beyond.LinkedDeckCount = 1; // slot 2 is not in use
    AddSpread(beyond);
    // Ten slots are filled and the good deck sits in the last. The count of 30 must be cut to the
    // slots there are, yet slot 10 still has to be tried.
    SpreadRecord overfull = MakeSpread(8, "Overfull", 5, {3, 3, 3, 3, 3, 3, 3, 3, 3, 1});
    overfull.LinkedDeckCount = 30; // as a damaged file may hold
    AddSpread(overfull);
    AddSpread(MakeSpread(9, "Negative", -3, {1}));

    struct Case {
        const char* name;
        bool expected;
    } cases[] = {
        {"AllTen", true},     {"AllEleven", false},   {"NoneLinked", false},  {"NoLocations", false},
        {"LinkedLast", true}, {"LinkedBad", false},   {"BeyondCount", false}, {"Overfull", true},
        {"Negative", false},  {" LinkedLast ", true}, {"linkedlast", false},  {"Nobody", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpreadHasUsableDeck(c.name), c.expected) << c.name;
    EXPECT_TRUE(messages.shown.empty());
}

// The deck has 40 cards, more than the spreads ask for, so only the limit of 32 locations can make
// the 33 fail, whether the deck is linked or reached through -1.
TEST_F(ProgramFolderTest, ASpreadWithMoreLocationsThanAnEntryHoldsIsNotUsable) {
    InstallDeck(1, "Big", 40);
    AddSpread(MakeSpread(1, "ThirtyTwo", 32, {1}));
    AddSpread(MakeSpread(2, "ThirtyThree", 33, {1}));
    AddSpread(MakeSpread(3, "ThirtyThreeAll", 33, {-1}));
    EXPECT_TRUE(SpreadHasUsableDeck("ThirtyTwo"));
    EXPECT_FALSE(SpreadHasUsableDeck("ThirtyThree"));
    EXPECT_FALSE(SpreadHasUsableDeck("ThirtyThreeAll"));
}

TEST_F(ProgramFolderTest, ASpreadForAllDecksIsNotUsableWithoutDecks) {
    AddSpread(MakeSpread(1, "All", 1, {-1}));
    EXPECT_FALSE(SpreadHasUsableDeck("All"));
}

TEST(CardTypes, GetCardTypeIndexTrimsAndComparesExactly) {
    NewWorkingDeck();
    DeckDesign.CardTypeName[3] = "Minor Arcana"; // a repeated name: the first one counts
    struct Case {
        const char* name;
        int16_t expected;
    } cases[] = {
        {" Major Arcana ", 0}, {"Major Arcana", 0}, {"Minor Arcana", 1}, {"major arcana", -1}, {"Court", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetCardTypeIndex(c.name), c.expected) << c.name;
    // A named type is found although it is not marked as in use; only blank names need the mark,
    // as the next test shows.
    DeckDesign.CardTypeName[2] = "Court";
    EXPECT_EQ(GetCardTypeIndex("Court"), 2);
}

TEST(CardTypes, ABlankNameFindsOnlyABlankTypeInUse) {
    NewWorkingDeck(); // types 2 and 3 blank and not in use
    DeckDesign.NumCards = 2;
    DeckDesign.Cards.assign(3, CardRecord{});
    // The two cards point at the blank types, so a blank name that wrongly matched would give a
    // count above 0.
    DeckDesign.Cards[1].CardType = 2;
    DeckDesign.Cards[2].CardType = 3;
    for (const char* blank : {"", "   "}) {
        EXPECT_EQ(GetCardTypeIndex(blank), -1) << '"' << blank << '"';
        EXPECT_EQ(CountCardsOfType(blank), 0) << '"' << blank << '"';
    }
    DeckDesign.CardTypeUsed[3] = true; // as a damaged or foreign design may hold
    // Type 2 is blank too but still unused, so the search goes past it to 3, the type of card 2.
    EXPECT_EQ(GetCardTypeIndex(""), 3);
    EXPECT_EQ(CountCardsOfType(" "), 1);
}

TEST(CardTypes, CountCardsOfTypeCountsCardsOneToNumCards) {
    NewWorkingDeck();
    EXPECT_EQ(CountCardsOfType("Minor Arcana"), 0); // no cards
    const int16_t types[] = {0, 1, 1, 3, 1, 1};
    DeckDesign.NumCards = 5;
    DeckDesign.Cards.assign(7, CardRecord{});
    for (int k = 1; k <= 6; ++k)
        DeckDesign.Cards[static_cast<std::size_t>(k)].CardType = types[k - 1];
    DeckDesign.Cards[0].CardType = 1; // element 0 is never a card
    // Cards 2, 3 and 5 have type 1. Card 6 has it too but lies beyond NumCards.
    EXPECT_EQ(CountCardsOfType("Minor Arcana"), 3);
    EXPECT_EQ(CountCardsOfType(" Major Arcana"), 1);
    EXPECT_EQ(CountCardsOfType("Nope"), 0);
    DeckDesign.NumCards = 100; // a count the list does not hold
    // The count is held to the end of the list: seven elements are cards 1 to 6, and card 6 now
    // joins the three.
    EXPECT_EQ(CountCardsOfType("Minor Arcana"), 4);
}

// The deck comes in as an argument but the ticks come from the global CardTypesUsed, hence the
// reset at both ends.
TEST(CardTypes, CountSelectedCardsOfTypeCountsOnlyTickedTypes) {
    ResetGlobals();
    WorkingDeck deck;
    EXPECT_EQ(CountSelectedCardsOfType(deck, 1), 0);
    deck.NumCards = 78;
    deck.Cards.assign(79, CardRecord{});
    for (int k = 23; k <= 78; ++k)
        deck.Cards[static_cast<std::size_t>(k)].CardType = 1;
    CardTypesUsed[1] = true;
    EXPECT_EQ(CountSelectedCardsOfType(deck, 1), 56);
    EXPECT_EQ(CountSelectedCardsOfType(deck, 0), 0);
    CardTypesUsed[0] = true;
    // Cards 1 to 22 keep the default type 0, and 23 to 78 make up the 56 of type 1.
    EXPECT_EQ(CountSelectedCardsOfType(deck, 0), 22);
    CardTypesUsed[1] = false;
    EXPECT_EQ(CountSelectedCardsOfType(deck, 1), 0);
    EXPECT_EQ(CountSelectedCardsOfType(deck, -1), 0);
    EXPECT_EQ(CountSelectedCardsOfType(deck, 4), 0);
    ResetGlobals();
}
