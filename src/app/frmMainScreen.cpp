/*
 * Draws the main menu with labels that act as buttons and starts an activity from each. The
 * constructor makes one label per row of kButtons and installs this form as its event filter. The
 * filter looks up the label's index, colours the label while the mouse is held and calls
 * lblButton_Click after a left release inside it. Activities with a window of their own hide the
 * menu first, while Help and Exit leave it showing.
 */
#include "app/frmMainScreen.h"

#include "core/mdlArtwork.h"
#include "core/mdlFORM.h"
#include "core/mdlMessages.h"
#include "app/mdlStartup.h"
#include "core/mdlSubRoutines.h"
#include "core/mdlTypes.h"
#include "core/mdlVariables.h"
#include "decks/frmDecks.h"
#include "packages/frmCreatePackage.h"
#include "packages/frmInstallPackage.h"
#include "platform/HelpViewer.h"
#include "platform/ImageBox.h"
#include "platform/MdiChild.h"
#include "platform/Twips.h"
#include "readings/frmNewDiary.h"
#include "readings/frmNewReading.h"
#include "readings/frmOpenDiary.h"
#include "readings/frmOpenReading.h"
#include "readings/frmSelectSpread.h"
#include "readings/frmSelectSpreadforDiary.h"
#include "spreads/frmSpreads.h"

#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>

namespace {
const QColor kOrange(255, 128, 0);

struct ButtonSpec {
    int16_t index;
    const char* caption;
    const char* tooltip;
    int top;
};
// A row's index is both its slot in lblButton, which has 12, and its case in lblButton_Click, so
// all three must change together. Index 0 cannot be used, because IndexOf returns it for "no
// button". Tops are in twips; the first top of each group is repeated in the constructor's
// MakeHeading calls.
const ButtonSpec kButtons[] = {
    {1, "New", "Make a New Reading", 420},
    {2, "Past", "Open a Saved Reading", 780},
    {3, "New", "Make a New Reading", 1485},
    {4, "Past", "Open a Saved Reading", 1845},
    {5, "Decks", "Create, Edit or View Decks", 2580},
    {6, "Spreads", "Create, Edit, View or Manage Spreads", 2940},
    {7, "Install", "Install a Package", 3675},
    {8, "Create", "Create a New Package", 4020},
    {9, "Help", "Display Help", 4920},
    {11, "Exit", "Exit Ambrelis", 5640},
};

constexpr int kColumnLeft = 7200;
constexpr int kColumnWidth = 1455;

// A heading sits just above the first button of its group.
QLabel* MakeHeading(QWidget* parent, const char* text, int buttonTop) {
    auto* l = new QLabel(QString::fromLatin1(text), parent);
    l->setAlignment(Qt::AlignCenter);
    l->setFont(VbFont(QStringLiteral("Times New Roman"), 9.75, true));
    SetForeColor(l, PaletteQColor(14));
    // For a button at 1485 the heading runs from 1215 to 1470, which leaves 15 twips above the
    // button and 135 below the previous group, whose last button ends at 1080.
    SetTwipsGeometry(l, kColumnLeft, buttonTop - 270, kColumnWidth, 255);
    return l;
}

bool StrictlyInside(const QWidget* w, QPointF p) {
    return p.x() > 0 && p.x() < w->width() && p.y() > 0 && p.y() < w->height();
}

// Shows the activity's window, then its dialog modally over it.
template <class Window, class Dialog> void OpenActivity(QWidget* menu) {
    OuterWindow(menu)->hide();
    ShowForm(Window::instance());
    // exec() returns only when the dialog closes, so the click that led here is still being
    // handled until then.
    Dialog::instance()->exec();
}
} // namespace

frmMainScreen::frmMainScreen() {
    resize(TwipsToPx(8790), TwipsToPx(6075));
    setWindowTitle(QStringLiteral("Main Screen"));
    setFont(VbFont(QStringLiteral("Tahoma"), 9.75, true, true));
    SetColors(this, Qt::black, Qt::white);

    imgMainScreen = new ImageBox(this);
    imgMainScreen->setTwipsGeometry(120, 120, 6975, 5760);
    imgMainScreen->setStretch(true);
    // The image is requested at the pixel size of the box that shows it; the two pairs of numbers
    // must stay equal.
    imgMainScreen->setPicture(QPixmap::fromImage(MainScreenImage(TwipsToPx(6975), TwipsToPx(5760))));

    lblProductName = new QLabel(QStringLiteral("Ambrelis"), this);
    lblProductName->setAlignment(Qt::AlignCenter);
    lblProductName->setFont(VbFont(QStringLiteral("Times New Roman"), 24, true, true));
    SetForeColor(lblProductName, QColor(214, 172, 60));
    SetTwipsGeometry(lblProductName, 120, 360, 6975, 600);

    lblSubTitle = new QLabel(QStringLiteral("Readings, a diary and designs of your own"), this);
    lblSubTitle->setAlignment(Qt::AlignCenter);
    SetForeColor(lblSubTitle, QColor(244, 232, 190));
    SetTwipsGeometry(lblSubTitle, 120, 960, 6975, 300);

    lblReadings = MakeHeading(this, "Readings", 420);
    lblDiary = MakeHeading(this, "Diary", 1485);
    lblTools = MakeHeading(this, "Design", 2580);
    lblPackage = MakeHeading(this, "Package", 3675);
    lblFileMenu = MakeHeading(this, "File Menu", 4920);

    for (const ButtonSpec& b : kButtons) {
        auto* l = new QLabel(QString::fromLatin1(b.caption), this);
        l->setAlignment(Qt::AlignCenter);
        l->setFrameStyle(QFrame::Box | QFrame::Plain);
        l->setFont(VbFont(QStringLiteral("Times New Roman"), 8.25, true));
        l->setToolTip(QString::fromLatin1(b.tooltip));
        SetColors(l, Qt::black, kOrange);
        SetTwipsGeometry(l, kColumnLeft, b.top, kColumnWidth, 300);
        // A QLabel has no clicked signal, so its mouse events are caught by eventFilter instead.
        l->installEventFilter(this);
        lblButton[static_cast<std::size_t>(b.index)] = l;
    }

    // The form joins the frame before Form_Load centres it.
    AttachToFrame(this);
    Form_Load();
}

