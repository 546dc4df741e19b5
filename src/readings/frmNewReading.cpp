/*
 * Runs the window in which a reading is dealt: a question page and a spread page that share one
 * rectangle, beside a column of command buttons. The constructor builds the controls once for 32
 * locations, and Initialize fits them to the current spread. Continue flips between the pages and
 * on its first use opens the card strip, a separate window that picks the cards. FillFields takes
 * the same route for a stored reading and then puts its dealt cards back. ThisLocationNumber is
 * the next location to deal, so it is one past the spread's count when the deal is complete.
 * Message boxes and animations can let the window close meanwhile, so handlers that go on
 * afterwards test a QPointer first.
 */
#include "readings/frmNewReading.h"

#include "core/mdlFORM.h"
#include "core/mdlMessages.h"
#include "core/mdlPictures.h"
#include "core/mdlVariables.h"
#include "platform/ImageBox.h"
#include "platform/MdiChild.h"
#include "platform/QtText.h"
#include "platform/Twips.h"
#include "readings/frmEntryLook.h"
#include "readings/frmEntryPrint.h"
#include "readings/frmQuickHelp.h"
#include "readings/frmReadingCards.h"
#include "readings/frmReadingInterpretLocation.h"
#include "readings/frmReadingNotes.h"
#include "readings/frmSaveReading.h"
#include "readings/mdlDeal.h"
#include "platform/Shell.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QValidator>
#include <algorithm>
#include <climits>

namespace {

// Stored issue: two blanks each side inside 125 bytes, so the typed text may take 121.
constexpr int IssueTextBytes = 121;

// Limits the typed issue by its encoded length, so that the label text cmdContinue_Click builds
// from it stays within the stored size: 121 + 4 blanks = 125.
class IssueValidator : public QValidator {
  public:
    using QValidator::QValidator;
    // Too long a text is Invalid, not Intermediate, so the line edit refuses the keystroke or
    // paste at once. What remains in the field is then Acceptable, which Qt requires before it
    // reports Enter.
    State validate(QString& input, int&) const override {
        return Win1252Length(input) <= IssueTextBytes ? Acceptable : Invalid;
    }
};

} // namespace

// The current spread and deck must be set before the window is made, since Initialize reads them
// here. BuildControls has to come first, because the later steps use the controls it creates.
frmNewReading::frmNewReading() {
    resize(TwipsToPx(11175), TwipsToPx(6135));
    setWindowTitle(QStringLiteral("Reading"));
    SetSurfaceColor(this, Qt::black);
    BuildControls();
    // The frame's subwindow is kept so that SubWindowActivated can tell this window's activation
    // from that of the others.
    sub_ = AttachToFrame(this);
    connect(FrameArea(), &QMdiArea::subWindowActivated, this, &frmNewReading::SubWindowActivated);

    StripOpened = false;
    SavedDealEnabled = false;
    // Location 1 stands for the rest: BuildLocation gives each picture the same place and size
    // inside its box. ShowCardInLocation applies these values to the card it shows.
    IMGTop = imgCard[1]->twTop();
    IMGLeft = imgCard[1]->twLeft();
    IMGWidth = imgCard[1]->twWidth();
    IMGHeight = imgCard[1]->twHeight();
    CenterForm(this);
    Initialize();
    // This is the full size of picSpread, so the background covers the whole spread page.
    imgBackground->setTwipsGeometry(0, 0, 9615, 5895);
}

frmNewReading::~frmNewReading() = default;

