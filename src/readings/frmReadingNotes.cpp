/*
 * Configures the shared notes window for readings with its caption, layout numbers and unload
 * function.
 */
#include "readings/frmReadingNotes.h"

frmReadingNotes::frmReadingNotes()
    : frmEntryNotes(EntryKind::Reading, QStringLiteral("Reading Summary and Notes"),
                    NotesLayout{5520, 6405, 5295, 5655, 4440, 5880},
                    &SingleForm<frmReadingNotes>::unloadForm) {}
