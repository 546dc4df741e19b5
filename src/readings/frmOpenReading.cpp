#include "readings/frmOpenReading.h"

#include "platform/MdiChild.h"

frmOpenReading::frmOpenReading() {
    setWindowTitle(QStringLiteral("Open Reading"));
    PrepareDialog(this);
}