// Creates the controls with design coordinates in twips. Qt's parent ownership frees them with the
// window, so the raw pointers need no clean-up. The two pages get the same rectangle, and
// visibility alone decides which one is seen.
void frmNewReading::BuildControls() {
    QFont sans = VbFont(QStringLiteral("MS Sans Serif"), 8.25);
    setFont(sans);

    picControlPanel = new QWidget(this);
    SetTwipsGeometry(picControlPanel, 9840, 120, 1260, 5895);
    SetSurfaceColor(picControlPanel, QColor(64, 64, 64));
    // The ampersands give Alt shortcuts on different letters (O, D, N, A, I, U, P, S, F, Q, C), so
    // no two buttons compete. ShowSpreadPage changes this button to &Back, and B is free as well.
    cmdContinue = MakeEntryButton(picControlPanel, 120, 120, QStringLiteral("C&ontinue"), true);
    cmdDeal = MakeEntryButton(picControlPanel, 120, 600, QStringLiteral("&Deal"), false);
    cmdNextCard = MakeEntryButton(picControlPanel, 120, 1060, QStringLiteral("&Next Card"), false);
    cmdAllCards = MakeEntryButton(picControlPanel, 120, 1525, QStringLiteral("&All Cards"), false);
    cmdInterpret = MakeEntryButton(picControlPanel, 120, 2000, QStringLiteral("&Interpret"), false);
    cmdNotes = MakeEntryButton(picControlPanel, 120, 2475, QStringLiteral("S&ummary"), false);
    cmdPrint = MakeEntryButton(picControlPanel, 120, 2940, QStringLiteral("&Print"), false);
    cmdSave = MakeEntryButton(picControlPanel, 120, 3420, QStringLiteral("&Save"), false);
    cmdFakeShuffle = MakeEntryButton(picControlPanel, 120, 3885, QStringLiteral("Shu&ffle"), false);
    cmdQuickHelp = MakeEntryButton(picControlPanel, 120, 4360, QStringLiteral("&Quick Help"), false);
    cmdClose = MakeEntryButton(picControlPanel, 120, 5280, QStringLiteral("&Close"), true);

    connect(cmdContinue, &QPushButton::clicked, this, &frmNewReading::cmdContinue_Click);
    connect(cmdDeal, &QPushButton::clicked, this, &frmNewReading::cmdDeal_Click);
    connect(cmdNextCard, &QPushButton::clicked, this, &frmNewReading::cmdNextCard_Click);
    connect(cmdAllCards, &QPushButton::clicked, this, &frmNewReading::cmdAllCards_Click);
    connect(cmdInterpret, &QPushButton::clicked, this, &frmNewReading::cmdInterpret_Click);
    connect(cmdNotes, &QPushButton::clicked, this, &frmNewReading::cmdNotes_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmNewReading::cmdPrint_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmNewReading::cmdSave_Click);
    connect(cmdQuickHelp, &QPushButton::clicked, this, &frmNewReading::cmdQuickHelp_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmNewReading::cmdClose_Click);
    // Shuffle animates while it is held: mouse or Space through the button's own press and
    // release, any other key through the filter.
    connect(cmdFakeShuffle, &QPushButton::pressed, this, [] {
        // The strip exists only after it has been opened, so it is looked up at each press and a
        // missing one is passed over.
        if (frmReadingCards* strip = frmReadingCards::loaded()) strip->FakeShuffle();
    });
    // Stopping needs no strip object, so a release works even if the strip has been closed during
    // the animation.
    connect(cmdFakeShuffle, &QPushButton::released, this, [] { frmReadingCards::StopShuffle(); });
    cmdFakeShuffle->installEventFilter(this);

    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape closes the window only while the focus is on it or on one of its controls, not when
    // the key is pressed in another window.
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, &frmNewReading::cmdClose_Click);

    // Looks at the window's position 20 times a second so that the strip can follow it. It is not
    // started here but in Form_Activate.
    Timer1 = new QTimer(this);
    Timer1->setInterval(50);
    connect(Timer1, &QTimer::timeout, this, &frmNewReading::Timer1_Timer);

    picIntroduction = new QWidget(this);
    SetTwipsGeometry(picIntroduction, 120, 120, 9615, 5895);
    SetSurfaceColor(picIntroduction, Qt::black);
    imgSide = new ImageBox(picIntroduction);
    imgSide->setTwipsGeometry(120, 120, 2535, 5535);
    imgSide->setStretch(true);
    imgSide->setPicture(EntrySidePicture(TwipsToPx(2535), TwipsToPx(5535)));
    lblSpreadTitle = MakeEntryLabel(picIntroduction, 2880, 120, 6495, 615,
                                    VbFont(QStringLiteral("Arial"), 14.25, true, true), QColor(255, 0, 0),
                                    Qt::AlignHCenter | Qt::AlignTop);
    lblSpreadDescription = MakeEntryLabel(picIntroduction, 2880, 840, 6495, 3735, sans, Qt::white);
    lblIssue = MakeEntryLabel(picIntroduction, 2880, 4920, 4815, 255, sans, QColor(255, 0, 0));
    lblIssue->setText(QStringLiteral("Issue Addressed by this Spread:"));
    lblIssue->hide();
    txtIssue = new QLineEdit(picIntroduction);
    SetTwipsGeometry(txtIssue, 2880, 5280, 6495, 375);
    // The line edit is the validator's parent and so frees it.
    txtIssue->setValidator(new IssueValidator(txtIssue));
    // The filter catches the loss of focus, at which txtIssue_LostFocus stores the text.
    txtIssue->installEventFilter(this);
    txtIssue->hide();
    connect(txtIssue, &QLineEdit::returnPressed, this, &frmNewReading::cmdContinue_Click);

    picSpread = new QWidget(this);
    SetTwipsGeometry(picSpread, 120, 120, 9615, 5895);
    SetSurfaceColor(picSpread, Qt::black);
    picSpread->hide();
    // Created before the location boxes, because later siblings are stacked above earlier ones and
    // the background must lie beneath them.
    imgBackground = new ImageBox(picSpread);
    // The boxes are built once for the largest spread; Initialize hides those the current spread
    // does not use. Slot 0 of the arrays stays null.
    for (int i = 1; i <= 32; ++i)
        BuildLocation(i);
    lblTheIssue = NewPlainLabel(picSpread, QString(), QColor(255, 255, 0));
    lblTheIssue->move(TwipsToPx(4680), TwipsToPx(5400));
    lblTheIssue->setFont(VbFont(QStringLiteral("Times New Roman"), 9.75, true));
    lblTheIssue->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblTheIssue->hide();
}

