/*
 * Shows CurrentCard read-only, one side at a time. CurrentCard and DeckDesign must be set before
 * Form_Load, which notes the designed picture box and the working picture names; FillFields then
 * fills what both sides share, and ShowSide what belongs to the chosen side. The position buttons
 * call ShowSide again. Pictures and sounds are read from the temporary folder, so their files must
 * already be there.
 */
#include "decks/frmViewCard.h"

#include "core/mdlFORM.h"
#include "core/mdlPictures.h"
#include "core/mdlSubRoutines.h"
#include "core/mdlVariables.h"
#include "decks/DeckLook.h"
#include "decks/frmDeckInfo.h"
#include "platform/ImageBox.h"
#include "platform/MdiChild.h"
#include "platform/MediaPlayer.h"
#include "platform/QtText.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

frmViewCard::frmViewCard() {
    resize(TwipsToPx(9540), TwipsToPx(5535));
    DeckWindowLook(this);
    QWidget* p = Placed(new QWidget(this), "picCards", 120, 120, 7935, 5325);
    SetSurfaceColor(p, Qt::black);
    QGroupBox* pos = DeckFrame(p, "fraPosition", QStringLiteral(" Position "), 240, 120, 1455, 1215);
    optUpright = Placed(new QRadioButton(QStringLiteral("Upright"), pos), "optUpright", 120, 360, 975, 375);
    optReversed =
        Placed(new QRadioButton(QStringLiteral("Reversed"), pos), "optReversed", 120, 720, 1095, 375);
    SetForeColor(optUpright, PaletteQColor(14));
    SetForeColor(optReversed, PaletteQColor(14));
    // Both buttons share one parent, so Qt keeps them exclusive and Side() needs to test just one.
    optUpright->setChecked(true);
    MediaPlayer1 = Placed(new MediaPlayer(p), "MediaPlayer1", 480, 1440, 1095, 615);
    QLabel* image = DeckLabel(p, QStringLiteral("Card Image:"), 2100, 120, 1245, 255);
    image->setObjectName("lblCardImage");
    imgCard = new ImageBox(p);
    imgCard->setObjectName("imgCard");
    imgCard->setTwipsGeometry(2160, 360, 1245, 1575);
    imgCard->setStretch(true);
    QGroupBox* info =
        DeckFrame(p, "FraCardDesignInformation", QStringLiteral(" Card Design Info "), 4080, 120, 3675, 2385);
    DeckLabel(info, QStringLiteral("Title:"), 120, 360, 3455, 255);
    txtCardTitle = DeckLineBox(info, "txtCardTitle", 120, 600, 3455, 285);
    DeckLabel(info, QStringLiteral("Type:"), 120, 1080, 3455, 255);
    txtCardType = DeckLineBox(info, "txtCardType", 120, 1320, 3455, 285);
    DeckLabel(p, QStringLiteral("Description:"), 120, 2640, 3735, 255);
    txtDescription = DeckTextBox(p, "txtDescription", 120, 2880, 3735, 2265);
    DeckLabel(p, QStringLiteral("Keywords:"), 4080, 2640, 3675, 255);
    txtKeywords = DeckTextBox(p, "txtKeywords", 4080, 2880, 3675, 2265);
    // Read-only rather than disabled, so the text can still be selected and copied.
    for (QLineEdit* b : {txtCardTitle, txtCardType})
        b->setReadOnly(true);
    for (QPlainTextEdit* b : {txtDescription, txtKeywords})
        b->setReadOnly(true);
    QWidget* panel = DeckPanel(this, "pnlControl", QStringLiteral("Card:"), 8160, 120, 1305, 5295);
    cmdBack = DeckButton(panel, "cmdBack", QStringLiteral("&Close"), 120, 4680);

    connect(optUpright, &QRadioButton::clicked, this, [this] { ShowSide(); });
    connect(optReversed, &QRadioButton::clicked, this, [this] { ShowSide(); });
    connect(cmdBack, &QPushButton::clicked, this, [this] { cmdBack_Click(); });
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Limits Esc to times when the focus is in this window or its children, leaving the key to
    // other open windows.
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, [this] { cmdBack_Click(); });
    AttachToFrame(this);
}

int frmViewCard::Side() const {
    return optReversed->isChecked() ? SideReversed : SideUpright;
}

void frmViewCard::Form_Load() {
    // Must be taken before FillFields, which by way of ShowSide sets the box back to these values;
    // they start as zero.
    imgLeft_ = imgCard->twLeft();
    imgTop_ = imgCard->twTop();
    imgWidth_ = imgCard->twWidth();
    imgHeight_ = imgCard->twHeight();
    // The working names are globals shared with the pickers, so opening the viewer replaces
    // whatever they held.
    TempUpPicture = CurrentCard.Picture[SideUpright].trimmed();
    // Without reversed cards TempRevPicture keeps its old value; FillFields then disables the
    // Reversed button, so that side is not chosen by a click.
    if (DeckDesign.UseReversed) TempRevPicture = CurrentCard.Picture[SideReversed].trimmed();
    CenterForm(this);
    FillFields();
    ShowForm(this);
}

void frmViewCard::FillFields() {
    setWindowTitle(CurrentCard.CardTitle.trimmed().empty()
                       ? QStringLiteral("View Card")
                       : QStringLiteral("View Card - ") + ToQ(CurrentCard.CardTitle));
    OuterWindow(this)->setWindowTitle(windowTitle());
    txtCardTitle->setText(ToQTrim(CurrentCard.CardTitle));
    // A type outside the four shows as none.
    int t = CurrentCard.CardType;
    // Type 2 shows CardTypeName[2], while 4 or -1 gives an empty box without touching the array.
    txtCardType->setText(t >= 0 && t <= 3 ? ToQTrim(DeckDesign.CardTypeName[t]) : QString());
    optReversed->setEnabled(DeckDesign.UseReversed);
    ShowSide();
}

void frmViewCard::ShowSide() {
    // Set before the file name, so that changing sides does not start the sound by itself.
    MediaPlayer1->setAutoStart(false);
    MediaPlayer1->setAutoRewind(false);
    auto file = ResolveStoredName(TempFolder, CurrentCard.Sound[Side()].raw());
    // An empty name replaces the previous side's sound when this side has none that can be found.
    MediaPlayer1->setFileName(file ? QString::fromStdString(*file) : QString());
    txtDescription->setPlainText(ToQTrim(CurrentCard.Description[Side()]));
    txtKeywords->setPlainText(ToQTrim(CurrentCard.Keywords[Side()]));
    UpdatePictures();
}

void frmViewCard::UpdatePictures() {
    imgCard->clearPicture();
    // The last fitted picture may have changed the box, so the next one starts again from the
    // designed size.
    imgCard->setTwipsGeometry(imgLeft_, imgTop_, imgWidth_, imgHeight_);
    std::string path = TempFolder + (Side() == SideUpright ? TempUpPicture : TempRevPicture);
    LoadPictureFitted(imgCard, path, true, false);
}

// Stops the sound while the player still exists, then unloads and goes back to the deck window if
// it is loaded.
void frmViewCard::cmdBack_Click() {
    unsetCursor();
    MediaPlayer1->Stop();
    unloadForm();
    // No member of this viewer is touched after unloadForm(); new steps that need one belong above
    // it.
    if (frmDeckInfo* v = frmDeckInfo::loaded()) {
        ShowForm(v);
        v->lstCards->setFocus();
    }
}
