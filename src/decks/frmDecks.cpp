/*
 * Lists the installed decks, shows brief information on the selected one and starts viewing,
 * editing, creating or deleting. Selecting an entry runs ShowBriefInfo, which looks the deck up by
 * name and leaves its record in the shared CurrentDeck; the password checks, the list of card
 * titles and the deletion rely on that record. Viewing and editing load the deck through
 * LoadSelectedDeck and open the next window before this one is unloaded.
 */
#include "decks/frmDecks.h"

#include "core/frmPasswordPrompts.h"
#include "core/mdlArtwork.h"
#include "core/mdlFORM.h"
#include "core/mdlMessages.h"
#include "core/mdlRecordFile.h"
#include "core/mdlStore.h"
#include "core/mdlSubRoutines.h"
#include "core/mdlVariables.h"
#include "core/mdlWorkingDeck.h"
#include "decks/DeckLook.h"
#include "decks/frmDeckInfo.h"
#include "decks/frmDesignDeck.h"
#include "decks/mdlDeckDesign.h"
#include "platform/ImageBox.h"
#include "platform/Keys.h"
#include "platform/MdiChild.h"
#include "platform/QtText.h"
#include "platform/Shell.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <set>
#include <vector>

namespace {

const char* const kCardsList = "Cards List";

QLabel* Field(QWidget* parent, const QString& name, int left, int top, int width, int height) {
    auto* l = Placed(new QLabel(parent), name, left, top, width, height);
    // Left to itself, QLabel guesses the format, and a deck title with HTML-like tags in it would
    // be shown formatted instead of as written.
    l->setTextFormat(Qt::PlainText);
    l->setFrameStyle(QFrame::Box | QFrame::Plain);
    SetColors(l, Qt::black, Qt::white);
    return l;
}

} // namespace

