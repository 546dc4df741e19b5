/*
 * Points the set-up dialog's hooks at the single frmNewReading window. Select clears its issue
 * field, initializes it and gives it the focus, while Cancel unloads it.
 */
#include "readings/frmSelectSpread.h"

#include "readings/frmNewReading.h"

frmSelectSpread::frmSelectSpread()
    : frmSelectSpreadBase(SetupTarget::Reading, QStringLiteral("Select a Spread for the Reading")) {}

QLineEdit* frmSelectSpread::TargetIssue() {
    return frmNewReading::instance()->txtIssue;
}
void frmSelectSpread::InitializeTarget() {
    frmNewReading::instance()->Initialize();
}
void frmSelectSpread::FocusTarget() {
    frmNewReading::instance()->GiveFocus();
}
void frmSelectSpread::UnloadTarget() {
    frmNewReading::unloadForm();
}
void frmSelectSpread::UnloadSelf() {
    unloadForm();
}
