#include "readings/frmDiaryNotes.h"

#include "platform/MdiChild.h"

frmDiaryNotes::frmDiaryNotes() {
    setWindowTitle(QStringLiteral("Diary Summary and Notes"));
    AttachToFrame(this);
}
