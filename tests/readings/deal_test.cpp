/*
 * Drives the deal engine without a window: the tests fill the global deck, spread and type flags,
 * queue random numbers, then shuffle, open, deal, save or restore. Engine and tests share
 * ReadingStrip and CurrentReading, so the fixture resets the strip before and after each test and
 * clears the reading before it. Numbers must be queued in the exact order in which the engine
 * draws them, and a final random.left() of 0 shows that it drew no fewer than expected. Strip
 * positions, locations and cards count from 1.
 */
#include "core/mdlVariables.h"
#include "readings/mdlDeal.h"
#include "readings/DealTestSupport.h"
#include "support/TestSupport.h"

#include <vector>

namespace {

// A deck in DeckDesign with the given card types, cards titled "Card 1"...; a spread of n locations.
void SetDeck(const std::vector<int16_t>& types) {
    // The loop below only appends, so without a fresh WorkingDeck a second call would add to the
    // earlier deck. types[0] belongs to card 1.
    DeckDesign = WorkingDeck{};
    DeckDesign.DeckID = 7;
    DeckDesign.DeckVersion = 3;
    DeckDesign.NumCards = static_cast<int16_t>(types.size());
    for (std::size_t i = 0; i < types.size(); ++i) {
        CardRecord c = MakeCard(7, "Card " + std::to_string(i + 1), types[i]);
        DeckDesign.Cards.push_back(c);
    }
}

// LocationCount is the limit at which dealing stops; the ID and version turn up again in the
// reading when a deal is stored.
void SetSpread(int16_t locations) {
    CurrentSpread.SpreadID = 5;
    CurrentSpread.SpreadVersion = 2;
    CurrentSpread.LocationCount = locations;
}

// Writes all four flags on each call, so a tick from an earlier case in the same test cannot
// linger.
void UseTypes(bool t0, bool t1 = false, bool t2 = false, bool t3 = false) {
    CardTypesUsed[0] = t0;
    CardTypesUsed[1] = t1;
    CardTypesUsed[2] = t2;
    CardTypesUsed[3] = t3;
}

// Copies positions 1 to n and leaves slot 0 out. With n = 0 it gives an empty vector, which the
// case with no ticked type compares against.
std::vector<int16_t> StripPrefix(int n) {
    std::vector<int16_t> v;
    for (int i = 1; i <= n; ++i)
        v.push_back(ReadingStrip.StripCards[i]);
    return v;
}

// Covers the same range as StripPrefix, so entry i of both vectors describes the same strip
// position.
std::vector<bool> UprightPrefix(int n) {
    std::vector<bool> v;
    for (int i = 1; i <= n; ++i)
        v.push_back(ReadingStrip.StripUpright[i]);
    return v;
}

class DealEngine : public ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        ResetStripState();
        ClearCurrentReading();
    }
    void TearDown() override {
        ResetStripState();
        ProgramFolderTest::TearDown();
    }
    // Strict script: a draw beyond the queued numbers fails the test, so an unexpected extra
    // shuffle or pick shows up at once.
    ScriptedRandom random;
    // The next location to fill. DealStripPosition advances it with each dealt card, so a full
    // spread of three locations leaves it at 4.
    int16_t thisLocation = 1;
    // Set by OpenStripDeck and lowered only when a dealt card leaves the strip; with duplicates
    // allowed it stays the same.
    int16_t cardsLeft = 0;
};

} // namespace

TEST_F(DealEngine, GathersTheCardsOfTheUsedTypesTypeByTypeInDeckOrder) {
    struct Case {
        std::vector<bool> used;
        std::vector<int16_t> expected;
    };
    // Type order beats deck order: with types 0 and 1 ticked, cards 2 and 4 (type 0) come before
    // cards 1 and 5 (type 1), although card 1 is first in the deck.
    SetDeck({1, 0, 2, 0, 1, 3});
    for (const Case& c : std::vector<Case>{{{true, true, false, false}, {2, 4, 1, 5}},
                                           {{false, false, true, false}, {3}},
                                           {{true, false, true, true}, {2, 4, 3, 6}},
                                           {{false, false, false, false}, {}}}) {
        UseTypes(c.used[0], c.used[1], c.used[2], c.used[3]);
        ResetStripState();
        int16_t k = GatherStripCards(ReadingStrip);
        EXPECT_EQ(StripPrefix(k), c.expected);
        // Both functions must agree on the number, because a restored strip can take MaxCardsUsed
        // from the count alone, without gathering.
        EXPECT_EQ(CountCardsInUse(), k);
    }
}

