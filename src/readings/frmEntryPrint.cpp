/*
 * Copies what an entry window shows into an EntryOnScreen value for the print command. Snapshot
 * gathers what both windows have in common, and the two functions then add what differs: name font
 * sizes for a reading, Reversed ticks for a diary. Locations run from 1 to 32, so index 0 stays
 * untouched.
 */
#include "readings/frmEntryPrint.h"

#include "core/mdlVariables.h"
#include "platform/ImageBox.h"
#include "platform/Twips.h"
#include "readings/frmNewDiary.h"
#include "readings/frmNewReading.h"

#include <QCheckBox>
#include <QLabel>

namespace {

template <class W>
EntryOnScreen Snapshot(const W& w, PrintedEntry kind, const EntryHeader& entry, const std::string& notes) {
    EntryOnScreen e;
    e.kind = kind;
    e.entry = entry;
    e.notes = notes;
    e.spreadWidth = PxToTwips(w.picSpread->width());
    e.spreadHeight = PxToTwips(w.picSpread->height());
    e.ThisLocationNumber = w.ThisLocationNumber;
    for (std::size_t i = 1; i <= 32; ++i) {
        LocationOnScreen& l = e.locations[i];
        // A location without a picture keeps the default image, which tells it apart from one with
        // a card.
        if (w.imgCard[i]->hasPicture()) l.picture = w.imgCard[i]->picture().toImage();
        l.titleSize = w.lblCardTitle[i]->font().pointSizeF();
        l.numberSize = w.lblCardNumber[i]->font().pointSizeF();
    }
    return e;
}

} // namespace

EntryOnScreen ReadingOnScreen(const frmNewReading& w) {
    EntryOnScreen e = Snapshot(w, PrintedEntry::Reading, CurrentReading, CurrentReading.Notes.raw());
    for (std::size_t i = 1; i <= 32; ++i)
        e.locations[i].nameSize = w.lblCardName[i]->font().pointSizeF();
    // The location number runs one ahead: 11 gives a count of 10.
    e.count = w.ThisLocationNumber - 1;
    return e;
}

EntryOnScreen DiaryOnScreen(const frmNewDiary& w, int selectedCards) {
    EntryOnScreen e = Snapshot(w, PrintedEntry::Diary, CurrentDiary, CurrentDiary.Notes.raw());
    for (std::size_t i = 1; i <= 32; ++i)
        e.locations[i].reversedTicked = w.chkReversed[i]->isChecked();
    e.count = selectedCards;
    return e;
}
