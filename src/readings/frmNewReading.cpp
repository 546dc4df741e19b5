#include "readings/frmNewReading.h"

#include "platform/MdiChild.h"
#include "platform/Twips.h"

#include <QLineEdit>

frmNewReading::frmNewReading() {
    resize(TwipsToPx(11175), TwipsToPx(6135));
    setWindowTitle(QStringLiteral("Reading"));
    txtIssue = new QLineEdit(this);
    AttachToFrame(this);
}

frmNewReading::~frmNewReading() = default;

void frmNewReading::Initialize() {}

void frmNewReading::FillFields() {}
