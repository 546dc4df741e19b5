#include "readings/frmQuickHelp.h"

#include "platform/MdiChild.h"

frmQuickHelp::frmQuickHelp() {
    setWindowTitle(QStringLiteral("Quick Help"));
    AttachToFrame(this);
}
