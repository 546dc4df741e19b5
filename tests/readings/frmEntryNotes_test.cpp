/*
 * Checks the notes windows of a reading and of a diary entry, which edit the Notes field of
 * CurrentReading and CurrentDiary. Typing goes straight into that field, but the entry window's
 * changed flag waits until the notes window closes, and is set then if the text differs from what
 * was first shown. Closing happens by the button, by Escape or by activating the entry window. The
 * field holds 2500 bytes with line breaks as CR LF, while the text box counts a break as one
 * character.
 */
#include "readings/frmDiaryNotes.h"
#include "readings/frmReadingNotes.h"

#include "EntryWindowsTest.h"
#include "core/mdlFORM.h"
#include "platform/MdiChild.h"
#include "platform/Twips.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

class NotesWindow : public EntryWindowsTest {
  protected:
    void SetUp() override {
        EntryWindowsTest::SetUp();
        MDIMainForm::instance()->resize(1200, 800);
        CurrentReading = MakeReadingEntry("Morning");
        // Leading blanks and a CR LF pair, to show that the window trims the text and turns stored
        // breaks into its own.
        CurrentReading.Notes = "  First line\r\nsecond line";
        CurrentDiary = MakeDiaryEntry("Job");
        ShowForm(frmNewReading::instance());
        ShowForm(frmNewDiary::instance());
        // Cleared last, so nothing that showing the windows does to the flags counts in a test.
        frmNewReading::instance()->ReadingChanged = false;
        frmNewDiary::instance()->DiaryChanged = false;
    }
    static frmReadingNotes* OpenReadingNotes() {
        frmReadingNotes* n = frmReadingNotes::instance();
        ShowForm(n);
        return n;
    }
    static void ActivateReadingWindow() {
        MDIMainForm::instance()->mdiArea()->setActiveSubWindow(
            qobject_cast<QMdiSubWindow*>(OuterWindow(frmNewReading::instance())));
    }
};

TEST_F(NotesWindow, ShowsTheTrimmedNotesAtTheTopRightOfTheFrame) {
    frmReadingNotes* n = OpenReadingNotes();
    EXPECT_EQ(OuterWindow(n)->windowTitle(), "Reading Summary and Notes");
    EXPECT_EQ(n->txtComments->toPlainText(), "First line\nsecond line");
    EXPECT_EQ(n->size(), QSize(TwipsToPx(5520), TwipsToPx(6405)));
    EXPECT_EQ(n->txtComments->geometry(), TwipsRect(120, 120, 5295, 5655));
    EXPECT_EQ(n->cmdClose->geometry(), TwipsRect(4440, 5880, 975, 375));
    EXPECT_EQ(FormTop(n), 45);
    int frameRight = PxToTwips(MDIMainForm::instance()->mdiArea()->viewport()->width());
    // The window's right edge lies 200 twips left of the viewport's; the tolerance of 15 twips is
    // one pixel at 96 dpi.
    EXPECT_NEAR(FormLeft(n) + FormWidth(n), frameRight - 200, 15);

    frmDiaryNotes* d = frmDiaryNotes::instance();
    EXPECT_EQ(d->size(), QSize(TwipsToPx(5475), TwipsToPx(6375)));
    EXPECT_EQ(d->txtComments->geometry(), TwipsRect(120, 120, 5175, 5655));
    EXPECT_EQ(d->cmdClose->geometry(), TwipsRect(4320, 5880, 975, 375));
    EXPECT_EQ(OuterWindow(d)->windowTitle(), "Diary Summary and Notes");
    EXPECT_EQ(d->txtComments->toPlainText(), "diary notes");
}

TEST_F(NotesWindow, TypingGoesStraightIntoTheBufferWithStoredLineBreaks) {
    frmReadingNotes* n = OpenReadingNotes();
    n->txtComments->moveCursor(QTextCursor::End);
    QTest::keyClick(n->txtComments, Qt::Key_Return);
    QTest::keyClicks(n->txtComments, "third");
    EXPECT_EQ(CurrentReading.Notes.trimmed(), "First line\r\nsecond line\r\nthird");
    // The buffer keeps its fixed length, so the text is compared trimmed.
    EXPECT_EQ(CurrentReading.Notes.raw().size(), 2500u);
    EXPECT_FALSE(frmNewReading::instance()->ReadingChanged);
}

TEST_F(NotesWindow, ActivatingTheEntryWindowClosesItAndMarksTheEntryChanged) {
    frmReadingNotes* n = OpenReadingNotes();
    QTest::keyClicks(n->txtComments, "x");
    ActivateReadingWindow();
    EXPECT_FALSE(frmReadingNotes::isLoaded());
    EXPECT_TRUE(frmNewReading::instance()->ReadingChanged);
}

TEST_F(NotesWindow, TextRestoredToWhatItShowedDoesNotMarkTheEntry) {
    frmReadingNotes* n = OpenReadingNotes();
    QTest::keyClicks(n->txtComments, "x");
    // The flag depends on comparing the texts at close, not on whether a key was pressed.
    QTest::keyClick(n->txtComments, Qt::Key_Backspace);
    QTest::mouseClick(n->cmdClose, Qt::LeftButton);
    EXPECT_FALSE(frmReadingNotes::isLoaded());
    EXPECT_FALSE(frmNewReading::instance()->ReadingChanged);
    EXPECT_EQ(CurrentReading.Notes.trimmed(), "First line\r\nsecond line");
}

TEST_F(NotesWindow, EscapeClosesTheDiaryNotesAndMarksTheDiaryChanged) {
    frmDiaryNotes* n = frmDiaryNotes::instance();
    ShowForm(n);
    n->txtComments->selectAll();
    QTest::keyClicks(n->txtComments, "new");
    EXPECT_EQ(CurrentDiary.Notes.trimmed(), "new");
    QTest::keyClick(n->txtComments, Qt::Key_Escape);
    EXPECT_FALSE(frmDiaryNotes::isLoaded());
    EXPECT_TRUE(frmNewDiary::instance()->DiaryChanged);
    EXPECT_FALSE(frmNewReading::instance()->ReadingChanged);
}

TEST_F(NotesWindow, TypingStopsAtTheStoredLimitWithLineBreaksCountingTwo) {
    // 2497 letters and a CR LF make 2499 bytes, so "b" fills the 2500th and "c" and "d" are
    // refused. The box itself then holds 2499 characters, which is why the limit can't be taken
    // from its length.
    CurrentReading.Notes = std::string(2497, 'a');
    frmReadingNotes* n = OpenReadingNotes();
    n->txtComments->moveCursor(QTextCursor::End);
    QTest::keyClick(n->txtComments, Qt::Key_Return);
    QTest::keyClicks(n->txtComments, "bcd");
    EXPECT_EQ(CurrentReading.Notes.raw(), std::string(2497, 'a') + "\r\nb");
    // Inserted text doesn't arrive as key presses, and the limit has to hold for it too.
    n->txtComments->insertPlainText(QStringLiteral("more"));
    EXPECT_EQ(n->txtComments->toPlainText(), QString(2497, 'a') + "\nb");
}

} // namespace