// Builds one location: the card picture at the left, with the title above the card name at its
// right. The number label is centred on the picture (240 + 255 / 2 is about 735 / 2) and is
// created after it, so it shows on top until a card is dealt.
void frmNewReading::BuildLocation(int i) {
    auto at = static_cast<std::size_t>(i);
    QFont small = VbFont(QStringLiteral("Arial"), 8.25);
    QWidget* box = new QWidget(picSpread);
    box->resize(TwipsToPx(1695), TwipsToPx(975));
    ImageBox* card = new ImageBox(box);
    card->setTwipsGeometry(0, 0, 735, 975);
    card->setStretch(true);
    QLabel* number = MakeEntryLabel(box, 240, 360, 255, 255, font(), Qt::white, Qt::AlignCenter);
    QLabel* title = MakeEntryLabel(box, 720, 0, 975, 435, small, Qt::white, Qt::AlignHCenter | Qt::AlignTop);
    QLabel* name = MakeEntryLabel(box, 720, 525, 975, 435, small, Qt::white, Qt::AlignHCenter | Qt::AlignTop);
    // Mouse events go to the innermost widget under the pointer, so the box and its four children
    // carry the location number and the filter. A click on any of them then finds its location.
    for (QWidget* w : std::initializer_list<QWidget*>{box, card, number, title, name}) {
        w->setProperty("location", i);
        w->installEventFilter(this);
    }
    box->hide();
    box->setEnabled(false);
    picLocation[at] = box;
    imgCard[at] = card;
    lblCardNumber[at] = number;
    lblCardTitle[at] = title;
    lblCardName[at] = name;
}