frmDecks::frmDecks() {
    setWindowTitle(QStringLiteral("Decks' Menu"));
    resize(TwipsToPx(9120), TwipsToPx(5910));
    DeckWindowLook(this);
    QWidget* panel = Placed(new QWidget(this), "picDecks", 120, 120, 8895, 5655);
    SetSurfaceColor(panel, Qt::black);

    imgSide = new ImageBox(panel);
    imgSide->setTwipsGeometry(120, 120, 3540, 5265);
    imgSide->setStretch(true);
    imgSide->setPicture(QPixmap::fromImage(MainScreenImage(TwipsToPx(3540), TwipsToPx(5265))));
    lblAvailableDecks = DeckLabel(panel, QStringLiteral("Available Decks:"), 3840, 120, 3495, 255);
    lstDecks = DeckList(panel, "lstDecks", 3840, 360, 3495, 2010);

    fraQuickInfo = DeckFrame(panel, "fraQuickInfo", QStringLiteral(" Brief Info "), 3840, 2640, 3495, 2775);
    DeckLabel(fraQuickInfo, QStringLiteral("Title:"), 120, 360, 3255, 255);
    lblTitleField = Field(fraQuickInfo, "lblTitleField", 120, 600, 3255, 255);
    DeckLabel(fraQuickInfo, QStringLiteral("Designer:"), 120, 1080, 3255, 255);
    lblDesignerNameField = Field(fraQuickInfo, "lblDesignerNameField", 120, 1320, 3255, 255);
    DeckLabel(fraQuickInfo, QStringLiteral("Latest Modification:"), 120, 1800, 1695, 255);
    lblDesignDateField = Field(fraQuickInfo, "lblDesignDateField", 1680, 1800, 1695, 255);
    lblDesignDateField->setFrameStyle(QFrame::NoFrame);
    lblDesignDateField->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DeckLabel(fraQuickInfo, QStringLiteral("Cards:"), 120, 2280, 495, 255);
    cboCards = Placed(new QComboBox(fraQuickInfo), "cboCards", 600, 2250, 2175, 315);
    lblCardsField = Field(fraQuickInfo, "lblCardsField", 2880, 2250, 495, 315);
    lblCardsField->setAlignment(Qt::AlignCenter);

    picMenu = DeckPanel(panel, "picMenu", QStringLiteral("Decks"), 7440, 360, 1255, 5055);
    cmdInfo = DeckButton(picMenu, "cmdInfo", QStringLiteral("&View"), 120, 360);
    cmdDelete = DeckButton(picMenu, "cmdDelete", QStringLiteral("&Delete"), 120, 780);
    cmdEdit = DeckButton(picMenu, "cmdEdit", QStringLiteral("&Edit"), 120, 1200);
    cmdDesign = DeckButton(picMenu, "cmdDesign", QStringLiteral("&New"), 120, 1620);
    cmdClose = DeckButton(picMenu, "cmdClose", QStringLiteral("&Close"), 120, 4440);

    connect(lstDecks, &QListWidget::itemSelectionChanged, this, [this] {
        ShowBriefInfo();
        UpdateButtons();
    });
    // The list of titles can be read, nothing in it chosen.
    connect(cboCards, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Going back to 0 emits the signal again; the test for i > 0 ends it there.
        if (i > 0) cboCards->setCurrentIndex(0);
    });
    connect(cmdInfo, &QPushButton::clicked, this, [this] { cmdInfo_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdDesign, &QPushButton::clicked, this, [this] { cmdDesign_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, [this] { cmdClose_Click(); });
    lstDecks->installEventFilter(this);
    cboCards->installEventFilter(this);

    AttachToFrame(this);
    setCursor(Qt::WaitCursor);
    CenterForm(this);
    NewWorkingDeck();
    StoreWorkingDeck();
    std::vector<DeckRecord> decks;
    if (ReadAllRecords(DecksFile, decks)) {
        // No selection signal runs while the list fills; SelectEntry below shows the information
        // and sets the buttons once. If the decks file cannot be read, the list stays empty and -1
        // leaves the buttons disabled.
        QSignalBlocker block(lstDecks);
        for (const auto& d : decks)
            AddSorted(lstDecks, ToQTrim(d.DeckName));
    }
    SelectEntry(lstDecks->count() > 0 ? 0 : -1);
    unsetCursor();
}

// The comparison is case-sensitive. The 0 for a name no longer listed lets ShowAgain fall back to
// the first deck, and the -1 makes it clear the selection.
int16_t frmDecks::GetIndexOf(const QString& name) const {
    if (lstDecks->count() == 0) return -1;
    std::string key = Trim(FromQ(name));
    for (int i = 0; i < lstDecks->count(); ++i)
        if (Trim(FromQ(lstDecks->item(i)->text())) == key) return static_cast<int16_t>(i);
    return 0;
}

QString frmDecks::SelectedName() const {
    const QList<QListWidgetItem*> s = lstDecks->selectedItems();
    return s.isEmpty() ? QString() : s.first()->text();
}

void frmDecks::ShowAgain(const QString& selection) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // When the menu has to be built anew, its constructor reads the decks file and selects the
    // first entry; the caller's selection replaces that below.
    frmDecks* menu = instance();
    ShowForm(menu);
    QApplication::restoreOverrideCursor();
    menu->SelectEntry(menu->GetIndexOf(selection));
}

void frmDecks::SelectEntry(int16_t index) {
    if (index >= 0 && index < lstDecks->count())
        lstDecks->setCurrentRow(index);
    else
        lstDecks->clearSelection();
    // Called directly, because choosing the row that is already selected emits no
    // itemSelectionChanged. An index outside the list ends up here with nothing selected, which
    // empties the fields and disables the buttons.
    ShowBriefInfo();
    UpdateButtons();
}

void frmDecks::UpdateButtons() {
    bool selected = !SelectedName().isEmpty();
    cmdInfo->setEnabled(selected);
    cmdEdit->setEnabled(selected);
    cmdDelete->setEnabled(selected);
}