TEST_F(DealEngine, ShuffleExchangesWithTheWholeRangeAndDrawsEachPositionsOrientation) {
    SetDeck({0, 0, 0, 0});
    UseTypes(true);
    struct Case {
        bool reversals;
        std::vector<bool> upright;
    };
    for (const Case& c :
         std::vector<Case>{{true, {false, true, false, true}}, {false, {true, true, true, true}}}) {
        // With reversals off the orientation numbers are still drawn but have no effect, so both
        // cases use up eight numbers and end in the same card order.
        UseReversedCards = c.reversals;
        // Per position the exchange draw, then the orientation draw.
        random.push({0.75, 0.5, 0.0, 0.49, 0.99, 0.9, 0.5, 0.1});
        ShuffleDeck(ReadingStrip, 4);
        // A draw d exchanges with position floor(4d) + 1, here 4, 1, 4 and 3 in turn: 1 2 3 4
        // becomes 4 2 3 1, then 2 4 3 1, 2 4 1 3 and finally 2 4 3 1. The second case gives the
        // same result, so each shuffle starts from the gathered order and not from the previous
        // strip.
        EXPECT_EQ(StripPrefix(4), (std::vector<int16_t>{2, 4, 3, 1}));
        // An orientation draw below 0.5 means upright: 0.5 and 0.9 reverse positions 1 and 3,
        // while 0.49 and 0.1 leave 2 and 4 upright.
        EXPECT_EQ(UprightPrefix(4), c.upright);
        EXPECT_EQ(CurrentReading.ShuffledCards, ReadingStrip.StripCards);
        EXPECT_EQ(CurrentReading.ShuffledUpright, ReadingStrip.StripUpright);
    }
    EXPECT_EQ(random.left(), 0u);
}

TEST_F(DealEngine, ShuffleWhileARestoreRunsLeavesTheReadingAlone) {
    SetDeck({0, 0, 0});
    UseTypes(true);
    ReadingRecord before = CurrentReading;
    // This flag keeps ShuffleDeck from copying the new order into CurrentReading, which would
    // overwrite the stored order being restored. The strip itself is still shuffled.
    ReadingStrip.LoadingReading = true;
    random.push(IdentityShuffle(3));
    random.push({0.9, 0, 0.5, 0, 0.9, 0}); // exchange 1 and 3
    ShuffleDeck(ReadingStrip, 3);
    ShuffleDeck(ReadingStrip, 3);
    EXPECT_EQ(StripPrefix(3), (std::vector<int16_t>{3, 2, 1}));
    EXPECT_EQ(CurrentReading, before);
}

TEST_F(DealEngine, OpeningShowsEveryCardOfTheUsedTypes) {
    SetDeck({0, 1, 0, 1, 1});
    UseTypes(false, true);
    random.push(IdentityShuffle(3));
    OpenStripDeck(ReadingStrip, cardsLeft);
    EXPECT_EQ(cardsLeft, 3);
    EXPECT_EQ(ReadingStrip.MaxCardsUsed, 3);
    EXPECT_EQ(StripPrefix(3), (std::vector<int16_t>{2, 4, 5}));
    // Runs past the three cards in use to make sure that no later position is left showing.
    for (int i = 1; i <= 100; ++i)
        EXPECT_EQ(ReadingStrip.StripShown[i], i <= 3) << i;
}

