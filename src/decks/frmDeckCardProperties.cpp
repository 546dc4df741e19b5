/*
 * Edits the working deck's card types, its reversed-cards setting and the display of card titles.
 * The boxes are filled from DeckDesign, changes made by the user mark the open design as modified,
 * and a Close that passes its checks writes the boxes back. That closing also sets the designer's
 * DeckCardProperties_Configured; from then on Locked() makes the types and the reversed choice
 * refuse changes, while the title display stays editable.
 */
#include "decks/frmDeckCardProperties.h"

#include "core/mdlMessages.h"
#include "core/mdlStore.h"
#include "core/mdlVariables.h"
#include "core/mdlWorkingDeck.h"
#include "decks/frmDesignDeck.h"
#include "decks/mdlDeckDesign.h"
#include "platform/QtText.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <algorithm>

namespace {
void SetModified() {
    if (frmDesignDeck* d = frmDesignDeck::loaded()) d->DesignModified = true;
}
} // namespace

frmDeckCardProperties::frmDeckCardProperties() : frmDeckPropertiesBase(3990, 3195, 2640) {
    if (frmDesignDeck* d = frmDesignDeck::loaded()) d->lstCards->update();
    for (int i = 0; i < 4; ++i) {
        connect(txtCardTypeName[i], &QLineEdit::textChanged, this, [this, i] { txtCardTypeName_Change(i); });
        connect(chkType[i], &QCheckBox::clicked, this, [this, i] { chkType_Click(i); });
    }
    connect(chkUseReversed, &QCheckBox::clicked, this, [this] { chkUseReversed_Click(); });
    connect(chkDisplay, &QCheckBox::clicked, this, [this] { chkDisplay_Click(); });
    // The slots are already connected, and setting a text fires textChanged; the flag keeps this
    // filling from marking the design as modified.
    filling_ = true;
    ShowProperties();
    if (Locked())
        for (QLineEdit* t : txtCardTypeName)
            t->setReadOnly(true);
    filling_ = false;
}

bool frmDeckCardProperties::Locked() const {
    frmDesignDeck* d = frmDesignDeck::loaded();
    return d && d->DeckCardProperties_Configured;
}

void frmDeckCardProperties::txtCardTypeName_Change(int i) {
    // The tick follows the name: typing Cups ticks the type, and an empty or all-blank box unticks
    // it. setChecked emits no clicked, so chkType_Click does not run from here.
    chkType[i]->setChecked(!Trim(FromQ(txtCardTypeName[i]->text())).empty());
    if (!filling_) SetModified();
}

void frmDeckCardProperties::chkType_Click(int i) {
    if (Locked()) {
        // The click has already toggled the box, so it is put back to the stored value.
        chkType[i]->setChecked(DeckDesign.CardTypeUsed[i]);
        return;
    }
    SetModified();
    // Only a named type can be in use.
    if (Trim(FromQ(txtCardTypeName[i]->text())).empty()) chkType[i]->setChecked(false);
}

void frmDeckCardProperties::chkUseReversed_Click() {
    if (Locked()) {
        chkUseReversed->setChecked(DeckDesign.UseReversed);
        return;
    }
    SetModified();
    if (chkUseReversed->isChecked()) WarnMissingReversedPictures();
}

void frmDeckCardProperties::chkDisplay_Click() {
    SetModified();
    // Stored at once, since cmdClose_Click leaves a locked dialog without copying the boxes back.
    DeckDesign.DisplayCardTitles = chkDisplay->isChecked();
}

// Stops at the first card whose reversed side still has the default picture, so the note appears
// once however many are missing.
void frmDeckCardProperties::WarnMissingReversedPictures() {
    for (int k = 1; k <= DeckDesign.NumCards; ++k) {
        const CardRecord* c = DeckCard(k);
        if (c && c->Picture[SideReversed].raw() == DefaultPictureName) {
            MsgBox("Note: Don't forget to supply the reversed versions of the cards.\rUnless you do so, you "
                   "will "
                   "not be able to use this deck.",
                   MsgButtons::OK, MsgIcon::Information);
            return;
        }
    }
}

// Esc arrives here too, through reject(). A locked dialog closes without checks; otherwise a
// failed check keeps it open before anything is written to DeckDesign.
void frmDeckCardProperties::cmdClose_Click() {
    if (Locked()) return Unload();
    std::array<std::string, 4> names;
    for (int i = 0; i < 4; ++i)
        names[i] = FromQTrim(txtCardTypeName[i]->text());
    if (!TypeNamesAreUnique(names)) {
        MsgBox("The names you chose for the types are not unique. Please change duplicate names.",
               MsgButtons::OK, MsgIcon::Information);
        return;
    }
    // The types lock at this closing: a deck with none in use could never get a card.
    if (std::none_of(chkType.begin(), chkType.end(), [](const QCheckBox* c) { return c->isChecked(); })) {
        MsgBox("Please select at least one card type for this deck.", MsgButtons::OK, MsgIcon::Information);
        return;
    }
    DeckDesign.UseReversed = chkUseReversed->isChecked();
    DeckDesign.DisplayCardTitles = chkDisplay->isChecked();
    for (int i = 0; i < 4; ++i) {
        DeckDesign.CardTypeName[i] = names[i];
        DeckDesign.CardTypeUsed[i] = chkType[i]->isChecked();
    }
    Unload();
}

void frmDeckCardProperties::Unload() {
    if (frmDesignDeck* d = frmDesignDeck::loaded()) d->DeckCardProperties_Configured = true;
    // Ends the exec() that opened the dialog. reject() would not do, as it is overridden to call
    // cmdClose_Click.
    done(Accepted);
    unloadForm();
}
