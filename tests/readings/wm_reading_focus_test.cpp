// A reopened reading under a real window manager: the frame takes the activation back from the
// closing open dialog, and the reading must then hold the keyboard focus as a new one does.
#include "PanelFocusTest.h"
#include "MenuUnderWindowManager.h"
#include "WmSupport.h"
#include "app/frmMainScreen.h"
#include "core/mdlRecordFile.h"
#include "core/mdlVariables.h"
#include "platform/ImageBox.h"
#include "platform/MdiChild.h"
#include "platform/Shell.h"
#include "readings/frmNewReading.h"
#include "readings/frmOpenReading.h"
#include "readings/frmQuickHelp.h"
#include "readings/frmReadingCards.h"
#include "readings/frmReadingInterpretLocation.h"
#include "readings/frmReadingNotes.h"
#include "readings/frmSaveReading.h"
#include "readings/frmSelectSpread.h"
#include "readings/mdlDeal.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>

namespace {

class ReadingUnderWindowManager : public MenuUnderWindowManager<ProgramFolderTest> {
  protected:
    void SetUp() override {
        MenuUnderWindowManager::SetUp();
        if (IsSkipped()) return;
        ResetStripState();
        WritePicture(std::filesystem::path(CardsFolder) / "C000000.bmp", 121, 153);
        InstallDeck(1, "Moon", 6);
        InstallSpread(1, "Ask", 3, {1});
        SpreadRecord s;
        ASSERT_TRUE(ReadRecord(SpreadsFile, 1, s));
        s.AllowQuestion = true;
        ASSERT_TRUE(WriteRecord(SpreadsFile, 1, s));
    }
    void UnloadWindows() override {
        frmReadingInterpretLocation::unloadForm();
        frmReadingNotes::unloadForm();
        frmQuickHelp::unloadForm();
        frmReadingCards::unloadForm();
        frmNewReading::unloadForm();
        ResetStripState();
    }
    // Readings New on the main menu, then Select in the set-up dialog once the user works in it
    // (the window manager has given it the focus).
    static frmNewReading* BeginNewReading() {
        QTimer::singleShot(0, [] {
            UseDialog(frmSelectSpread::loaded());
            ClickCenter(frmSelectSpread::loaded()->cmdSelect);
        });
        frmMainScreen::instance()->lblButton_Click(1);
        WaitForWindowManager();
        return frmNewReading::loaded();
    }
};

// Without a question the reading opens on its introduction page: Continue holds the focus.
TEST_F(ReadingUnderWindowManager, ANewReadingWithoutAQuestionHasTheKeyboardFocus) {
    SpreadRecord s;
    ASSERT_TRUE(ReadRecord(SpreadsFile, 1, s));
    s.AllowQuestion = false;
    ASSERT_TRUE(WriteRecord(SpreadsFile, 1, s));
    frmNewReading* w = BeginNewReading();
    ASSERT_NE(w, nullptr);
    ExpectChildWindowHasTheFocus(w, "new");
    EXPECT_EQ(QApplication::focusWidget(), w->cmdContinue);
    if (QWidget* f = QApplication::focusWidget()) QTest::keyClick(f, Qt::Key_Space);
    EXPECT_FALSE(w->picSpread->isHidden());
}

TEST_F(ReadingUnderWindowManager, AReopenedReadingHasTheKeyboardFocusAsANewOne) {
    frmNewReading* w = BeginNewReading();
    ASSERT_NE(w, nullptr);
    ExpectChildWindowHasTheFocus(w, "new");
    EXPECT_EQ(QApplication::focusWidget(), w->txtIssue);
    QTest::keyClicks(w->txtIssue, "Work");
    QTest::keyClick(w->txtIssue, Qt::Key_Return);
    ClickCenter(w->cmdNextCard);
    ExpectChildWindowHasTheFocus(w, "dealt");
    QTimer::singleShot(0, [] {
        frmSaveReading* s = frmSaveReading::loaded();
        UseDialog(s);
        s->txtSaveAs->setText("Morning");
        ClickCenter(s->cmdSave);
    });
    ClickCenter(w->cmdSave);
    WaitForWindowManager();
    ClickCenter(w->cmdClose);
    WaitForWindowManager();

    QTimer::singleShot(0, [] {
        // The user clicks Open once the dialog has come up and holds the focus.
        UseDialog(frmOpenReading::loaded());
        ClickCenter(frmOpenReading::loaded()->cmdOpen);
    });
    frmMainScreen::instance()->lblButton_Click(2);
    WaitForWindowManager();
    w = frmNewReading::loaded();
    ASSERT_NE(w, nullptr);
    ExpectChildWindowHasTheFocus(w, "reopened");
    // The keys reach the reading: Space on the focused Back shows the question page again.
    EXPECT_EQ(QApplication::focusWidget(), w->cmdContinue);
    if (QWidget* f = QApplication::focusWidget()) QTest::keyClick(f, Qt::Key_Space);
    EXPECT_FALSE(w->picIntroduction->isHidden());
}

// A side panel that closes by its own Esc or Close gives the keyboard back to the reading and to
// the control that opened it, so the reading's keys work again at once (Alt+S saves).
TEST_F(ReadingUnderWindowManager, APanelClosedByEscOrCloseGivesTheKeyboardBackToTheReading) {
    frmNewReading* w = BeginNewReading();
    ASSERT_NE(w, nullptr);
    ExpectChildWindowHasTheFocus(w, "new");
    QTest::keyClicks(w->txtIssue, "Work");
    QTest::keyClick(w->txtIssue, Qt::Key_Return);
    ClickCenter(w->cmdNextCard);
    ClickCenter(w->cmdNextCard);
    ExpectChildWindowHasTheFocus(w, "dealt");
    ASSERT_EQ(w->ThisLocationNumber, 3);

    // A dealt card takes no focus: the control that had it keeps it.
    auto clickCard = [w] {
        QWidget* before = QApplication::focusWidget();
        ClickCenter(w->imgCard[1]);
        return before;
    };
    ExpectPanelsGiveTheKeyboardBack<frmReadingInterpretLocation, frmReadingNotes, frmQuickHelp,
                                    frmSaveReading>(w, clickCard);
}

} // namespace
