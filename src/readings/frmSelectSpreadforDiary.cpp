/*
 * Points the set-up dialog's hooks at the single frmNewDiary window. After Select that window is
 * initialized and focused with an empty issue field; after Cancel it is unloaded.
 */
#include "readings/frmSelectSpreadforDiary.h"

#include "readings/frmNewDiary.h"

frmSelectSpreadforDiary::frmSelectSpreadforDiary()
    : frmSelectSpreadBase(SetupTarget::Diary, QStringLiteral("Select a Spread for the Diary")) {}

QLineEdit* frmSelectSpreadforDiary::TargetIssue() {
    return frmNewDiary::instance()->txtIssue;
}
void frmSelectSpreadforDiary::InitializeTarget() {
    frmNewDiary::instance()->Initialize();
}
void frmSelectSpreadforDiary::FocusTarget() {
    frmNewDiary::instance()->GiveFocus();
}
void frmSelectSpreadforDiary::UnloadTarget() {
    frmNewDiary::unloadForm();
}
void frmSelectSpreadforDiary::UnloadSelf() {
    unloadForm();
}