// Fits the window to CurrentSpread and DeckDesign and moves the deal back to location 1. It runs
// from the constructor and again from FillFields, so it must also undo the layout of an earlier
// spread.
void frmNewReading::Initialize() {
    DeckCardsLeft = DeckDesign.NumCards;
    int16_t count = ReadingLocationCount();
    // The loop below reads SpreadLocations, so the records have to be loaded first.
    LoadSpreadLocations(CurrentSpread.SpreadID, count);
    lblSpreadTitle->setText(ToQ(CurrentSpread.SpreadTitle.trimmed()));
    lblSpreadDescription->setText(ToQ(CurrentSpread.SpreadDescription.trimmed()));
    // The issue can be typed if the spread allows a question or if the reading itself asks for
    // one.
    bool question = CurrentSpread.AllowQuestion || CurrentReading.IssueRequested;
    lblIssue->setVisible(question);
    txtIssue->setVisible(question);
    // The question comes first: the user types the issue before anything else.
    if (question) txtIssue->setFocus();
    if (!IsBlankText(CurrentSpread.SpreadTitle.trimmed()))
        setWindowTitle(QStringLiteral("Reading - ") + ToQ(CurrentSpread.SpreadTitle.trimmed()));
    ThisLocationNumber = 1;

    QColor back = PaletteQColor(LocationBackColor), fore = PaletteQColor(LocationForeColor);
    for (int i = 1; i <= 32; ++i) {
        auto at = static_cast<std::size_t>(i);
        QWidget* box = picLocation[at];
        // With a spread of 10 locations, boxes 11 to 32 take this branch.
        if (i > count) {
            // Boxes of a spread laid out before stay out of this one.
            box->hide();
            box->setEnabled(false);
            continue;
        }
        const LocationRecord& l = SpreadLocations[at];
        box->move(TwipsToPx(l.Left), TwipsToPx(l.Top));
        box->show();
        box->setEnabled(true);
        lblCardTitle[at]->setText(QString::number(i) + QStringLiteral(". ") + ToQ(l.LocationTitle.trimmed()));
        lblCardNumber[at]->setText(QString::number(i));
        SetColors(box, back, fore);
        SetForeColor(lblCardTitle[at], fore);
        SetForeColor(lblCardNumber[at], fore);
        SetForeColor(lblCardName[at], Qt::white);
        lblCardName[at]->clear();
        lblCardName[at]->setVisible(DeckDesign.DisplayCardTitles);
    }

    std::string background = CurrentSpread.BackgroundPicture.trimmed();
    // Only a name with a dot in it is taken for a picture file. Otherwise the old picture is
    // cleared, so that the background of an earlier spread does not remain.
    if (background.find('.') != std::string::npos) {
        imgBackground->setStretch(CurrentSpread.StretchBackground);
        // A missing background leaves the page black; the spread itself is still laid out.
        if (!LoadPictureInto(imgBackground, CardsFolder + background))
            MsgBox("The background picture of this spread could not be loaded.", MsgButtons::OK,
                   MsgIcon::Exclamation);
    } else {
        imgBackground->clearPicture();
    }
    // Laying out the spread is no change by the user, so Close will not offer to save.
    ReadingChanged = false;
}

// Loads the strip afresh: one that is already open runs its load step again, so that there is not
// a second strip.
void frmNewReading::OpenStrip() {
    if (frmReadingCards* strip = frmReadingCards::loaded())
        strip->Form_Load();
    else
        frmReadingCards::instance();
}

// Flips between the two pages; the button reads Continue on one and Back on the other. Enter in
// the issue field and FillFields run it too.
void frmNewReading::cmdContinue_Click() {
    if (frmReadingCards::ShuffleRunning()) return;
    // The message box below handles events while it waits, and this window may be destroyed in
    // that time.
    QPointer<frmNewReading> self(this);
    if (!DeckDesign.DisplayCardTitles)
        IMGHeight = PxToTwips(lblCardName[1]->height()) + imgCard[1]->twHeight();
    // The strip is opened on the first move to the spread page only. Later flips just show or hide
    // it, so going back to the question does not disturb the deal.
    if (onQuestionPage_ && !StripOpened) {
        if (ReadingLocationCount() < 1) {
            MsgBox("No locations were created for this spread.", MsgButtons::OK, MsgIcon::Information);
            if (!self) return;
            cmdContinue->setEnabled(false);
        }
        CurrentReading.SpreadID = CurrentSpread.SpreadID;
        CurrentReading.DeckID = DeckDesign.DeckID;
        PlaceFormTopCenter(this);
        OpenStrip();
        StripOpened = true;
    }
    // The flag still describes the page being left: true means that the spread page comes next.
    // ShowSpreadPage then stores the new state.
    ShowSpreadPage(onQuestionPage_);

    // The label is written after the page switch, because hiding the question page can take the
    // focus from txtIssue, and its focus handler writes the label without the blanks.
    // cmdSave_Click reads the issue from this label.
    std::string issue = FromQTrim(txtIssue->text());
    lblTheIssue->setText(ToQ("  " + issue + "  "));
    lblTheIssue->adjustSize();
    lblTheIssue->hide();
    QString caption = QStringLiteral("Reading - ") + ToQ(CurrentSpread.SpreadTitle.trimmed());
    if (!issue.empty()) caption += QStringLiteral(": ") + lblTheIssue->text();
    setWindowTitle(caption);
}

