/*
 * Decides what the set-up dialogs of readings and diaries may offer and carries out the user's
 * selection. Load must come first: it fills the record lists and the picture flags that the checks
 * on spreads and decks read. The user's choice then goes to SelectSetup, which loads the deck,
 * counts the cards of the ticked types and calls StoreDealOptions only when they suffice. Results
 * reach the rest of the program through shared variables such as CurrentReading, CurrentDiary and
 * CardTypesUsed.
 */
#include "readings/mdlSetup.h"

#include "core/mdlMessages.h"
#include "core/mdlRecordFile.h"
#include "core/mdlStore.h"
#include "core/mdlSubRoutines.h"
#include "core/mdlVariables.h"

#include <algorithm>
#include <set>
#include <utility>

bool SetupCatalog::Load() {
    *this = SetupCatalog();
    if (!ReadAllRecords(SpreadsFile, spreads) || !ReadAllRecords(DecksFile, decks)) {
        *this = SetupCatalog();
        return false;
    }
    // Only the first deck of an id is ever looked up, and its cards are checked only when it uses
    // reversed pictures, up to the cards a load takes.
    std::map<int16_t, std::size_t> checked;
    // Takes in every id, whether or not its deck uses reversed pictures. If deck 5 comes first
    // without them and later with them, the second insert fails and 5 stays out of checked, in
    // step with DeckByID.
    std::set<int16_t> seen;
    for (const auto& d : decks)
        if (seen.insert(d.DeckID).second && d.UseReversed)
            checked[d.DeckID] = static_cast<std::size_t>(ClampNumCards(d.NumCards));
    // The pictures of every deck are checked against one listing of Cards/, taken once their
    // names are known: one look-up per picture would cost more than the read of the cards.
    std::vector<std::string> names;
    // The pointers into ownReversed_ stay valid while later ids are added, since a std::map does
    // not move its elements. The card is kept as an index because push_back may move the flags.
    std::vector<std::pair<std::vector<bool>*, std::size_t>> named; // the card each name is of
    bool read = ScanRecords(CardsFile, CardRecord::Length, [&](const unsigned char* r, int) {
        int16_t id = DecodeInt16(r + KeyAt::CardDeckID);
        auto c = checked.find(id);
        if (c == checked.end()) return true;
        std::vector<bool>& own = ownReversed_[id];
        if (own.size() >= c->second) return true;
        std::string_view pic = OwnReversedPictureName(r);
        if (!pic.empty()) {
            names.emplace_back(pic);
            named.emplace_back(&own, own.size());
        }
        // A card without a picture name gets its flag too; it stays false and so makes the deck
        // unusable. The index put in named is the size before this push: the third card has flag
        // 2.
        own.push_back(false);
        return true;
    });
    if (!read) {
        *this = SetupCatalog();
        return false;
    }
    // names and named grow together, so exist[i] is the answer for the flag that named[i] points
    // to.
    std::vector<bool> exist = StoredFilesExist(CardsFolder, names);
    for (std::size_t i = 0; i < named.size(); ++i)
        (*named[i].first)[named[i].second] = exist[i];
    return true;
}

const DeckRecord* SetupCatalog::DeckByID(int16_t deckID) const {
    auto it =
        std::find_if(decks.begin(), decks.end(), [&](const DeckRecord& d) { return d.DeckID == deckID; });
    return it == decks.end() ? nullptr : &*it;
}

const SpreadRecord* SetupCatalog::SpreadByName(const std::string& name) const {
    std::string key = Trim(name);
    auto it = std::find_if(spreads.begin(), spreads.end(),
                           [&](const SpreadRecord& s) { return s.SpreadName.trimmed() == key; });
    return it == spreads.end() ? nullptr : &*it;
}

// The count must be backed by card records: with NumCards 78 and only 77 flags the deck is
// refused, even if all 77 are true. A deck without reversed pictures passes before the flags are
// looked at, as Load collects none for it.
bool SetupCatalog::DeckIsUsable(int16_t deckID, int16_t needed) const {
    const DeckRecord* deck = DeckByID(deckID);
    if (!deck || !DeckCountIsSound(deck->NumCards) || deck->NumCards < needed) return false;
    if (!deck->UseReversed) return true;
    int count = deck->NumCards;
    auto it = ownReversed_.find(deckID);
    // Load makes an entry at a deck's first card record, so no entry means no cards were found.
    if (it == ownReversed_.end()) return count == 0;
    const std::vector<bool>& own = it->second;
    if (static_cast<int>(own.size()) < count) return false;
    return std::all_of(own.begin(), own.begin() + count, [](bool b) { return b; });
}

bool SetupCatalog::SpreadHasUsableDeck(const SpreadRecord& spread) const {
    // A damaged count beyond the 32 location boxes is refused, as the store's own test does.
    if (spread.LocationCount <= 0 || spread.LocationCount > 32) return false;
    // A negative count leaves the spread open to every deck; zero links none. Links sit in slots 1
    // to 10, and a larger stored count is cut to 10.
    if (spread.LinkedDeckCount < 0)
        return std::any_of(decks.begin(), decks.end(),
                           [&](const DeckRecord& d) { return DeckIsUsable(d.DeckID, spread.LocationCount); });
    int linked = std::min<int>(spread.LinkedDeckCount, 10);
    for (int i = 1; i <= linked; ++i)
        if (DeckIsUsable(spread.LinkedDeckIDs[i], spread.LocationCount)) return true;
    return false;
}