TEST_F(DealEngine, DealingWithoutDuplicatesFillsLocationsInOrderAndTakesTheCardOffTheStrip) {
    SetDeck({0, 0, 0});
    SetSpread(3);
    UseTypes(true);
    UseReversedCards = true;
    random.push({0.5, 0.0, 0.5, 0.7, 0.9, 0.0}); // strip 2 1 3, position 2 reversed
    OpenStripDeck(ReadingStrip, cardsLeft);
    ASSERT_EQ(StripPrefix(3), (std::vector<int16_t>{2, 1, 3}));

    struct Step {
        int position;
        bool dealt;
        int16_t location, card;
        bool upright, closes;
    };
    for (const Step& s : std::vector<Step>{{2, true, 1, 1, false, false},
                                           {2, false, 0, 0, true, false}, // already dealt
                                           {0, false, 0, 0, true, false},
                                           {4, false, 0, 0, true, false}, // never in the strip
                                           {3, true, 2, 3, true, false},
                                           {1, true, 3, 2, true, true}}) {
        DealResult r = DealStripPosition(ReadingStrip, s.position, thisLocation, cardsLeft);
        EXPECT_EQ(r.dealt, s.dealt) << s.position;
        // For a refused position only the flag is checked. The later steps show that a refusal
        // uses up no location: position 3 still goes to location 2.
        if (!s.dealt) continue;
        EXPECT_EQ(r.location, s.location);
        EXPECT_EQ(r.card, s.card);
        EXPECT_EQ(r.upright, s.upright);
        EXPECT_TRUE(r.leftStrip);
        EXPECT_FALSE(r.reshuffled);
        EXPECT_EQ(r.closeStrip, s.closes);
        EXPECT_EQ(CurrentReading.LocationCards[s.location], s.card);
        EXPECT_EQ(CurrentReading.LocationUpright[s.location], s.upright);
        EXPECT_FALSE(ReadingStrip.StripShown[s.position]);
    }
    EXPECT_EQ(thisLocation, 4);
    EXPECT_EQ(cardsLeft, 0);
    // Every location is dealt: nothing more goes into a location beyond the spread.
    ReadingStrip.StripShown[1] = true;
    // Position 1 was just made visible again, so the refusal can only come from the full spread
    // and not from a card already taken.
    EXPECT_FALSE(DealStripPosition(ReadingStrip, 1, thisLocation, cardsLeft).dealt);
    EXPECT_EQ(thisLocation, 4);
    EXPECT_EQ(random.left(), 0u);
}

TEST_F(DealEngine, TheStripClosesWhenItRunsOutBeforeTheSpreadIsFull) {
    SetDeck({0, 0, 1});
    SetSpread(3);
    UseTypes(true);
    random.push(IdentityShuffle(2));
    OpenStripDeck(ReadingStrip, cardsLeft);
    EXPECT_FALSE(DealStripPosition(ReadingStrip, 1, thisLocation, cardsLeft).closeStrip);
    DealResult r = DealStripPosition(ReadingStrip, 2, thisLocation, cardsLeft);
    // closeStrip has two causes, a full spread or an empty strip. Here two cards of type 0 meet
    // three locations, so the strip closes while allDealt stays false and location 3 is still
    // open.
    EXPECT_TRUE(r.closeStrip);
    EXPECT_FALSE(r.allDealt);
    EXPECT_EQ(thisLocation, 3);
}

TEST_F(DealEngine, DealingWithDuplicatesReshufflesAndKeepsEveryCardOnTheStrip) {
    SetDeck({0, 0, 0});
    SetSpread(2);
    UseTypes(true);
    AllowDuplicateCards = true;
    random.push(IdentityShuffle(3));
    OpenStripDeck(ReadingStrip, cardsLeft);

    random.push({0.9, 0, 0.5, 0, 0.9, 0}); // the reshuffle after the first card: 3 2 1
    DealResult first = DealStripPosition(ReadingStrip, 1, thisLocation, cardsLeft);
    EXPECT_TRUE(first.reshuffled);
    EXPECT_FALSE(first.closeStrip);
    EXPECT_EQ(first.card, 1);
    // The draws 0.9, 0.5 and 0.9 choose positions 3, 2 and 3, so only 1 and 3 change places. Card
    // 1 now lies at position 3, which is why dealing that position next gives the same card again.
    EXPECT_EQ(StripPrefix(3), (std::vector<int16_t>{3, 2, 1}));
    EXPECT_EQ(CurrentReading.ShuffledCards[1], 3);

    // The same card again; after the last location nothing is reshuffled.
    DealResult last = DealStripPosition(ReadingStrip, 3, thisLocation, cardsLeft);
    EXPECT_EQ(last.card, 1);
    EXPECT_FALSE(last.reshuffled);
    EXPECT_TRUE(last.allDealt);
    EXPECT_TRUE(last.closeStrip);
    EXPECT_EQ(cardsLeft, 3);
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(ReadingStrip.StripShown[i]);
    EXPECT_EQ(random.left(), 0u);
}

