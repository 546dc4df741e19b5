/*
 * Asks for the name to store the spread under and hands it to SaveSpreadAs. The box starts with a
 * proposal taken from CurrentSpread, and clicking an existing name in the list copies it into the
 * box. A successful save brings the loaded designer up to date and unloads the dialog; otherwise
 * the dialog stays open with the name as typed.
 */
#include "spreads/frmSaveSpread.h"

#include "core/frmPasswordPrompts.h"
#include "core/mdlFORM.h"
#include "core/mdlSubRoutines.h"
#include "core/mdlVariables.h"
#include "platform/Keys.h"
#include "platform/MdiChild.h"
#include "platform/QtText.h"
#include "spreads/SpreadLook.h"
#include "spreads/frmDesignSpread.h"
#include "spreads/mdlSpreadLibrary.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

frmSaveSpread::frmSaveSpread() {
    setWindowTitle(QStringLiteral("Save Spread"));
    resize(TwipsToPx(3585), TwipsToPx(2835));
    SetSurfaceColor(this, Qt::black);
    setFont(VbFont(QStringLiteral("MS Sans Serif"), 8.25));
    SpreadLabel(this, QStringLiteral("Save as:"), 120, 120, 855, 255);
    txtSaveAs = Placed(new QLineEdit(this), QStringLiteral("txtSaveAs"), 120, 360, 3375, 285);
    lstSpreadNames = Placed(new QListWidget(this), QStringLiteral("lstSpreadNames"), 120, 720, 3375, 1500);
    SetEdgedBoxLook(lstSpreadNames);
    cmdSave = Placed(new QPushButton(QStringLiteral("&Save"), this), QStringLiteral("cmdSave"), 1440, 2350,
                     975, 375);
    cmdSave->setEnabled(false);
    cmdCancel = Placed(new QPushButton(QStringLiteral("&Cancel"), this), QStringLiteral("cmdCancel"), 2520,
                       2350, 975, 375);
    for (QPushButton* b : {cmdSave, cmdCancel})
        b->setAutoDefault(false);

    // Connected before the box is filled further down, so a non-empty proposal enables Save
    // without any typing.
    connect(txtSaveAs, &QLineEdit::textChanged, this, [this](const QString& t) {
        // Emptying the box leaves Save as it was.
        if (!t.isEmpty()) cmdSave->setEnabled(true);
    });
    connect(lstSpreadNames, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        txtSaveAs->setText(item->text());
        cmdSave->setEnabled(true);
    });
    connect(cmdSave, &QPushButton::clicked, this, &frmSaveSpread::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSaveSpread::cmdCancel_Click);
    txtSaveAs->installEventFilter(this);
    lstSpreadNames->installEventFilter(this);
    PrepareDialog(this);
    // Enter in the box or the list saves too.
    SetDefaultButton(this, cmdSave);
    CenterForm(this);

    // The proposal may be longer than what can be typed; it is not cut.
    std::string name = CurrentSpread.SpreadName.trimmed();
    // A spread without a name yet is offered its title: a blank name with the title "Crossroads"
    // proposes "Crossroads".
    txtSaveAs->setText(ToQ(IsBlankText(name) ? CurrentSpread.SpreadTitle.trimmed() : name));
    LimitTyping(txtSaveAs, 30);
    for (const std::string& n : SpreadNames())
        lstSpreadNames->addItem(ToQ(n));
    lstSpreadNames->setCurrentRow(-1);
}

void frmSaveSpread::cmdSave_Click() {
    // The password prompt goes in as a callback, so it appears only if SaveSpreadAs calls it with
    // a stored password.
    auto ask = [](const std::string& stored) { return AskPassword(stored); };
    if (!SaveSpreadAs(FromQ(txtSaveAs->text()), ask)) return;
    // Date and name are read back from CurrentSpread after the save, not from the box. Clearing
    // DesignModified belongs after the save too: a failed one must leave the design marked as
    // changed.
    if (frmDesignSpread* d = frmDesignSpread::loaded()) {
        d->lblModifiedOnDate->setText(ToQ(FormatDisplayDate(CurrentSpread.ModifiedOn)));
        d->DesignModified = false;
        d->LastListSelection = CurrentSpread.SpreadName.trimmed();
    }
    unloadForm();
}

void frmSaveSpread::cmdCancel_Click() {
    unloadForm();
}

void frmSaveSpread::reject() {
    // Esc arrives here; unloading replaces the base class's mere hiding.
    cmdCancel_Click();
}

bool frmSaveSpread::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == txtSaveAs || watched == lstSpreadNames) && IsEnterPress(event)) {
        // Enter saves whether Save is enabled or not.
        cmdSave_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