void frmMainScreen::Form_Load() {
    CenterForm(this);
    PressedColor = PaletteQColor(15);
    // Form_Load runs from the constructor alone, so coming back to a hidden menu does not empty
    // Temp/ here.
    CleanUpTempFolder();
}

int16_t frmMainScreen::IndexOf(QObject* o) const {
    // The null test keeps a null object from matching one of the empty slots. Slot 0 is empty too,
    // so a result of 0 cannot mean a real button.
    for (std::size_t i = 0; i < lblButton.size(); ++i)
        if (lblButton[i] && lblButton[i] == o) return static_cast<int16_t>(i);
    return 0;
}

bool frmMainScreen::eventFilter(QObject* watched, QEvent* event) {
    int16_t index = IndexOf(watched);
    if (index == 0) return QWidget::eventFilter(watched, event);
    QLabel* button = lblButton[static_cast<std::size_t>(index)];
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Any mouse button colours the label, but only the left one starts something on release.
        SetBackColor(button, PressedColor);
        return true;
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        // Qt keeps sending moves to the pressed label after the pointer has left it, so dragging
        // out turns it black and dragging back in colours it again.
        if (e->buttons() & Qt::LeftButton)
            SetBackColor(button, StrictlyInside(button, e->position()) ? PressedColor : QColor(Qt::black));
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        // The colour goes back before the click is handled, since that may hide the menu, wait in
        // a dialog or end the program.
        SetBackColor(button, Qt::black);
        // Letting go outside the label cancels the click.
        if (e->button() == Qt::LeftButton && button->rect().contains(e->position().toPoint()))
            lblButton_Click(index);
        return true;
    }
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void frmMainScreen::lblButton_Click(int16_t index) {
    // The form may be destroyed while an activity's dialog runs; the QPointer is null then, and
    // the cursor call at the end is skipped.
    QPointer<frmMainScreen> self(this);
    setCursor(Qt::WaitCursor);
    switch (index) {
    case 1:
        // The shared data is cleared before OpenActivity, because the window and its dialog are
        // both created and run inside that call.
        ClearCurrentSpread();
        ClearCurrentReading();
        OpenActivity<frmNewReading, frmSelectSpread>(this);
        break;
    case 2:
        ClearCurrentSpread();
        ClearCurrentReading();
        OpenActivity<frmNewReading, frmOpenReading>(this);
        break;
    case 3:
        ClearCurrentSpread();
        ClearCurrentDiary();
        OpenActivity<frmNewDiary, frmSelectSpreadforDiary>(this);
        break;
    case 4:
        ClearCurrentSpread();
        ClearCurrentDiary();
        OpenActivity<frmNewDiary, frmOpenDiary>(this);
        break;
    case 5:
        OuterWindow(this)->hide();
        ShowForm(frmDecks::instance());
        break;
    case 6:
        OuterWindow(this)->hide();
        ShowForm(frmSpreads::instance());
        break;
    case 7:
        OuterWindow(this)->hide();
        ShowForm(frmInstallPackage::instance());
        break;
    case 8:
        OuterWindow(this)->hide();
        ShowForm(frmCreatePackage::instance());
        break;
    case 9:
        ShowHelp();
        break;
    case 11:
        // The answer is not needed: Yes ends the process inside the call, and No leaves the menu
        // as it was.
        ConfirmExit();
        break;
    default:
        break;
    }
    if (self) unsetCursor();
}

void frmMainScreen::ShowHelp() {
    auto file = ResolveStoredName(AppFolder, HelpFileName);
    if (!file) {
        // Drops the last character of AppFolder for the message; the test for empty keeps size() -
        // 1 from wrapping below zero.
        std::string folder = AppFolder.substr(0, AppFolder.empty() ? 0 : AppFolder.size() - 1);
        MsgBox("Unable to locate help file. The file is longer in the '" + folder +
                   "' directory. Recopy the help file or reinstall Ambrelis.",
               MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    // The path is held as file system bytes, which decodeName turns into the text Qt expects.
    if (!OpenHelpFile(QFile::decodeName(file->c_str())))
        MsgBox("Unable to open the help file '" + *file + "'. No program on this system opens help files.",
               MsgButtons::OK, MsgIcon::Critical);
}
