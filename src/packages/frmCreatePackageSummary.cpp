/*
 * Lays out the modal box that reports a finished package. The constructor leaves the read-only
 * boxes empty; ShowCreateSummary in frmCreatePackage fills them and sets the title before calling
 * exec.
 */
#include "packages/frmCreatePackageSummary.h"

#include "core/mdlFORM.h"
#include "packages/PackageLists.h"
#include "platform/MdiChild.h"
#include "platform/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmCreatePackageSummary::frmCreatePackageSummary() {
    resize(TwipsToPx(6915), TwipsToPx(2490));
    SetColors(this, Qt::black, Qt::white);
    setFont(VbFont(QStringLiteral("MS Sans Serif"), 8.25));
    Label1 = new QLabel(QStringLiteral("The package was successfully created."), this);
    // Right edges share one margin: 120 + 6675, 1440 + 5355 and 5700 + 1095 all give 6795, which
    // is 120 short of the width 6915.
    SetTwipsGeometry(Label1, 120, 120, 6675, 255);
    SetForeColor(Label1, QColor(0, 255, 0));
    MakePackageLabel(this, QStringLiteral("Filename:"), 120, 480, 1335);
    txtFilename = MakeReadOnlyBox(this, 1440, 480, 5355);
    MakePackageLabel(this, QStringLiteral("Location:"), 120, 840, 1335);
    txtLocation = MakeReadOnlyBox(this, 1440, 840, 5355);
    txtAttachment = MakeReadOnlyBox(this, 1440, 1200, 5355);
    MakePackageLabel(this, QStringLiteral("Decks included:"), 120, 1620, 1335);
    txtDecksCount = MakeReadOnlyBox(this, 1440, 1620, 735);
    MakePackageLabel(this, QStringLiteral("Spreads included:"), 2400, 1620, 1335);
    txtSpreadsCount = MakeReadOnlyBox(this, 3840, 1620, 735);
    txtDecksCount->setAlignment(Qt::AlignCenter);
    txtSpreadsCount->setAlignment(Qt::AlignCenter);
    cmdCancel = MakePackageButton(this, QStringLiteral("&Close"), 5700, 2040);
    // accept ends the exec call that ShowCreateSummary is waiting in.
    connect(cmdCancel, &QPushButton::clicked, this, [this] { accept(); });
    PrepareDialog(this);
    // MakePackageButton switches auto-default off, so the default button has to be named here.
    SetDefaultButton(this, cmdCancel);
    CenterForm(this);
}
