/*
 * Builds and runs the diary window, which swaps between a question page and a spread page.
 * Commands and mouse events enter through the handlers, which pass card choices on to model_; the
 * model answers through the ShowLocationCard and FocusCardButton callbacks, and SyncLocation
 * copies its state into the widgets. The shared buffers CurrentSpread, CurrentDiary and
 * SpreadLocations feed Initialize, which has to run before a location is filled or focused.
 * FillFields rebuilds the window from a stored entry. Modal dialogs can run inside a handler, so
 * handlers that go on afterwards check that the window still exists.
 */
#include "readings/frmNewDiary.h"

#include "core/mdlFORM.h"
#include "core/mdlMessages.h"
#include "core/mdlPictures.h"
#include "core/mdlVariables.h"
#include "platform/ImageBox.h"
#include "platform/MdiChild.h"
#include "platform/QtText.h"
#include "platform/Twips.h"
#include "platform/WrappingButton.h"
#include "readings/frmDiaryCards.h"
#include "readings/frmDiaryHelp.h"
#include "readings/frmDiaryInterpretLocation.h"
#include "readings/frmDiaryNotes.h"
#include "readings/frmEntryLook.h"
#include "readings/frmEntryPrint.h"
#include "readings/frmSaveDiary.h"
#include "platform/Shell.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QKeyEvent>
#include <algorithm>

namespace {

// Sizes here are in twips and are converted to pixels on their way to Qt.
constexpr int PageWidth = 9615, PageHeight = 6525;
// The card sits on the left and the title column starts at 720: 720 + 975 gives the width 1695,
// and the height equals the card's 975.
constexpr int BoxWidth = 1695, BoxHeight = 975;
// Dynamic property that ties a widget to its location number, so one event filter can serve all
// the boxes. A widget without it is passed through.
const char* LocationProperty = "diaryLocation";
const char* DoubleClickProperty = "diaryDoubleClick";

// The range test comes before the cast because -1 (no current entry) would become a huge unsigned
// index. An index outside the list gives false, so it does not count as " [Select]".
bool IsSelectEntry(const std::vector<DiaryListEntry>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size() &&
           list[static_cast<std::size_t>(index)].text == DiaryNoneCardName;
}

} // namespace

// DiaryChanged and LoadingDiary are declared before model_ in the class, so they already hold
// their start values when the model receives them. The window passes itself as the model's view.
frmNewDiary::frmNewDiary() : model_(DiaryChanged, LoadingDiary, this) {
    resize(TwipsToPx(11160), TwipsToPx(6765));
    setWindowTitle(QStringLiteral("Diary"));
    SetSurfaceColor(this, Qt::black);
    setFont(VbFont(QStringLiteral("MS Sans Serif"), 8.25));
    BuildControls();
    AttachToFrame(this);
    // The signal fires for whichever sub-window becomes active, so Activated has to compare it
    // with this one.
    connect(FrameArea(), &QMdiArea::subWindowActivated, this, &frmNewDiary::Activated);

    // Card 1 stands for all 32, since BuildLocation gives each the same rectangle. It must be read
    // after BuildControls, which creates it.
    imgTop_ = imgCard[1]->twTop();
    imgLeft_ = imgCard[1]->twLeft();
    imgWidth_ = imgCard[1]->twWidth();
    imgHeight_ = imgCard[1]->twHeight();
    CenterForm(this);
    Initialize();
    imgBackground->setTwipsGeometry(0, 0, PageWidth, PageHeight);
}

frmNewDiary::~frmNewDiary() = default;

