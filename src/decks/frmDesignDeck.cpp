/*
 * Edits the working deck: the text boxes write into DeckDesign as they change, and cards are
 * added, edited and deleted through the list and the shared CurrentCard. Form_Load prepares the
 * Temp folder, fills the boxes and then clears DesignModified, since filling them counts as a
 * change. NewDesign has two uses: Form_Load reads it to tell a new deck from an existing one, and
 * the card commands set it for a new or an existing card. Closing offers to save and returns to
 * the decks menu with the earlier entry selected.
 */
#include "decks/frmDesignDeck.h"

#include "core/mdlFORM.h"
#include "core/mdlMediaFiles.h"
#include "core/mdlMessages.h"
#include "core/mdlSubRoutines.h"
#include "core/mdlVariables.h"
#include "core/mdlWorkingDeck.h"
#include "decks/DeckLook.h"
#include "decks/frmAddCard.h"
#include "decks/frmDeckCardProperties.h"
#include "decks/frmDeckComments.h"
#include "decks/frmDecks.h"
#include "decks/frmGetImageFile.h"
#include "decks/frmSaveDeck.h"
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
#include <QPointer>
#include <QPushButton>
#include <QShortcut>

namespace {

constexpr int kMaxCards = 100;

// A text field of the deck: stored trimmed and marked as a change.
template <std::size_t N> void Follow(frmDesignDeck* w, QLineEdit* box, FixedText<N>& field) {
    QObject::connect(box, &QLineEdit::textChanged, w, [w, &field](const QString& t) {
        field = FromQTrim(t);
        w->DesignModified = true;
    });
}

} // namespace

