/*
 * Gathers the cards of the used types into strip positions, shuffles them and moves them one at a
 * time into the spread's locations, recording the deal in CurrentReading. OpenStripDeck starts a
 * strip; DealStripPosition then advances the caller's location number and card count, which are
 * passed by reference. A save copies the strip into CurrentReading, and a restore reads it back.
 * Positions and locations count from 1, and a strip holds at most 100 cards.
 */
#include "readings/mdlDeal.h"

#include "core/mdlRandom.h"
#include "core/mdlVariables.h"
#include "core/mdlWorkingDeck.h"

#include <algorithm>
#include <utility>
#include <vector>

StripState ReadingStrip;

void ResetStripState() {
    ReadingStrip = StripState{};
}

int16_t ReadingLocationCount() {
    return ClampLocationCount(CurrentSpread.LocationCount);
}

// The sum is capped at 100, the size of the strip arrays: 60 cards of one type and 50 of another
// give 110 and return 100.
int16_t CountCardsInUse() {
    int n = 0;
    for (int t = 0; t <= 3; ++t)
        n += CountSelectedCardsOfType(DeckDesign, t);
    return static_cast<int16_t>(std::min(n, 100));
}

// Positions past k keep what they held before, so callers must stay within the returned count.
// With types 0 and 1 in use and five cards of types 1, 0, 1, 0, 2, the strip becomes 2, 4, 1, 3
// and 4 is returned.
int16_t GatherStripCards(StripState& s) {
    int k = 0;
    for (int t = 0; t <= 3; ++t) {
        if (!CardTypesUsed[t]) continue;
        for (int i = 1; i <= DeckDesign.NumCards && k < 100; ++i) {
            const CardRecord* c = DeckCard(i);
            if (c && c->CardType == t) s.StripCards[++k] = static_cast<int16_t>(i);
        }
    }
    return static_cast<int16_t>(k);
}

void ShuffleDeck(StripState& s, int16_t n) {
    int16_t gathered = GatherStripCards(s);
    Randomize();
    // Only gathered positions take part, whatever count the caller holds.
    n = std::clamp<int16_t>(n, 0, gathered);
    for (int j = 1; j <= n; ++j) {
        // Any position of the whole range, not Fisher-Yates: saved readings were dealt this way.
        int r = RandomFrom1To(n);
        std::swap(s.StripCards[j], s.StripCards[r]);
        double u = Rnd();
        // Orientation belongs to the position: a later swap can move the card but leaves the flag.
        // With reversed cards in use a draw of 0.7 gives reversed and 0.3 upright; without them
        // the flag is always true.
        s.StripUpright[j] = !(u >= 0.5 && UseReversedCards);
    }
    // A restore still needs the saved shuffle in CurrentReading, so it is not overwritten then.
    if (s.LoadingReading) return;
    CurrentReading.ShuffledCards = s.StripCards;
    CurrentReading.ShuffledUpright = s.StripUpright;
}

void OpenStripDeck(StripState& s, int16_t& deckCardsLeft) {
    int16_t m = CountCardsInUse();
    deckCardsLeft = m;
    s.MaxCardsUsed = m;
    for (int i = 1; i <= 100; ++i)
        s.StripShown[i] = i <= m;
    ShuffleDeck(s, deckCardsLeft);
}

DealResult DealStripPosition(StripState& s, int k, int16_t& thisLocationNumber, int16_t& deckCardsLeft) {
    DealResult r;
    int16_t count = ReadingLocationCount();
    if (k < 1 || k > 100 || !s.StripShown[k]) return r;
    if (thisLocationNumber < 1 || thisLocationNumber > count) return r;
    if (!DeckCard(s.StripCards[k])) return r;

    r.dealt = true;
    r.location = thisLocationNumber;
    r.card = s.StripCards[k];
    r.upright = s.StripUpright[k];
    CurrentReading.LocationCards[r.location] = r.card;
    CurrentReading.LocationUpright[r.location] = r.upright;
    thisLocationNumber = static_cast<int16_t>(r.location + 1);

    // With duplicates the whole strip is shuffled again and its count stays, so a dealt card can
    // come up again. The last location needs no new shuffle.
    if (AllowDuplicateCards) {
        if (thisLocationNumber <= count) {
            ShuffleDeck(s, deckCardsLeft);
            r.reshuffled = true;
        }
    } else {
        s.StripShown[k] = false;
        --deckCardsLeft;
        r.leftStrip = true;
    }
    r.allDealt = thisLocationNumber > count;
    r.closeStrip = r.allDealt || deckCardsLeft <= 0;
    return r;
}

