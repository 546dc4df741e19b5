/*
 * Runs the set-up dialog as a chain of selections: choosing a spread refills the decks, choosing a
 * deck refills the card types and resets the reversed option, and Select hands the ticks to
 * SelectSetup. Browsing already writes the run-wide CurrentSpread and CurrentDeck, so they follow
 * the highlighted rows and not only a confirmed choice. The window behind the dialog is reached
 * through virtual methods: Select prepares and focuses it, Cancel unloads it.
 */
#include "readings/frmSelectSpreadBase.h"

#include "core/mdlFORM.h"
#include "core/mdlVariables.h"
#include "platform/Keys.h"
#include "platform/MdiChild.h"
#include "platform/QtText.h"
#include "platform/Twips.h"
#include "readings/frmDiaryLook.h"
#include "platform/Shell.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

frmSelectSpreadBase::frmSelectSpreadBase(SetupTarget target, const QString& caption) : target_(target) {
    setWindowTitle(caption);
    resize(TwipsToPx(7200), TwipsToPx(4245));
    SetColors(this, Qt::black, Qt::yellow);
    setFont(VbFont(QStringLiteral("MS Sans Serif"), 8.25));

    lblSelectASpread = MakeDialogCaption(this, QStringLiteral("Select A Spread:"), 120, 120, 3375, 255);
    lstSpreads = MakeDialogList(this, 120, 360, 3375, 1620);
    lblSelectADeck = MakeDialogCaption(this, QStringLiteral("Select A Deck:"), 3720, 120, 3375, 255);
    lstDecks = MakeDialogList(this, 3720, 360, 3375, 1620);
    chkAllowDuplicateCards =
        MakeDialogCheck(this, QStringLiteral("Allow duplicate cards"), 120, 2280, 1935, 255);
    chkUseReversed = MakeDialogCheck(this, QStringLiteral("Allow reversed cards"), 120, 2760, 1935, 255);
    lblIssue = MakeDialogCaption(this, QString(), 120, 3240, 3375, 255);
    Label1 = MakeDialogCaption(this, QStringLiteral("Card types to be used:"), 3720, 2280, 2535, 255);
    lstCardTypes = MakeDialogList(this, 3720, 2520, 3375, 960);
    // No button answers Enter for the whole dialog; Enter in a list is Select.
    cmdSelect = MakeDialogButton(this, QStringLiteral("&Select"), 5040, 3720);
    cmdCancel = MakeDialogButton(this, QStringLiteral("&Cancel"), 6120, 3720);
    cmdSelect->setEnabled(false);

    // currentRowChanged also fires when the code moves the row, which is how Load and
    // lstSpreads_Click set off the next step of the chain.
    connect(lstSpreads, &QListWidget::currentRowChanged, this, [this] { lstSpreads_Click(); });
    connect(lstDecks, &QListWidget::currentRowChanged, this, [this] { lstDecks_Click(); });
    // clicked, unlike toggled, stays silent on setChecked, so the handlers can put a tick back
    // without calling themselves.
    connect(chkAllowDuplicateCards, &QCheckBox::clicked, this, [this] { chkAllowDuplicateCards_Click(); });
    connect(chkUseReversed, &QCheckBox::clicked, this, [this] { chkUseReversed_Click(); });
    connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    lstSpreads->installEventFilter(this);
    lstDecks->installEventFilter(this);

    PrepareDialog(this);
    // Enter in the lists selects too.
    SetDefaultButton(this, cmdSelect);
    // Comes last: filling the lists runs the handlers connected above, and they enable Select.
    // This is still the base constructor, so nothing reached from here may call the pure virtual
    // methods.
    Load();
}

void frmSelectSpreadBase::Load() {
    CenterForm(this);
    chkAllowDuplicateCards->setChecked(AllowDuplicatesDefault);
    // An unreadable file was reported; the lists then stay empty and only Cancel leaves.
    catalog_.Load();
    for (const auto& name : catalog_.UsableSpreadNames())
        lstSpreads->addItem(ToQ(name));
    // Runs lstSpreads_Click at once, which fills the decks and selects the first of them in the
    // same way.
    if (lstSpreads->count() > 0) lstSpreads->setCurrentRow(0);
    if (!DeckChosen()) lstCardTypes->clear();
}

bool frmSelectSpreadBase::SpreadChosen() const {
    return lstSpreads->currentRow() >= 0;
}
bool frmSelectSpreadBase::DeckChosen() const {
    return lstDecks->currentRow() >= 0;
}

void frmSelectSpreadBase::lstSpreads_Click() {
    if (!SpreadChosen()) return;
    {
        // Emptying the list moves its current row, which must not reach lstDecks_Click. The block
        // ends before the refill, because setCurrentRow(0) below has to get through.
        QSignalBlocker block(lstDecks);
        lstDecks->clear();
    }
    const SpreadRecord* spread = catalog_.SpreadByName(FromQ(lstSpreads->currentItem()->text()));
    if (!spread) return;
    CurrentSpread = *spread;
    for (const auto& d : catalog_.UsableDecks(CurrentSpread)) {
        auto* item = new QListWidgetItem(ToQ(d.name), lstDecks);
        // The ID travels with the row, so the deck is looked up by it and not by its shown name.
        item->setData(Qt::UserRole, d.deckID);
    }
    if (lstDecks->count() > 0) {
        lstDecks->setCurrentRow(0);
    } else {
        // The spread's decks are gone (one was removed here): nothing to select.
        cmdSelect->setEnabled(false);
        lstCardTypes->clear();
    }
    // With no deck left this only updates the question line; the card types stay empty.
    ShowOptions();
}

