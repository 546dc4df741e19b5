/*
 * Lets the user choose a card and its orientation for one location of the diary entry. The
 * constructor takes the location from the diary window, marks its box red and fills both lists;
 * ticking card types rebuilds the card list, while picking a row or toggling the check box
 * refreshes the preview. CurrentDiary is written on Select alone, so Cancel and Esc leave the
 * entry as it was. Each of these ways out ends in CloseChooser, which takes the red mark away.
 */
#include "readings/frmDiaryCards.h"

#include "core/mdlFORM.h"
#include "core/mdlMessages.h"
#include "core/mdlPictures.h"
#include "core/mdlSubRoutines.h"
#include "core/mdlVariables.h"
#include "platform/ImageBox.h"
#include "platform/MdiChild.h"
#include "platform/QtText.h"
#include "platform/Twips.h"
#include "readings/frmDiaryLook.h"
#include "readings/frmNewDiary.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

frmDiaryCards::frmDiaryCards() {
    resize(TwipsToPx(6570), TwipsToPx(5505));
    SetColors(this, Qt::black, Qt::yellow);
    setFont(VbFont(QStringLiteral("MS Sans Serif"), 8.25));
    lblCardTypes = MakeDialogCaption(this, QStringLiteral("Card Types:"), 120, 120, 3015);
    lstCardTypes = MakeDialogList(this, 120, 360, 3015, 1215);
    lblCards = MakeDialogCaption(this, QStringLiteral("Cards:"), 120, 1695, 3015);
    lstCards = MakeDialogList(this, 120, 1935, 3015, 2955);
    lblCardImage = MakeDialogCaption(this, QStringLiteral("Card Image:"), 4185, 120, 1335);
    imgCard = new ImageBox(this);
    imgCard->setTwipsGeometry(4185, 360, 1335, 1575);
    imgCard->setStretch(true);
    chkReserved = MakeDialogCheck(this, QStringLiteral("Reversed"), 4185, 2055, 1335, 255);
    cmdCancel = MakeDialogButton(this, QStringLiteral("&Cancel"), 4395, 5010);
    cmdSelect = MakeDialogButton(this, QStringLiteral("&Select"), 5475, 5010);

    connect(lstCardTypes, &QListWidget::itemChanged, this, [this] { UpdateCards(); });
    // A mouse press makes a row current before it selects it: the selection is what counts.
    connect(lstCards, &QListWidget::itemSelectionChanged, this, [this] { lstCards_Click(); });
    connect(chkReserved, &QCheckBox::toggled, this, [this] { chkReserved_Click(); });
    connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    PrepareDialog(this);
    SetDefaultButton(this, cmdSelect);

    frmNewDiary* diary = frmNewDiary::instance();
    // Fixed for the life of the window and used as an array index throughout: a query of 0 becomes
    // 1, one of 40 becomes 32.
    ql_ = std::clamp<int>(diary->QueryLocation, 1, 32);
    PlaceFormTopLeft(this);
    SetBackColor(diary->picLocation[static_cast<std::size_t>(ql_)], InterpretedRed());
    setWindowTitle(QStringLiteral("Select card for location: ") +
                   diary->lblCardTitle[static_cast<std::size_t>(ql_)]->text());
    imgLeft_ = imgCard->twLeft();
    imgTop_ = imgCard->twTop();
    imgWidth_ = imgCard->twWidth();
    imgHeight_ = imgCard->twHeight();
    chkReserved->setVisible(DeckDesign.UseReversed);
    // The order matters: UpdateCards reads the ticks of the type rows, and ShowSelectedCard
    // searches the card rows.
    ShowCardTypes();
    UpdateCards();
    ShowSelectedCard();
}

