#include "readings/frmSaveDiary.h"

#include "platform/MdiChild.h"

frmSaveDiary::frmSaveDiary() {
    setWindowTitle(QStringLiteral("Save Diary"));
    PrepareDialog(this);
}
