#include "readings/frmReadingInterpretLocation.h"

#include "platform/MdiChild.h"

frmReadingInterpretLocation::frmReadingInterpretLocation() {
    setWindowTitle(QStringLiteral("Interpretation"));
    AttachToFrame(this);
}
