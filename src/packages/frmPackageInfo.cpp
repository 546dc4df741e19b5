#include "packages/frmPackageInfo.h"

#include "core/mdlFORM.h"
#include "core/mdlRecordFile.h"
#include "core/mdlVariables.h"
#include "packages/PackageLists.h"
#include "packages/frmInstallPackage.h"
#include "packages/mdlPacking.h"
#include "platform/MdiChild.h"
#include "platform/QtText.h"
#include "platform/Twips.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {
// Leaves the list empty when the file has no records of R's length or cannot be read in full; no
// error is shown. The names appear in file order, and nameOf picks the name field, so one function
// serves both record types.
template <class R, class Name> void FillNames(QListWidget* list, const char* staged, Name nameOf) {
    std::vector<R> records;
    std::string path = TempFolder + staged;
    if (CountRecordsOfLength(path, R::Length) > 0 && ReadAllRecords(path, records))
        for (const auto& r : records)
            list->addItem(ToQ(nameOf(r)));
}
} // namespace

frmPackageInfo::frmPackageInfo() {
    setWindowTitle(QStringLiteral("Package Info"));
    resize(TwipsToPx(4815), TwipsToPx(4215));
    SetColors(this, Qt::black, Qt::white);
    setFont(VbFont(QStringLiteral("MS Sans Serif"), 8.25));
    fraComponents = MakePackageFrame(this, QStringLiteral(" Package Contents "), 120, 60, 4575, 3480);
    MakePackageLabel(fraComponents, QStringLiteral("Attachment:"), 120, 240, 4335);
    txtAttachment = MakeReadOnlyBox(fraComponents, 120, 480, 4335);
    MakePackageLabel(fraComponents, QStringLiteral("Spread(s):"), 120, 900, 2100);
    lstSpreads = new QListWidget(fraComponents);
    SetTwipsGeometry(lstSpreads, 120, 1140, 2100, 2220);
    MakePackageLabel(fraComponents, QStringLiteral("Deck(s):"), 2355, 900, 2100);
    lstDecks = new QListWidget(fraComponents);
    SetTwipsGeometry(lstDecks, 2355, 1140, 2100, 2220);
    cmdInstall = MakePackageButton(this, QStringLiteral("&Install"), 2400, 3720);
    cmdCancel = MakePackageButton(this, QStringLiteral("&Close"), 3600, 3720);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(cmdInstall, &QPushButton::clicked, this, [this] {
        // The information window goes first; the install runs once its modal loop has ended.
        reject();
        QTimer::singleShot(0, [] {
            if (auto* w = frmInstallPackage::loaded()) w->cmdInstall_Click();
        });
    });
    PrepareDialog(this);
    // Enter closes: installing takes a click or the focus on Install.
    SetDefaultButton(this, cmdCancel);
    CenterForm(this);
    // Each name as stored, but for the trailing blanks that pad it to its field.
    FillNames<SpreadRecord>(lstSpreads, StagedSpreads,
                            [](const SpreadRecord& s) { return RTrim(s.SpreadName.raw()); });
    FillNames<DeckRecord>(lstDecks, StagedDecks, [](const DeckRecord& d) { return RTrim(d.DeckName.raw()); });
    txtAttachment->setText(FromUtf8(frmInstallPackage::AttachmentFileName));
    // A long name ends in an ellipsis rather than calling up a scroll bar.
    for (auto* list : {lstSpreads, lstDecks})
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}
