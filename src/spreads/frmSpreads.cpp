/*
 * Lists the stored spreads and loads the selected one into CurrentSpread, which the summary, the
 * password checks and the windows opened from here then work on. A change of row drives this: it
 * loads the record, fills the brief info and sets the buttons. View, Edit, Manage and New bring up
 * the next window before the menu unloads, while Close unloads first and then shows the main menu.
 * Enter, Delete and Esc are caught in the event filter and run the same handlers as the buttons.
 */
#include "spreads/frmSpreads.h"

#include "core/frmPasswordPrompts.h"
#include "core/mdlArtwork.h"
#include "core/mdlFORM.h"
#include "core/mdlMessages.h"
#include "core/mdlStore.h"
#include "core/mdlVariables.h"
#include "platform/ImageBox.h"
#include "platform/Keys.h"
#include "platform/MdiChild.h"
#include "platform/QtText.h"
#include "platform/Shell.h"
#include "spreads/SpreadLook.h"
#include "spreads/frmDeckChooser.h"
#include "spreads/frmDesignSpread.h"
#include "spreads/frmSpreadInfo.h"
#include "spreads/mdlSpreadLibrary.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

namespace {

// Builds one row of the info frame and returns its value label, which stays empty until
// FillBriefInfo sets it. The caption ends at 120 + 1455 = 1575 twips, so the value at 1620 leaves
// a gap of 45.
QLabel* InfoField(QWidget* frame, const QString& name, const QString& caption, int top) {
    SpreadLabel(frame, caption, 120, top, 1455, 255, Qt::white);
    QLabel* field =
        Placed(SpreadLabel(frame, QString(), 1620, top, 1815, 255, Qt::white), name, 1620, top, 1815, 255);
    field->setFrameStyle(QFrame::Box | QFrame::Plain);
    return field;
}

// The window that follows the menu is open before the menu goes, so it can read the selection.
template <class W> void OpenInstead(W* next) {
    ShowForm(next);
    frmSpreads::unloadForm();
}

// Shows the wait cursor for as long as the object lives, so early returns restore it too. Qt
// stacks override cursors, so one Hourglass may live inside another, as when ShowAgain causes the
// constructor to run.
struct Hourglass {
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
};

} // namespace

frmSpreads::frmSpreads() {
    Hourglass wait;
    resize(TwipsToPx(9120), TwipsToPx(5925));
    setWindowTitle(QStringLiteral("Spreads' Menu"));
    SetSurfaceColor(this, Qt::black);
    setFont(VbFont(QStringLiteral("MS Sans Serif"), 8.25));
    BuildControls();
    AttachToFrame(this);
    CenterForm(this);
    // The signal reports whichever window in the area was activated, so others are filtered out.
    // Having this as the context object ends the connection when the menu is destroyed.
    connect(FrameArea(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* w) {
        if (w == OuterWindow(this)) UpdateButtons();
    });
    // Has to come before FillList, whose first selection loads a record into the buffer; clearing
    // later would wipe it. With an empty list this blank state is what remains.
    ClearCurrentSpread();
    FillBriefInfo();
    FillList();
}