frmDesignDeck::frmDesignDeck() {
    resize(TwipsToPx(9540), TwipsToPx(5535));
    DeckWindowLook(this);
    picDesignInfo = Placed(new QWidget(this), "picDesignInfo", 120, 120, 7935, 5320);
    SetSurfaceColor(picDesignInfo, Qt::black);
    QWidget* p = picDesignInfo;
    fraDeckDesingInformation =
        DeckFrame(p, "fraDeckDesingInformation", QStringLiteral(" Deck Design Info "), 120, 240, 3855, 1815);
    DeckLabel(fraDeckDesingInformation, QStringLiteral("Title:"), 120, 360, 3615, 255);
    txtDeckTitle = DeckLineBox(fraDeckDesingInformation, "txtDeckTitle", 120, 600, 3615, 285);
    DeckLabel(fraDeckDesingInformation, QStringLiteral("Latest Modification:"), 120, 1200, 1815, 255);
    lblModifiedOnDate = DeckLabel(fraDeckDesingInformation, QString(), 2040, 1200, 1695, 255);
    lblModifiedOnDate->setObjectName("lblModifiedOnDate");
    lblModifiedOnDate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetForeColor(lblModifiedOnDate, Qt::white);

    fraDesignContactInformation = DeckFrame(p, "fraDesignContactInformation",
                                            QStringLiteral(" Designer Contact Info "), 120, 2520, 3855, 2500);
    QGroupBox* c = fraDesignContactInformation;
    DeckLabel(c, QStringLiteral("Designer:"), 120, 360, 3615, 255);
    txtDeckDesigner = DeckLineBox(c, "txtDeckDesigner", 120, 600, 3615, 285);
    DeckLabel(c, QStringLiteral("Email Address:"), 120, 1080, 3615, 255);
    txtDesignerEmail = DeckLineBox(c, "txtDesignerEmail", 120, 1320, 3615, 285);
    DeckLabel(c, QStringLiteral("Web Page:"), 120, 1800, 3615, 255);
    txtDesignerWebPage = DeckLineBox(c, "txtDesignerWebPage", 120, 2040, 3615, 285);
    DeckLabel(p, QStringLiteral("Description:"), 4080, 120, 3615, 255);
    txtDeckDescription = DeckTextBox(p, "txtDeckDescription", 4080, 360, 3615, 1695);
    DeckLabel(p, QStringLiteral("Cards:"), 4080, 2400, 3615, 255);
    lstCards = DeckList(p, "lstCards", 4080, 2640, 3615, 2400);

    pnlControl = DeckPanel(this, "pnlControl", QStringLiteral("Card Tools:"), 8160, 120, 1270, 5295);
    cmdAddCard = DeckButton(pnlControl, "cmdAddCard", QStringLiteral("&Add"), 120, 360);
    cmdEditCard = DeckButton(pnlControl, "cmdEditCard", QStringLiteral("&Edit"), 120, 780);
    cmdDeleteCard = DeckButton(pnlControl, "cmdDeleteCard", QStringLiteral("Dele&te"), 120, 1200);
    cmdProperties = DeckButton(pnlControl, "cmdProperties", QStringLiteral("&Properties"), 120, 1620);
    cmdSave = DeckButton(pnlControl, "cmdSave", QStringLiteral("&Save"), 120, 2640);
    cmdComments = DeckButton(pnlControl, "cmdComments", QStringLiteral("No&tes"), 120, 3060);
    cmdBack = DeckButton(pnlControl, "cmdBack", QStringLiteral("&Close"), 120, 4680);
    SetCardButtons(false);

    LimitTyping(txtDeckTitle, 30);
    LimitTyping(txtDeckDesigner, 40);
    LimitTyping(txtDesignerEmail, 40);
    LimitTyping(txtDesignerWebPage, 50);
    LimitTyping(txtDeckDescription, 500);
    connect(txtDeckTitle, &QLineEdit::textChanged, this, [this](const QString& t) {
        FixedText<50> was = DeckDesign.DeckTitle;
        DeckDesign.DeckTitle = FromQ(t);
        // Only a different stored title counts as a change, whereas the other boxes mark the
        // design on any change of their text.
        if (!(DeckDesign.DeckTitle == was)) DesignModified = true;
    });
    Follow(this, txtDeckDesigner, DeckDesign.Designer.DesignerName);
    Follow(this, txtDesignerEmail, DeckDesign.Designer.DesignerEmail);
    Follow(this, txtDesignerWebPage, DeckDesign.Designer.DesignerWebPage);
    connect(txtDeckDescription, &QPlainTextEdit::textChanged, this, [this] {
        DeckDesign.DeckDescription = FromQTrim(BoxText(txtDeckDescription));
        DesignModified = true;
    });
    connect(lstCards, &QListWidget::itemSelectionChanged, this,
            [this] { SetCardButtons(SelectedCardPosition() > 0); });
    connect(cmdAddCard, &QPushButton::clicked, this, [this] { cmdAddCard_Click(); });
    connect(cmdEditCard, &QPushButton::clicked, this, [this] { cmdEditCard_Click(); });
    connect(cmdDeleteCard, &QPushButton::clicked, this, [this] { cmdDeleteCard_Click(); });
    connect(cmdProperties, &QPushButton::clicked, this, [this] { cmdProperties_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdComments, &QPushButton::clicked, this, [this] { cmdComments_Click(); });
    connect(cmdBack, &QPushButton::clicked, this, [this] { cmdBack_Click(); });
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, [this] {
        // A shortcut leaves the focus where it was; this takes it out of the box or list in use
        // before closing begins.
        cmdBack->setFocus();
        cmdBack_Click();
    });
    lstCards->installEventFilter(this);
    listKeys_ = new OwnKeyReleases(lstCards);
    AttachToFrame(this);
}