// Shows the spread page or the question page and sets the buttons to match. The question page
// disables the dealing and reading commands, so the state of Deal is kept in SavedDealEnabled and
// put back on return.
void frmNewReading::ShowSpreadPage(bool spread) {
    frmReadingCards* strip = frmReadingCards::loaded();
    if (spread) {
        cmdDeal->setEnabled(SavedDealEnabled);
        picIntroduction->hide();
        picSpread->show();
        for (QPushButton* b : {cmdInterpret, cmdNotes, cmdSave, cmdQuickHelp, cmdPrint})
            b->setEnabled(true);
        // These three act on the strip, so they are enabled only while it is loaded.
        for (QPushButton* b : {cmdNextCard, cmdAllCards, cmdFakeShuffle})
            b->setEnabled(frmReadingCardsIsLoaded);
        if (frmReadingCardsIsLoaded && strip) {
            // Showing the strip may bring it to the front, so the focus is then given back to this
            // window.
            OuterWindow(strip)->show();
            GiveFocus();
        }
        cmdContinue->setText(QStringLiteral("&Back"));
    } else {
        // Must be read before the loop below disables the button, or Deal would stay disabled
        // after coming back.
        SavedDealEnabled = cmdDeal->isEnabled();
        for (QPushButton* b : {cmdDeal, cmdNextCard, cmdAllCards, cmdInterpret, cmdNotes, cmdSave,
                               cmdQuickHelp, cmdPrint, cmdFakeShuffle})
            b->setEnabled(false);
        if (frmReadingCardsIsLoaded && strip) OuterWindow(strip)->hide();
        picIntroduction->show();
        picSpread->hide();
        cmdContinue->setText(QStringLiteral("C&ontinue"));
    }
    onQuestionPage_ = !spread;
}

// Called from eventFilter when the field loses the focus. The trimmed text goes back into the
// field, so the user sees what is stored in CurrentReading.
void frmNewReading::txtIssue_LostFocus() {
    QString trimmed = ToQ(FromQTrim(txtIssue->text()));
    txtIssue->setText(trimmed);
    lblTheIssue->setText(trimmed);
    CurrentReading.Issue = FromQ(trimmed);
}

// Puts a card into location n. A card index without a record in the deck, or a location outside 1
// to 32, leaves the window as it was.
void frmNewReading::ShowCardInLocation(int n, int16_t card, bool upright) {
    const CardRecord* c = DeckCard(card);
    if (!c || n < 1 || n > 32) return;
    auto at = static_cast<std::size_t>(n);
    imgCard[at]->clearPicture();
    // The size is applied here because cmdContinue_Click can change IMGHeight after the boxes are
    // built.
    imgCard[at]->setTwipsGeometry(IMGLeft, IMGTop, IMGWidth, IMGHeight);
    LoadCardPicture(imgCard[at], *c, upright ? SideUpright : SideReversed);
    // The number lies on top of the picture and would cover part of the card. cmdDeal_Click shows
    // it again for a new deal.
    lblCardNumber[at]->hide();
    lblCardName[at]->setText(ToQ(c->CardTitle.trimmed()));
}

// The strip does the picking, so without an open strip nothing happens.
void frmNewReading::cmdNextCard_Click() {
    if (frmReadingCards* strip = frmReadingCards::loaded()) strip->PickRandomCard();
}

