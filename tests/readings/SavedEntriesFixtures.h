#pragma once
// Saved readings and diary entries for the tests, built from the cleared buffers.
#include "core/mdlClock.h"
#include "core/mdlRecordFile.h"
#include "core/mdlTypes.h"
#include "core/mdlVariables.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <string>

// A cleared record of the kind (as its buffer's initialiser leaves it) with the header every test
// entry shares: spread 5 and deck 3, both at version 1.
template <class R> R NewEntry(R& buffer, void (*clear)(), const std::string& name, double date) {
    R kept = buffer;
    clear();
    R r = buffer;
    buffer = kept;
    r.ModifiedOn = date;
    r.EntryName = name;
    r.SpreadID = 5;
    r.SpreadVersion = 1;
    r.DeckID = 3;
    r.DeckVersion = 1;
    return r;
}

// A complete reading of spread 5 (version 1, 10 locations) dealt from deck 3 (version 1).
inline ReadingRecord MakeReadingEntry(const std::string& name, double date = CivilToDate(2003, 9, 20)) {
    ReadingRecord r = NewEntry(CurrentReading, &ClearCurrentReading, name, date);
    r.Issue = "  Will it rain?  ";
    r.IssueRequested = true;
    for (int i = 1; i <= 10; ++i) {
        r.LocationCards[i] = static_cast<int16_t>(2 * i);
        r.LocationUpright[i] = i % 3 != 0;
    }
    r.DealtCount = 10;
    r.DeckCardShown.fill(false);
    for (int i = 1; i <= 40; ++i)
        r.ShuffledCards[i] = static_cast<int16_t>(41 - i);
    r.CardTypesUsed[0] = true;
    r.UseReversed = true;
    r.SaveCount = 2;
    r.Notes = "First line\r\nsecond line";
    return r;
}

// The reading above stopped after four cards, with the strip's other cards face down.
inline ReadingRecord MakeHalfDealtReading(const std::string& name) {
    ReadingRecord r = MakeReadingEntry(name);
    for (int i = 5; i <= 10; ++i)
        r.LocationCards[i] = 0;
    r.DealtCount = 4;
    for (int i = 1; i <= 40; ++i)
        r.DeckCardShown[i] = i > 4;
    r.AllowDuplicates = true;
    return r;
}

inline DiaryRecord MakeDiaryEntry(const std::string& name, double date = CivilToDate(2003, 9, 20)) {
    DiaryRecord r = NewEntry(CurrentDiary, &ClearCurrentDiary, name, date);
    r.Issue = "New job";
    r.LocationCards[1] = 7;
    r.LocationUpright[1] = false;
    r.LocationCards[3] = 40;
    r.FocusedLocation = 3;
    r.CardTypesUsed[0] = true;
    r.AllowDuplicates = true;
    r.SaveCount = 1;
    r.Notes = "diary notes";
    return r;
}

// Deck 3 with 40 cards and spread 5 with 10 locations, both at version 1, and the default picture
// the reversed side of each card shows.
inline void InstallEntryDesigns() {
    WritePicture(std::filesystem::path(CardsFolder) / "C000000.bmp");
    InstallDeck(3, "Rider", 40);
    InstallSpread(5, "Celtic Cross", 10, {3});
}

template <class R> void AddEntry(const std::string& file, const R& r) {
    ASSERT_TRUE(AppendRecord(file, r));
}

template <class R> R ReadEntry(const std::string& file, int n) {
    R r;
    EXPECT_TRUE(ReadRecord(file, n, r));
    return r;
}
