/*
 * Keeps a list of cards for the locations of a diary entry and, unless duplicates are allowed,
 * withdraws a card chosen at one location from the other lists. Changes run through
 * SetCurrentEntry and SetReversed, which update CurrentDiary, mark the diary changed and tell the
 * view. Initialize must run first, as it builds the lists; FillLocation then applies stored cards
 * and ApplyChooserResult a later choice. The flags Initializing, FillingLocation and LoadingDiary
 * decide which steps of SetCurrentEntry run.
 */
#include "readings/mdlDiaryModel.h"

#include "core/mdlVariables.h"

#include <algorithm>

// Both flags are held by reference and the view by plain pointer, so they must outlive the model;
// the view may be null.
DiaryModel::DiaryModel(bool& diaryChanged, bool& loadingDiary, DiaryModelView* view)
    : diaryChanged_(diaryChanged), loadingDiary_(loadingDiary), view_(view) {}

// An index outside 0 to 32 is pulled to the nearest end, so 40 reaches location 32 and -1 the
// spare slot 0.
DiaryModel::Location& DiaryModel::loc(int i) {
    return locations_[static_cast<std::size_t>(std::clamp(i, 0, MaxLocations))];
}

const DiaryModel::Location& DiaryModel::loc(int i) const {
    return locations_[static_cast<std::size_t>(std::clamp(i, 0, MaxLocations))];
}

// The pointer goes into the list's storage, so do not keep it across an insertion into or removal
// from that list.
const DiaryListEntry* DiaryModel::CurrentEntry(int i) const {
    const Location& l = loc(i);
    if (l.current < 0 || l.current >= static_cast<int>(l.list.size())) return nullptr;
    return &l.list[static_cast<std::size_t>(l.current)];
}

int16_t DiaryModel::GetSelectedCardIndex(int i) const {
    const DiaryListEntry* e = CurrentEntry(i);
    return e ? e->card : static_cast<int16_t>(0);
}

int DiaryModel::getIndexOfNONE(int i) const {
    int n = FindListEntry(i, DiaryNoneCardName);
    return n < 0 ? 0 : n;
}

int DiaryModel::FindListEntry(int i, const std::string& title) const {
    const auto& list = loc(i).list;
    auto it =
        std::find_if(list.begin(), list.end(), [&](const DiaryListEntry& e) { return e.text == title; });
    return it == list.end() ? -2 : static_cast<int>(it - list.begin());
}