// Deals the remaining cards through DealAllCards, which gets two callbacks: one opens the strip
// again, the other deals a single card. Both end with sync, which copies the counts the step has
// changed from the members to the locals the loop watches.
void frmNewReading::cmdAllCards_Click() {
    QPointer<frmNewReading> self(this);
    // The engine's loop reads the counts through references: keep them in locals while this
    // window may close under it.
    int16_t location = ThisLocationNumber, left = DeckCardsLeft;
    auto sync = [&] {
        if (!self) {
            // Larger than any location count, so the loop sees a finished deal and ends without
            // touching the destroyed window.
            location = SHRT_MAX; // nothing more to deal into
            return;
        }
        location = ThisLocationNumber;
        left = DeckCardsLeft;
    };
    DealAllCards(
        location, left,
        [&] {
            if (self) OpenStrip();
            sync();
        },
        [&] {
            if (self) cmdNextCard_Click();
            sync();
        });
}

// Has two uses. After a complete deal it empties the locations and starts a new one; before that,
// the dealt cards stay and only the strip is opened again with the count of a full deck.
void frmNewReading::cmdDeal_Click() {
    if (frmReadingCards::ShuffleRunning()) return;
    int16_t count = ReadingLocationCount();
    // In a spread of 10, the value 11 means that location 10 has its card.
    if (ThisLocationNumber > count) {
        cmdNextCard->setEnabled(true);
        cmdAllCards->setEnabled(true);
        cmdContinue->setEnabled(true);
        cmdDeal->setEnabled(false);
        StartNewDeal();
        ThisLocationNumber = 1;
        for (int i = 1; i <= count; ++i) {
            auto at = static_cast<std::size_t>(i);
            imgCard[at]->clearPicture();
            lblCardName[at]->clear();
            lblCardNumber[at]->show();
        }
    }
    // Set before OpenStrip, so that the strip loads with the full count already in place.
    DeckCardsLeft = DeckDesign.NumCards;
    OpenStrip();
}

// Opens the interpretation at the card dealt last. ThisLocationNumber is one ahead, so with 10
// locations a value of 5 gives 4, and 11 gives 10. Before the first card it is 1, and location 1
// is used.
void frmNewReading::cmdInterpret_Click() {
    if (frmReadingCards::ShuffleRunning()) return;
    int16_t n = ThisLocationNumber, count = ReadingLocationCount();
    if (n > count)
        QueryLocation = count;
    else if (n >= 2)
        QueryLocation = static_cast<int16_t>(n - 1);
    else
        QueryLocation = 1;
    ShowForm(frmReadingInterpretLocation::instance());
}

// Unlike the Interpret button, this opens the interpretation at the location that was clicked,
// whether or not it has a card yet.
void frmNewReading::picLocation_Click(int i) {
    if (frmReadingCards::ShuffleRunning()) return;
    QueryLocation = static_cast<int16_t>(i);
    ShowForm(frmReadingInterpretLocation::instance());
}

void frmNewReading::cmdNotes_Click() {
    ShowForm(frmReadingNotes::instance());
}

void frmNewReading::cmdQuickHelp_Click() {
    ShowForm(frmQuickHelp::instance());
}

// Like Save, the printout must not start inside the shuffle animation.
void frmNewReading::cmdPrint_Click() {
    if (frmReadingCards::ShuffleRunning()) return;
    // The entry is made from this window, so the reading need not be saved first.
    PrintEntry(ReadingOnScreen(*this));
}

// The deal is copied into the reading before the dialog opens, so the dialog has the present state
// to work on. exec returns only when the dialog is done, which cmdClose_Click relies on when it
// saves before closing.
void frmNewReading::cmdSave_Click() {
    if (frmReadingCards::ShuffleRunning()) return;
    StoreDealInReading(ReadingStrip, ThisLocationNumber, DeckCardsLeft, FromQ(lblTheIssue->text()));
    frmSaveReading::instance()->exec();
}

