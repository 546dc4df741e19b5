/*
 * Configures the shared open dialog for readings and keeps its list as lstReadings too.
 */
#include "readings/frmOpenReading.h"

frmOpenReading::frmOpenReading()
    : frmOpenEntry(EntryKind::Reading, QStringLiteral("Open Reading"), QStringLiteral("Select Reading:"),
                   QStringLiteral("lstReadings"), &SingleForm<frmOpenReading>::unloadForm) {
    lstReadings = lstEntries;
}
