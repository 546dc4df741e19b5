/*
 * Passes the diary's kind, caption, measures and unload function to frmEntryNotes.
 */
#include "readings/frmDiaryNotes.h"

frmDiaryNotes::frmDiaryNotes()
    : frmEntryNotes(EntryKind::Diary, QStringLiteral("Diary Summary and Notes"),
                    NotesLayout{5475, 6375, 5175, 5655, 4320, 5880}, &SingleForm<frmDiaryNotes>::unloadForm) {
}