TEST_F(DealEngine, RandomPickDrawsOnlyAmongTheCardsStillOnTheStrip) {
    ReadingStrip.MaxCardsUsed = 5;
    struct Case {
        std::vector<int> shown;
        double draw;
        int expected;
    };
    for (const Case& c : std::vector<Case>{{{1, 2, 3, 4, 5}, 0.5, 3}, // as drawing from 1..5
                                           {{2, 4}, 0.6, 4},
                                           {{2, 4}, 0.0, 2},
                                           {{5}, 0.99, 5}}) {
        ReadingStrip.StripShown.fill(false);
        for (int i : c.shown)
            ReadingStrip.StripShown[i] = true;
        random.push({c.draw});
        // The draw indexes the shown positions, not the whole strip: for {2, 4} a draw of 0.6
        // gives floor(0.6 * 2) + 1 = 2, the second shown position, which is 4. Each case takes
        // exactly one number, so hidden positions cost no repeated draws.
        EXPECT_EQ(PickRandomStripPosition(ReadingStrip), c.expected);
    }
    // None left: no pick, no draw, no endless loop.
    ReadingStrip.StripShown.fill(false);
    ReadingStrip.StripShown[6] = true; // beyond the cards in use
    EXPECT_EQ(PickRandomStripPosition(ReadingStrip), 0);
    EXPECT_EQ(random.left(), 0u);
}

TEST_F(DealEngine, AllCardsFillsTheSpreadAndOpensTheStripAfreshWhenItRunsOut) {
    SetDeck({0, 0});
    SetSpread(3);
    UseTypes(true);
    // DealAllCards reaches the strip through these two callbacks. They change the same
    // thisLocation and cardsLeft that are passed to it, and those tell it when to reopen the strip
    // and when to stop.
    auto open = [&] { OpenStripDeck(ReadingStrip, cardsLeft); };
    auto pick = [&] {
        DealStripPosition(ReadingStrip, PickRandomStripPosition(ReadingStrip), thisLocation, cardsLeft);
    };
    random.push(IdentityShuffle(2));
    open();
    random.push({0.9, 0.0});         // positions 2, then 1
    random.push(IdentityShuffle(2)); // the strip ran out: opened afresh
    random.push({0.0});
    DealAllCards(thisLocation, cardsLeft, open, pick);
    EXPECT_EQ(thisLocation, 4);
    EXPECT_EQ(CurrentReading.LocationCards[1], 2);
    EXPECT_EQ(CurrentReading.LocationCards[2], 1);
    // Card 1 is dealt a second time although duplicates are off: reopening puts both cards back,
    // so the rule holds only within one opening of the strip.
    EXPECT_EQ(CurrentReading.LocationCards[3], 1);
    EXPECT_EQ(cardsLeft, 1);
    EXPECT_EQ(random.left(), 0u);
}

TEST_F(DealEngine, AllCardsWithDuplicatesAndAStripThatCannotDeal) {
    SetDeck({0, 0});
    SetSpread(3);
    UseTypes(true);
    AllowDuplicateCards = true;
    auto open = [&] { OpenStripDeck(ReadingStrip, cardsLeft); };
    auto pick = [&] {
        DealStripPosition(ReadingStrip, PickRandomStripPosition(ReadingStrip), thisLocation, cardsLeft);
    };
    random.push(IdentityShuffle(2));
    open();
    // Picks and reshuffles interleave: pick, reshuffle, pick, reshuffle, pick.
    random.push({0.0, 0.25, 0, 0.75, 0, 0.0, 0.25, 0, 0.75, 0, 0.0});
    DealAllCards(thisLocation, cardsLeft, open, pick);
    EXPECT_EQ(thisLocation, 4);
    // With two cards, draws of 0.25 and 0.75 exchange each position with itself, so card 1 stays
    // at position 1 and each pick of 0.0 takes it again.
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(CurrentReading.LocationCards[i], 1);
    EXPECT_EQ(cardsLeft, 2);

    // No card of the ticked types: All Cards gives up instead of looping.
    UseTypes(false, true);
    thisLocation = 1;
    cardsLeft = 0;
    DealAllCards(thisLocation, cardsLeft, open, pick);
    // An opening that yields no card must end the loop; the location stays where it was and no
    // number is drawn.
    EXPECT_EQ(thisLocation, 1);
    EXPECT_EQ(random.left(), 0u);
}

