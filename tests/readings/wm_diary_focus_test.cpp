// A reopened diary entry under a real window manager: the frame takes the activation back from
// the closing open dialog, and the diary must then hold the keyboard focus on the entry's card.
#include "SavedEntriesFixtures.h"
#include "WmSupport.h"
#include "app/MDIMainForm.h"
#include "app/frmMainScreen.h"
#include "core/mdlRecordFile.h"
#include "core/mdlVariables.h"
#include "platform/MdiChild.h"
#include "platform/Shell.h"
#include "readings/frmDiaryCards.h"
#include "readings/frmNewDiary.h"
#include "readings/frmOpenDiary.h"
#include "readings/frmSelectSpreadforDiary.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

class DiaryUnderWindowManager : public ProgramFolderTest {
  protected:
    void SetUp() override {
        REQUIRE_WINDOW_MANAGER();
        ProgramFolderTest::SetUp();
        InstallEntryDesigns();
        ASSERT_TRUE(WriteRecord(DiaryFile, 1, MakeDiaryEntry("Morning")));
        MDIMainForm::instance()->showMaximized();
        WaitForWindowManager();
        ShowForm(frmMainScreen::instance());
    }
    void TearDown() override {
        if (!WindowManagerRunning()) return;
        frmDiaryCards::unloadForm();
        frmNewDiary::unloadForm();
        frmMainScreen::unloadForm();
        WaitForWindowManager(100);
        ProgramFolderTest::TearDown();
    }
    static void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }
    // A modal dialog has come up and the user works in it: the window manager has given it the
    // focus, as a click on it would.
    static void UseDialog(QWidget* d) {
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        WaitForWindowManager(200);
    }
    // The diary's window is the frame's active one and a control of it has the keyboard focus.
    static void ExpectDiaryHasTheFocus(frmNewDiary* w, const char* when) {
        EXPECT_EQ(QApplication::activeWindow(), MDIMainForm::instance()) << when;
        EXPECT_EQ(static_cast<QWidget*>(FrameArea()->activeSubWindow()), OuterWindow(w)) << when;
        QWidget* f = QApplication::focusWidget();
        EXPECT_TRUE(f && w->isAncestorOf(f) && f->isVisible()) << when;
    }
};

TEST_F(DiaryUnderWindowManager, AReopenedEntryHasTheKeyboardFocusOnItsCard) {
    // The user begins a new diary and closes it again before opening the saved one.
    QTimer::singleShot(0, [] {
        UseDialog(frmSelectSpreadforDiary::loaded());
        Click(frmSelectSpreadforDiary::loaded()->cmdSelect);
    });
    frmMainScreen::instance()->lblButton_Click(3);
    WaitForWindowManager();
    frmNewDiary* w = frmNewDiary::loaded();
    ASSERT_NE(w, nullptr);
    Click(w->cmdClose);
    WaitForWindowManager();

    QTimer::singleShot(0, [] {
        UseDialog(frmOpenDiary::loaded());
        Click(frmOpenDiary::loaded()->cmdOpen);
    });
    frmMainScreen::instance()->lblButton_Click(4);
    WaitForWindowManager();
    w = frmNewDiary::loaded();
    ASSERT_NE(w, nullptr);
    ExpectDiaryHasTheFocus(w, "reopened");
    // The entry was saved with its third card in focus; the keys reach it: Space on the card's
    // button opens the card chooser.
    EXPECT_EQ(QApplication::focusWidget(), w->cmdCardTitle[3]);
    bool chooser = false;
    QTimer::singleShot(0, [&chooser] {
        chooser = frmDiaryCards::loaded() != nullptr;
        if (frmDiaryCards::loaded()) frmDiaryCards::loaded()->reject();
    });
    if (QWidget* f = QApplication::focusWidget()) QTest::keyClick(f, Qt::Key_Space);
    EXPECT_TRUE(chooser);
}

} // namespace
