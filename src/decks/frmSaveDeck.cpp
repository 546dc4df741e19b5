/*
 * Asks for a deck name, offers the names already stored, and hands the choice to SaveDesignDeck.
 * The constructor fills the box from DeckDesign and the list from DecksFile, so the design must be
 * ready before the dialog is created. A save that does not go through leaves the dialog open;
 * otherwise the designer, if loaded, is brought up to date and the dialog closes as accepted.
 */
#include "decks/frmSaveDeck.h"

#include "core/frmPasswordPrompts.h"
#include "core/mdlFORM.h"
#include "core/mdlRecordFile.h"
#include "core/mdlSubRoutines.h"
#include "core/mdlVariables.h"
#include "decks/DeckLook.h"
#include "decks/frmDesignDeck.h"
#include "decks/mdlSaveDeck.h"
#include "platform/Keys.h"
#include "platform/MdiChild.h"
#include "platform/QtText.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <vector>

frmSaveDeck::frmSaveDeck() {
    setWindowTitle(QStringLiteral("Save Deck"));
    resize(TwipsToPx(3585), TwipsToPx(2835));
    DeckWindowLook(this);
    lblSaveAs = DeckLabel(this, QStringLiteral("Save as:"), 120, 120, 855, 255);
    txtSaveAs = DeckLineBox(this, "txtSaveAs", 120, 360, 3375, 285);
    lstDeckNames = DeckList(this, "lstDeckNames", 120, 600, 3375, 1620);
    cmdSave = DeckButton(this, "cmdSave", QStringLiteral("&Save"), 1440, 2350);
    cmdSave->setEnabled(false);
    cmdCancel = DeckButton(this, "cmdCancel", QStringLiteral("&Cancel"), 2520, 2350);
    LimitTyping(txtSaveAs, 30);
    connect(txtSaveAs, &QLineEdit::textChanged, this, [this](const QString& t) {
        // Emptying the box leaves Save as it was.
        if (!t.isEmpty()) cmdSave->setEnabled(true);
    });
    connect(lstDeckNames, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        cmdSave->setEnabled(true);
        // Only fills the box; nothing is written until Save or Enter.
        txtSaveAs->setText(item->text());
    });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    txtSaveAs->installEventFilter(this);
    lstDeckNames->installEventFilter(this);
    PrepareDialog(this);

    CenterForm(this);
    if (frmDesignDeck* d = frmDesignDeck::loaded()) d->lstCards->update();
    std::string proposal = DeckDesign.DeckName.trimmed();
    // A blank name falls back to the title; with both blank the box starts empty and Save stays
    // disabled.
    if (proposal.empty()) proposal = DeckDesign.DeckTitle.trimmed();
    // The textChanged connection is already live, so a proposal that is not empty also enables
    // Save.
    txtSaveAs->setText(ToQ(proposal));
    std::vector<DeckRecord> decks;
    // If the decks cannot be read the list stays empty, and a name can still be typed.
    if (ReadAllRecords(DecksFile, decks))
        for (const auto& d : decks)
            AddSorted(lstDeckNames, ToQTrim(d.DeckName));
    SelectSaveAsName();
}

// Selects the row equal to the proposed name, case included. A design with no name of its own
// selects nothing, even if its title matches a row.
void frmSaveDeck::SelectSaveAsName() {
    if (DeckDesign.DeckName.trimmed().empty()) return;
    std::string key = Trim(FromQ(txtSaveAs->text()));
    for (int i = 0; i < lstDeckNames->count(); ++i) {
        if (FromQ(lstDeckNames->item(i)->text()) == key) {
            QSignalBlocker block(lstDeckNames);
            lstDeckNames->setCurrentRow(i);
            return;
        }
    }
}

void frmSaveDeck::cmdSave_Click() {
    setCursor(Qt::WaitCursor);
    DeckSaveOutcome outcome = SaveDesignDeck(FromQ(txtSaveAs->text()),
                                             [](const std::string& stored) { return AskPassword(stored); });
    unsetCursor();
    // The dialog stays up with its text intact, so another name can be tried.
    if (outcome == DeckSaveOutcome::NotSaved) return;
    if (frmDesignDeck* d = frmDesignDeck::loaded()) {
        d->lblModifiedOnDate->setText(QString::fromStdString(FormatDisplayDate(DeckDesign.ModifiedOn)));
        // A working copy that kept its old name still needs saving.
        d->DesignModified = outcome != DeckSaveOutcome::Saved;
        d->LastListSelection = ToQTrim(DeckDesign.DeckName);
    }
    // Sets the result and ends the modal loop before the form is unloaded.
    done(Accepted);
    unloadForm();
}

void frmSaveDeck::cmdCancel_Click() {
    done(Rejected);
    unloadForm();
}

bool frmSaveDeck::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == txtSaveAs || watched == lstDeckNames) && IsEnterPress(event)) {
        // Enter saves whether Save is enabled or not.
        cmdSave_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
