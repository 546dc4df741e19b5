/*
 * Edits one card held in the global CurrentCard and puts it into DeckDesign on a save. Form_Load
 * readies the working names, fills the boxes and shows the window. From then on the handlers copy
 * typed text and the clicked type into CurrentCard, with Side() choosing the upright or reversed
 * entry. SaveCard checks the card, stores it through StoreCardInDeck and has the designer refill
 * its list. cmdBack_Click asks about unsaved changes before the editor is unloaded.
 */
#include "decks/frmAddCard.h"

#include "core/mdlFORM.h"
#include "core/mdlMessages.h"
#include "core/mdlPictures.h"
#include "core/mdlStore.h"
#include "core/mdlSubRoutines.h"
#include "core/mdlVariables.h"
#include "decks/DeckLook.h"
#include "decks/frmDesignDeck.h"
#include "decks/frmGetImageFile.h"
#include "decks/frmGetSoundFile.h"
#include "decks/mdlDeckDesign.h"
#include "platform/ImageBox.h"
#include "platform/MdiChild.h"
#include "platform/MediaPlayer.h"
#include "platform/QtText.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

namespace {
// These names are globals and outlive the editor, so they are emptied when a card is opened, after
// a successful save and on closing.
void ClearWorkingNames() {
    TempUpPicture.clear();
    TempRevPicture.clear();
    TempUpSound.clear();
    TempRevSound.clear();
}
} // namespace

