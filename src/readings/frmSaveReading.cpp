#include "readings/frmSaveReading.h"

#include "platform/MdiChild.h"

frmSaveReading::frmSaveReading() {
    setWindowTitle(QStringLiteral("Save Reading"));
    PrepareDialog(this);
}
