#pragma once
// Shared by the save, open and notes windows of readings and diary entries: what they do to the
// entry window of their kind (the reading or the diary window), and how their controls look.
// A window that is not loaded is never loaded by these.
#include "platform/Twips.h"
#include "readings/frmEntryLook.h"
#include "readings/frmNewDiary.h"
#include "readings/frmNewReading.h"
#include "readings/mdlSavedEntries.h"

#include <QLabel>
#include <QString>

inline void SetEntryChanged(EntryKind kind, bool changed) {
    if (kind == EntryKind::Reading) {
        if (frmNewReading* w = frmNewReading::loaded()) w->ReadingChanged = changed;
    } else if (frmNewDiary* w = frmNewDiary::loaded()) {
        w->DiaryChanged = changed;
    }
}

// A black window, with yellow labels and white text in its lists and boxes.
inline QLabel* NewEntryLabel(QWidget* parent, const QString& caption) {
    return NewPlainLabel(parent, caption, PaletteQColor(14));
}
inline void PaintEntryBox(QWidget* box) {
    SetEdgedBoxLook(box);
}
