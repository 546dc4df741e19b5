#pragma once
// Print on the reading and the diary window: page 1 is the summary page, then the composer's
// document with the notes and one block per location that holds a card. The windows hand over a
// copy of what they show, so nothing of theirs is read after the print dialog.
#include "core/mdlTypes.h"

#include <QImage>
#include <array>
#include <cstdint>
#include <string>

enum class PrintedEntry { Reading, Diary };

struct LocationOnScreen {
    QImage picture; // the picture of imgCard(i), as the window shows it
    // Point sizes of the box's labels; the diary's boxes have no card-name label.
    double titleSize = 8.25;
    double numberSize = 8.25;
    double nameSize = 8.25;
    bool reversedTicked = false; // the diary's chkReversed(i)
};

struct EntryOnScreen {
    PrintedEntry kind = PrintedEntry::Reading;
    EntryHeader entry;
    std::string notes;
    // The window's picSpread, in twips.
    int spreadWidth = 0;
    int spreadHeight = 0;
    int16_t ThisLocationNumber = 1;
    // The count of blocks the composer is told to expect.
    int count = 0;
    std::array<LocationOnScreen, 33> locations{};

    // Location i holds a card of the deck: a dealt one, or a diary location with its card chosen.
    bool HoldsCard(int i) const;
    // Its card and side (SideUpright or SideReversed); only when HoldsCard(i).
    const CardRecord& Card(int i) const;
    int Side(int i) const;
};

// The whole command: the print dialog, page 1 and the printer document, with its messages.
void PrintEntry(const EntryOnScreen& e);
