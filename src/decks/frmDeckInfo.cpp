/*
 * Shows the deck held in DeckDesign with its fields closed to editing, and opens its cards one at
 * a time. The constructor builds and connects the controls; Form_Load then notes the menu's
 * selection, prepares the Temp folder, fills the fields and shows the window. Viewing a card puts
 * it in the shared CurrentCard and hides this window, while closing returns to the decks menu with
 * the noted entry selected.
 */
#include "decks/frmDeckInfo.h"

#include "core/mdlFORM.h"
#include "core/mdlMediaFiles.h"
#include "core/mdlSubRoutines.h"
#include "core/mdlVariables.h"
#include "core/mdlWorkingDeck.h"
#include "decks/DeckLook.h"
#include "decks/frmDeckCardPropertiesInfo.h"
#include "decks/frmDeckCommentsInfo.h"
#include "decks/frmDecks.h"
#include "decks/frmViewCard.h"
#include "decks/mdlDeckDesign.h"
#include "platform/Keys.h"
#include "platform/MdiChild.h"
#include "platform/QtText.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>

namespace {
QLineEdit* LockedBox(QWidget* parent, const QString& name, int left, int top) {
    QLineEdit* b = DeckLineBox(parent, name, left, top, 3615, 285);
    // Read-only rather than disabled, so the text can still be selected and copied.
    b->setReadOnly(true);
    return b;
}
} // namespace

frmDeckInfo::frmDeckInfo() {
    resize(TwipsToPx(9540), TwipsToPx(5535));
    DeckWindowLook(this);
    QWidget* p = Placed(new QWidget(this), "picDesignInfo", 120, 120, 7935, 5320);
    SetSurfaceColor(p, Qt::black);
    fraDeckDesingInformation =
        DeckFrame(p, "fraDeckDesingInformation", QStringLiteral(" Deck Design Info "), 120, 240, 3855, 1815);
    DeckLabel(fraDeckDesingInformation, QStringLiteral("Title:"), 120, 360, 3615, 255);
    txtDeckTitle = LockedBox(fraDeckDesingInformation, "txtDeckTitle", 120, 600);
    DeckLabel(fraDeckDesingInformation, QStringLiteral("Latest Modification:"), 120, 1200, 1815, 255);
    lblModifiedOnDate = DeckLabel(fraDeckDesingInformation, QString(), 2040, 1200, 1695, 255);
    lblModifiedOnDate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetForeColor(lblModifiedOnDate, Qt::white);
    fraDesignContactInformation = DeckFrame(p, "fraDesignContactInformation",
                                            QStringLiteral(" Designer Contact Info "), 120, 2520, 3855, 2500);
    QGroupBox* c = fraDesignContactInformation;
    DeckLabel(c, QStringLiteral("Designer:"), 120, 360, 3615, 255);
    txtDeckDesigner = LockedBox(c, "txtDeckDesigner", 120, 600);
    DeckLabel(c, QStringLiteral("Email Address:"), 120, 1080, 3615, 255);
    txtDesignerEmail = LockedBox(c, "txtDesignerEmail", 120, 1320);
    DeckLabel(c, QStringLiteral("Web Page:"), 120, 1800, 3615, 255);
    txtDesignerWebPage = LockedBox(c, "txtDesignerWebPage", 120, 2040);
    DeckLabel(p, QStringLiteral("Description:"), 4080, 120, 3615, 255);
    txtDeckDescription = DeckTextBox(p, "txtDeckDescription", 4080, 360, 3615, 1695);
    txtDeckDescription->setReadOnly(true);
    DeckLabel(p, QStringLiteral("Cards:"), 4080, 2400, 3615, 255);
    lstCards = DeckList(p, "lstCards", 4080, 2640, 3615, 2400);
    QWidget* panel = DeckPanel(this, "pnlControl", QStringLiteral("Card Tools:"), 8160, 120, 1270, 5295);
    cmdEditCard = DeckButton(panel, "cmdEditCard", QStringLiteral("&View"), 120, 360);
    cmdEditCard->setEnabled(false);
    cmdProperties = DeckButton(panel, "cmdProperties", QStringLiteral("&Properties"), 120, 780);
    cmdComments = DeckButton(panel, "cmdComments", QStringLiteral("No&tes"), 120, 2640);
    cmdBack = DeckButton(panel, "cmdBack", QStringLiteral("&Close"), 120, 4680);

    // Deck positions count from 1 and -1 stands for no selection, so anything above 0 is a chosen
    // card.
    connect(lstCards, &QListWidget::itemSelectionChanged, this,
            [this] { cmdEditCard->setEnabled(SelectedCardPosition() > 0); });
    connect(cmdEditCard, &QPushButton::clicked, this, [this] { cmdEditCard_Click(); });
    connect(cmdProperties, &QPushButton::clicked, this,
            [] { frmDeckCardPropertiesInfo::instance()->exec(); });
    connect(cmdComments, &QPushButton::clicked, this, [] { ShowForm(frmDeckCommentsInfo::instance()); });
    connect(cmdBack, &QPushButton::clicked, this, [this] { cmdBack_Click(); });
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Esc counts only while the focus is in this window or its children; other windows of the
    // frame have an Esc shortcut of their own.
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, [this] { cmdBack_Click(); });
    lstCards->installEventFilter(this);
    listKeys_ = new OwnKeyReleases(lstCards);
    AttachToFrame(this);
}

