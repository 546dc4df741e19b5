#include "readings/frmReadingNotes.h"

#include "platform/MdiChild.h"

frmReadingNotes::frmReadingNotes() {
    setWindowTitle(QStringLiteral("Reading Summary and Notes"));
    AttachToFrame(this);
}