frmAddCard::frmAddCard() {
    resize(TwipsToPx(9540), TwipsToPx(5535));
    DeckWindowLook(this);
    picCards = Placed(new QWidget(this), "picCards", 120, 120, 7935, 5325);
    SetSurfaceColor(picCards, Qt::black);
    QWidget* p = picCards;
    fraPosition = DeckFrame(p, "fraPosition", QStringLiteral(" Position "), 240, 120, 1335, 1215);
    optUpright =
        Placed(new QRadioButton(QStringLiteral("Upright"), fraPosition), "optUpright", 120, 360, 975, 375);
    optReversed =
        Placed(new QRadioButton(QStringLiteral("Reversed"), fraPosition), "optReversed", 120, 720, 1095, 375);
    SetForeColor(optUpright, PaletteQColor(14));
    SetForeColor(optReversed, PaletteQColor(14));
    optUpright->setChecked(true);
    MediaPlayer1 = Placed(new MediaPlayer(p), "MediaPlayer1", 360, 1440, 1095, 615);
    QLabel* image = DeckLabel(p, QStringLiteral("Card Image:"), 2160, 120, 1245, 255);
    image->setAlignment(Qt::AlignCenter);
    imgCard = new ImageBox(p);
    imgCard->setObjectName("imgCard");
    imgCard->setTwipsGeometry(2160, 360, 1245, 1575);
    imgCard->setStretch(true);
    imgCard->setToolTip(QStringLiteral("Click Here to Edit the Image"));
    FraCardDesignInformation =
        DeckFrame(p, "FraCardDesignInformation", QStringLiteral(" Card Design Info "), 4080, 120, 3675, 2385);
    DeckLabel(FraCardDesignInformation, QStringLiteral("Title:"), 120, 360, 3455, 255);
    txtCardTitle = DeckLineBox(FraCardDesignInformation, "txtCardTitle", 120, 600, 3455, 285);
    DeckLabel(FraCardDesignInformation, QStringLiteral("Type:"), 120, 1080, 3455, 255);
    lstCardType = DeckList(FraCardDesignInformation, "lstCardType", 120, 1320, 3455, 840);
    DeckLabel(p, QStringLiteral("Description:"), 120, 2640, 3735, 255);
    txtDescription = DeckTextBox(p, "txtDescription", 120, 2880, 3735, 2265);
    DeckLabel(p, QStringLiteral("Keywords:"), 4080, 2640, 3675, 255);
    txtKeywords = DeckTextBox(p, "txtKeywords", 4080, 2880, 3675, 2265);

    pnlControl = DeckPanel(this, "pnlControl", QStringLiteral("Card:"), 8160, 120, 1305, 5295);
    cmdEditImage = DeckButton(pnlControl, "cmdEditImage", QStringLiteral("Edit &Image"), 120, 360);
    cmdGetSound = DeckButton(pnlControl, "cmdGetSound", QStringLiteral("Edit &Sound"), 120, 840);
    cmdSaveNew = DeckButton(pnlControl, "cmdSaveNew", QStringLiteral("Save-&New"), 120, 1920);
    cmdSaveClose = DeckButton(pnlControl, "cmdSaveClose", QStringLiteral("&Save-Close"), 120, 2340);
    cmdBack = DeckButton(pnlControl, "cmdBack", QStringLiteral("&Close"), 120, 4680);

    LimitTyping(txtCardTitle, 30);
    LimitTyping(txtDescription, 1500);
    LimitTyping(txtKeywords, 1000);
    // textChanged also fires when the program sets the text, so filling this box marks the card as
    // modified. Form_Load therefore resets DesignModified after FillFields.
    connect(txtCardTitle, &QLineEdit::textChanged, this, [this](const QString& t) {
        CurrentCard.CardTitle = FromQTrim(t);
        DesignModified = true;
    });
    // Text goes into the entry of the side shown at that moment, on every change, so switching
    // sides has nothing left to save.
    connect(txtDescription, &QPlainTextEdit::textChanged, this, [this] {
        CurrentCard.Description[Side()] = FromQTrim(BoxText(txtDescription));
        DesignModified = true;
    });
    connect(txtKeywords, &QPlainTextEdit::textChanged, this, [this] {
        CurrentCard.Keywords[Side()] = FromQTrim(BoxText(txtKeywords));
        DesignModified = true;
    });
    // itemClicked comes from the user's click and not from setCurrentRow, which is why
    // SelectCardType sets CardType itself when it picks a row.
    connect(lstCardType, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        CurrentCard.CardType = static_cast<int16_t>(item->data(Qt::UserRole).toInt());
        DesignModified = true;
    });
    // clicked is used rather than toggled, because one switch toggles both buttons and would run
    // SwitchSide twice.
    connect(optUpright, &QRadioButton::clicked, this, [this] { SwitchSide(); });
    connect(optReversed, &QRadioButton::clicked, this, [this] { SwitchSide(); });
    connect(imgCard, &ImageBox::clicked, this, [this] { cmdEditImage_Click(); });
    connect(cmdEditImage, &QPushButton::clicked, this, [this] { cmdEditImage_Click(); });
    connect(cmdGetSound, &QPushButton::clicked, this, [this] { cmdGetSound_Click(); });
    connect(cmdSaveNew, &QPushButton::clicked, this, [this] { cmdSaveNew_Click(); });
    connect(cmdSaveClose, &QPushButton::clicked, this, [this] { cmdSaveClose_Click(); });
    connect(cmdBack, &QPushButton::clicked, this, [this] { cmdBack_Click(); });
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // With this context Escape closes the editor only while the focus is in it or in one of its
    // children.
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, [this] { cmdBack_Click(); });
    AttachToFrame(this);
}

// Gives the index into the two-entry Picture, Sound, Description and Keywords arrays of a card.
// FillFields disables the reversed button when the deck has no reversed cards, so the user cannot
// switch to that side there.
int frmAddCard::Side() const {
    return optReversed->isChecked() ? SideReversed : SideUpright;
}