void frmSpreads::BuildControls() {
    imgSide = new ImageBox(this);
    imgSide->setObjectName(QStringLiteral("imgSide"));
    imgSide->setTwipsGeometry(120, 120, 3540, 5265);
    imgSide->setStretch(true);
    imgSide->setPicture(QPixmap::fromImage(MainScreenImage(TwipsToPx(3540), TwipsToPx(5265))));

    SpreadLabel(this, QStringLiteral("Available Spreads:"), 3780, 120, 3495, 255);
    lstSpreads = Placed(new QListWidget(this), QStringLiteral("lstSpreads"), 3780, 375, 3495, 2175);
    SetEdgedBoxLook(lstSpreads);
    // Fires for mouse, keyboard and setCurrentRow alike, so selecting a row from code also loads
    // its spread.
    connect(lstSpreads, &QListWidget::currentRowChanged, this, [this] { lstSpreads_Click(); });
    lstSpreads->installEventFilter(this);

    auto* frame = Placed(new QGroupBox(QStringLiteral(" Brief Info "), this), QStringLiteral("fraBriefInfo"),
                         3780, 2640, 3495, 2745);
    SetForeColor(frame, Qt::white);
    lblTitleField = InfoField(frame, QStringLiteral("lblTitleField"), QStringLiteral("Title:"), 360);
    lblDesignerNameField =
        InfoField(frame, QStringLiteral("lblDesignerNameField"), QStringLiteral("Designer:"), 750);
    lblDesignDateField =
        InfoField(frame, QStringLiteral("lblDesignDateField"), QStringLiteral("Latest Modification:"), 1140);
    lblCardsField = InfoField(frame, QStringLiteral("lblCardsField"), QStringLiteral("Cards:"), 1530);
    lblDecksField = InfoField(frame, QStringLiteral("lblDecksField"), QStringLiteral("Decks:"), 1920);
    lblQueryField = InfoField(frame, QStringLiteral("lblQueryField"), QStringLiteral("Query:"), 2310);

    QWidget* panel = ControlPanel(this, 7440, 120, 1575, 5265);
    SpreadLabel(panel, QStringLiteral("Spreads"), 120, 120, 1335, 255, Qt::white);
    cmdInfo = PanelButton(panel, QStringLiteral("cmdInfo"), QStringLiteral("&View"), 300, 480);
    cmdManager = PanelButton(panel, QStringLiteral("cmdManager"), QStringLiteral("&Manage"), 300, 960);
    cmdDelete = PanelButton(panel, QStringLiteral("cmdDelete"), QStringLiteral("&Delete"), 300, 1440);
    cmdEdit = PanelButton(panel, QStringLiteral("cmdEdit"), QStringLiteral("&Edit"), 300, 1920);
    cmdDesign = PanelButton(panel, QStringLiteral("cmdDesign"), QStringLiteral("&New"), 300, 2400);
    cmdClose = PanelButton(panel, QStringLiteral("cmdClose"), QStringLiteral("&Close"), 300, 4680);
    // These four need a selected spread; New and Close work without one.
    for (QPushButton* b : {cmdInfo, cmdManager, cmdDelete, cmdEdit})
        b->setEnabled(false);
    connect(cmdInfo, &QPushButton::clicked, this, &frmSpreads::cmdInfo_Click);
    connect(cmdManager, &QPushButton::clicked, this, &frmSpreads::cmdManager_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmSpreads::cmdDelete_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmSpreads::cmdEdit_Click);
    connect(cmdDesign, &QPushButton::clicked, this, &frmSpreads::cmdDesign_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmSpreads::cmdClose_Click);
    // Esc is acted on when released, wherever the focus is in the window.
    installEventFilter(this);
    // The search is recursive and reaches the widgets inside the frame and the panel, but only
    // those that exist by now. The list already has this filter; installing it again does not make
    // it run twice.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    keys_ = new OwnKeyReleases(this);
}

void frmSpreads::FillList() {
    // Keeps row changes during the refill from loading records. The block is lifted before row 0
    // is selected, because that selection is meant to load the first spread.
    QSignalBlocker block(lstSpreads);
    lstSpreads->clear();
    for (const std::string& name : SpreadNames())
        lstSpreads->addItem(ToQ(name));
    block.unblock();
    if (lstSpreads->count() > 0) lstSpreads->setCurrentRow(0);
}

int16_t frmSpreads::GetIndexOf(const std::string& name) const {
    if (lstSpreads->count() == 0) return -1;
    std::string key = Trim(name);
    for (int i = 0; i < lstSpreads->count(); ++i)
        if (FromQTrim(lstSpreads->item(i)->text()) == key) return static_cast<int16_t>(i);
    // Through this fallback ShowAgain lands on the first entry when the name is no longer listed.
    return 0;
}

frmSpreads* frmSpreads::ShowAgain(const std::string& select) {
    frmSpreads* menu;
    {
        Hourglass wait;
        menu = instance();
        ShowForm(menu);
    }
    if (!select.empty()) {
        int16_t row = menu->GetIndexOf(select);
        // Only an empty list gives -1, and then there is no row to select.
        if (row >= 0) menu->lstSpreads->setCurrentRow(row);
    }
    return menu;
}

std::string frmSpreads::SelectedName() const {
    QListWidgetItem* item = lstSpreads->currentItem();
    return item ? FromQ(item->text()) : std::string();
}

void frmSpreads::lstSpreads_Click() {
    FillBriefInfo();
    UpdateButtons();
}

