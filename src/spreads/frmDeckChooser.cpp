/*
 * Splits the installed decks between an available list and a chosen list and turns the chosen one
 * into the deck links of CurrentSpread. Each deck travels as a list item, its name as the text and
 * its id under Qt::UserRole, so the lists themselves hold the choice until Chosen reads it back.
 * The constructor fills the available list and then, by ChooserManageMode, either moves the
 * spread's linked decks across or starts with no links. Edits set DecksChanged, a successful
 * cmdLink_Click clears it, and UnloadThisForm consults it before letting the window go.
 */
#include "spreads/frmDeckChooser.h"

#include "core/frmPasswordPrompts.h"
#include "core/mdlFORM.h"
#include "core/mdlMessages.h"
#include "core/mdlRecordFile.h"
#include "core/mdlStore.h"
#include "core/mdlSubRoutines.h"
#include "core/mdlVariables.h"
#include "platform/MdiChild.h"
#include "platform/QtText.h"
#include "spreads/SpreadLook.h"
#include "spreads/frmSpreads.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

DeckLink LinkOf(const QListWidgetItem* item) {
    return {static_cast<int16_t>(item->data(Qt::UserRole).toInt()), FromQ(item->text())};
}

// Sorted by name ignoring case; a deck of the same name goes after those already there.
void InsertSorted(QListWidget* list, const DeckLink& deck) {
    int row = 0;
    // Equal names do not stop the scan: with Angel, Moon and Sun listed, adding moon passes rows 0
    // and 1 and stops at 2, before Sun. An empty list gives row 0.
    while (row < list->count() && !TextLessNoCase(deck.name, FromQ(list->item(row)->text())))
        ++row;
    auto* item = new QListWidgetItem(ToQ(deck.name));
    item->setData(Qt::UserRole, deck.id);
    list->insertItem(row, item);
}

// Clamps a row past the end to the last one, so a remembered row still works after its list has
// shrunk: row 3 of a list now three long becomes 2. An empty list gives -1 and nothing is
// selected.
void SelectRow(QListWidget* list, int row) {
    if (row >= list->count()) row = list->count() - 1;
    if (row < 0) return;
    list->setCurrentRow(row);
}

// Qt can keep a current item that is not selected, so both are checked; a null current item covers
// the empty list.
bool HasSelection(const QListWidget* list) {
    return list->currentItem() && list->currentItem()->isSelected();
}

} // namespace