void frmAddCard::Form_Load() {
    // The designed place of the picture box is remembered here, before the first picture is
    // loaded, so that UpdatePictures can return to it each time.
    imgLeft_ = imgCard->twLeft();
    imgTop_ = imgCard->twTop();
    imgWidth_ = imgCard->twWidth();
    imgHeight_ = imgCard->twHeight();
    SaveSuccessful = true;
    AddTolstCards = true;
    // A pick left from another card never reaches this one.
    ClearWorkingNames();
    TempUpPicture = CurrentCard.Picture[SideUpright].trimmed();
    // In a deck without reversed cards the reversed picture is set back to the default name. That
    // is the name WarnMissingReversedPictures looks for if reversed cards are switched on.
    if (DeckDesign.UseReversed)
        TempRevPicture = CurrentCard.Picture[SideReversed].trimmed();
    else
        CurrentCard.Picture[SideReversed] = DefaultPictureName;
    UpdateSoundPlayer();
    {
        QSignalBlocker block(lstCardType);
        lstCardType->clear();
        // Unused types are left out, so a row number is not a type number. With types 0 and 2 in
        // use, row 1 stands for type 2, and the type has to be read from the item's user data.
        for (int t = 0; t <= 3; ++t) {
            if (!DeckDesign.CardTypeUsed[t]) continue;
            auto* item = new QListWidgetItem(ToQTrim(DeckDesign.CardTypeName[t]), lstCardType);
            item->setData(Qt::UserRole, t);
        }
    }
    CenterForm(this);
    Loading = true;
    FillFields();
    // This must follow FillFields, whose setText on the title box sets the flag. Otherwise closing
    // an untouched card would ask about saving.
    DesignModified = false;
    // The position is looked up before the user can change the title, and SaveCard later stores
    // the card by this position, so a renamed card still goes to its own place.
    CardPositionBeingEdited = GetCardIndexByStoredTitle(CurrentCard.CardTitle);
    Loading = false;
    ShowForm(this);
}

void frmAddCard::FillFields() {
    std::string title = CurrentCard.CardTitle.trimmed();
    setWindowTitle(title.empty() ? QStringLiteral("Add Card") : QStringLiteral("Add Card - ") + ToQ(title));
    OuterWindow(this)->setWindowTitle(windowTitle());
    txtCardTitle->setText(ToQ(title));
    SelectCardType();
    optReversed->setEnabled(DeckDesign.UseReversed);
    ShowSideFields();
}

// Selects the row whose stored type matches the card. If none matches, a card that is not new is
// left without a selection, and SaveCard then refuses it until a type is chosen.
void frmAddCard::SelectCardType() {
    lstCardType->clearSelection();
    for (int i = 0; i < lstCardType->count(); ++i) {
        if (lstCardType->item(i)->data(Qt::UserRole).toInt() == CurrentCard.CardType) {
            lstCardType->setCurrentRow(i);
            return;
        }
    }
    // A new card starts with the first type in use.
    if (NewDesign && lstCardType->count() > 0) {
        lstCardType->setCurrentRow(0);
        CurrentCard.CardType = static_cast<int16_t>(lstCardType->item(0)->data(Qt::UserRole).toInt());
    }
}

void frmAddCard::ShowSideFields() {
    int s = Side();
    // Without the blockers, showing a side would run the textChanged handlers, which write to
    // CurrentCard and set DesignModified.
    QSignalBlocker b1(txtDescription), b2(txtKeywords);
    txtDescription->setPlainText(ToQTrim(CurrentCard.Description[s]));
    txtKeywords->setPlainText(ToQTrim(CurrentCard.Keywords[s]));
    UpdatePictures();
}

void frmAddCard::UpdatePictures() {
    imgCard->clearPicture();
    // The box returns to its designed frame first, so that the fit of one picture does not depend
    // on the one shown before.
    imgCard->setTwipsGeometry(imgLeft_, imgTop_, imgWidth_, imgHeight_);
    std::string path = TempFolder + (Side() == SideUpright ? TempUpPicture : TempRevPicture);
    LoadPictureFitted(imgCard, path, true, false);
}

// Loads the sound of the current side without playing it, as automatic start is switched off
// first. A name that does not resolve gives the player an empty file name.
void frmAddCard::UpdateSoundPlayer() {
    MediaPlayer1->setAutoStart(false);
    MediaPlayer1->setAutoRewind(false);
    auto file = ResolveStoredName(TempFolder, CurrentCard.Sound[Side()].raw());
    MediaPlayer1->setFileName(file ? QString::fromStdString(*file) : QString());
}

void frmAddCard::UpdateSound() {
    if (Side() == SideUpright)
        CurrentCard.Sound[SideUpright] = TempUpSound;
    else
        CurrentCard.Sound[SideReversed] = TempRevSound;
}

// Looking at the other side is not an edit, so the modified flag is put back as it was. The boxes
// are refilled from CurrentCard, which already holds what was typed.
void frmAddCard::SwitchSide() {
    bool was = DesignModified;
    UpdateSoundPlayer();
    ShowSideFields();
    DesignModified = was;
}

