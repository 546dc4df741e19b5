#pragma once
// The diary window's card lists and the rules that keep them consistent: one list per location,
// the focused location, and the flags that say which step is applying a change.
#include "core/mdlTypes.h"
#include "core/mdlWorkingDeck.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr const char* DiaryNoneCardName = " [Select]";

struct DiaryListEntry {
    std::string text;
    int16_t card = 0; // index in the deck's cards; 0 for " [Select]"
    bool operator==(const DiaryListEntry&) const = default;
};

// What the window shows of a location; the model calls it when a location changes.
class DiaryModelView {
  public:
    virtual ~DiaryModelView() = default;
    // Location i's card (or none) and orientation changed: refresh its picture and number.
    virtual void ShowLocationCard(int i) = 0;
    // Location i became the focused one: its card button comes up and takes the keyboard focus.
    virtual void FocusCardButton(int i) = 0;
};

class DiaryModel {
  public:
    static constexpr int MaxLocations = 32;

    // The window's DiaryChanged and LoadingDiary, which other windows set directly.
    DiaryModel(bool& diaryChanged, bool& loadingDiary, DiaryModelView* view = nullptr);

    // Initialize: every list refilled from DeckDesign and CardTypesUsed, the orientations taken
    // from CurrentDiary, and " [Select]" made current at every location in turn.
    void Initialize(int locationCount);
    // FillFields for one location: its stored card and orientation from CurrentDiary. A stored
    // card that is no card of the deck counts as none; one missing from the list is added to it.
    void FillLocation(int i);
    // After the chooser wrote CurrentDiary for location i: bring the list and orientation up to date.
    void ApplyChooserResult(int i);

    // The entry rule: entry listIndex of location i becomes the current one.
    void SetCurrentEntry(int i, int listIndex);
    // The orientation rule: location i's reversed tick changes.
    void SetReversed(int i, bool reversed);
    void GiveFocusToCard(int i);

    int LocationCount() const { return locationCount_; }
    int FocusedLocation() const { return focused_; }
    const std::vector<DiaryListEntry>& List(int i) const { return loc(i).list; }
    int CurrentIndex(int i) const { return loc(i).current; }
    // The card index of location i's current entry (0 for " [Select]" or none).
    int16_t GetSelectedCardIndex(int i) const;
    bool Reversed(int i) const { return loc(i).reversed; }
    // The card button's caption, and whether the button has come up yet.
    const std::string& Caption(int i) const { return loc(i).caption.text; }
    bool ButtonShown(int i) const { return loc(i).buttonShown; }
    void ShowButton(int i) { loc(i).buttonShown = true; }
    void SetCaptionFromCurrent(int i);

    // Index of the first entry that is exactly " [Select]", 0 when absent.
    int getIndexOfNONE(int i) const;
    // Index of the first entry whose text is title, -2 when absent.
    int FindListEntry(int i, const std::string& title) const;
    // Index of the first entry carrying card k, -1 when absent.
    int FindCardEntry(int i, int16_t k) const;

    bool Initializing = false;
    bool FillingLocation = false;
    // What the focused location showed before the change being applied.
    std::string PreviousCardName;
    int16_t PreviousCard = 0;

  private:
    struct Location {
        std::vector<DiaryListEntry> list;
        int current = -1;
        bool reversed = false;
        bool buttonShown = false;
        DiaryListEntry caption{DiaryNoneCardName, 0};
    };
    Location& loc(int i);
    const Location& loc(int i) const;
    // Location i's current entry, nullptr for none.
    const DiaryListEntry* CurrentEntry(int i) const;
    bool InSpread(int i) const { return i >= 1 && i <= locationCount_; }
    void FillCardLists();
    void GiveUpToOthers(int i, const DiaryListEntry& e);
    void TakeFromOthers(int i, int16_t card);

    bool& diaryChanged_;
    bool& loadingDiary_;
    DiaryModelView* view_;
    int locationCount_ = 0;
    int focused_ = 1;
    std::array<Location, MaxLocations + 1> locations_{};
};