// Puts only the heading in the combo box. The titles wait for FillCardTitles, so moving through
// the decks does not read the cards file each time. When no deck is found the labels are cleared
// and CurrentDeck keeps its previous record.
void frmDecks::ShowBriefInfo() {
    cboCards->clear();
    cboCards->addItem(QString::fromLatin1(kCardsList));
    QString name = SelectedName();
    if (name.isEmpty() || FindDeckByName(FromQ(name)) <= 0) {
        for (QLabel* l : {lblTitleField, lblDesignerNameField, lblDesignDateField, lblCardsField})
            l->clear();
        return;
    }
    // FindDeckByName leaves the record it found in DeckScanBuffer; it is copied before another
    // search can replace it.
    CurrentDeck = DeckScanBuffer;
    lblCardsField->setText(QString::number(CurrentDeck.NumCards));
    lblDesignDateField->setText(QString::fromStdString(FormatDisplayDate(CurrentDeck.ModifiedOn)));
    lblDesignerNameField->setText(ToQTrim(CurrentDeck.Designer.DesignerName));
    lblTitleField->setText(ToQTrim(CurrentDeck.DeckTitle));
}

// Runs when the combo box gets the focus or a mouse press, and takes the cards whose DeckID is
// that of CurrentDeck. Equal titles are listed once: cards Sun, Moon and Sun give the heading,
// Moon and Sun, while the count beside the box comes from NumCards. If the cards file cannot be
// read, only the heading appears.
void frmDecks::FillCardTitles() {
    if (SelectedName().isEmpty()) return;
    QSignalBlocker block(cboCards);
    cboCards->clear();
    std::vector<CardRecord> cards;
    std::set<std::string> seen;
    std::vector<std::string> titles;
    if (ReadAllRecords(CardsFile, cards))
        for (const auto& c : cards)
            if (c.DeckID == CurrentDeck.DeckID && seen.insert(c.CardTitle.trimmed()).second)
                titles.push_back(c.CardTitle.trimmed());
    std::sort(titles.begin(), titles.end(), TextLessNoCase);
    cboCards->addItem(QString::fromLatin1(kCardsList));
    for (const auto& t : titles)
        cboCards->addItem(ToQ(t));
    cboCards->setCurrentIndex(0);
}

void frmDecks::RemoveSelectedEntry() {
    int row = lstDecks->currentRow();
    // takeItem hands the item over to the caller, so it has to be deleted here.
    if (!SelectedName().isEmpty()) delete lstDecks->takeItem(row);
    // Taking a row out can make Qt select a neighbour; here nothing is to stay selected.
    lstDecks->clearSelection();
    ShowBriefInfo();
    UpdateButtons();
}

// Looks the deck up again by name instead of relying on the record from the last selection. A
// failed load has two outcomes: the deck stays and its entry remains listed, or LoadWorkingDeck
// reports it removed and the entry goes too.
bool frmDecks::LoadSelectedDeck() {
    if (SelectedName().isEmpty() || FindDeckByName(FromQ(SelectedName())) <= 0) return false;
    CurrentDeck = DeckScanBuffer;
    bool removed = false;
    if (LoadWorkingDeck(removed)) return true;
    // The removal took the deck out of the spreads' links too.
    if (removed) RemoveSelectedEntry();
    return false;
}

void frmDecks::cmdInfo_Click() {
    DeleteFilesIn(TempFolder);
    setCursor(Qt::WaitCursor);
    if (LoadSelectedDeck()) {
        // The viewer has to load before unloadForm, because its Form_Load takes the selected name
        // from this menu.
        frmDeckInfo::instance()->Form_Load();
        unsetCursor();
        unloadForm();
        return;
    }
    unsetCursor();
}