void frmNewDiary::BuildControls() {
    picControlPanel = new QWidget(this);
    SetTwipsGeometry(picControlPanel, 9840, 120, 1200, PageHeight);
    SetSurfaceColor(picControlPanel, QColor(64, 64, 64));
    cmdContinue = MakeEntryButton(picControlPanel, 112, 120, QStringLiteral("C&ontinue"), true);
    cmdInterpret = MakeEntryButton(picControlPanel, 112, 600, QStringLiteral("&Interpret"), false);
    cmdNotes = MakeEntryButton(picControlPanel, 112, 1080, QStringLiteral("S&ummary"), false);
    cmdPrint = MakeEntryButton(picControlPanel, 112, 1560, QStringLiteral("&Print"), false);
    cmdSave = MakeEntryButton(picControlPanel, 112, 2040, QStringLiteral("&Save"), false);
    cmdQuickHelp = MakeEntryButton(picControlPanel, 112, 2520, QStringLiteral("&Quick Help"), false);
    cmdClose = MakeEntryButton(picControlPanel, 112, PageHeight - 120 - 375, QStringLiteral("&Close"), true);
    connect(cmdContinue, &QPushButton::clicked, this, [this] { cmdContinue_Click(); });
    connect(cmdInterpret, &QPushButton::clicked, this, [this] { cmdInterpret_Click(); });
    connect(cmdNotes, &QPushButton::clicked, this, [this] { cmdNotes_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdQuickHelp, &QPushButton::clicked, this, [this] { cmdQuickHelp_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });

    picIntroduction = new QWidget(this);
    SetTwipsGeometry(picIntroduction, 120, 120, PageWidth, PageHeight);
    SetSurfaceColor(picIntroduction, Qt::black);
    imgSide = new ImageBox(picIntroduction);
    // Leaves a margin of 120 twips above and below: 6525 - 240 = 6285.
    imgSide->setTwipsGeometry(120, 120, 2535, PageHeight - 240);
    imgSide->setStretch(true);
    imgSide->setPicture(EntrySidePicture(TwipsToPx(2535), TwipsToPx(PageHeight - 240)));
    lblSpreadTitle =
        MakeEntryLabel(picIntroduction, 2880, 120, 6495, 615,
                       VbFont(QStringLiteral("Arial"), 14.25, true, true), Qt::red, Qt::AlignCenter);
    lblSpreadDescription = MakeEntryLabel(picIntroduction, 2880, 840, 6495, 4440, font(), Qt::white);
    lblIssue = MakeEntryLabel(picIntroduction, 2880, 5520, 4815, 255, font(), Qt::red);
    lblIssue->setText(QStringLiteral("Issue Addressed by this Spread:"));
    lblIssue->hide();
    txtIssue = new QLineEdit(picIntroduction);
    SetTwipsGeometry(txtIssue, 2880, 5880, 6495, 375);
    // Issues are stored in 125 bytes; the code page has one byte per character.
    txtIssue->setMaxLength(125);
    txtIssue->hide();
    txtIssue->installEventFilter(this);
    // Enter in the issue field acts like the Continue button and turns to the spread page.
    connect(txtIssue, &QLineEdit::returnPressed, this, [this] { cmdContinue_Click(); });

    picSpread = new QWidget(this);
    SetTwipsGeometry(picSpread, 120, 120, PageWidth, PageHeight);
    SetSurfaceColor(picSpread, Qt::black);
    picSpread->hide();
    imgBackground = new ImageBox(picSpread);
    imgBackground->setTwipsGeometry(0, 0, PageWidth, PageHeight);
    // All 32 boxes are built once and reused; LayOutLocations later shows as many as the spread
    // has. Slot 0 stays null, so array indexes equal location numbers.
    for (int i = 1; i <= 32; ++i)
        BuildLocation(i);
    lblTheIssue = NewPlainLabel(picSpread, QString(), Qt::yellow);
    lblTheIssue->setFont(VbFont(QStringLiteral("Times New Roman"), 9.75, true));
    lblTheIssue->setFrameShape(QFrame::Box);
    lblTheIssue->setAlignment(Qt::AlignCenter);
    SetBackColor(lblTheIssue, Qt::black);
    lblTheIssue->hide();
}

// Creates the widgets of location i, hidden and without a place. LayOutLocations positions them
// and SyncLocation decides whether the card button is seen.
void frmNewDiary::BuildLocation(int i) {
    auto idx = static_cast<std::size_t>(i);
    auto* box = new QWidget(picSpread);
    picLocation[idx] = box;
    SetTwipsGeometry(box, 0, 0, BoxWidth, BoxHeight);
    box->hide();
    box->setEnabled(false);
    box->setFocusPolicy(Qt::ClickFocus);
    imgCard[idx] = new ImageBox(box);
    imgCard[idx]->setTwipsGeometry(0, 0, 735, 975);
    imgCard[idx]->setStretch(true);
    QColor fore = PaletteQColor(LocationForeColor);
    lblCardTitle[idx] = MakeEntryLabel(box, 720, 0, 975, 435, VbFont(QStringLiteral("Arial"), 8.25), fore,
                                       Qt::AlignHCenter | Qt::AlignTop);
    // Centres the number on the card area: (735 - 255) / 2 = 240 across and (975 - 255) / 2 = 360
    // down.
    lblCardNumber[idx] = MakeEntryLabel(box, 240, 360, 255, 255, font(), fore, Qt::AlignCenter);
    // Created hidden; its tick mirrors the model's reversed flag and is refreshed by SyncLocation
    // and ShowLocationCard.
    chkReversed[idx] = new QCheckBox(QStringLiteral("Reversed"), box);
    chkReversed[idx]->hide();
    // The button belongs to the page, not to the box: it starts at 435 and is 555 high, so it ends
    // at 990, past the box height of 975, and a child of the box would be clipped. It must
    // therefore be placed, hidden and raised separately from the box.
    cmdCardTitle[idx] = new WrappingButton(picSpread);
    cmdCardTitle[idx]->resize(TwipsToPx(975), TwipsToPx(555));
    cmdCardTitle[idx]->setAutoDefault(false);
    cmdCardTitle[idx]->hide();
    connect(cmdCardTitle[idx], &QPushButton::clicked, this, [this, i] { cmdCardTitle_Click(i); });
    for (QWidget* w : {box, static_cast<QWidget*>(imgCard[idx]), static_cast<QWidget*>(lblCardTitle[idx]),
                       static_cast<QWidget*>(lblCardNumber[idx])}) {
        w->setProperty(LocationProperty, i);
        // The card and both labels react to a double-click; the bare box does not, though it still
        // carries the location number for single clicks.
        w->setProperty(DoubleClickProperty, w != box);
        w->installEventFilter(this);
    }
}

// ---- layout ----

void frmNewDiary::Initialize() {
    // Fills SpreadLocations, from which both LayOutLocations and the model's location count are
    // taken, so it must come first.
    LoadSpreadLocations(CurrentSpread.SpreadID, CurrentSpread.LocationCount);
    lblSpreadTitle->setText(ToQTrim(CurrentSpread.SpreadTitle));
    lblSpreadDescription->setText(ToQTrim(CurrentSpread.SpreadDescription));
    bool issue = CurrentDiary.IssueRequested;
    lblIssue->setVisible(issue);
    txtIssue->setVisible(issue);
    lblTheIssue->setVisible(issue);
    if (issue) txtIssue->setText(ToQTrim(CurrentDiary.Issue));
    if (!CurrentSpread.SpreadTitle.trimmed().empty())
        setWindowTitle(QStringLiteral("Diary - ") + ToQTrim(CurrentSpread.SpreadTitle));
    ThisLocationNumber = 1;
    LayOutLocations();
    // Element 0 of SpreadLocations is unused, so the count is one less than the size: 11 elements
    // mean 10 locations.
    model_.Initialize(static_cast<int>(SpreadLocations.size()) - 1);
    // Runs over all 32, not just the spread's count, so that buttons left from a larger spread are
    // hidden as well.
    for (int i = 1; i <= 32; ++i)
        SyncLocation(i);
    ShowBackground();
    // Cleared last, so that laying out the window does not count as an edit and bring up the save
    // question on closing.
    DiaryChanged = false;
    cmdInterpret->setEnabled(OnSpreadPage() && model_.LocationCount() > 0);
}

// Places the boxes of locations 1 to count from their records and hides and disables the rest.
// With an empty SpreadLocations the count is -1 and all 32 are hidden.
void frmNewDiary::LayOutLocations() {
    int count = static_cast<int>(SpreadLocations.size()) - 1;
    QColor back = PaletteQColor(LocationBackColor), fore = PaletteQColor(LocationForeColor);
    for (int i = 1; i <= 32; ++i) {
        auto idx = static_cast<std::size_t>(i);
        QWidget* box = picLocation[idx];
        if (i > count) {
            box->hide();
            box->setEnabled(false);
            // Hiding the box does not hide this button, because the two are siblings.
            cmdCardTitle[idx]->hide();
            continue;
        }
        const LocationRecord& l = SpreadLocations[idx];
        SetTwipsGeometry(box, l.Left, l.Top, BoxWidth, BoxHeight);
        box->show();
        box->setEnabled(true);
        SetTwipsGeometry(cmdCardTitle[idx], l.Left + 720, l.Top + 435, 975, 555);
        lblCardTitle[idx]->setText(QString::number(i) + QStringLiteral(". ") + ToQTrim(l.LocationTitle));
        SetColors(box, back, fore);
        SetColors(chkReversed[idx], back, fore);
        SetForeColor(lblCardTitle[idx], fore);
        SetForeColor(lblCardNumber[idx], fore);
        lblCardNumber[idx]->setText(QString::number(i));
    }
}

void frmNewDiary::ShowBackground() {
    std::string file = CurrentSpread.BackgroundPicture.trimmed();
    // Cleared before the name is tested, so a spread without a background does not keep the
    // previous one.
    imgBackground->clearPicture();
    // A name without a dot, the empty one included, is taken to mean that there is no picture
    // file.
    if (file.find('.') == std::string::npos) return;
    imgBackground->setStretch(CurrentSpread.StretchBackground);
    // A background that cannot be loaded leaves the page without one.
    LoadPictureInto(imgBackground, CardsFolder + file);
}

// Copies the model's state for location i into its widgets; the card picture is left to
// ShowLocationCard. Numbers past the spread's count are accepted and end with a hidden button.
void frmNewDiary::SyncLocation(int i) {
    auto idx = static_cast<std::size_t>(i);
    bool inSpread = i <= model_.LocationCount();
    chkReversed[idx]->setChecked(model_.Reversed(i));
    cmdCardTitle[idx]->setText(AsButtonText(ToQ(model_.Caption(i))));
    cmdCardTitle[idx]->setVisible(inSpread && model_.ButtonShown(i));
}

// Called by the model through DiaryModelView. The tick is updated even for a location outside the
// spread, but the picture work stops there.
void frmNewDiary::ShowLocationCard(int i) {
    auto idx = static_cast<std::size_t>(i);
    chkReversed[idx]->setChecked(model_.Reversed(i));
    if (i > model_.LocationCount()) return;
    ImageBox* img = imgCard[idx];
    // Goes back to the design rectangle each time, so that a new card does not start from a size
    // left by an earlier one.
    img->setTwipsGeometry(imgLeft_, imgTop_, imgWidth_, imgHeight_);
    const CardRecord* card = DeckCard(model_.GetSelectedCardIndex(i));
    // The location number stands in for the card and is shown as long as no card is found for the
    // selection.
    lblCardNumber[idx]->setVisible(!card);
    if (!card) {
        img->clearPicture();
        return;
    }
    LoadCardPicture(img, *card, model_.Reversed(i) ? SideReversed : SideUpright);
}

// Called by the model through DiaryModelView. Syncing the locations first brings the other buttons
// in line with the model; the button of location i is then shown in any case, since a hidden
// widget cannot take the focus.
void frmNewDiary::FocusCardButton(int i) {
    for (int j = 1; j <= model_.LocationCount(); ++j)
        SyncLocation(j);
    QPushButton* b = cmdCardTitle[static_cast<std::size_t>(i)];
    b->show();
    // Neighbouring boxes may overlap in a spread's layout, so the button is brought to the front.
    b->raise();
    b->setFocus();
}

// Must run after the label's text is set, as the place depends on its size. A label 3615 wide and
// 255 high lands at left (9615 - 3615) / 2 = 3000 and top 6525 - 120 - 255 = 6150.
void frmNewDiary::PlaceIssueLabel() {
    lblTheIssue->adjustSize();
    int w = PxToTwips(lblTheIssue->width()), h = PxToTwips(lblTheIssue->height());
    SetTwipsGeometry(lblTheIssue, (PageWidth - w) / 2, PageHeight - 120 - h, w, h);
    lblTheIssue->raise();
}

// ---- members other windows call ----

void frmNewDiary::FillFields() {
    // Laying out must not overwrite the stored cards, whoever calls this.
    LoadingDiary = true;
    Initialize();
    QString issue = ToQTrim(CurrentDiary.Issue);
    lblTheIssue->setText(issue);
    // The field must hold the issue before cmdContinue_Click runs below, because that handler
    // copies the field back into CurrentDiary.Issue.
    txtIssue->setText(issue);
    for (int i = 1; i <= model_.LocationCount(); ++i) {
        model_.FillLocation(i);
        SyncLocation(i);
    }
    // Cleared again after Initialize, since filling the locations follows it and is no edit by the
    // user.
    DiaryChanged = false;
    ShowForm(this);
    // cmdContinue_Click toggles the page, so calling it while the spread page is already up would
    // turn back to the question page.
    if (!OnSpreadPage()) cmdContinue_Click();
    LoadingDiary = false;
    int focus = CurrentDiary.FocusedLocation;
    // A stored number outside the spread falls back to the first location: 0, or 12 in a spread of
    // 10, becomes 1.
    if (focus < 1 || focus > model_.LocationCount()) focus = 1;
    if (model_.LocationCount() > 0) GiveFocusToCard(focus);
}

void frmNewDiary::GiveFocus() {
    // A disabled button cannot take the keyboard focus, so Close serves as the substitute.
    FocusChildWindow(this, cmdContinue->isEnabled() ? cmdContinue : cmdClose);
}

void frmNewDiary::GiveFocusToCard(int index) {
    model_.GiveFocusToCard(index);
}
int frmNewDiary::getIndexOfNONE(int index) const {
    return model_.getIndexOfNONE(index);
}
bool frmNewDiary::LocationHasCard(int i) const {
    return model_.GetSelectedCardIndex(i) > 0;
}
const std::vector<DiaryListEntry>& frmNewDiary::cboCardName(int i) const {
    return model_.List(i);
}
int frmNewDiary::cboCardNameIndex(int i) const {
    return model_.CurrentIndex(i);
}
int frmNewDiary::FocusedLocation() const {
    return model_.FocusedLocation();
}

// ---- commands ----

bool frmNewDiary::OnSpreadPage() const {
    // Asks for the page's own hidden flag. isVisible would also be false while the window itself
    // is not yet shown, and the page would be mistaken for the question page.
    return !picSpread->isHidden();
}

// Toggles between the two pages and stores the issue, the spread and the deck in CurrentDiary on
// the way, in both directions. The spread commands are enabled on the spread page and disabled on
// the question page.
void frmNewDiary::cmdContinue_Click() {
    CurrentDiary.SpreadID = CurrentSpread.SpreadID;
    CurrentDiary.DeckID = DeckDesign.DeckID;
    std::string issue = FromQTrim(txtIssue->text());
    txtIssue->setText(ToQ(issue));
    CurrentDiary.Issue = issue;
    bool toSpread = !OnSpreadPage();
    picIntroduction->setVisible(!toSpread);
    picSpread->setVisible(toSpread);
    for (QPushButton* b : {cmdNotes, cmdSave, cmdQuickHelp, cmdPrint})
        b->setEnabled(toSpread);
    // Without a location there is nothing to interpret.
    cmdInterpret->setEnabled(toSpread && model_.LocationCount() > 0);
    cmdContinue->setText(toSpread ? QStringLiteral("&Back") : QStringLiteral("C&ontinue"));
    lblTheIssue->setText(QStringLiteral("  ") + ToQ(issue) + QStringLiteral("  "));
    // Tested on the issue itself, because the label's text has padding spaces and is never empty.
    lblTheIssue->setVisible(!issue.empty());
    PlaceIssueLabel();
}

void frmNewDiary::cmdInterpret_Click() {
    if (model_.LocationCount() < 1) return;
    // Set before the panel is shown, so that the location is already in place for a reader of
    // QueryLocation.
    QueryLocation = static_cast<int16_t>(model_.FocusedLocation());
    ShowForm(frmDiaryInterpretLocation::instance());
}

void frmNewDiary::cmdNotes_Click() {
    ShowForm(frmDiaryNotes::instance());
}

void frmNewDiary::cmdPrint_Click() {
    // A local copy, because CountSelectedCards may lower its argument and CurrentSpread must not
    // change through it.
    int16_t n = CurrentSpread.LocationCount;
    PrintEntry(DiaryOnScreen(*this, CountSelectedCards(n)));
}

// In a spread of 10 with three locations at " [Select]" the result is 7. The loop also stops at
// the model's count, so no list beyond it is asked for.
int16_t frmNewDiary::CountSelectedCards(int16_t& n) const {
    if (n > CurrentSpread.LocationCount) n = CurrentSpread.LocationCount;
    int16_t count = 0;
    for (int i = 1; i <= std::min<int>(n, model_.LocationCount()); ++i)
        if (!IsSelectEntry(model_.List(i), model_.CurrentIndex(i))) ++count;
    return count;
}

void frmNewDiary::cmdQuickHelp_Click() {
    ShowForm(frmDiaryHelp::instance());
}

// Gathers what the window knows into CurrentDiary before the modal save dialog runs; the issue is
// read from the field, as it may have been edited since the last page change.
void frmNewDiary::cmdSave_Click() {
    CurrentDiary.DeckID = DeckDesign.DeckID;
    CurrentDiary.DeckVersion = DeckDesign.DeckVersion;
    CurrentDiary.Issue = FromQTrim(txtIssue->text());
    CurrentDiary.SpreadID = CurrentSpread.SpreadID;
    CurrentDiary.SpreadVersion = CurrentSpread.SpreadVersion;
    CurrentDiary.FocusedLocation = static_cast<int16_t>(model_.FocusedLocation());
    frmSaveDiary::instance()->exec();
}

void frmNewDiary::cmdClose_Click() {
    // The message box and the save dialog run their own event loops, in which this window may be
    // destroyed; the pointer then turns null.
    QPointer<frmNewDiary> self(this);
    if (DiaryChanged) {
        MsgAnswer a = MsgBox("Save changes to diary before exit?", MsgButtons::YesNoCancel, MsgIcon::Question,
                             MsgAnswer::Yes);
        if (a == MsgAnswer::Cancel) return;
        if (a == MsgAnswer::Yes) cmdSave_Click();
        // The window closes whatever the save dialog did.
        if (!self) return;
    }
    unloadForm();
    ShowMainMenu();
}

// Runs the card chooser for location i and then lets the model take over the result. The focus and
// QueryLocation are set before the dialog opens, so both already name location i while it is up.
void frmNewDiary::cmdCardTitle_Click(int i) {
    if (i < 1 || i > model_.LocationCount()) return;
    model_.GiveFocusToCard(i);
    QueryLocation = static_cast<int16_t>(model_.FocusedLocation());
    QPointer<frmNewDiary> self(this);
    frmDiaryCards::instance()->exec();
    if (!self) return;
    model_.ApplyChooserResult(i);
    SyncLocation(i);
    picLocation[static_cast<std::size_t>(i)]->setFocus();
}

// The first click on a location moves the focus there and shows its button; a click on the focused
// one opens the interpretation. With the focus on 3, clicking 5 moves it to 5, and clicking 5
// again interprets it.
void frmNewDiary::Location_Click(int i) {
    if (i < 1 || i > model_.LocationCount()) return;
    if (i == model_.FocusedLocation()) cmdInterpret_Click();
    model_.ShowButton(i);
    SyncLocation(i);
    if (i != model_.FocusedLocation()) GiveFocusToCard(i);
}

void frmNewDiary::Location_DblClick(int i) {
    if (i >= 1 && i <= model_.LocationCount()) cmdInterpret_Click();
}

void frmNewDiary::Activated(QMdiSubWindow* sub) {
    // Returning to the diary window closes the interpretation panel. The signal carries null when
    // no sub-window is active, hence the first test.
    if (sub && sub == OuterWindow(this)) frmDiaryInterpretLocation::unloadForm();
}

void frmNewDiary::keyPressEvent(QKeyEvent* e) {
    // None of the window's controls takes Esc, so it reaches the window from any of them; a
    // shortcut would clash with the side panels' own Esc inside the one frame.
    if (e->key() == Qt::Key_Escape) {
        cmdClose_Click();
        return;
    }
    QWidget::keyPressEvent(e);
}

bool frmNewDiary::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtIssue) {
        // Shows the trimmed text once the field is left, in the form in which it would be stored.
        // The event still goes on to the field.
        if (event->type() == QEvent::FocusOut) txtIssue->setText(ToQ(FromQTrim(txtIssue->text())));
        return QWidget::eventFilter(watched, event);
    }
    QVariant loc = watched->property(LocationProperty);
    if (!loc.isValid()) return QWidget::eventFilter(watched, event);
    auto* mouse = dynamic_cast<QMouseEvent*>(event);
    // Presses also arrive here but match neither case below, so they pass on and the box can take
    // the focus by its click policy. Moves carry no button and leave at this test.
    if (!mouse || mouse->button() != Qt::LeftButton) return QWidget::eventFilter(watched, event);
    int i = loc.toInt();
    if (event->type() == QEvent::MouseButtonRelease) {
        // Qt sends press, release, double-click, release. The first release is the click, and the
        // double-click sets the flag that swallows the second; without it, one double-click would
        // run Location_Click twice.
        if (swallowRelease_)
            swallowRelease_ = false;
        else
            Location_Click(i);
        // Consumed here, because a label ignores mouse events and Qt would hand the release on to
        // the box, where this filter would run a second time.
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        swallowRelease_ = true;
        if (watched->property(DoubleClickProperty).toBool()) Location_DblClick(i);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
