/*
 * Walks a freshly loaded set-up catalog and plays one full deal per spread with the single deck it
 * expects. The steps work through the global spread, deck, reading and strip, so each round sets
 * or clears these before selecting the set-up. The strip is opened only after a successful
 * selection, and positions are then dealt in ascending order.
 */
#pragma once
// What every program folder holding the starter designs must offer.
#include "mdlStarterContent.h"
#include "core/mdlStore.h"
#include "core/mdlVariables.h"
#include "readings/mdlDeal.h"
#include "readings/mdlSetup.h"

#include <gtest/gtest.h>

#include <set>

// The set-up catalog offers every starter spread with the deck, and a reading is dealt on each.
inline void ExpectEverySpreadDealtWithTheDeck() {
    SetupCatalog catalog;
    ASSERT_TRUE(catalog.Load());
    EXPECT_EQ(catalog.UsableSpreadNames(),
              (std::vector<std::string>{"Celtic Cross", "Horseshoe", "One Card", "Three Cards"}));
    ASSERT_EQ(catalog.decks.size(), 1u);
    DeckRecord deck = catalog.decks[0];
    for (const SpreadRecord& s : catalog.spreads) {
        SCOPED_TRACE(s.SpreadName.trimmed());
        auto decks = catalog.UsableDecks(s);
        ASSERT_EQ(decks.size(), 1u);
        EXPECT_EQ(decks[0].name, StarterDeckName);

        CurrentSpread = s;
        CurrentDeck = deck;
        ClearCurrentReading();
        ResetStripState();
        ASSERT_EQ(SelectSetup(SetupTarget::Reading, {CardTypeRows(deck), false, true}),
                  SelectOutcome::Selected);
        int16_t cardsLeft = 0, location = 1;
        OpenStripDeck(ReadingStrip, cardsLeft);
        EXPECT_EQ(cardsLeft, StarterCardCount);
        DealResult last;
        for (int k = 1; k <= s.LocationCount; ++k)
            last = DealStripPosition(ReadingStrip, k, location, cardsLeft);
        EXPECT_TRUE(last.dealt && last.allDealt && last.closeStrip);
        // A set swallows repeats, so its size proves no card came twice: ten Celtic Cross
        // locations with one repeated card would leave nine entries.
        std::set<int16_t> dealt;
        for (int n = 1; n <= s.LocationCount; ++n)
            dealt.insert(CurrentReading.LocationCards[n]);
        EXPECT_EQ(dealt.size(), static_cast<std::size_t>(s.LocationCount));
        EXPECT_TRUE(*dealt.begin() >= 1 && *dealt.rbegin() <= StarterCardCount);
    }
}