namespace {

// The sort is stable: names that differ only in case keep the order they had before.
template <class T, class NameOf> void SortByName(std::vector<T>& v, NameOf nameOf) {
    std::stable_sort(v.begin(), v.end(),
                     [&](const T& a, const T& b) { return TextLessNoCase(nameOf(a), nameOf(b)); });
}

} // namespace

std::vector<std::string> SetupCatalog::UsableSpreadNames() const {
    std::vector<std::string> names;
    for (const auto& s : spreads)
        if (SpreadHasUsableDeck(s)) names.push_back(s.SpreadName.trimmed());
    SortByName(names, [](const std::string& n) { return n; });
    return names;
}

// Follows the link rules of SpreadHasUsableDeck, so a spread that passed there gets at least one
// deck here.
std::vector<SetupCatalog::DeckChoice> SetupCatalog::UsableDecks(const SpreadRecord& spread) const {
    std::vector<DeckChoice> out;
    if (spread.LinkedDeckCount < 0) {
        for (const auto& d : decks)
            if (DeckIsUsable(d.DeckID, spread.LocationCount)) out.push_back({d.DeckName.trimmed(), d.DeckID});
    } else {
        int linked = std::min<int>(spread.LinkedDeckCount, 10);
        for (int i = 1; i <= linked; ++i) {
            int16_t id = spread.LinkedDeckIDs[i];
            // A spread may link a deck twice; it is offered once.
            bool listed =
                std::any_of(out.begin(), out.end(), [&](const DeckChoice& c) { return c.deckID == id; });
            // DeckByID cannot return nullptr in the push below, because DeckIsUsable has already
            // found the deck.
            if (!listed && DeckIsUsable(id, spread.LocationCount))
                out.push_back({DeckByID(id)->DeckName.trimmed(), id});
        }
    }
    SortByName(out, [](const DeckChoice& c) { return c.name; });
    return out;
}

// Unused types are left out without renumbering: if types 0 and 2 are in use, the two rows carry 0
// and 2. Rows start ticked.
std::vector<CardTypeRow> CardTypeRows(const DeckRecord& deck) {
    std::vector<CardTypeRow> rows;
    for (int t = 0; t <= 3; ++t)
        if (deck.CardTypeUsed[t])
            rows.push_back({deck.CardTypeName[t].trimmed(), static_cast<int16_t>(t), true});
    return rows;
}

// Cards are numbered from 1, and the loop stops at the shorter of NumCards and the vector. A card
// whose type has no row is not counted.
int CountTickedCards(const WorkingDeck& deck, const std::vector<CardTypeRow>& rows) {
    int n = 0;
    for (int k = 1; k <= deck.NumCards && k < static_cast<int>(deck.Cards.size()); ++k) {
        int16_t type = deck.Cards[static_cast<std::size_t>(k)].CardType;
        if (std::any_of(rows.begin(), rows.end(),
                        [&](const CardTypeRow& r) { return r.ticked && r.type == type; }))
            ++n;
    }
    return n;
}

namespace {

// A template because the reading and the diary are separate record types with the same fields.
// Whether an issue is asked for comes from the spread, not from the choice, and the old issue text
// is blanked.
template <class R> void WriteEntryOptions(R& entry, const SetupChoice& choice) {
    entry.IssueRequested = CurrentSpread.AllowQuestion;
    entry.Issue.clearBlank();
    entry.UseReversed = choice.useReversed;
    entry.AllowDuplicates = choice.allowDuplicates;
}

} // namespace

void StoreDealOptions(SetupTarget target, const SetupChoice& choice) {
    UseReversedCards = choice.useReversed;
    AllowDuplicateCards = choice.allowDuplicates;
    // Cleared first, so that a type without a row ends as false instead of keeping its value from
    // an earlier set-up.
    CardTypesUsed.fill(false);
    for (const auto& r : choice.rows)
        if (r.type >= 0 && r.type <= 3) CardTypesUsed[r.type] = r.ticked;
    if (target == SetupTarget::Reading) {
        WriteEntryOptions(CurrentReading, choice);
    } else {
        WriteEntryOptions(CurrentDiary, choice);
        CurrentDiary.CardTypesUsed = CardTypesUsed;
    }
    AllowDuplicatesDefault = choice.allowDuplicates;
}

// Nothing of the choice is stored until every check has passed, so any outcome but Selected leaves
// the deal options and the entry buffer as they were. DeckDesign is already loaded when
// TooFewCards is returned.
SelectOutcome SelectSetup(SetupTarget target, const SetupChoice& choice) {
    bool removed = false;
    if (!LoadWorkingDeck(removed)) {
        if (!removed) return SelectOutcome::LoadFailed;
        // The removal took the deck out of the spreads' links on disk; the spread in hand too.
        RemoveLinkedDeckID(CurrentSpread, CurrentDeck.DeckID);
        return SelectOutcome::DeckRemoved;
    }
    // Needs the deck just loaded. Allowing duplicates does not relax the test: 4 ticked cards are
    // too few for 10 locations either way.
    if (CountTickedCards(DeckDesign, choice.rows) < CurrentSpread.LocationCount) {
        MsgBox(NotEnoughCardsMessage, MsgButtons::OK, MsgIcon::Information);
        return SelectOutcome::TooFewCards;
    }
    StoreDealOptions(target, choice);
    return SelectOutcome::Selected;
}
