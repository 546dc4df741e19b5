/*
 * Configures the shared save dialog for diary entries and keeps its list as lstDiaryNames too.
 */
#include "readings/frmSaveDiary.h"

frmSaveDiary::frmSaveDiary()
    : frmSaveEntry(EntryKind::Diary, QStringLiteral("Save Diary"), QStringLiteral("lstDiaryNames"),
                   &SingleForm<frmSaveDiary>::unloadForm) {
    lstDiaryNames = lstNames;
}