TEST_F(DealEngine, ANewDealKeepsTheReadingsNameNotesIssueSpreadAndDeck) {
    CurrentReading.EntryName = "Monday";
    CurrentReading.Notes = "calm";
    CurrentReading.Issue = "  Will it rain?  ";
    CurrentReading.IssueRequested = true;
    CurrentReading.SpreadID = 5;
    CurrentReading.DeckID = 7;
    CurrentReading.LocationCards[1] = 3;
    CurrentReading.DealtCount = 1;
    CurrentReading.SaveCount = 4;
    UseReversedCards = true;
    AllowDuplicateCards = true;
    UseTypes(false, true, false, true);
    // Clears the dealt cards and both counts but keeps what describes the entry. The reversal,
    // duplicate and card type options are taken afresh from the globals, not from the old reading.
    StartNewDeal();
    EXPECT_EQ(CurrentReading.EntryName.trimmed(), "Monday");
    EXPECT_EQ(CurrentReading.Notes.trimmed(), "calm");
    EXPECT_EQ(CurrentReading.Issue.trimmed(), "Will it rain?");
    EXPECT_TRUE(CurrentReading.IssueRequested);
    EXPECT_EQ(CurrentReading.SpreadID, 5);
    EXPECT_EQ(CurrentReading.DeckID, 7);
    EXPECT_EQ(CurrentReading.LocationCards[1], 0);
    EXPECT_EQ(CurrentReading.DealtCount, 0);
    EXPECT_EQ(CurrentReading.SaveCount, 0);
    EXPECT_TRUE(CurrentReading.UseReversed);
    EXPECT_TRUE(CurrentReading.AllowDuplicates);
    EXPECT_EQ(CurrentReading.CardTypesUsed, CardTypesUsed);
}

TEST_F(DealEngine, SaveStoresTheShownCardsOnlyWhileTheStripIsOpen) {
    SetDeck({0, 0, 0, 0});
    SetSpread(3);
    UseTypes(true);
    random.push(IdentityShuffle(4));
    OpenStripDeck(ReadingStrip, cardsLeft);
    DealStripPosition(ReadingStrip, 2, thisLocation, cardsLeft);

    StoreDealInReading(ReadingStrip, thisLocation, cardsLeft, "  Q  ");
    // The count is derived from the next location: thisLocation is 2 after one deal, so 1 is
    // stored.
    EXPECT_EQ(CurrentReading.DealtCount, 1);
    for (int i = 1; i <= 100; ++i)
        EXPECT_EQ(CurrentReading.DeckCardShown[i], i <= 4 && i != 2) << i;
    EXPECT_EQ(CurrentReading.DeckID, 7);
    EXPECT_EQ(CurrentReading.DeckVersion, 3);
    EXPECT_EQ(CurrentReading.SpreadID, 5);
    EXPECT_EQ(CurrentReading.SpreadVersion, 2);
    // Compares the untrimmed field to show that the leading blanks of the issue are kept and the
    // rest is padded with blanks.
    EXPECT_EQ(CurrentReading.Issue.raw().substr(0, 6), "  Q   ");
    EXPECT_EQ(CurrentReading.ShuffledCards, ReadingStrip.StripCards);

    // Complete: the strip is closed, no card counts as shown, the positions are still stored.
    DealStripPosition(ReadingStrip, 1, thisLocation, cardsLeft);
    DealStripPosition(ReadingStrip, 3, thisLocation, cardsLeft);
    // The shuffle had already written this order, so it is wiped first; the comparison below then
    // proves that storing writes it again.
    CurrentReading.ShuffledCards.fill(0);
    StoreDealInReading(ReadingStrip, thisLocation, cardsLeft, "");
    EXPECT_EQ(CurrentReading.DealtCount, 3);
    // One card was never dealt, yet it must not count as shown, because the full spread has closed
    // the strip.
    for (int i = 1; i <= 100; ++i)
        EXPECT_FALSE(CurrentReading.DeckCardShown[i]);
    EXPECT_EQ(CurrentReading.ShuffledCards, ReadingStrip.StripCards);
}