frmDeckChooser::frmDeckChooser() {
    resize(TwipsToPx(8100), TwipsToPx(4065));
    SetSurfaceColor(this, Qt::black);
    setFont(VbFont(QStringLiteral("MS Sans Serif"), 8.25));
    setWindowTitle(QStringLiteral("Choose decks to work with spread: ") + ToQTrim(CurrentSpread.SpreadName));
    lblAvailableDecks = SpreadLabel(this, QStringLiteral("Available Decks:"), 120, 120, 2895, 255);
    lstAvailableDecks =
        Placed(new QListWidget(this), QStringLiteral("lstAvailableDecks"), 120, 360, 2895, 2790);
    cmdAddDeck = Placed(new QPushButton(QStringLiteral("Add &>>"), this), QStringLiteral("cmdAddDeck"), 3180,
                        1200, 1095, 375);
    cmdDeleteDeck = Placed(new QPushButton(QStringLiteral("&<< Delete"), this),
                           QStringLiteral("cmdDeleteDeck"), 3180, 1680, 1095, 375);
    lblDecks =
        SpreadLabel(this, QStringLiteral("Spread works on the following Decks:"), 4440, 120, 3495, 255);
    lstDecks = Placed(new QListWidget(this), QStringLiteral("lstDecks"), 4440, 360, 2895, 2790);
    for (QListWidget* l : {lstAvailableDecks, lstDecks})
        SetEdgedBoxLook(l);
    chkAnyDeck = Placed(new QCheckBox(QStringLiteral("&Allow this spread to use all available decks"), this),
                        QStringLiteral("chkAnyDeck"), 120, 3240, 4215, 255);
    chkInstallAll =
        Placed(new QCheckBox(QStringLiteral("&Install all spreads in the package with selected decks"), this),
               QStringLiteral("chkInstallAll"), 120, 3540, 4215, 255);
    for (QCheckBox* c : {chkAnyDeck, chkInstallAll})
        SetForeColor(c, Qt::white);
    cmdLink = Placed(new QPushButton(QStringLiteral("&Save"), this), QStringLiteral("cmdLink"), 5280, 3480,
                     975, 375);
    cmdClose = Placed(new QPushButton(QStringLiteral("&Close"), this), QStringLiteral("cmdClose"), 6360, 3480,
                      975, 375);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
    // whichever has the focus instead of the default set below.
    for (QPushButton* b : {cmdAddDeck, cmdDeleteDeck, cmdLink, cmdClose})
        b->setAutoDefault(false);

    connect(cmdAddDeck, &QPushButton::clicked, this, &frmDeckChooser::cmdAddDeck_Click);
    connect(cmdDeleteDeck, &QPushButton::clicked, this, &frmDeckChooser::cmdDeleteDeck_Click);
    connect(lstAvailableDecks, &QListWidget::itemClicked, this, [this] { UpdateDeckButtons(); });
    connect(lstDecks, &QListWidget::itemClicked, this, [this] { UpdateDeckButtons(); });
    connect(chkAnyDeck, &QCheckBox::clicked, this, &frmDeckChooser::chkAnyDeck_Click);
    connect(chkInstallAll, &QCheckBox::clicked, this, [](bool on) { InstallAllWithSameDecks = on; });
    connect(cmdLink, &QPushButton::clicked, this, [this] { cmdLink_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, &frmDeckChooser::UnloadThisForm);

    PrepareDialog(this);
    // Close asks before it drops a change; Continue hands the choice over.
    SetDefaultButton(this, cmdClose);
    CenterForm(this);
    FillAvailableDecks();
    if (ChooserManageMode) {
        setModal(false);
        cmdLink->show();
        cmdClose->setText(QStringLiteral("&Close"));
        chkInstallAll->hide();
        AddDeckNames();
    } else {
        cmdLink->hide();
        chkInstallAll->show();
        chkInstallAll->setChecked(InstallAllWithSameDecks);
        cmdClose->setText(QStringLiteral("&Continue"));
        CurrentSpread.LinkedDeckCount = 0;
        CurrentSpread.LinkedDeckIDs.fill(0);
    }
    // AddDeckNames may have gone through chkAnyDeck_Click, which marks a change; loading is not
    // one, so the flag is cleared last.
    DecksChanged = false;
}

void frmDeckChooser::FillAvailableDecks() {
    lstAvailableDecks->clear();
    for (const DeckLink& d : InstalledDecks())
        InsertSorted(lstAvailableDecks, d);
    for (QListWidget* l : {lstAvailableDecks, lstDecks})
        SelectRow(l, 0);
    UpdateDeckButtons();
}

void frmDeckChooser::AddDeckNames() {
    if (CurrentSpread.LinkedDeckCount < 0) {
        chkAnyDeck->setChecked(true);
        // setChecked does not emit clicked, so the handler is run by hand to grey out the lists.
        chkAnyDeck_Click();
    }
    for (const DeckLink& d : ResolveLinkedDecks(CurrentSpread)) {
        InsertSorted(lstDecks, d);
        for (int row = 0; row < lstAvailableDecks->count(); ++row) {
            if (LinkOf(lstAvailableDecks->item(row)).id == d.id) {
                // takeItem gives up the list's ownership, so the item must be deleted here; the
                // loop then stops because the rows below have moved up.
                delete lstAvailableDecks->takeItem(row);
                break;
            }
        }
    }
    SelectRow(lstDecks, 0);
    SelectRow(lstAvailableDecks, 0);
    UpdateDeckButtons();
}

// Also repairs the selection first: a filled list with nothing selected gets row 0, so after this
// each button is enabled when its list has decks, unless the any-deck box is checked.
void frmDeckChooser::UpdateDeckButtons() {
    for (QListWidget* l : {lstAvailableDecks, lstDecks})
        if (l->count() > 0 && !HasSelection(l)) SelectRow(l, 0);
    bool any = chkAnyDeck->isChecked();
    cmdAddDeck->setEnabled(!any && HasSelection(lstAvailableDecks));
    cmdDeleteDeck->setEnabled(!any && HasSelection(lstDecks));
}

void frmDeckChooser::SaveDeckSelections() {
    DeckListIndexes = {lstAvailableDecks->currentRow(), lstDecks->currentRow()};
}

void frmDeckChooser::RestoreDeckSelections() {
    SelectRow(lstAvailableDecks, DeckListIndexes[0] < 0 ? 0 : DeckListIndexes[0]);
    SelectRow(lstDecks, DeckListIndexes[1] < 0 ? 0 : DeckListIndexes[1]);
}

void frmDeckChooser::MoveDeck(QListWidget* from, QListWidget* to) {
    if (HasSelection(from)) {
        // Saved before takeItem, which shifts the current row. Rows are restored by number, not by
        // deck: taking row 2 of three leaves two, and SelectRow turns 2 into 1.
        SaveDeckSelections();
        QListWidgetItem* item = from->takeItem(from->currentRow());
        InsertSorted(to, LinkOf(item));
        delete item;
        RestoreDeckSelections();
    }
    UpdateDeckButtons();
    from->setFocus();
    DecksChanged = true;
}

void frmDeckChooser::cmdAddDeck_Click() {
    if (lstDecks->count() >= 10) {
        MsgBox("The maximum number of decks allowed cannot exceed 10.", MsgButtons::OK, MsgIcon::Information);
        return;
    }
    MoveDeck(lstAvailableDecks, lstDecks);
}

void frmDeckChooser::cmdDeleteDeck_Click() {
    MoveDeck(lstDecks, lstAvailableDecks);
}

void frmDeckChooser::chkAnyDeck_Click() {
    DecksChanged = true;
    bool any = chkAnyDeck->isChecked();
    // A negative count stands for every deck, the same mark AddDeckNames tests for.
    if (any) CurrentSpread.LinkedDeckCount = -1;
    for (QWidget* w : std::initializer_list<QWidget*>{lstAvailableDecks, lstDecks, lblAvailableDecks,
                                                      lblDecks, cmdAddDeck, cmdDeleteDeck})
        w->setEnabled(!any);
    // The loop enables both move buttons when the box is unchecked; this disables again the one
    // whose list is empty.
    UpdateDeckButtons();
}

std::vector<DeckLink> frmDeckChooser::Chosen() const {
    std::vector<DeckLink> out;
    for (int row = 0; row < lstDecks->count(); ++row)
        out.push_back(LinkOf(lstDecks->item(row)));
    return out;
}

void frmDeckChooser::ApplyChoice() {
    SetDeckLinks(CurrentSpread, chkAnyDeck->isChecked(), Chosen());
}

bool frmDeckChooser::cmdLink_Click() {
    if (ChooserManageMode) {
        // The links of a protected spread change only with its password.
        if (CurrentSpread.IsProtected && !AskPassword(CurrentSpread.Password)) return false;
        int16_t rec = FindSpreadByName(CurrentSpread.SpreadName.trimmed());
        if (rec < 1) {
            MsgBox("Unable to find this spread. Please 'close' and select another spread.");
            return false;
        }
        // The links go into a copy, and CurrentSpread takes it over after the write has succeeded.
        SpreadRecord links = CurrentSpread;
        SetDeckLinks(links, chkAnyDeck->isChecked(), Chosen());
        if (!WriteRecord(SpreadsFile, rec, links)) return false;
        CurrentSpread = links;
    } else {
        ApplyChoice();
    }
    // The early returns above skip this, so a save that failed still counts as an open change.
    DecksChanged = false;
    return true;
}

void frmDeckChooser::UnloadThisForm() {
    // Closing can call back into reject or closeEvent; with closing_ set, such a call ends here
    // instead of asking the questions again.
    if (closing_) return;
    // Install mode applies the choice without asking, and that clears DecksChanged, so the save
    // question comes up in manage mode alone.
    if (!ChooserManageMode) cmdLink_Click();
    if (DecksChanged) {
        MsgAnswer a = MsgBox("Save changes to the spread?", MsgButtons::YesNoCancel, MsgIcon::Question);
        if (a == MsgAnswer::Cancel) return;
        if (a == MsgAnswer::Yes) cmdLink_Click();
    }
    if (lstDecks->count() == 0 && !chkAnyDeck->isChecked() &&
        MsgBox("No decks have been selected.  Are you sure you want to continue?", MsgButtons::YesNo,
               MsgIcon::Question, MsgAnswer::Yes) != MsgAnswer::Yes)
        return;
    closing_ = true;
    if (ChooserManageMode) frmSpreads::ShowAgain();
    accept();
    unloadForm();
}

void frmDeckChooser::reject() {
    UnloadThisForm();
}

void frmDeckChooser::closeEvent(QCloseEvent* e) {
    // The window manager's close goes the same way as Close; the window closes itself if it may.
    e->ignore();
    UnloadThisForm();
}
