/*
 * Shows what one location of a spread means and, when a card is shown there, the card's picture,
 * text and sound. The constructor creates the widgets; Load then copies the parent's
 * InterpretSource, fills the texts, measures them and has the free function ArrangeLayout work out
 * the positions. While the window is open, the parent's location box is marked in another colour,
 * and hiding or destroying the window puts the colour back. The card is looked up in the entry
 * each time it is needed, so the entry must outlive the window.
 */
#include "readings/frmInterpretLocation.h"

#include "core/mdlFORM.h"
#include "core/mdlPictures.h"
#include "core/mdlSubRoutines.h"
#include "core/mdlVariables.h"
#include "core/mdlWorkingDeck.h"
#include "platform/ImageBox.h"
#include "platform/MdiChild.h"
#include "platform/MediaPlayer.h"
#include "platform/QtText.h"
#include "platform/Twips.h"
#include "readings/frmEntryLook.h"
#include "platform/SidePanel.h"
#include "readings/mdlInterpretLayout.h"

#include <QHideEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

constexpr int WindowWidth = 5640;
const QColor Red(255, 0, 0);

// A dotted orange rule, one pixel high.
class DottedLine : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QPen(QColor(255, 128, 0), 1, Qt::DotLine));
        p.drawLine(0, 0, width(), 0);
    }
};

// Height in twips of a word-wrapped label's text at the label's width; nothing for no text.
int WrappedHeight(QLabel* l, int widthTw) {
    // Zero lets the layout give an empty text no room.
    if (l->text().isEmpty()) return 0;
    return PxToTwips(l->heightForWidth(TwipsToPx(widthTw)));
}

// An option button at its design place, widened when our font needs more room for its text.
void FitOption(QRadioButton* o, int left) {
    SetTwipsGeometry(o, left, 4080, 1095, 255);
    // The width only grows: a text that fits keeps the design width of 1095 twips.
    o->resize(std::max(o->width(), o->sizeHint().width()), o->height());
}

// Location ql of the current spread, or an empty one when the spread has no such location.
LocationRecord LocationOf(int ql) {
    // Locations count from 1, so element 0 is refused and a vector of 11 elements allows 1 to 10.
    bool known = ql >= 1 && ql < static_cast<int>(SpreadLocations.size());
    return known ? SpreadLocations[static_cast<std::size_t>(ql)] : LocationRecord{};
}

} // namespace

frmInterpretLocation::frmInterpretLocation() {
    setWindowTitle(QStringLiteral("Interpretation"));
    QFont bold = VbFont(QStringLiteral("Arial"), 9.75, true);

    lblCardTitle = NewPlainLabel(this, QString(), Qt::white);
    lblCardTitle->setFont(bold);
    lblCardTitle->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    SetTwipsGeometry(lblCardTitle, 120, 120, 5415, 255);

    lblText = new QPlainTextEdit(this);
    lblText->setReadOnly(true);
    lblText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SetColors(lblText, Qt::black, Qt::white);
    SetTwipsGeometry(lblText, 240, 480, 3255, 3345);

    imgCard = new ImageBox(this);
    imgCard->setStretch(true);

    MediaPlayer1 = new MediaPlayer(this);

    optDescription = new QRadioButton(QStringLiteral("Description"), this);
    optDescription->setChecked(true);
    SetForeColor(optDescription, Qt::white);
    FitOption(optDescription, 600);
    optKeywords = new QRadioButton(QStringLiteral("Keywords"), this);
    SetForeColor(optKeywords, Qt::white);
    FitOption(optKeywords, 2160);

    linSeparator = new DottedLine(this);
    linSeparator->hide();

    lblTitle = NewPlainLabel(this, QString(), Red);
    lblTitle->setFont(bold);
    lblTitle->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    SetTwipsGeometry(lblTitle, 120, 4560, 5415, 255);

    lblDescription = NewPlainLabel(this, QString(), Qt::white);
    lblDescription->setWordWrap(true);
    lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    lbltheQuestions = NewPlainLabel(this, QStringLiteral("Questions:"), Red);
    lbltheQuestions->setFont(VbFont(QStringLiteral("Arial"), 9.75));
    SetTwipsGeometry(lbltheQuestions, 120, 6720, 5415, 255);

    lblQuestions = NewPlainLabel(this, QString(), Qt::white);
    lblQuestions->setWordWrap(true);
    lblQuestions->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    cmdEnlargePic = new QPushButton(QStringLiteral("&Enlarge Pic"), this);
    // Stays disabled until PrepareEnlargedPicture has loaded a picture; ToggleEnlarged takes this
    // state as its permission to switch.
    cmdEnlargePic->setEnabled(false);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);

    // A black panel over the upper part of the window, holding the enlarged picture.
    picEnlargedBackground = new ImageBox(this);
    SetBackColor(picEnlargedBackground, Qt::black);
    picEnlargedBackground->hide();
    // As a child of the panel, the enlarged picture appears and disappears with it.
    imgEnlargedCard = new ImageBox(picEnlargedBackground);
    imgEnlargedCard->setStretch(true);
    // A click on the enlarged picture is a click on its panel; one toggle, not two.
    imgEnlargedCard->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The clicked signal comes from the user and not from setChecked, so the choice made in the
    // constructor does not call FillText before a source exists.
    connect(optDescription, &QRadioButton::clicked, this, &frmInterpretLocation::FillText);
    connect(optKeywords, &QRadioButton::clicked, this, &frmInterpretLocation::FillText);
    for (ImageBox* b : {imgCard, picEnlargedBackground})
        connect(b, &ImageBox::clicked, this, &frmInterpretLocation::ToggleEnlarged);
    connect(cmdEnlargePic, &QPushButton::clicked, this, &frmInterpretLocation::ToggleEnlarged);
}

