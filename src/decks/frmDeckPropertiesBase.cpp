/*
 * Builds the dialog's controls and copies DeckDesign's card types and settings into them. The
 * derived class calls ShowProperties and decides through cmdClose_Click what closing does.
 */
#include "decks/frmDeckPropertiesBase.h"

#include "core/mdlFORM.h"
#include "core/mdlVariables.h"
#include "decks/DeckLook.h"
#include "platform/MdiChild.h"
#include "platform/QtText.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {
QCheckBox* Check(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width) {
    auto* c = Placed(new QCheckBox(caption, parent), name, left, top, width, 255);
    SetForeColor(c, PaletteQColor(14));
    return c;
}
} // namespace

frmDeckPropertiesBase::frmDeckPropertiesBase(int width, int height, int closeTop) {
    setWindowTitle(QStringLiteral("Deck Properties"));
    resize(TwipsToPx(width), TwipsToPx(height));
    DeckWindowLook(this);
    // The rows are 480 twips apart: for i = 3 the check box is at 240 + 1440 = 1680. Object names
    // count from 0 and captions from 1, so chkType3 reads "Type 4:".
    for (int i = 0; i < 4; ++i) {
        chkType[i] = Check(this, QStringLiteral("chkType%1").arg(i), QStringLiteral("Type %1:").arg(i + 1),
                           120, 240 + 480 * i, 855);
        // The caption stands left of the box.
        chkType[i]->setLayoutDirection(Qt::RightToLeft);
        txtCardTypeName[i] =
            DeckLineBox(this, QStringLiteral("txtCardTypeName%1").arg(i), 980, 220 + 480 * i, 2895, 285);
        txtCardTypeName[i]->setMaxLength(20);
    }
    chkUseReversed =
        Check(this, "chkUseReversed", QStringLiteral("Deck Includes Reversed Cards"), 120, 2280, 2655);
    chkDisplay = Check(this, "chkDisplay", QStringLiteral("Display Card Titles"), 120, 2640, 2655);
    cmdClose = DeckButton(this, "cmdClose", QStringLiteral("&Close"), 2880, closeTop);
    // The lambda calls the virtual method on the click, when the derived class's override is in
    // place; during this constructor it is not.
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    PrepareDialog(this);
    CenterForm(this);
}

// A value that differs from the one shown raises the control's change signal, so handlers
// connected before this call run during it.
void frmDeckPropertiesBase::ShowProperties() {
    chkUseReversed->setChecked(DeckDesign.UseReversed);
    chkDisplay->setChecked(DeckDesign.DisplayCardTitles);
    for (int i = 0; i < 4; ++i) {
        txtCardTypeName[i]->setText(ToQTrim(DeckDesign.CardTypeName[i]));
        chkType[i]->setChecked(DeckDesign.CardTypeUsed[i]);
    }
}
