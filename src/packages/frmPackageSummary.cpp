/*
 * Shows the outcome of an install: the attachment and the numbers of decks and spreads. The
 * headline starts out green and reports success; the caller fills the boxes and then calls
 * UpdateInfo, which turns it red if nothing was put in place.
 */
#include "packages/frmPackageSummary.h"

#include "core/mdlFORM.h"
#include "packages/PackageLists.h"
#include "platform/MdiChild.h"
#include "platform/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmPackageSummary::frmPackageSummary() {
    setWindowTitle(QStringLiteral("Package Summary"));
    resize(TwipsToPx(4845), TwipsToPx(1995));
    SetColors(this, Qt::black, Qt::white);
    setFont(VbFont(QStringLiteral("MS Sans Serif"), 8.25));
    Label1 = new QLabel(QStringLiteral("The package was successfully installed."), this);
    SetTwipsGeometry(Label1, 120, 120, 4575, 255);
    SetForeColor(Label1, QColor(0, 255, 0));
    MakePackageLabel(this, QStringLiteral("Attachment:"), 120, 480, 1335);
    txtAttachment = MakeReadOnlyBox(this, 1440, 480, 3255);
    MakePackageLabel(this, QStringLiteral("Decks included:"), 120, 900, 1335);
    txtDecksCount = MakeReadOnlyBox(this, 1440, 900, 735);
    MakePackageLabel(this, QStringLiteral("Spreads included:"), 2400, 900, 1335);
    txtSpreadsCount = MakeReadOnlyBox(this, 3840, 900, 735);
    txtDecksCount->setAlignment(Qt::AlignCenter);
    txtSpreadsCount->setAlignment(Qt::AlignCenter);
    cmdCancel = MakePackageButton(this, QStringLiteral("&Close"), 3600, 1440);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { accept(); });
    PrepareDialog(this);
    SetDefaultButton(this, cmdCancel);
    CenterForm(this);
}

// Compares the texts of the boxes, so both counts must be set first; an empty box differs from "0"
// and would leave the green headline. With 0 decks, 0 spreads and no attachment the headline
// changes, while a single deck is enough to keep it.
void frmPackageSummary::UpdateInfo(bool attachmentAdded) {
    if (txtSpreadsCount->text() != QLatin1String("0") || txtDecksCount->text() != QLatin1String("0") ||
        attachmentAdded)
        return;
    SetForeColor(Label1, QColor(255, 0, 0));
    Label1->setText(QStringLiteral("No elements of this package were installed."));
}