void frmAddCard::cmdEditImage_Click() {
    frmGetImageFile* picker = frmGetImageFile::instance();
    // The picker is told the side by a code, 1 for upright and 2 for reversed, which must be set
    // before exec.
    picker->GetPictureCode = Side() == SideUpright ? 1 : 2;
    picker->exec();
}

void frmAddCard::cmdGetSound_Click() {
    frmGetSoundFile* picker = frmGetSoundFile::instance();
    picker->GetPictureCode = Side() == SideUpright ? 1 : 2;
    MediaPlayer1->Stop();
    // exec runs its own event loop, in which this editor could be destroyed. The QPointer then
    // turns null and the player is left alone.
    QPointer<frmAddCard> self(this);
    picker->exec();
    if (self) UpdateSoundPlayer();
}

// Success is withdrawn first, so each early return leaves SaveSuccessful false and the callers
// keep the editor open. The checks come before anything is stored in the deck.
void frmAddCard::SaveCard() {
    SaveSuccessful = false;
    if (Trim(FromQ(txtCardTitle->text())).empty()) {
        MsgBox("Please enter a title for this card.", MsgButtons::OK, MsgIcon::Information);
        return;
    }
    if (NewDesign && !IsCardTitleUnique(CurrentCard, CardPositionBeingEdited)) {
        MsgBox("You already have a card with the same title. Please change the title.", MsgButtons::OK,
               MsgIcon::Information);
        return;
    }
    if (lstCardType->selectedItems().isEmpty()) {
        MsgBox("Please select a type for this card.", MsgButtons::OK, MsgIcon::Information);
        return;
    }
    CurrentCard.Reserved = 0;
    AddTolstCards = NewDesign;
    // When this fails the deck has not been touched yet, and DesignModified still holds, so
    // closing will ask again.
    if (!NameCardPicks(CurrentCard)) return;
    UpdateThisAmbDeck_frmDesignDeck();
    DesignModified = false;
    if (frmDesignDeck* d = frmDesignDeck::loaded()) d->DesignModified = true;
    // NewDesign may be cleared only after the card is stored, because StoreCardInDeck is passed it
    // to tell a new card from a changed one.
    NewDesign = false;
    SaveSuccessful = true;
    ClearWorkingNames();
}

void frmAddCard::UpdateThisAmbDeck_frmDesignDeck() {
    StoreCardInDeck(CurrentCard, NewDesign, CardPositionBeingEdited);
    if (frmDesignDeck* d = frmDesignDeck::loaded()) d->FillCardList(false);
}

void frmAddCard::cmdSaveClose_Click() {
    SaveCard();
    // SaveCard has cleared DesignModified by now, so cmdBack_Click closes without a question.
    if (SaveSuccessful) cmdBack_Click();
}

void frmAddCard::cmdSaveNew_Click() {
    cmdSaveClose_Click();
    if (!SaveSuccessful) return;
    if (frmDesignDeck* d = frmDesignDeck::loaded()) d->cmdAddCard_Click();
}

// Cancel, or Yes followed by a failed save, keeps the editor open. No goes on to close without
// calling StoreCardInDeck.
void frmAddCard::cmdBack_Click() {
    if (DesignModified) {
        MsgAnswer a = MsgBox("Save changes to the card?", MsgButtons::YesNoCancel, MsgIcon::Question);
        if (a == MsgAnswer::Cancel) return;
        if (a == MsgAnswer::Yes) {
            SaveCard();
            if (!SaveSuccessful) return;
        }
    }
    // The pick files are deleted before the working names are emptied, so after a discarded edit
    // the names are still set during this call.
    DeletePickFiles();
    ClearWorkingNames();
    unsetCursor();
    UnloadEditor();
}

// Being static, it finds the editor through loaded() and copes with none being open. The player is
// stopped before the form is unloaded.
void frmAddCard::UnloadEditor() {
    if (frmAddCard* w = loaded()) w->MediaPlayer1->Stop();
    unloadForm();
    if (frmDesignDeck* d = frmDesignDeck::loaded()) {
        ShowForm(d);
        d->lstCards->setFocus();
    }
}
