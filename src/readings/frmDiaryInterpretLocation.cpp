#include "readings/frmDiaryInterpretLocation.h"

#include "platform/MdiChild.h"

frmDiaryInterpretLocation::frmDiaryInterpretLocation() {
    setWindowTitle(QStringLiteral("Interpretation"));
    AttachToFrame(this);
}