frmInterpretLocation::~frmInterpretLocation() {
    RestoreLocationBox();
}

// The order matters: source_ comes first because card() and side() read it, and the texts must be
// in their labels before ArrangeLayout measures them.
void frmInterpretLocation::Load(const InterpretSource& source) {
    source_ = source;
    // Held in a QPointer, which turns null if the parent's box is destroyed before this window
    // restores its colour.
    box_ = source.locationBox;
    auto close = [this] {
        if (source_.close) source_.close();
    };
    PrepareSidePanel(this, cmdClose, close);
    PlaceFormTopLeft(this);
    if (box_) SetBackColor(box_, InterpretedRed());

    const int ql = source_.location;
    const LocationRecord location = LocationOf(ql);
    QString caption = ToQ(InterpretCaption(CurrentSpread.SpreadName.raw(), location.LocationTitle.raw(), ql));
    setWindowTitle(caption);
    // The caption is set on the window and on what OuterWindow returns for it, so both show the
    // same title.
    OuterWindow(this)->setWindowTitle(caption);

    lblTitle->setText(ToQ(InterpretTitle(location.LocationTitle.raw())));
    lblDescription->setText(ToQTrim(location.LocationDescription));
    lblQuestions->setText(ToQ(InterpretQuestions(location.Questions[1].raw(), location.Questions[2].raw(),
                                                 location.Questions[3].raw())));

    imgCard->setTwipsGeometry(3720, source_.imgCardTop, 1815, 3015);
    SetTwipsGeometry(MediaPlayer1, source_.playerLeft, 3720, 1095, 615);
    if (const CardRecord* c = card()) {
        LoadCardPicture(imgCard, *c, side());
        lblCardTitle->setText(ToQ(InterpretCardLine(c->CardTitle.raw(), side() == SideUpright)));
        FillText();
    }
    ArrangeLayout();
    // Without a card the enlarge button stays disabled and the separator stays hidden, as the
    // constructor left them.
    if (card()) {
        PrepareEnlargedPicture();
        linSeparator->show();
    }
    PlayCardSound();
}

const CardRecord* frmInterpretLocation::entryCard() const {
    int ql = source_.location;
    // The upper bound is the highest location that an entry is read for here. Callers must expect
    // null, both from this test and when DeckCard finds no card.
    if (!source_.entry || ql < 1 || ql > 32) return nullptr;
    return DeckCard(source_.entry->LocationCards[ql]);
}

const CardRecord* frmInterpretLocation::card() const {
    // The parent's holdsCard decides what is shown, even if the entry has a card recorded at the
    // location.
    return source_.holdsCard ? entryCard() : nullptr;
}

int frmInterpretLocation::side() const {
    int ql = source_.location;
    // With no entry or a location out of range this gives the reversed side. Callers use the
    // result as an index only after finding a card, which already rules out both cases.
    bool upright = source_.entry && ql >= 1 && ql <= 32 && source_.entry->LocationUpright[ql];
    return upright ? SideUpright : SideReversed;
}

void frmInterpretLocation::FillText() {
    const CardRecord* c = card();
    if (!c) return;
    int s = side();
    // Both texts are stored per side, so a reversed card shows its own description or keywords.
    lblText->setPlainText(optKeywords->isChecked() ? ToQTrim(c->Keywords[s]) : ToQTrim(c->Description[s]));
}

