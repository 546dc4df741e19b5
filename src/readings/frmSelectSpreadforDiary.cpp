#include "readings/frmSelectSpreadforDiary.h"

#include "platform/MdiChild.h"

frmSelectSpreadforDiary::frmSelectSpreadforDiary() {
    setWindowTitle(QStringLiteral("Select a Spread for the Diary"));
    PrepareDialog(this);
}