void frmDiaryCards::ShowCardTypes() {
    // Each item joins the list when constructed, so setting its data and tick would otherwise run
    // UpdateCards on a half-filled list.
    QSignalBlocker block(lstCardTypes);
    lstCardTypes->clear();
    for (int t = 0; t <= 3; ++t) {
        if (!DeckDesign.CardTypeUsed[t]) continue;
        auto* item = new QListWidgetItem(ToQTrim(DeckDesign.CardTypeName[t]), lstCardTypes);
        // The row keeps its type: two types may carry the same name.
        item->setData(Qt::UserRole, t);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
}

// Looks the type up by the number stored in the row, since unused types leave gaps: with types 0
// and 2 in use, type 2 sits in row 1. A type without a row counts as unticked.
bool frmDiaryCards::TypeRowTicked(int16_t type) const {
    for (int r = 0; r < lstCardTypes->count(); ++r) {
        const QListWidgetItem* item = lstCardTypes->item(r);
        if (item->data(Qt::UserRole).toInt() == type) return item->checkState() == Qt::Checked;
    }
    return false;
}

void frmDiaryCards::UpdateCards() {
    const auto& list = frmNewDiary::instance()->cboCardName(ql_);
    std::vector<DiaryListEntry> rows;
    for (std::size_t n = 0; n < list.size(); ++n) {
        const CardRecord* card = DeckCard(list[n].card);
        // Entry 0 stays whatever is ticked. It is sorted with the rest and must come out first,
        // because lstCards_Click takes row 0 as the one without a card.
        if (n == 0 || (card && TypeRowTicked(card->CardType))) rows.push_back(list[n]);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const DiaryListEntry& a, const DiaryListEntry& b) {
        return TextLessNoCase(a.text, b.text);
    });
    // Rebuilding drops the selection without running lstCards_Click; until a row is picked again,
    // SelectedCard gives -1.
    QSignalBlocker block(lstCards);
    lstCards->clear();
    for (const auto& e : rows) {
        auto* item = new QListWidgetItem(ToQ(e.text), lstCards);
        item->setData(Qt::UserRole, e.card);
    }
}

int frmDiaryCards::SelectedRow() const {
    const QList<QListWidgetItem*> selected = lstCards->selectedItems();
    return selected.isEmpty() ? -1 : lstCards->row(selected.front());
}

// Gives the card index kept in the row, as sorting and filtering make row numbers useless for
// that. Card 0 is valid, so callers test for a value below 0.
int frmDiaryCards::SelectedCard() const {
    int row = SelectedRow();
    return row < 0 ? -1 : lstCards->item(row)->data(Qt::UserRole).toInt();
}

void frmDiaryCards::ShowSelectedCard() {
    frmNewDiary* diary = frmNewDiary::instance();
    if (!diary->LocationHasCard(ql_)) return;
    for (int r = 0; r < lstCards->count(); ++r) {
        if (lstCards->item(r)->data(Qt::UserRole).toInt() == CurrentDiary.LocationCards[ql_]) {
            // Selecting the row loads the preview through lstCards_Click. It has to precede the
            // tick below: with no card selected, chkReserved_Click would take the tick straight
            // back.
            lstCards->setCurrentRow(r);
            break;
        }
    }
    if (DeckDesign.UseReversed) chkReserved->setChecked(!CurrentDiary.LocationUpright[ql_]);
}

void frmDiaryCards::lstCards_Click() {
    // The first row names no card: the preview stays as it is.
    if (SelectedRow() > 0) UpdatePictures();
}

void frmDiaryCards::chkReserved_Click() {
    if (SelectedCard() >= 0)
        UpdatePictures();
    else
        chkReserved->setChecked(false);
}

void frmDiaryCards::UpdatePictures() {
    // Puts the box back to the place and size saved by the constructor, so each picture starts
    // from the same frame.
    imgCard->setTwipsGeometry(imgLeft_, imgTop_, imgWidth_, imgHeight_);
    const CardRecord* card = DeckCard(SelectedCard());
    if (!card) {
        // " [Select]" names no picture.
        imgCard->clearPicture();
        return;
    }
    LoadCardPicture(imgCard, *card, chkReserved->isChecked() ? SideReversed : SideUpright);
}

void frmDiaryCards::cmdSelect_Click() {
    int k = SelectedCard();
    if (k < 0) {
        MsgBox("Please select a card from the list.");
        return;
    }
    bool upright = !chkReserved->isChecked();
    // Choosing the same card the same way up leaves DiaryChanged alone; the same card with only
    // the orientation switched counts as a change.
    if (k != CurrentDiary.LocationCards[ql_] || upright != CurrentDiary.LocationUpright[ql_]) {
        frmNewDiary::instance()->DiaryChanged = true;
        CurrentDiary.LocationCards[ql_] = static_cast<int16_t>(k);
        CurrentDiary.LocationUpright[ql_] = upright;
    }
    CloseChooser();
}

void frmDiaryCards::cmdCancel_Click() {
    CloseChooser();
}

// QDialog calls this on Esc; going through Cancel instead of the base method makes sure the
// location loses its red.
void frmDiaryCards::reject() {
    cmdCancel_Click();
}

void frmDiaryCards::CloseChooser() {
    // Asks for the loaded window only, so closing the chooser never brings up a new diary window.
    if (frmNewDiary* diary = frmNewDiary::loaded())
        SetBackColor(diary->picLocation[static_cast<std::size_t>(ql_)], PaletteQColor(LocationBackColor));
    // Cancel ends with Accepted too, so the dialog's result does not tell it from Select.
    done(QDialog::Accepted);
    unloadForm();
}
