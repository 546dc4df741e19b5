/*
 * Configures the shared open dialog for diary entries and keeps its list as lstDiaries too.
 */
#include "readings/frmOpenDiary.h"

frmOpenDiary::frmOpenDiary()
    : frmOpenEntry(EntryKind::Diary, QStringLiteral("Open Diary"), QStringLiteral("Select Diary:"),
                   QStringLiteral("lstDiaries"), &SingleForm<frmOpenDiary>::unloadForm) {
    lstDiaries = lstEntries;
}
