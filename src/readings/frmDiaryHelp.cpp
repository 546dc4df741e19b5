#include "readings/frmDiaryHelp.h"

#include "platform/MdiChild.h"

frmDiaryHelp::frmDiaryHelp() {
    setWindowTitle(QStringLiteral("Quick Help"));
    AttachToFrame(this);
}