void frmDesignDeck::Form_Load() {
    // The selection is read while the menu still exists. The menu is only hidden here, because its
    // own click handler is still running and unloads it after this method returns.
    if (frmDecks* menu = frmDecks::loaded()) {
        LastListSelection = menu->SelectedName();
        OuterWindow(menu)->hide();
    }
    CenterForm(this);
    ResetTempFolder();
    Loading = true;
    // An existing deck brings its media files along. A new one has none to copy and starts with
    // reversed cards switched on, which its first properties dialog can change.
    if (!NewDesign)
        CopyDeckFilesToTemp(true);
    else
        DeckDesign.UseReversed = true;
    CopyDefaultPictureToTemp();
    FillDeckFields();
    // Has to come after FillDeckFields, whose setText calls fire the slots that set this flag;
    // otherwise an untouched deck would ask to be saved.
    DesignModified = false;
    // The card types of an existing deck are locked from the start. For a new deck the flag stays
    // false until the properties dialog opened below is closed.
    DeckCardProperties_Configured = !NewDesign;
    // exec() runs an event loop of its own in which this window can be destroyed, so the pointer
    // is checked before Loading is reset.
    QPointer<frmDesignDeck> self(this);
    ShowForm(this);
    if (NewDesign) frmDeckCardProperties::instance()->exec();
    if (self) Loading = false;
}

void frmDesignDeck::FillDeckFields() {
    std::string name = DeckDesign.DeckName.trimmed();
    setWindowTitle(name.empty() ? QStringLiteral("Deck Design")
                                : QStringLiteral("Deck Design - ") + ToQ(name));
    OuterWindow(this)->setWindowTitle(windowTitle());
    txtDeckDescription->setPlainText(ToQTrim(DeckDesign.DeckDescription));
    txtDesignerEmail->setText(ToQTrim(DeckDesign.Designer.DesignerEmail));
    txtDeckDesigner->setText(ToQTrim(DeckDesign.Designer.DesignerName));
    txtDesignerWebPage->setText(ToQTrim(DeckDesign.Designer.DesignerWebPage));
    txtDeckTitle->setText(ToQTrim(DeckDesign.DeckTitle));
    lblModifiedOnDate->setText(QString::fromStdString(FormatDisplayDate(DeckDesign.ModifiedOn)));
    FillCardList(true);
}

// Rebuilds the list from the deck's positions 1 to NumCards, storing each position with its entry
// because the order on screen is by title. The signals are blocked meanwhile, so the buttons are
// set once, by the direct call at the end.
void frmDesignDeck::FillCardList(bool selectFirst) {
    QSignalBlocker block(lstCards);
    lstCards->clear();
    for (int k = 1; k <= DeckDesign.NumCards; ++k)
        if (const CardRecord* c = DeckCard(k)) AddSorted(lstCards, ToQTrim(c->CardTitle), k);
    if (selectFirst && lstCards->count() > 0) lstCards->setCurrentRow(0);
    block.unblock();
    SetCardButtons(SelectedCardPosition() > 0);
}

// The deck position kept with the selected entry, counted from 1, or -1 without a selection. A row
// number would not do for DeckCard.
int frmDesignDeck::SelectedCardPosition() const {
    const QList<QListWidgetItem*> s = lstCards->selectedItems();
    return s.isEmpty() ? -1 : s.first()->data(Qt::UserRole).toInt();
}

void frmDesignDeck::SetCardButtons(bool on) {
    cmdEditCard->setEnabled(on);
    cmdDeleteCard->setEnabled(on);
}