int PickRandomStripPosition(const StripState& s) {
    // Only positions that still hold a card are drawn from, so the pick always ends; while every
    // position is there this is the same draw as picking from 1..MaxCardsUsed.
    std::vector<int> shown;
    for (int i = 1; i <= std::min<int>(s.MaxCardsUsed, 100); ++i)
        if (s.StripShown[i]) shown.push_back(i);
    if (shown.empty()) return 0;
    // The draw is 1-based and the vector 0-based: with positions 2, 5 and 9 shown, a draw of 2
    // returns position 5.
    return shown[static_cast<std::size_t>(RandomFrom1To(static_cast<int>(shown.size())) - 1)];
}

// Both numbers are references to the caller's variables, which the callbacks are expected to
// change; a copy would never show that a card was dealt.
void DealAllCards(const int16_t& thisLocationNumber, const int16_t& deckCardsLeft,
                  const std::function<void()>& openStrip, const std::function<void()>& pickRandomCard) {
    int16_t count = ReadingLocationCount();
    do {
        if (deckCardsLeft == 0) openStrip();
        int16_t before = thisLocationNumber;
        pickRandomCard();
        // A strip that cannot deal (no card of the used types) must not hold the loop.
        if (thisLocationNumber == before) return;
    } while (thisLocationNumber <= count);
}

void StoreOptionsInReading() {
    CurrentReading.AllowDuplicates = AllowDuplicateCards;
    CurrentReading.UseReversed = UseReversedCards;
    CurrentReading.CardTypesUsed = CardTypesUsed;
}

void StartNewDeal() {
    ReadingRecord kept = CurrentReading;
    ClearCurrentReading();
    CurrentReading.EntryName = kept.EntryName;
    CurrentReading.Notes = kept.Notes;
    // The same reading on the same spread and deck: a printout before the next Save needs these.
    CurrentReading.IssueRequested = kept.IssueRequested;
    CurrentReading.Issue = kept.Issue;
    CurrentReading.SpreadID = kept.SpreadID;
    CurrentReading.DeckID = kept.DeckID;
    StoreOptionsInReading();
}

void StoreDealInReading(const StripState& s, int16_t thisLocationNumber, int16_t deckCardsLeft,
                        const std::string& issue) {
    bool stripOpen = deckCardsLeft != 0 && thisLocationNumber <= ReadingLocationCount();
    for (int i = 1; i <= 100; ++i)
        CurrentReading.DeckCardShown[i] = stripOpen && s.StripShown[i];
    // The number names the next free location: 4 means three are dealt.
    CurrentReading.DealtCount = static_cast<int16_t>(thisLocationNumber - 1);
    CurrentReading.DeckID = DeckDesign.DeckID;
    CurrentReading.DeckVersion = DeckDesign.DeckVersion;
    CurrentReading.Issue = issue;
    CurrentReading.SpreadID = CurrentSpread.SpreadID;
    CurrentReading.SpreadVersion = CurrentSpread.SpreadVersion;
    CurrentReading.ShuffledUpright = s.StripUpright;
    CurrentReading.ShuffledCards = s.StripCards;
}

// A stored count of 10 on a spread of 7 is cut to 7; if location 4 then names no card of the deck,
// the result is 3, since the count stands for an unbroken run from 1.
int16_t RestorableDealtCount() {
    int16_t n = std::clamp<int16_t>(CurrentReading.DealtCount, 0, ReadingLocationCount());
    for (int i = 1; i <= n; ++i)
        if (!DeckCard(CurrentReading.LocationCards[i])) return static_cast<int16_t>(i - 1);
    return n;
}

void RestoreStripPositions(StripState& s) {
    s.StripCards = CurrentReading.ShuffledCards;
    s.StripUpright = CurrentReading.ShuffledUpright;
}

// MaxCardsUsed and CardTypesUsed must be set before this call, since they limit which positions
// come back.
int16_t RestoreStripCards(StripState& s) {
    RestoreStripPositions(s);
    int16_t left = 0;
    for (int i = 1; i <= 100; ++i) {
        // The saved positions may name a card whose type is not in use (the deck changed since).
        const CardRecord* card = DeckCard(s.StripCards[i]);
        s.StripShown[i] = i <= DeckDesign.NumCards && i <= s.MaxCardsUsed &&
                          CurrentReading.DeckCardShown[i] && card && card->CardType >= 0 &&
                          card->CardType <= 3 && CardTypesUsed[card->CardType];
        if (s.StripShown[i]) ++left;
    }
    return left;
}