// Closes the reading and goes back to the main menu, after asking about unsaved changes. Cancel
// leaves everything open.
void frmNewReading::cmdClose_Click() {
    if (frmReadingCards::ShuffleRunning()) return;
    QPointer<frmNewReading> self(this);
    if (ReadingChanged) {
        MsgAnswer a = MsgBox("Save changes to the reading?", MsgButtons::YesNoCancel, MsgIcon::Question,
                             MsgAnswer::Yes);
        if (!self || a == MsgAnswer::Cancel) return;
        if (a == MsgAnswer::Yes) {
            cmdSave_Click();
            // The save dialog handles events too, so the window is tested again before it is used.
            if (!self) return;
        }
    }
    // The strip belongs to this reading and goes first. This window's own unloadForm comes last,
    // because no member may be used after it.
    frmReadingCards::unloadForm();
    ShowMainMenu();
    unloadForm();
}

// Shows the stored reading in CurrentReading; its spread and deck must be loaded already. The
// window has to be on the question page, since cmdContinue_Click is used to get to the spread page
// and would otherwise flip back.
void frmNewReading::FillFields() {
    QPointer<frmNewReading> self(this);
    // Tells the strip that a reading is being restored. The flag is static and outlives both
    // windows, so each way out of this method has to clear it.
    frmReadingCards::LoadingReading = true;
    Initialize();
    int16_t count = ReadingLocationCount();
    // May be lower than the stored count: if 8 cards were dealt and the fifth is no longer in the
    // deck, 4 are restored.
    int16_t dealt = RestorableDealtCount();
    QueryLocation = static_cast<int16_t>(dealt + 1);
    PlaceFormTopCenter(this);
    ShowForm(this);
    // Must come before cmdContinue_Click, which takes the issue for the label and the window title
    // from this field.
    txtIssue->setText(ToQ(CurrentReading.Issue.trimmed()));
    cmdContinue_Click();
    if (!self) {
        frmReadingCards::LoadingReading = false;
        return;
    }

    // The stored count is limited to the spread before it is compared: 12 in a spread of 10 counts
    // as 10, so the excess alone brings no message.
    if (dealt < std::clamp<int16_t>(CurrentReading.DealtCount, 0, count))
        MsgBox(
            "Some cards of this reading are not in its deck any more. The reading is shown up to the first "
            "missing card.",
            MsgButtons::OK, MsgIcon::Exclamation);
    // An unfinished reading can be dealt further; a complete one offers Deal, which starts a new
    // round.
    if (dealt < count) {
        cmdNextCard->setEnabled(true);
        cmdAllCards->setEnabled(true);
    } else {
        cmdDeal->setEnabled(true);
    }
    for (QPushButton* b : {cmdNotes, cmdSave, cmdPrint, cmdQuickHelp})
        b->setEnabled(true);
    for (int i = 1; i <= dealt; ++i)
        ShowCardInLocation(i, CurrentReading.LocationCards[i], CurrentReading.LocationUpright[i]);
    // After 4 restored cards the next one goes to location 5; in a complete reading this is count
    // + 1, the value cmdDeal_Click tests for.
    ThisLocationNumber = static_cast<int16_t>(dealt + 1);

    // An unfinished reading gets its strip back with the cards that were left. A complete one
    // needs no strip, so the one cmdContinue_Click opened is closed again.
    if (dealt < count) {
        DeckCardsLeft = RestoreStripCards(ReadingStrip);
        if (frmReadingCards* strip = frmReadingCards::loaded()) strip->ShowStripCards();
    } else {
        frmReadingCards::unloadForm();
        RestoreStripPositions(ReadingStrip);
    }
    // Cleared once more at the end, so that restoring the cards does not count as a change to
    // save.
    ReadingChanged = false;
    ShowForm(this);
    frmReadingCards::LoadingReading = false;
}

// A disabled button cannot take the keyboard focus, and Continue can be disabled when the spread
// has no locations; Close then takes its place.
void frmNewReading::GiveFocus() {
    FocusChildWindow(this, cmdContinue->isEnabled() ? cmdContinue : cmdClose);
}

