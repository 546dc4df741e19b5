/*
 * Shows the face-down cards of ReadingStrip as clickable frames and deals the chosen one into the
 * reading window. The stored strip decides which positions are still there and the frames mirror
 * it, so closing the window loses no cards. Clicked and random deals both go through
 * picCard_Click, which updates the reading window and closes the strip when locations or cards run
 * out. The shuffle animation processes events while it runs, so deals and even the strip's closing
 * can happen inside it.
 */
#include "readings/frmReadingCards.h"

#include "core/mdlFORM.h"
#include "core/mdlRandom.h"
#include "core/mdlVariables.h"
#include "platform/MdiChild.h"
#include "platform/Twips.h"
#include "readings/frmNewReading.h"

#include <QCoreApplication>
#include <QFrame>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <vector>

namespace {

constexpr int CardWidth = 375;
constexpr int CardHeight = 495;

// Position i lies in row r, column c (16 a row); each row starts further right and lower, fanned.
QRect CardPlace(int i) {
    // Position 1 is row 0, column 0, at left 240, top 120. Position 17 starts row 1 at 360, 240.
    // Position 100 is row 6, column 3, at 2760, 840; its lower edge at 1335 still fits the strip's
    // height of 1470.
    int r = (i - 1) / 16, c = (i - 1) % 16;
    return TwipsRect(240 + 120 * r + 600 * c, 120 + 120 * r, CardWidth, CardHeight);
}

bool ValidPosition(int i) {
    return i >= 1 && i <= 100;
}

} // namespace

frmReadingCards::frmReadingCards() {
    resize(TwipsToPx(10365), TwipsToPx(1470));
    SetBackColor(this, Qt::black);
    // Later frames lie above earlier ones, which makes the rows overlap: they are 120 apart while
    // a card is 495 high.
    for (int i = 1; i <= 100; ++i) {
        auto* card = new QFrame(this);
        card->setFrameStyle(QFrame::Panel | QFrame::Raised);
        card->setLineWidth(1);
        card->setGeometry(CardPlace(i));
        // eventFilter reads this back to know which position was clicked.
        card->setProperty("position", i);
        card->installEventFilter(this);
        card->hide();
        picCard[static_cast<std::size_t>(i)] = card;
    }
    QMdiSubWindow* sub = AttachToFrame(this);
    // The strip has no caption: it hangs under the reading window like part of it.
    sub->setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
    sub->setFixedSize(size());
    Form_Load();
}

frmReadingCards::~frmReadingCards() {
    // Closed by other means than unloadForm (the frame going away): the reading window must know.
    Form_Unload();
}

void frmReadingCards::Form_Load() {
    unloaded_ = false;
    frmNewReading* reading = frmNewReading::loaded();
    int16_t noReading = 0;
    // A reference, not a copy: OpenStripDeck is handed the reading window's own counter, or a
    // local zero when there is no such window.
    int16_t& cardsLeft = reading ? reading->DeckCardsLeft : noReading;
    if (reading) {
        reading->frmReadingCardsIsLoaded = true;
        reading->Timer1->start();
    }
    ShowForm(this);
    MoveForm();
    if (reading) {
        reading->cmdAllCards->setEnabled(true);
        reading->cmdNextCard->setEnabled(true);
        reading->cmdDeal->setEnabled(false);
        reading->cmdFakeShuffle->setEnabled(cardsLeft > 1);
    }
    backColor_ = PaletteQColor(LocationBackColor);
    OpenStripDeck(ReadingStrip, cardsLeft);
    ShowStripCards();
    if (reading) reading->GiveFocus();
}

void frmReadingCards::Form_Unload() {
    // unloadForm and the destructor both come here; the flag lets the work happen once per
    // Form_Load.
    if (unloaded_) return;
    unloaded_ = true;
    // An animation running now (the last card dealt from inside it) must end with the strip.
    StopShuffleFlag = true;
    frmNewReading* reading = frmNewReading::loaded();
    if (!reading) return;
    reading->cmdAllCards->setEnabled(false);
    reading->cmdNextCard->setEnabled(false);
    reading->cmdFakeShuffle->setEnabled(false);
    reading->cmdDeal->setEnabled(true);
    reading->frmReadingCardsIsLoaded = false;
    reading->Timer1->stop();
}

// Form_Unload goes first, so the reading window's buttons and timer are put right whenever the
// strip itself is destroyed.
void frmReadingCards::unloadForm() {
    if (frmReadingCards* w = loaded()) w->Form_Unload();
    SingleForm<frmReadingCards>::unloadForm();
}

void frmReadingCards::ShowStripCards() {
    for (int i = 1; i <= 100; ++i) {
        QWidget* card = picCard[static_cast<std::size_t>(i)];
        SetBackColor(card, backColor_);
        card->setVisible(ReadingStrip.StripShown[i]);
    }
}

// Docks the strip 50 below the reading window's lower edge, left edges aligned; without a reading
// window it stays where it is.
void frmReadingCards::MoveForm() {
    frmNewReading* reading = frmNewReading::loaded();
    if (!reading) return;
    SetFormPosition(this, FormTop(reading) + FormHeight(reading) + 50, FormLeft(reading));
}