TEST_F(DealEngine, RestoringChecksEveryCountAndCardIndexOfTheRecord) {
    SetDeck({0, 0, 0});
    SetSpread(3);
    UseTypes(true);
    struct Case {
        int16_t dealtCount;
        std::vector<int16_t> cards;
        int16_t expected;
    };
    for (const Case& c : std::vector<Case>{{2, {3, 1, 0}, 2},
                                           {-4, {3, 1, 2}, 0},
                                           {40, {3, 1, 2}, 3}, // cut to the spread
                                           {3, {3, 9, 2}, 1},  // the deck has no card 9
                                           {2, {-1, 1, 2}, 0}}) {
        CurrentReading.DealtCount = c.dealtCount;
        for (int i = 0; i < 3; ++i)
            CurrentReading.LocationCards[i + 1] = c.cards[static_cast<std::size_t>(i)];
        // The result is the length of the valid run from location 1, limited by the stored count
        // and the spread. In the case {3, 9, 2} the bad second card ends the run at 1, even though
        // the third card exists.
        EXPECT_EQ(RestorableDealtCount(), c.expected) << c.dealtCount;
    }

    ReadingStrip.MaxCardsUsed = 3;
    CurrentReading.DeckCardShown.fill(true);
    CurrentReading.DeckCardShown[2] = false;
    CurrentReading.ShuffledCards.fill(0);
    CurrentReading.ShuffledCards[1] = 3;
    CurrentReading.ShuffledCards[2] = 1;
    CurrentReading.ShuffledCards[3] = 200; // not a card of the deck: never dealt
    CurrentReading.ShuffledUpright[1] = false;
    // Of three positions only the first counts: its flag is set and card 3 exists, position 2 was
    // already dealt, and position 3 holds a card number outside the deck.
    EXPECT_EQ(RestoreStripCards(ReadingStrip), 1);
    EXPECT_TRUE(ReadingStrip.StripShown[1]);
    EXPECT_FALSE(ReadingStrip.StripShown[2]);
    EXPECT_FALSE(ReadingStrip.StripShown[3]);
    EXPECT_FALSE(ReadingStrip.StripShown[4]); // beyond the cards in use
    EXPECT_FALSE(ReadingStrip.StripUpright[1]);
    EXPECT_EQ(ReadingStrip.StripCards[3], 200); // kept for the next Save
    EXPECT_FALSE(DealStripPosition(ReadingStrip, 3, thisLocation, cardsLeft).dealt);
}

TEST_F(DealEngine, ARestoredStripHoldsOnlyCardsOfTheTypesInUse) {
    // Cards 1 and 3 are of the type in use, card 2 of another (the deck changed since the save,
    // or the record is damaged).
    SetDeck({0, 1, 0});
    SetSpread(2);
    UseTypes(true);
    // A restore does not gather or shuffle, so the number of cards in use has to be set before
    // RestoreStripCards, which ignores positions beyond it.
    ReadingStrip.MaxCardsUsed = CountCardsInUse();
    ASSERT_EQ(ReadingStrip.MaxCardsUsed, 2);
    CurrentReading.DeckCardShown.fill(false);
    CurrentReading.DeckCardShown[1] = CurrentReading.DeckCardShown[2] = true;
    CurrentReading.ShuffledCards.fill(0);
    CurrentReading.ShuffledCards[1] = 2;
    CurrentReading.ShuffledCards[2] = 3;
    EXPECT_EQ(RestoreStripCards(ReadingStrip), 1);
    // Card 2 exists and was stored as shown, but its type is not ticked, so its position is hidden
    // and card 3 at position 2 is the only one left.
    EXPECT_FALSE(ReadingStrip.StripShown[1]);
    EXPECT_TRUE(ReadingStrip.StripShown[2]);
    int16_t thisLocation = 1, cardsLeft = 1;
    EXPECT_FALSE(DealStripPosition(ReadingStrip, 1, thisLocation, cardsLeft).dealt);
    // The lowest and a near-highest draw both land on position 2, so a random pick cannot reach
    // the hidden card either.
    random.push({0.0, 0.99});
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(PickRandomStripPosition(ReadingStrip), 2);
}
