/*
 * Works the main menu's label buttons by hand-made mouse events, by clicks and by calling
 * lblButton_Click with an index. Decks, Install and Create must hide the menu until their window
 * is closed; the reading and diary buttons must also blank the shared current records before their
 * dialog appears. Help, an Exit answered with No and indexes without a button must leave the menu
 * up. Tests that need a file in Temp/ depend on order, because loading the menu empties that
 * folder.
 */
#include "decks/frmDecks.h"
#include "app/MDIMainForm.h"
#include "app/frmMainScreen.h"
#include "core/mdlFORM.h"
#include "core/mdlPlacement.h"
#include "app/mdlStartup.h"
#include "core/mdlVariables.h"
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
#include "FrameFixture.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>

namespace fs = std::filesystem;

// Adds to the frame fixture a way to show the menu and to send it single mouse events, and clears
// away the windows its buttons open.
class MainScreen : public FrameTest {
  protected:
    void TearDown() override {
        // An opener set by a test may refer to that test's local variables, so it must not stay in
        // place after the test.
        SetHelpOpenerForTests({});
        // These are unloaded whether or not the test opened them, so a test that stops halfway
        // leaves no window for the next. The decks and package windows are not in the list; tests
        // that open those close them themselves.
        for (auto unload :
             {&frmNewReading::unloadForm, &frmNewDiary::unloadForm, &frmSelectSpread::unloadForm,
              &frmOpenReading::unloadForm, &frmSelectSpreadforDiary::unloadForm, &frmOpenDiary::unloadForm})
            unload();
        FrameTest::TearDown();
    }
    // Shows the form as well as fetching it, so it can be called again after a button has hidden
    // the menu.
    frmMainScreen* Menu() {
        frmMainScreen* m = frmMainScreen::instance();
        ShowForm(m);
        return m;
    }
    // The pressed look is nothing but the label's background colour: white while pressed, black
    // otherwise.
    QColor Back(QLabel* l) { return l->palette().color(QPalette::Window); }
    // Button is the one that changed and held is the state after the change: left and left for a
    // press, none and left for a move, left and none for a release. The event goes straight to the
    // label, so a position outside it still arrives, as it does for a real pointer while a button
    // is held.
    void Send(QLabel* l, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(at), QPointF(l->mapToGlobal(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(l, &e);
    }
};

TEST_F(MainScreen, ControlsAsDesigned) {
    frmMainScreen* m = Menu();
    EXPECT_EQ(OuterWindow(m)->windowTitle(), "Main Screen");
    EXPECT_EQ(m->size(), QSize(TwipsToPx(8790), TwipsToPx(6075)));
    EXPECT_TRUE(m->font().bold() && m->font().italic());
    EXPECT_DOUBLE_EQ(m->font().pointSizeF(), 9.75);
    EXPECT_FALSE(OuterWindow(m)->windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_EQ(m->imgMainScreen->geometry(), TwipsRect(120, 120, 6975, 5760));
    EXPECT_TRUE(m->imgMainScreen->stretch());
    EXPECT_TRUE(m->imgMainScreen->hasPicture());
    EXPECT_EQ(m->lblProductName->text(), "Ambrelis");
    EXPECT_EQ(m->lblProductName->font().family(), "Liberation Serif");
    EXPECT_DOUBLE_EQ(m->lblProductName->font().pointSizeF(), 24);
    EXPECT_TRUE(m->lblProductName->font().bold() && m->lblProductName->font().italic());
    EXPECT_EQ(m->PressedColor, QColor(Qt::white));

    // The number is the index of the first button under the heading, which must start lower and at
    // the same left edge.
    struct Heading {
        QLabel* label;
        const char* text;
        int below;
    };
    for (const Heading& h : {Heading{m->lblReadings, "Readings", 1}, Heading{m->lblDiary, "Diary", 3},
                             Heading{m->lblTools, "Design", 5}, Heading{m->lblPackage, "Package", 7},
                             Heading{m->lblFileMenu, "File Menu", 9}}) {
        EXPECT_EQ(h.label->text(), h.text);
        EXPECT_EQ(h.label->font().family(), "Liberation Serif");
        EXPECT_TRUE(h.label->font().bold());
        EXPECT_DOUBLE_EQ(h.label->font().pointSizeF(), 9.75);
        EXPECT_LT(h.label->geometry().bottom(), m->lblButton[h.below]->y()) << h.text;
        EXPECT_EQ(h.label->x(), m->lblButton[h.below]->x()) << h.text;
    }

    // Tops are in twips; left edge, width and height are the same for all the buttons and stand in
    // the check below.
    struct Button {
        int index;
        const char* caption;
        const char* tooltip;
        int top;
    };
    // Index 10 is left out on purpose, since the menu has no such button. The column starts at
    // 7200 twips, just past the picture's right edge at 120 + 6975 = 7095.
    const Button buttons[] = {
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
    for (const Button& b : buttons) {
        QLabel* l = m->lblButton[b.index];
        // Stops the test before a missing label is used.
        ASSERT_NE(l, nullptr) << b.index;
        EXPECT_EQ(l->text(), b.caption);
        EXPECT_EQ(l->toolTip(), b.tooltip);
        EXPECT_EQ(l->geometry(), TwipsRect(7200, b.top, 1455, 300)) << b.index;
        EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(255, 128, 0));
        EXPECT_EQ(Back(l), QColor(Qt::black));
        EXPECT_EQ(l->font().family(), "Liberation Serif");
        EXPECT_DOUBLE_EQ(l->font().pointSizeF(), 8.25);
        EXPECT_TRUE(l->font().bold());
        EXPECT_NE(l->frameShape(), QFrame::NoFrame);
        EXPECT_TRUE(l->alignment() & Qt::AlignHCenter);
    }
    // The array has places without a label, so code that walks through it must expect null at 0
    // and 10.
    EXPECT_EQ(m->lblButton[0], nullptr);
    EXPECT_EQ(m->lblButton[10], nullptr);
}

TEST_F(MainScreen, LoadCentresTheMenuInTheFrameAndEmptiesTemp) {
    // Written before the menu is loaded, because it is the loading that must remove it.
    WriteFileBytes(fs::path(TempFolder) / "left.tmp", "x");
    frmMainScreen* m = Menu();
    QSize area = MDIMainForm::instance()->mdiArea()->viewport()->size();
    // The expected place comes from the program's own placement routine, fed with the frame's
    // inner area converted from pixels to twips.
    FormPos p = PlaceForm(Placement::Center, PxToTwips(area.width()), PxToTwips(area.height()), FormWidth(m),
                          FormHeight(m));
    // One pixel of tolerance, as a position in twips is rounded to whole pixels when the window is
    // moved.
    EXPECT_NEAR(FormTop(m), p.top, TwipsPerPixel);
    EXPECT_NEAR(FormLeft(m), p.left, TwipsPerPixel);
    EXPECT_TRUE(fs::is_empty(TempFolder));
}

TEST_F(MainScreen, PressedLookFollowsThePointerWhileTheButtonIsHeld) {
    QLabel* b = Menu()->lblButton[5];
    // The outer point lies 5 pixels past the right side; the edge point is in the label's first
    // column, x = 0.
    QPoint inside(5, 5), outside(b->width() + 5, 5), edge(0, 5);

    Send(b, QEvent::MouseButtonPress, inside, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(Back(b), QColor(Qt::white));
    // The left button stays held during the moves, so the colour can change just because of where
    // the pointer is.
    Send(b, QEvent::MouseMove, outside, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(Back(b), QColor(Qt::black));
    Send(b, QEvent::MouseMove, inside, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(Back(b), QColor(Qt::white));
    // Strictly inside: the edge counts as out.
    Send(b, QEvent::MouseMove, edge, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(Back(b), QColor(Qt::black));
    Send(b, QEvent::MouseMove, inside, Qt::NoButton, Qt::LeftButton);
    // The pointer is brought back inside first, since a release outside would not count as a
    // click.
    Send(b, QEvent::MouseButtonRelease, inside, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(Back(b), QColor(Qt::black));
    // The release inside clicked: the decks menu replaces the menu.
    EXPECT_FALSE(MenuVisible());
    EXPECT_TRUE(frmDecks::isLoaded());
    // The fixture does not unload the decks menu, so it is done here.
    frmDecks::unloadForm();
}

TEST_F(MainScreen, ReleaseOutsideStartsNothingAndReleaseInsideClicks) {
    // Exit suits this test because a click on it shows at once as a question, without another
    // window opening.
    QLabel* exit = Menu()->lblButton[11];
    Send(exit, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
    // Five pixels left of the label: the press is given up and no question may appear.
    Send(exit, QEvent::MouseButtonRelease, QPoint(-5, 5), Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(messages.shown.empty());

    messages.answer(MsgAnswer::No);
    QTest::mouseClick(exit, Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Are you sure you want to EXIT Ambrelis?");
}

TEST_F(MainScreen, ExitAsksWithNoAsDefaultAndYesEndsLeavingTemp) {
    frmMainScreen* m = Menu();
    // Has to follow Menu(), as loading the menu would have deleted the file.
    WriteFileBytes(fs::path(TempFolder) / "work.tmp", "w");
    messages.answer(MsgAnswer::No);
    m->lblButton_Click(11);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(MenuVisible());
    // A widget without a cursor of its own shows that the wait cursor was taken off again after
    // the No.
    EXPECT_FALSE(m->testAttribute(Qt::WA_SetCursor));

    messages.answer(MsgAnswer::Yes);
    m->lblButton_Click(11);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(fs::exists(fs::path(TempFolder) / "work.tmp"));
    // Covers both questions, the one answered No and the one answered Yes.
    for (const auto& s : messages.shown) {
        EXPECT_EQ(s.icon, MsgIcon::Question);
        EXPECT_EQ(s.buttons, MsgButtons::YesNo);
        EXPECT_EQ(s.defaultButton, MsgAnswer::No);
    }
}

TEST_F(MainScreen, HelpOpensTheHelpFileOrReportsItMissing) {
    std::vector<QString> opened;
    // Notes the path and reports success, so no real viewer is started.
    SetHelpOpenerForTests([&](const QString& path) {
        opened.push_back(path);
        return true;
    });
    frmMainScreen* m = Menu();
    // There is no help file yet: the menu must report that by itself and not call the opener at
    // all.
    m->lblButton_Click(9);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Unable to locate help file. The file is longer in the '" +
                                          root.string() +
                                          "' directory. Recopy the help file or reinstall Ambrelis.");
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::Critical);
    EXPECT_TRUE(opened.empty());

    // With the file in place the same click must hand over its full path.
    WriteFileBytes(root / "Ambrelis.html", "help");
    m->lblButton_Click(9);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QString::fromStdString((root / "Ambrelis.html").string()));
    // Still the one message from the first click, so a successful opening adds none.
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(MenuVisible());

    // No program to open it: said so rather than nothing happening.
    SetHelpOpenerForTests([](const QString&) { return false; });
    m->lblButton_Click(9);
    // The list is never emptied in this test, so the second message is the one for the failed
    // opening.
    EXPECT_EQ(messages.shown.size(), 2u);
}

TEST_F(MainScreen, ReadingAndDiaryButtonsClearTheBuffersAndOpenTheirWindows) {
    // One button's expectations: the window that must be up behind, the dialog that must be on top
    // of it, and whether the diary's record or the reading's is the one to be blanked.
    struct Case {
        int16_t index;
        std::function<bool()> windowShown;
        std::function<bool(QWidget*)> isDialog;
        bool diary;
    };
    // Accepts null, so a window that was not created counts as not shown.
    auto shown = [](QWidget* w) { return w && OuterWindow(w)->isVisible(); };
    // New and Past share their background window and differ in the dialog: 1 and 2 for readings, 3
    // and 4 for the diary.
    const Case cases[] = {
        {1, [&] { return shown(frmNewReading::loaded()); },
         [](QWidget* w) { return qobject_cast<frmSelectSpread*>(w) != nullptr; }, false},
        {2, [&] { return shown(frmNewReading::loaded()); },
         [](QWidget* w) { return qobject_cast<frmOpenReading*>(w) != nullptr; }, false},
        {3, [&] { return shown(frmNewDiary::loaded()); },
         [](QWidget* w) { return qobject_cast<frmSelectSpreadforDiary*>(w) != nullptr; }, true},
        {4, [&] { return shown(frmNewDiary::loaded()); },
         [](QWidget* w) { return qobject_cast<frmOpenDiary*>(w) != nullptr; }, true},
    };
    // The dialogs are merely dismissed here, so a question without a queued answer is not held
    // against the test.
    messages.failOnUnscriptedQuestion = false;
    for (const Case& c : cases) {
        frmMainScreen* m = Menu();
        // The buffers are filled with old names first, or blanking them could not be told from
        // leaving them alone.
        CurrentSpread.SpreadName = "Old spread";
        CurrentReading.EntryName = "Old reading";
        CurrentDiary.EntryName = "Old entry";
        bool dialogSeen = false, menuHidden = false, windowUp = false, waitCursor = false;
        QTimer poll;
        // lblButton_Click does not return until its dialog closes, so the state during the dialog
        // can be seen only from a timer running in the dialog's own event loop.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            // Ticks that come before the dialog is up are passed over.
            if (!modal) return;
            // All four facts are noted before the dialog is rejected, because closing it changes
            // them.
            dialogSeen = c.isDialog(modal);
            menuHidden = !MenuVisible();
            windowUp = c.windowShown();
            waitCursor = m->cursor().shape() == Qt::WaitCursor;
            static_cast<QDialog*>(modal)->reject();
        });
        // Started right before the click, with no delay, so that the dialog is met and dismissed
        // as soon as it runs.
        poll.start(0);
        m->lblButton_Click(c.index);
        poll.stop();

        EXPECT_TRUE(dialogSeen) << c.index;
        EXPECT_TRUE(menuHidden) << c.index;
        EXPECT_TRUE(windowUp) << c.index;
        EXPECT_TRUE(waitCursor) << c.index;
        // The wait cursor seen during the dialog must be gone once the click has been dealt with.
        EXPECT_FALSE(m->testAttribute(Qt::WA_SetCursor)) << c.index;
        // Compared after trimming, so a name filled with blanks counts as cleared.
        EXPECT_EQ(CurrentSpread.SpreadName.trimmed(), "") << c.index;
        if (c.diary) {
            EXPECT_EQ(CurrentDiary.EntryName.trimmed(), "") << c.index;
            // The other record must survive: a diary button leaves the reading alone, and a
            // reading button leaves the diary alone.
            EXPECT_EQ(CurrentReading.EntryName.trimmed(), "Old reading") << c.index;
        } else {
            EXPECT_EQ(CurrentReading.EntryName.trimmed(), "") << c.index;
            EXPECT_EQ(CurrentDiary.EntryName.trimmed(), "Old entry") << c.index;
        }
        // Both windows go before the next case, or case 2 could pass on the window that case 1 had
        // opened.
        frmNewReading::unloadForm();
        frmNewDiary::unloadForm();
        QApplication::processEvents();
    }
}

TEST_F(MainScreen, DecksHidesTheMenuForTheDecksMenuWhoseCloseBringsItBack) {
    frmMainScreen* m = Menu();
    QTest::mouseClick(m->lblButton[5], Qt::LeftButton);
    EXPECT_FALSE(MenuVisible());
    ASSERT_TRUE(frmDecks::isLoaded());
    EXPECT_TRUE(OuterWindow(frmDecks::loaded())->isVisible());
    // Closing the decks menu must be enough to bring the main menu back, with no help from the
    // test.
    QTest::mouseClick(frmDecks::loaded()->cmdClose, Qt::LeftButton);
    EXPECT_FALSE(frmDecks::isLoaded());
    EXPECT_TRUE(MenuVisible());
}

TEST_F(MainScreen, InstallAndCreateOpenThePackageWindowsAndTheirCancelReturns) {
    frmMainScreen* m = Menu();
    m->lblButton_Click(7);
    EXPECT_FALSE(MenuVisible());
    ASSERT_TRUE(frmInstallPackage::isLoaded());
    // Cancel has to restore the menu here, since the next button is called without showing it
    // again.
    frmInstallPackage::loaded()->cmdCancel_Click();
    QApplication::processEvents();
    EXPECT_TRUE(MenuVisible());
    m->lblButton_Click(8);
    EXPECT_FALSE(MenuVisible());
    ASSERT_TRUE(frmCreatePackage::isLoaded());
    frmCreatePackage::loaded()->cmdCancel_Click();
    QApplication::processEvents();
    EXPECT_TRUE(MenuVisible());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MainScreen, EscAndUnknownIndexesLeaveTheMenuUsable) {
    frmMainScreen* m = Menu();
    // 0 and 10 are places without a label and 12 lies past the last button; none may hide the menu
    // or leave a wait cursor.
    for (int16_t index : {0, 10, 12}) {
        // Shown again for each index, so that one failing index does not make the next fail as
        // well.
        ShowForm(m);
        m->lblButton_Click(index);
        EXPECT_TRUE(MenuVisible()) << index;
        EXPECT_FALSE(m->testAttribute(Qt::WA_SetCursor)) << index;
    }
    // Esc is tried on a button label and on the form itself, as either might receive the key.
    QTest::keyClick(m->lblButton[1], Qt::Key_Escape);
    QTest::keyClick(m, Qt::Key_Escape);
    EXPECT_TRUE(MenuVisible());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(MDIMainForm::instance()->mdiArea()->subWindowList().size() >= 1, true);
}