// Loading the record into CurrentSpread is more than a means to the summary: Edit and Delete later
// read IsProtected and Password from it. With no row selected or a failed load, the fields show a
// default BriefInfo.
void frmSpreads::FillBriefInfo() {
    BriefInfo b;
    if (lstSpreads->currentRow() >= 0 && LoadSpreadByName(SelectedName())) b = SpreadBriefInfo(CurrentSpread);
    lblTitleField->setText(ToQ(b.title));
    lblDesignerNameField->setText(ToQ(b.designer));
    lblDesignDateField->setText(ToQ(b.date));
    lblCardsField->setText(ToQ(b.cards));
    lblDecksField->setText(ToQ(b.decks));
    lblQueryField->setText(ToQ(b.query));
}

void frmSpreads::UpdateButtons() {
    bool selected = lstSpreads->currentRow() >= 0;
    for (QPushButton* b : {cmdDelete, cmdInfo, cmdEdit, cmdManager})
        b->setEnabled(selected);
}

void frmSpreads::cmdInfo_Click() {
    if (lstSpreads->currentRow() < 0) return UpdateButtons();
    OpenInstead(frmSpreadInfo::instance());
}

void frmSpreads::cmdEdit_Click() {
    // Enter in the list gets here without going through the button, so a missing selection is
    // checked again.
    if (lstSpreads->currentRow() < 0) return UpdateButtons();
    if (CurrentSpread.IsProtected && !AskPassword(CurrentSpread.Password)) return;
    // Set before the designer is created, since its load depends on whether the design is new.
    NewDesign = false;
    OpenInstead(frmDesignSpread::instance());
}

void frmSpreads::cmdDesign_Click() {
    NewDesign = true;
    ClearCurrentSpread();
    // Locations count from 1, so two blank records make one location, number 1; element 0 is not a
    // location.
    SpreadLocations.assign(2, LocationRecord{});
    OpenInstead(frmDesignSpread::instance());
}

void frmSpreads::cmdManager_Click() {
    if (lstSpreads->currentRow() < 0) return UpdateButtons();
    ChooserManageMode = true;
    frmDeckChooser* chooser = frmDeckChooser::instance();
    // Shown and activated directly instead of through OpenInstead, but in the same order: the menu
    // goes last.
    chooser->show();
    chooser->activateWindow();
    frmSpreads::unloadForm();
}

void frmSpreads::cmdDelete_Click() {
    if (lstSpreads->currentRow() < 0) return UpdateButtons();
    std::string name = SelectedName();
    if (CurrentSpread.IsProtected && !AskPassword(CurrentSpread.Password)) return;
    if (MsgBox("Are you sure you want to delete spread '" + Trim(name) + "' ?", MsgButtons::YesNo,
               MsgIcon::Question, MsgAnswer::No) != MsgAnswer::Yes)
        return;
    Hourglass wait;
    // The record is looked up by name, not by list row. If the deletion fails, the list stays
    // unchanged.
    if (!DeleteSpread(FindSpreadByName(name))) return;
    int row = lstSpreads->currentRow();
    // takeItem hands the item over to the caller, who has to delete it.
    delete lstSpreads->takeItem(row);
    if (lstSpreads->count() > 0) {
        // The entry above the deleted one is selected: after row 3 it is row 2, and after row 0 it
        // is the new row 0.
        lstSpreads->setCurrentRow(row > 0 ? row - 1 : 0);
    } else {
        // No row is left to trigger a load, so the deleted spread would otherwise stay in the
        // buffer and in the info fields.
        ClearCurrentSpread();
        FillBriefInfo();
    }
    UpdateButtons();
}

void frmSpreads::cmdClose_Click() {
    frmSpreads::unloadForm();
    ShowMainMenu();
}

bool frmSpreads::eventFilter(QObject* watched, QEvent* event) {
    // Events can arrive while BuildControls is still running, when keys_ is null; the key then
    // counts as 0 and is ignored here.
    if (int key = keys_ ? keys_->OwnRelease(event) : 0) {
        if (key == Qt::Key_Escape) {
            cmdClose_Click();
            return true;
        }
        // Esc closes the menu from any widget, but Delete counts only when the event went to the
        // list.
        if (watched == lstSpreads && key == Qt::Key_Delete) {
            cmdDelete_Click();
            return true;
        }
    }
    if (watched == lstSpreads && IsEnterPress(event)) {
        cmdEdit_Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
