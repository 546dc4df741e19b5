#include "readings/frmNewDiary.h"

#include "platform/MdiChild.h"
#include "platform/Twips.h"

#include <QLineEdit>

frmNewDiary::frmNewDiary() {
    resize(TwipsToPx(11160), TwipsToPx(6765));
    setWindowTitle(QStringLiteral("Diary"));
    txtIssue = new QLineEdit(this);
    AttachToFrame(this);
}

frmNewDiary::~frmNewDiary() = default;

void frmNewDiary::Initialize() {}
void frmNewDiary::FillFields() {}
void frmNewDiary::GiveFocusToCard(int) {}
int frmNewDiary::getIndexOfNONE(int) const { return 0; }
bool frmNewDiary::LocationHasCard(int) const { return false; }