// Opens the editor on a blank card and then asks for its pictures: one, and a second for the
// reversed side if the deck uses reversed cards. Leaving either dialog without a picture closes
// the editor again. With 99 cards one more is accepted; with 100 the message appears and nothing
// is opened.
void frmDesignDeck::cmdAddCard_Click() {
    if (DeckDesign.NumCards >= kMaxCards) {
        MsgBox("The number of cards in a deck cannot exceed " + std::to_string(kMaxCards) + ".",
               MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    NewDesign = true;
    InitCardRecord(CurrentCard);
    // The picture dialog below runs an event loop in which the editor can go away, so it is held
    // by a pointer that turns null with it.
    QPointer<frmAddCard> editor = frmAddCard::instance();
    editor->Form_Load();
    // As for Edit: the designer is out of reach while the editor works on its deck.
    OuterWindow(this)->hide();
    frmGetImageFile::instance()->GetPictureCode = 1;
    frmGetImageFile::loaded()->exec();
    if (!PictureSelected) return CloseEditor();
    // No second picture is asked for in a deck without reversed cards; the default picture takes
    // the reversed side and is copied to Temp for it.
    if (!DeckDesign.UseReversed) {
        TempRevPicture = Trim(DefaultPictureName);
        if (editor) CurrentCard.Picture[SideReversed] = DefaultPictureName;
        CopyDefaultPictureToTemp();
        return;
    }
    frmGetImageFile::instance()->GetPictureCode = 2;
    frmGetImageFile::loaded()->exec();
    if (!PictureSelected) CloseEditor();
}

void frmDesignDeck::CloseEditor() {
    OuterWindow(this)->hide();
    frmAddCard::UnloadEditor();
}

void frmDesignDeck::cmdEditCard_Click() {
    int p = SelectedCardPosition();
    // Enter and Delete in the list call the commands directly, whatever the state of the buttons,
    // so this method and cmdDeleteCard_Click check the selection themselves.
    if (p <= 0 || !DeckCard(p)) return SetCardButtons(false);
    CurrentCard = *DeckCard(p);
    NewDesign = false;
    OuterWindow(this)->hide();
    frmAddCard* editor = frmAddCard::instance();
    editor->Form_Load();
    // The position in the deck, not the row in the sorted list.
    editor->CardPositionBeingEdited = p;
}

void frmDesignDeck::cmdDeleteCard_Click() {
    int p = SelectedCardPosition();
    if (p <= 0 || !DeckCard(p)) return SetCardButtons(false);
    // Read before the card is deleted, as position p belongs to another card or to none
    // afterwards.
    std::string title = DeckCard(p)->CardTitle.trimmed();
    if (MsgBox("Are you sure you want to delete card '" + title + "' ?", MsgButtons::YesNo, MsgIcon::Question,
               MsgAnswer::No) != MsgAnswer::Yes)
        return;
    // Deleting card 3 of 5 makes cards 4 and 5 the new 3 and 4, so the positions stored with the
    // entries no longer hold until the list is rebuilt.
    DeleteDesignCard(p);
    // The entries after the card move one place down.
    FillCardList(false);
    SetCardButtons(false);
    DesignModified = true;
}

void frmDesignDeck::cmdProperties_Click() {
    frmDeckCardProperties::instance()->exec();
}

void frmDesignDeck::cmdSave_Click() {
    frmSaveDeck::instance()->exec();
}

void frmDesignDeck::cmdComments_Click() {
    ShowForm(frmDeckComments::instance());
}

// Cancel keeps the designer open, No closes it without saving, and Yes runs the save dialog first.
// An unmodified design closes without a question.
void frmDesignDeck::cmdBack_Click() {
    if (DesignModified) {
        MsgAnswer a = MsgBox("Save changes to the deck?", MsgButtons::YesNoCancel, MsgIcon::Question);
        if (a == MsgAnswer::Cancel) return;
        if (a == MsgAnswer::Yes) {
            QPointer<frmDesignDeck> self(this);
            frmSaveDeck::instance()->exec();
            // The designer can be gone once the save dialog returns; its members must not be
            // touched then.
            if (!self) return;
        }
    }
    DeleteFilesIn(TempFolder);
    // Taken before unloadForm, after which nothing of this window may be used; ShowAgain is static
    // and gets the local copy. The notes window goes first, as it edits the same deck and marks
    // this designer as modified.
    QString selection = LastListSelection;
    frmDeckComments::unloadForm();
    unloadForm();
    frmDecks::ShowAgain(selection);
}

bool frmDesignDeck::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lstCards) {
        // Keys act when released, and 0 stands for no key. The filter is installed before
        // listKeys_ exists, hence the null test. The value is kept in a local, so the tests after
        // a command do not depend on what that command did to the window.
        int key = listKeys_ ? listKeys_->OwnRelease(event) : 0;
        if (key == Qt::Key_Delete) cmdDeleteCard_Click();
        if (IsEnterKey(key)) cmdEditCard_Click();
        if (key == Qt::Key_Insert) cmdAddCard_Click();
    }
    return QWidget::eventFilter(watched, event);
}