// Moves the strip along when the window's position differs from the last one seen. Ticks without a
// move end at once, which keeps the frequent timer cheap.
void frmNewReading::Timer1_Timer() {
    int top = FormTop(this), left = FormLeft(this);
    if (top == lastTop_ && left == lastLeft_) return;
    lastTop_ = top;
    lastLeft_ = left;
    if (!frmReadingCardsIsLoaded) return;
    if (frmReadingCards* strip = frmReadingCards::loaded()) strip->MoveForm();
}

// The frame reports activations of all its subwindows, and a null pointer when none is active.
// Comparing with active_ passes on only real changes, so repeated reports do not run Form_Activate
// again.
void frmNewReading::SubWindowActivated(QMdiSubWindow* w) {
    bool nowActive = w && w == sub_;
    if (nowActive == active_) return;
    active_ = nowActive;
    if (active_)
        Form_Activate();
    else
        Timer1->stop();
}

// The timer is needed only with a strip to move. Coming back to the reading also closes the
// interpretation window.
void frmNewReading::Form_Activate() {
    if (frmReadingCardsIsLoaded) Timer1->start();
    frmReadingInterpretLocation::unloadForm();
}

// Runs the shuffle for a held key. FakeShuffle returns only when the animation has ended, and a
// second key may call this method meanwhile. The outer key is therefore saved and restored, and
// only the outermost call installs and removes the program-wide filter.
void frmNewReading::KeyShuffle(int key) {
    frmReadingCards* strip = frmReadingCards::loaded();
    if (!strip) return;
    // The key may come up wherever the focus has gone meanwhile (a click on the strip, Tab):
    // the whole program is watched for its release while the animation runs.
    QPointer<frmNewReading> self(this);
    int outerKey = shuffleKey_;
    shuffleKey_ = key;
    if (!outerKey) qApp->installEventFilter(this);
    strip->FakeShuffle();
    // If the window has been destroyed, Qt has already dropped its event filter, and the members
    // must not be touched.
    if (!self) return;
    shuffleKey_ = outerKey;
    if (!outerKey) qApp->removeEventFilter(this);
}

// Serves the issue field, the Shuffle button and the location boxes, and during a key shuffle also
// sees the events of the whole program. Events it does not handle have to be passed on, or the
// rest of the program would stop responding.
bool frmNewReading::eventFilter(QObject* watched, QEvent* e) {
    // This block only looks for the end of the shuffle and does not consume the event, so the
    // checks below still run.
    if (shuffleKey_) {
        auto* k = e->type() == QEvent::KeyRelease ? static_cast<QKeyEvent*>(e) : nullptr;
        // Another program taking the keyboard would never let us see the release.
        if ((k && k->key() == shuffleKey_ && !k->isAutoRepeat()) ||
            e->type() == QEvent::ApplicationDeactivate)
            frmReadingCards::StopShuffle();
    }
    if (watched == txtIssue) {
        if (e->type() == QEvent::FocusOut) txtIssue_LostFocus();
        // The focus event must still reach the line edit, which does its own work with it.
        return false;
    }
    if (watched == cmdFakeShuffle && (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)) {
        auto* k = static_cast<QKeyEvent*>(e);
        // A held key repeats: one animation per real press.
        if (k->isAutoRepeat()) return true;
        // Space goes through the button's own press and release; Tab moves the focus.
        if (k->key() == Qt::Key_Space || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) return false;
        // The press does not return until the animation ends, so the release arrives while
        // KeyShuffle is still running.
        if (e->type() == QEvent::KeyPress)
            KeyShuffle(k->key());
        else
            frmReadingCards::StopShuffle();
        return true;
    }
    if (e->type() == QEvent::MouseButtonRelease) {
        QVariant location = watched->property("location");
        auto* me = static_cast<QMouseEvent*>(e);
        auto* w = qobject_cast<QWidget*>(watched);
        // Qt sends the release to the widget that was pressed, so the rectangle test lets the user
        // cancel a click by dragging off it. The location test keeps out other widgets whose
        // releases the program-wide filter brings here.
        if (location.isValid() && w && me->button() == Qt::LeftButton &&
            w->rect().contains(me->position().toPoint())) {
            picLocation_Click(location.toInt());
            // Consumes the release, so that it does not travel on from a label to its box and
            // count as a second click.
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}