void frmDecks::cmdEdit_Click() {
    DeleteFilesIn(TempFolder);
    if (SelectedName().isEmpty()) return UpdateButtons();
    setCursor(Qt::WaitCursor);
    // ShowBriefInfo has set CurrentDeck for the selected entry. The password is asked before
    // loading, so a refusal leaves the working deck as it was.
    if (CurrentDeck.IsProtected && !AskPassword(CurrentDeck.Password)) {
        unsetCursor();
        return;
    }
    if (LoadSelectedDeck()) {
        // Tells the designer to copy the deck's files to Temp and to treat its properties as
        // already configured.
        NewDesign = false;
        frmDesignDeck::instance()->Form_Load();
        unsetCursor();
        unloadForm();
        return;
    }
    unsetCursor();
}

void frmDecks::cmdDesign_Click() {
    DeleteFilesIn(TempFolder);
    NewDesign = true;
    NewWorkingDeck();
    // For a new deck, Form_Load runs the properties dialog and returns when that closes. Events
    // handled meanwhile can end this menu, so it is unloaded only if it still exists.
    QPointer<frmDecks> self(this);
    frmDesignDeck::instance()->Form_Load();
    if (self) unloadForm();
}

void frmDecks::cmdClose_Click() {
    NewWorkingDeck();
    unloadForm();
    ShowMainMenu();
}

// Asks twice, with No as the default answer both times, and changes nothing in the store until
// both are answered Yes. The second question has a stronger wording when some spread uses no other
// deck.
void frmDecks::cmdDelete_Click() {
    DeleteFilesIn(TempFolder);
    QString name = SelectedName();
    if (name.isEmpty()) return UpdateButtons();
    if (CurrentDeck.IsProtected && !AskPassword(CurrentDeck.Password)) return;
    std::string shown = Trim(FromQ(name));
    if (MsgBox("Are you sure you want to delete deck '" + shown +
                   "' ?\rBe aware that this deck will be removed from all spreads that use it.",
               MsgButtons::YesNo, MsgIcon::Question, MsgAnswer::No) != MsgAnswer::Yes)
        return;
    int row = lstDecks->currentRow();
    int16_t deckID = CurrentDeck.DeckID;
    std::string question =
        IsSoleDeckOfSpread(deckID)
            ? "At least one spread uses solely this deck. Further, any readings or diaries that\ruse this "
              "deck "
              "will not be able to be opened. Proceed anyway?"
            : "Any readings or diaries using this deck will not be able to be opened.\rProceed anyway?";
    if (MsgBox(question, MsgButtons::YesNo, MsgIcon::Question, MsgAnswer::No) != MsgAnswer::Yes) return;
    setCursor(Qt::WaitCursor);
    // The deck, its cards and the spreads' links to it go in one commit.
    int16_t rec = FindDeckByName(shown);
    // A deck that is not found or cannot be removed keeps its entry in the list.
    if (rec <= 0 || !RemoveDeck(rec)) {
        unsetCursor();
        return;
    }
    delete lstDecks->takeItem(row);
    // The entry above is selected next. Of three rows, deleting row 2 selects row 1, and deleting
    // row 0 selects the new row 0; deleting the only entry gives -1. The count is already the
    // lower one, since the item has been taken out.
    int16_t next = static_cast<int16_t>(row > 0 ? row - 1 : lstDecks->count() > 0 ? 0 : -1);
    SelectEntry(next);
    unsetCursor();
}

bool frmDecks::eventFilter(QObject* watched, QEvent* event) {
    // The filter runs before the combo box handles the event, so the titles are in place when its
    // list opens. Focus covers the keyboard and the press covers the mouse; the event then goes on
    // to the box.
    if (watched == cboCards &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress))
        FillCardTitles();
    if (watched == lstDecks && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Enter edits the deck, and Delete asks to remove it. Returning true keeps the list from
        // handling the key as well, and nothing of the menu is used after cmdEdit_Click, which may
        // have unloaded it.
        if (IsEnterKey(k->key())) {
            cmdEdit_Click();
            return true;
        }
        if (k->key() == Qt::Key_Delete) {
            cmdDelete_Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
