/*
 * Sizes and titles the menu window, then attaches it to the frame.
 */
#include "core/frmMainScreen.h"

#include "platform/MdiChild.h"
#include "platform/Twips.h"

frmMainScreen::frmMainScreen() {
    resize(TwipsToPx(8790), TwipsToPx(6075));
    setWindowTitle(QStringLiteral("Main Screen"));
    AttachToFrame(this);
}

void frmMainScreen::lblButton_Click(int16_t) {}