void frmSelectSpreadBase::lstDecks_Click() {
    if (!DeckChosen()) return;
    cmdSelect->setEnabled(true);
    const DeckRecord* deck =
        catalog_.DeckByID(static_cast<int16_t>(lstDecks->currentItem()->data(Qt::UserRole).toInt()));
    if (!deck) return;
    CurrentDeck = *deck;
    // Every change of deck ticks all its card types again and sets the reversed tick from the
    // deck; what the user had ticked for the previous deck is dropped. The duplicates tick stays.
    ShowOptions();
    chkUseReversed->setEnabled(CurrentDeck.UseReversed);
    if (CurrentDeck.UseReversed) chkUseReversed->setChecked(true);
}

void frmSelectSpreadBase::ShowOptions() {
    if (DeckChosen()) {
        FillCardTypes();
        chkUseReversed->setChecked(CurrentDeck.UseReversed);
    }
    if (SpreadChosen())
        lblIssue->setText(CurrentSpread.AllowQuestion
                              ? QStringLiteral("Spread Includes Question/Issue")
                              : QStringLiteral("Spread Does NOT Includes Question/Issue"));
}

// The type number is kept in the row's user data and the tick in its check state; CurrentChoice
// reads both back from there.
void frmSelectSpreadBase::FillCardTypes() {
    lstCardTypes->clear();
    for (const auto& row : CardTypeRows(CurrentDeck)) {
        auto* item = new QListWidgetItem(ToQ(row.name), lstCardTypes);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        item->setData(Qt::UserRole, row.type);
    }
    if (lstCardTypes->count() > 0) lstCardTypes->setCurrentRow(0);
}

void frmSelectSpreadBase::chkAllowDuplicateCards_Click() {
    if (!SpreadChosen() || !DeckChosen()) chkAllowDuplicateCards->setChecked(AllowDuplicatesDefault);
}

// Qt has already flipped the box when this runs, so a tick the deck does not support is taken back
// here.
void frmSelectSpreadBase::chkUseReversed_Click() {
    if (!SpreadChosen() || !DeckChosen() || !CurrentDeck.UseReversed) chkUseReversed->setChecked(false);
}

SetupChoice frmSelectSpreadBase::CurrentChoice() const {
    SetupChoice c;
    for (int r = 0; r < lstCardTypes->count(); ++r) {
        const QListWidgetItem* item = lstCardTypes->item(r);
        // Unticked types are passed on too, with their tick as false.
        c.rows.push_back({FromQ(item->text()), static_cast<int16_t>(item->data(Qt::UserRole).toInt()),
                          item->checkState() == Qt::Checked});
    }
    c.allowDuplicates = chkAllowDuplicateCards->isChecked();
    c.useReversed = chkUseReversed->isChecked();
    return c;
}

void frmSelectSpreadBase::cmdSelect_Click() {
    // Enter in a list comes here even while Select is disabled, so the button's state is no
    // sufficient guard.
    if (!DeckChosen()) return;
    switch (SelectSetup(target_, CurrentChoice())) {
    case SelectOutcome::Selected:
        break;
    case SelectOutcome::DeckRemoved: {
        lstCardTypes->clear();
        // Taking the current row out makes Qt move to a neighbouring one; blocked, this cannot
        // choose another deck unasked. The user has to pick the next deck, which enables Select
        // again.
        QSignalBlocker block(lstDecks);
        delete lstDecks->takeItem(lstDecks->currentRow());
        lstDecks->setCurrentRow(-1);
        cmdSelect->setEnabled(false);
        // The deck and its cards are gone from the files the lists were built from.
        catalog_.Load();
        return;
    }
    case SelectOutcome::LoadFailed:
    case SelectOutcome::TooFewCards:
        // The dialog stays open with its choices, so the user can change them and select again.
        return;
    }
    QLineEdit* issue = TargetIssue();
    if (issue) issue->setText(QString());
    done(QDialog::Accepted);
    // The calls below still run on this object, so UnloadSelf must not destroy it before the
    // handler returns.
    UnloadSelf();
    InitializeTarget();
    // Asked for again instead of reusing the pointer from before InitializeTarget; it may be null,
    // and a hidden box gets no focus.
    issue = TargetIssue();
    if (issue && issue->isVisible()) issue->setFocus();
    FocusTarget();
}

void frmSelectSpreadBase::cmdCancel_Click() {
    // done does not call reject, so the override below can lead here without a loop.
    done(QDialog::Rejected);
    UnloadSelf();
    UnloadTarget();
    ShowMainMenu();
}

void frmSelectSpreadBase::reject() {
    cmdCancel_Click();
}

bool frmSelectSpreadBase::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == lstSpreads || watched == lstDecks) && IsEnterPress(event)) {
        cmdSelect_Click();
        // Ends the key press here, so neither the list nor the dialog acts on the same Enter
        // again.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