int DiaryModel::FindCardEntry(int i, int16_t k) const {
    const auto& list = loc(i).list;
    auto it = std::find_if(list.begin(), list.end(), [&](const DiaryListEntry& e) { return e.card == k; });
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void DiaryModel::SetCaptionFromCurrent(int i) {
    const DiaryListEntry* e = CurrentEntry(i);
    loc(i).caption = e ? *e : DiaryListEntry{DiaryNoneCardName, 0};
}

void DiaryModel::FillCardLists() {
    for (int i = 1; i <= locationCount_; ++i) {
        Location& l = loc(i);
        l.list.push_back({DiaryNoneCardName, 0});
        for (int k = 1; k <= DeckDesign.NumCards; ++k) {
            const CardRecord* c = DeckCard(k);
            if (c && c->CardType >= 0 && c->CardType <= 3 && CardTypesUsed[c->CardType])
                l.list.push_back({c->CardTitle.trimmed(), static_cast<int16_t>(k)});
        }
    }
}

void DiaryModel::Initialize(int locationCount) {
    locationCount_ = std::clamp(locationCount, 0, MaxLocations);
    Initializing = true;
    // Lists start afresh, so a second layout never doubles them.
    for (auto& l : locations_) {
        l.list.clear();
        l.current = -1;
    }
    for (int i = 1; i <= MaxLocations; ++i)
        SetReversed(i, !CurrentDiary.LocationUpright[i]);
    // Reset after the loop, because SetReversed may have moved the focus.
    focused_ = 1;
    FillCardLists();
    for (int i = 1; i <= locationCount_; ++i) {
        // Without LoadingDiary this stores 0 as the location's card in CurrentDiary; during a load
        // SetCurrentEntry returns before that, and the stored card survives for FillLocation.
        SetCurrentEntry(i, getIndexOfNONE(i));
        SetCaptionFromCurrent(i);
    }
    // Cleared last, since the steps above set it.
    diaryChanged_ = false;
    Initializing = false;
}

void DiaryModel::GiveUpToOthers(int i, const DiaryListEntry& e) {
    if (e.card == 0) return;
    for (int j = 1; j <= locationCount_; ++j) {
        // A list that still offers the card keeps it once.
        if (j != i && FindCardEntry(j, e.card) < 0) loc(j).list.push_back(e);
    }
}

void DiaryModel::TakeFromOthers(int i, int16_t card) {
    if (card == 0) return;
    for (int j = 1; j <= locationCount_; ++j) {
        if (j == i) continue;
        Location& l = loc(j);
        int n = FindCardEntry(j, card);
        // Never pull the card another location shows (a stored entry may hold it twice).
        if (n < 0 || n == l.current) continue;
        l.list.erase(l.list.begin() + n);
        // The entries after n move down by one: with current at 5 and entry 2 erased, current
        // becomes 4.
        if (n < l.current) --l.current;
    }
}

void DiaryModel::SetCurrentEntry(int i, int listIndex) {
    Location& l = loc(i);
    l.current = listIndex >= 0 && listIndex < static_cast<int>(l.list.size()) ? listIndex : -1;
    diaryChanged_ = true;
    // During a load the steps below run only with FillingLocation set.
    if (loadingDiary_ && !FillingLocation) return;
    bool keepApart = !AllowDuplicateCards;
    // Read before PreviousCard is overwritten below. If the focused location goes from card 7 to
    // 9, the other lists get 7 back at their end and then lose 9.
    if (keepApart && !Initializing && !FillingLocation) GiveUpToOthers(i, {PreviousCardName, PreviousCard});
    int16_t k = GetSelectedCardIndex(i);
    if (i != focused_) GiveFocusToCard(i);
    CurrentDiary.LocationCards[i] = k;
    if (view_) view_->ShowLocationCard(i);
    if (keepApart && !Initializing) {
        TakeFromOthers(i, k);
        const DiaryListEntry* now = CurrentEntry(i);
        PreviousCardName = now ? now->text : std::string();
        PreviousCard = now ? now->card : static_cast<int16_t>(0);
    }
}

void DiaryModel::SetReversed(int i, bool reversed) {
    if (i < 1 || i > MaxLocations) return;
    Location& l = loc(i);
    if (l.reversed == reversed) return;
    l.reversed = reversed;
    diaryChanged_ = true;
    CurrentDiary.LocationUpright[i] = !reversed;
    if (!InSpread(i)) return;
    if (view_) view_->ShowLocationCard(i);
    l.buttonShown = true;
    if (i != focused_) GiveFocusToCard(i);
}

void DiaryModel::GiveFocusToCard(int i) {
    if (!InSpread(i)) return;
    if (InSpread(focused_)) loc(focused_).buttonShown = true;
    focused_ = i;
    Location& l = loc(i);
    l.buttonShown = true;
    if (view_) view_->FocusCardButton(i);
    // The caption still holds the entry shown before the change, because SetCaptionFromCurrent
    // runs after SetCurrentEntry.
    PreviousCardName = l.caption.text;
    PreviousCard = l.caption.card;
}

void DiaryModel::FillLocation(int i) {
    if (!InSpread(i)) return;
    SetReversed(i, !CurrentDiary.LocationUpright[i]);
    // Lets SetCurrentEntry work during a load, and keeps it from giving the previous card back to
    // the other lists.
    FillingLocation = true;
    int16_t k = CurrentDiary.LocationCards[i];
    // An index the deck does not hold names no card.
    if (!DeckCard(k)) k = 0;
    int n = k == 0 ? getIndexOfNONE(i) : FindCardEntry(i, k);
    // Only a real card can be missing here, as getIndexOfNONE is never negative, so DeckCard(k)
    // below is not null.
    if (n < 0) {
        // The deck or the entry's options changed since the save: the card is offered again here.
        loc(i).list.push_back({DeckCard(k)->CardTitle.trimmed(), k});
        n = static_cast<int>(loc(i).list.size()) - 1;
    }
    SetCurrentEntry(i, n);
    SetCaptionFromCurrent(i);
    ShowButton(i);
    FillingLocation = false;
}

void DiaryModel::ApplyChooserResult(int i) {
    if (!InSpread(i)) return;
    int16_t stored = CurrentDiary.LocationCards[i];
    bool storedReversed = !CurrentDiary.LocationUpright[i];
    if (GetSelectedCardIndex(i) == stored && Reversed(i) == storedReversed) return;
    // A stored 0 finds the " [Select]" entry, whose card is 0.
    int n = FindCardEntry(i, stored);
    if (n < 0) return;
    SetCurrentEntry(i, n);
    SetCaptionFromCurrent(i);
    SetReversed(i, storedReversed);
}
