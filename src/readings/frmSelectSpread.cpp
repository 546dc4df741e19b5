#include "readings/frmSelectSpread.h"

#include "platform/MdiChild.h"

frmSelectSpread::frmSelectSpread() {
    setWindowTitle(QStringLiteral("Select a Spread for the Reading"));
    PrepareDialog(this);
}