// Gathers what is present and how tall the texts are, lets the free function compute the
// positions, then applies them. The widths used for measuring, 5445 and 5415, must match the label
// widths set below, or the wrapped text would need a different height from the one reserved.
void frmInterpretLocation::ArrangeLayout() {
    const LocationRecord location = LocationOf(source_.location);
    InterpretLayoutInput in;
    in.hasCard = card() != nullptr;
    in.hasDescription = !location.LocationDescription.trimmed().empty();
    in.hasQuestion = InterpretHasQuestion(location.Questions[1].raw(), location.Questions[2].raw(),
                                          location.Questions[3].raw());
    in.windowWidth = WindowWidth;
    in.descriptionHeight = WrappedHeight(lblDescription, 5445);
    in.questionsHeight = WrappedHeight(lblQuestions, 5415);
    // The leading :: is needed because this method has the same name and would hide the free
    // function.
    InterpretLayout out = ::ArrangeLayout(in);

    for (QWidget* w :
         std::initializer_list<QWidget*>{lblCardTitle, lblText, imgCard, optDescription, optKeywords})
        w->setVisible(in.hasCard);
    // Without a card the player would stand over the location's texts.
    MediaPlayer1->setVisible(in.hasCard);

    SetTwipsGeometry(lblTitle, 120, out.titleTop, 5415, in.titleHeight);
    SetTwipsGeometry(linSeparator, out.separatorX1, out.separatorY, out.separatorX2 - out.separatorX1, 15);
    SetTwipsGeometry(lblDescription, 120, out.descriptionTop, 5445, in.descriptionHeight);
    SetTwipsGeometry(lbltheQuestions, 120, out.theQuestionsTop, 5415, out.theQuestionsHeight);
    SetTwipsGeometry(lblQuestions, 120, out.questionsTop, 5415, out.questionsHeight);
    SetTwipsGeometry(cmdClose, 4560, out.buttonTop, 975, in.closeHeight);
    SetTwipsGeometry(cmdEnlargePic, 3480, out.buttonTop, 975, in.closeHeight);
    // The window's height comes from the layout, so it follows the length of the description and
    // questions.
    SetPanelSizeTwips(this, WindowWidth, out.windowHeight);

    picEnlargedBackground->setTwipsGeometry(0, 0, out.panelWidth, out.panelHeight);
    imgEnlargedCard->setTwipsGeometry(out.enlargedLeft, out.enlargedTop, out.enlargedWidth,
                                      out.enlargedHeight);
}

void frmInterpretLocation::PrepareEnlargedPicture() {
    const CardRecord* c = card();
    if (!c) return;
    // Uses the same side as the small picture, so both views show the card in the same
    // orientation.
    LoadCardPicture(imgEnlargedCard, *c, side());
    cmdEnlargePic->setEnabled(true);
}

void frmInterpretLocation::PlayCardSound() {
    QString file;
    // Asks for the entry's card directly, so the sound file does not depend on holdsCard.
    const CardRecord* c = entryCard();
    std::string sound = c ? c->Sound[side()].trimmed() : std::string();
    // Only a name accepted as a plain file name is joined to CardsFolder; otherwise the player is
    // given an empty name, as it is for no card or no sound.
    if (!sound.empty() && IsPlainFileName(sound)) {
        auto found = ResolveStoredName(CardsFolder, sound);
        // If the stored name cannot be resolved, the player still gets the folder and the name as
        // written.
        file = QString::fromStdString(found ? *found : CardsFolder + sound);
    }
    // Both settings come before the file name, so they are already in force when the player
    // receives it.
    MediaPlayer1->setAutoStart(false);
    MediaPlayer1->setAutoRewind(false);
    MediaPlayer1->setFileName(file);
}

void frmInterpretLocation::ToggleEnlarged() {
    // Clicks on the pictures arrive here too and do not depend on the button's state, hence the
    // test.
    if (!cmdEnlargePic->isEnabled()) return;
    enlarged_ = !enlarged_;
    picEnlargedBackground->setVisible(enlarged_);
    // Raising puts the panel above its siblings. That would also cover the player, so a player
    // that stays visible has to be raised after it, as the last branch does.
    picEnlargedBackground->raise();
    lblText->setVisible(!enlarged_);
    cmdEnlargePic->setText(enlarged_ ? QStringLiteral("&Back") : QStringLiteral("&Enlarge Pic"));
    if (source_.playerFollowsEnlarge)
        MediaPlayer1->setVisible(!enlarged_);
    else
        MediaPlayer1->raise();
}

void frmInterpretLocation::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    // A spontaneous hide comes from the window system, for example on minimising; the window is
    // still open then and its location stays marked.
    if (!e->spontaneous()) RestoreLocationBox();
}

void frmInterpretLocation::RestoreLocationBox() {
    // Hiding and destruction both lead here. Running once keeps the later call from painting over
    // a colour the box has been given in the meantime.
    if (boxRestored_) return;
    boxRestored_ = true;
    if (box_) SetBackColor(box_, PaletteQColor(LocationBackColor));
}