void frmDeckInfo::Form_Load() {
    // The selection has to be read now: frmDecks::cmdInfo_Click unloads the menu as soon as this
    // method returns.
    if (frmDecks* menu = frmDecks::loaded()) menuSelection_ = menu->SelectedName();
    CenterForm(this);
    // The folder is reset before the deck's files and the default picture are copied into it.
    ResetTempFolder();
    CopyDeckFilesToTemp(false);
    CopyDefaultPictureToTemp();
    FillDeckFields();
    ShowForm(this);
}

void frmDeckInfo::FillDeckFields() {
    std::string name = DeckDesign.DeckName.trimmed();
    setWindowTitle(name.empty() ? QStringLiteral("Deck View")
                                : QStringLiteral("Deck View - ") + ToQ(DeckDesign.DeckName));
    OuterWindow(this)->setWindowTitle(windowTitle());
    txtDeckTitle->setText(ToQTrim(DeckDesign.DeckTitle));
    txtDeckDescription->setPlainText(ToQTrim(DeckDesign.DeckDescription));
    txtDeckDesigner->setText(ToQTrim(DeckDesign.Designer.DesignerName));
    txtDesignerEmail->setText(ToQTrim(DeckDesign.Designer.DesignerEmail));
    txtDesignerWebPage->setText(ToQTrim(DeckDesign.Designer.DesignerWebPage));
    lblModifiedOnDate->setText(QString::fromStdString(FormatDisplayDate(DeckDesign.ModifiedOn)));
    lstCards->clear();
    // Each entry carries its deck position k, because the list is ordered by title. With Tower as
    // card 1 and Ace as card 2, the first row is Ace and holds 2.
    for (int k = 1; k <= DeckDesign.NumCards; ++k)
        if (const CardRecord* c = DeckCard(k)) AddSorted(lstCards, ToQTrim(c->CardTitle), k);
    // Selecting a row fires itemSelectionChanged, which enables View; a deck without cards leaves
    // it disabled.
    if (lstCards->count() > 0) lstCards->setCurrentRow(0);
}

// Gives the deck position stored with the selected entry, not its row, or -1 when nothing is
// selected.
int frmDeckInfo::SelectedCardPosition() const {
    const QList<QListWidgetItem*> s = lstCards->selectedItems();
    return s.isEmpty() ? -1 : s.first()->data(Qt::UserRole).toInt();
}

void frmDeckInfo::cmdEditCard_Click() {
    int p = SelectedCardPosition();
    // Enter in the list comes here without passing through the button, so the selection is checked
    // again.
    if (p <= 0 || !DeckCard(p)) {
        cmdEditCard->setEnabled(false);
        return;
    }
    CurrentCard = *DeckCard(p);
    OuterWindow(this)->hide();
    frmViewCard::instance()->Form_Load();
}

void frmDeckInfo::cmdBack_Click() {
    // Copied out first, because unloadForm gives up this window and its members. ShowAgain is
    // static and needs nothing of the viewer. The notes window is unloaded as well, so it does not
    // outlast the deck view.
    QString selection = menuSelection_;
    frmDeckCommentsInfo::unloadForm();
    unloadForm();
    frmDecks::ShowAgain(selection);
}

bool frmDeckInfo::eventFilter(QObject* watched, QEvent* event) {
    // The filter is installed before listKeys_ is created, hence the null test. The event is still
    // passed on to the base class after the card has been opened.
    if (watched == lstCards && listKeys_ && IsEnterKey(listKeys_->OwnRelease(event))) cmdEditCard_Click();
    return QWidget::eventFilter(watched, event);
}
