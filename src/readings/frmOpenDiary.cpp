#include "readings/frmOpenDiary.h"

#include "platform/MdiChild.h"

frmOpenDiary::frmOpenDiary() {
    setWindowTitle(QStringLiteral("Open Diary"));
    PrepareDialog(this);
}
