// A reopened diary entry under a real window manager: the frame takes the activation back from
// the closing open dialog, and the diary must then hold the keyboard focus on the entry's card.
#include "PanelFocusTest.h"
#include "SavedEntriesFixtures.h"
#include "MenuUnderWindowManager.h"
#include "WmSupport.h"
#include "app/frmMainScreen.h"
#include "core/mdlRecordFile.h"
#include "core/mdlVariables.h"
#include "platform/MdiChild.h"
#include "platform/Shell.h"
#include "platform/ImageBox.h"
#include "readings/frmDiaryCards.h"
#include "readings/frmDiaryHelp.h"
#include "readings/frmDiaryInterpretLocation.h"
#include "readings/frmDiaryNotes.h"
#include "readings/frmNewDiary.h"
#include "readings/frmOpenDiary.h"
#include "readings/frmSaveDiary.h"
#include "readings/frmSelectSpreadforDiary.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

class DiaryUnderWindowManager : public MenuUnderWindowManager<ProgramFolderTest> {
  protected:
    void SetUp() override {
        MenuUnderWindowManager::SetUp();
        if (IsSkipped()) return;
        InstallEntryDesigns();
        ASSERT_TRUE(WriteRecord(DiaryFile, 1, MakeDiaryEntry("Morning")));
    }
    void UnloadWindows() override {
        frmDiaryInterpretLocation::unloadForm();
        frmDiaryNotes::unloadForm();
        frmDiaryHelp::unloadForm();
        frmDiaryCards::unloadForm();
        frmNewDiary::unloadForm();
    }
    // Diary New on the main menu, then Select in the set-up dialog.
    static frmNewDiary* BeginNewEntry() {
        QTimer::singleShot(0, [] {
            UseDialog(frmSelectSpreadforDiary::loaded());
            ClickCenter(frmSelectSpreadforDiary::loaded()->cmdSelect);
        });
        frmMainScreen::instance()->lblButton_Click(3);
        WaitForWindowManager();
        return frmNewDiary::loaded();
    }
    // Diary Past on the main menu, then Open on the saved entry.
    static frmNewDiary* OpenSavedEntry() {
        QTimer::singleShot(0, [] {
            UseDialog(frmOpenDiary::loaded());
            ClickCenter(frmOpenDiary::loaded()->cmdOpen);
        });
        frmMainScreen::instance()->lblButton_Click(4);
        WaitForWindowManager();
        return frmNewDiary::loaded();
    }
};

// A new entry after Select: the issue box holds the focus when the spread asks a question, else
// Continue, as the card buttons wait on the spread page.
TEST_F(DiaryUnderWindowManager, ANewEntryHasTheKeyboardFocusAfterSelect) {
    for (bool question : {false, true}) {
        SCOPED_TRACE(question ? "question" : "no question");
        SpreadRecord s;
        ASSERT_TRUE(ReadRecord(SpreadsFile, 1, s));
        s.AllowQuestion = question;
        ASSERT_TRUE(WriteRecord(SpreadsFile, 1, s));
        frmNewDiary* w = BeginNewEntry();
        ASSERT_NE(w, nullptr);
        ExpectChildWindowHasTheFocus(w, "new");
        if (question) {
            EXPECT_EQ(QApplication::focusWidget(), w->txtIssue);
            if (QWidget* f = QApplication::focusWidget()) QTest::keyClicks(f, "Work");
            EXPECT_EQ(w->txtIssue->text(), QStringLiteral("Work"));
        } else {
            // The card buttons are on the spread page, still hidden: Continue leads there.
            EXPECT_EQ(QApplication::focusWidget(), w->cmdContinue);
            if (QWidget* f = QApplication::focusWidget()) QTest::keyClick(f, Qt::Key_Space);
            EXPECT_FALSE(w->picSpread->isHidden());
        }
        ClickCenter(w->cmdClose);
        WaitForWindowManager();
    }
}

TEST_F(DiaryUnderWindowManager, AReopenedEntryHasTheKeyboardFocusOnItsCard) {
    // The user begins a new diary and closes it again before opening the saved one.
    frmNewDiary* w = BeginNewEntry();
    ASSERT_NE(w, nullptr);
    ClickCenter(w->cmdClose);
    WaitForWindowManager();

    w = OpenSavedEntry();
    ASSERT_NE(w, nullptr);
    ExpectChildWindowHasTheFocus(w, "reopened");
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

// A side panel that closes by its own Esc or Close gives the keyboard back to the diary window and
// to the control of it that had it, so the diary's keys work again at once (Alt+S saves).
TEST_F(DiaryUnderWindowManager, APanelClosedByEscOrCloseGivesTheKeyboardBackToTheDiary) {
    frmNewDiary* w = OpenSavedEntry();
    ASSERT_NE(w, nullptr);
    ExpectChildWindowHasTheFocus(w, "reopened");

    // A click on the focused location's card interprets it; the click gives its box the focus.
    auto clickFocusedCard = [w] {
        auto i = static_cast<std::size_t>(w->FocusedLocation());
        ClickCenter(w->imgCard[i]);
        return static_cast<QWidget*>(w->picLocation[i]);
    };
    ExpectPanelsGiveTheKeyboardBack<frmDiaryInterpretLocation, frmDiaryNotes, frmDiaryHelp, frmSaveDiary>(
        w, clickFocusedCard);
}

} // namespace
