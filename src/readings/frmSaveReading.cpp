/*
 * Builds the shared save dialog for readings and exposes its list as lstReadingNames.
 */
#include "readings/frmSaveReading.h"

frmSaveReading::frmSaveReading()
    : frmSaveEntry(EntryKind::Reading, QStringLiteral("Save Reading"), QStringLiteral("lstReadingNames"),
                   &SingleForm<frmSaveReading>::unloadForm) {
    lstReadingNames = lstNames;
}