// Both windows are held by guarded pointers because FakeShuffle processes events, in which either
// may be closed. A position that cannot be dealt changes nothing in the windows.
void frmReadingCards::picCard_Click(int k) {
    QPointer<frmReadingCards> self(this);
    QPointer<frmNewReading> reading(frmNewReading::loaded());
    if (!reading || unloaded_) return;
    DealResult d = DealStripPosition(ReadingStrip, k, reading->ThisLocationNumber, reading->DeckCardsLeft);
    if (!d.dealt) return;

    reading->ReadingChanged = true;
    reading->cmdContinue->setEnabled(false);
    reading->ShowCardInLocation(d.location, d.card, d.upright);
    reading->cmdInterpret->setEnabled(true);
    reading->GiveFocus();
    // Being dealt does not by itself hide the card; the result says separately whether the
    // position left the strip.
    if (d.leftStrip) picCard[static_cast<std::size_t>(k)]->hide();
    if (d.reshuffled) {
        FakeShuffle();
        // Other deals may have run inside the animation, and closed this strip.
        if (!self || unloaded_ || !reading) return;
    }

    // ThisLocationNumber is the next location to fill: with 10 locations the strip stays open at
    // 10 and closes at 11.
    if (reading->ThisLocationNumber > ReadingLocationCount()) {
        reading->cmdFakeShuffle->setEnabled(false);
        // Return right after this call, since the strip may no longer exist.
        unloadForm();
        return;
    }
    if (reading->DeckCardsLeft <= 0) {
        unloadForm();
        return;
    }
    // A single card leaves nothing to shuffle.
    if (reading->DeckCardsLeft <= 1) reading->cmdFakeShuffle->setEnabled(false);
}

void frmReadingCards::PickRandomCard() {
    int i = PickRandomStripPosition(ReadingStrip);
    if (i > 0) picCard_Click(i);
}

// Blocks its caller until the flag is set, the strip closes or no card is shown, then puts the
// cards back in their fan.
void frmReadingCards::FakeShuffle() {
    QPointer<frmReadingCards> self(this);
    StopShuffleFlag = false;
    // Clamped because the count indexes picCard, which has positions 1 to 100.
    int used = std::clamp<int>(MaxCardsUsed, 0, 100);
    std::vector<QPoint> home(static_cast<std::size_t>(used) + 1);
    for (int i = 1; i <= used; ++i)
        home[static_cast<std::size_t>(i)] = picCard[static_cast<std::size_t>(i)]->pos();
    std::vector<int> shown;
    for (int i = 1; i <= 100; ++i)
        if (ReadingStrip.StripShown[i]) shown.push_back(i);
    Randomize();

    // A count, not a flag, because a deal made inside the animation can start another one.
    ++shuffleDepth_;
    while (!StopShuffleFlag && !shown.empty()) {
        int p = shown[static_cast<std::size_t>(RandomFrom1To(static_cast<int>(shown.size())) - 1)];
        // The list was taken before the loop; a deal made during the animation may have removed
        // this position since.
        if (ReadingStrip.StripShown[p]) {
            int top = RandomFrom1To(1120);
            int left = RandomFrom1To(9120);
            SetTwipsGeometry(picCard[static_cast<std::size_t>(p)], left, top, CardWidth, CardHeight);
        }
        // Lets input and close events in; without it nothing could stop the loop.
        QCoreApplication::processEvents();
        if (!self || unloaded_) break;
    }
    // The counter is static, so this holds even if the strip was deleted during processEvents.
    // That is why the loop breaks instead of returning.
    --shuffleDepth_;
    if (!self) return;
    for (int i = 1; i <= used; ++i)
        picCard[static_cast<std::size_t>(i)]->move(home[static_cast<std::size_t>(i)]);
}

void frmReadingCards::StopShuffle() {
    StopShuffleFlag = true;
}

// Positions outside 1 to 100 read as 0 or false, and the setters ignore them.
int16_t frmReadingCards::getLocationCard(int Index) {
    return ValidPosition(Index) ? ReadingStrip.StripCards[Index] : static_cast<int16_t>(0);
}

bool frmReadingCards::getLocationIsUpright(int Index) {
    return ValidPosition(Index) && ReadingStrip.StripUpright[Index];
}

void frmReadingCards::setLocationCard(int Index, int16_t Value) {
    if (ValidPosition(Index)) ReadingStrip.StripCards[Index] = Value;
}

void frmReadingCards::setLocationIsUpright(int Index, bool Value) {
    if (ValidPosition(Index)) ReadingStrip.StripUpright[Index] = Value;
}

void frmReadingCards::mousePressEvent(QMouseEvent* e) {
    // A press on the strip leaves the reading window the active one.
    e->accept();
    if (frmNewReading* reading = frmNewReading::loaded()) reading->GiveFocus();
}

void frmReadingCards::paintEvent(QPaintEvent*) {
    // No caption, but a thin border, so the strip's edge shows on the black frame.
    QPainter p(this);
    p.setPen(QColor(128, 128, 128));
    // A one-pixel pen draws the right and bottom lines just outside the rectangle's size, so it is
    // shrunk by one to stay visible.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Cards act on release, like buttons: a left press dragged off the card before letting go deals
// nothing.
bool frmReadingCards::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::MouseButtonRelease) return QWidget::eventFilter(watched, e);
    auto* card = qobject_cast<QWidget*>(watched);
    auto* me = static_cast<QMouseEvent*>(e);
    if (!card || me->button() != Qt::LeftButton || !card->rect().contains(me->position().toPoint()))
        return false;
    // The deal may close the strip, so no member is touched after it.
    picCard_Click(card->property("position").toInt());
    return true;
}
