/*
 * Drives the dialogs that save the current reading or diary under a name, and checks the proposed
 * name, the overwrite question, the length limits and what reaches the record files. The fixture
 * stores three readings and prepares an unnamed current one marked as changed. CurrentReading,
 * CurrentSpread and CurrentDiary must be set before instance() is called, because the name box and
 * the list are filled by the time it returns. A completed save closes the dialog and clears the
 * entry window's changed flag; a cancelled or failed one leaves the flag set.
 */
#include "readings/frmSaveDiary.h"
#include "readings/frmSaveReading.h"

#include "EntryWindowsTest.h"
#include "support/VisibleEdge.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>

namespace {

class SaveDialog : public EntryWindowsTest {
  protected:
    void SetUp() override {
        EntryWindowsTest::SetUp();
        // Stored in the reverse of the order the list shows: "morning" is record 1, "Evening" 2
        // and "Afternoon" 3. A new entry becomes record 4.
        AddEntry(ReadingsFile, MakeReadingEntry("morning"));
        AddEntry(ReadingsFile, MakeReadingEntry("Evening"));
        AddEntry(ReadingsFile, MakeReadingEntry("Afternoon"));
        CurrentReading = MakeReadingEntry("");
        CurrentSpread = MakeSpread(5, "Celtic Cross", 10, {3});
        frmNewReading::instance()->ReadingChanged = true;
    }
};

TEST_F(SaveDialog, OpensWithTheProposalAndTheSortedNames) {
    frmSaveReading* d = frmSaveReading::instance();
    EXPECT_EQ(d->windowTitle(), "Save Reading");
    EXPECT_EQ(d->lstReadingNames->objectName(), "lstReadingNames");
    // An entry without a name is offered its issue text as the name.
    EXPECT_EQ(d->txtSaveAs->text(), "Will it rain?");
    EXPECT_TRUE(d->cmdSave->isEnabled());
    EXPECT_EQ(Rows(d->lstReadingNames), (QStringList{"Afternoon", "Evening", "morning"}));
    // An entry without a name has nothing selected.
    EXPECT_EQ(d->lstReadingNames->currentRow(), -1);
}

TEST_F(SaveDialog, AReopenedEntrySelectsItsNameAndOverwritesAfterTheQuestion) {
    CurrentReading = MakeReadingEntry("Evening");
    frmSaveReading* d = frmSaveReading::instance();
    // "Evening" is row 1 in the sorted list, after "Afternoon".
    ASSERT_EQ(d->lstReadingNames->currentRow(), 1);
    EXPECT_EQ(d->txtSaveAs->text(), "Evening");
    // Comparing the whole file byte by byte shows that answering No wrote nothing at all, not even
    // a counter.
    std::string before = ReadFileBytes(ReadingsFile);

    messages.answer(MsgAnswer::No);
    QTest::mouseClick(d->cmdSave, Qt::LeftButton);
    EXPECT_EQ(ReadFileBytes(ReadingsFile), before);
    EXPECT_TRUE(frmSaveReading::isLoaded());
    EXPECT_TRUE(frmNewReading::instance()->ReadingChanged);

    messages.answer(MsgAnswer::Yes);
    QTest::mouseClick(d->cmdSave, Qt::LeftButton);
    EXPECT_EQ(messages.shown.size(), 2u);
    // Still 3 records, so the save replaced record 2, where "Evening" was stored, and added none.
    EXPECT_EQ(CountReadingRecords(ReadingsFile), 3);
    EXPECT_EQ(ReadEntry<ReadingRecord>(ReadingsFile, 2).SaveCount, 3);
    EXPECT_FALSE(frmSaveReading::isLoaded());
    EXPECT_FALSE(frmNewReading::instance()->ReadingChanged);
}

TEST_F(SaveDialog, ClickingANameTakesItIntoTheBoxAndEnterSaves) {
    // With the issue and the spread name both blank there is nothing to propose, so the box starts
    // empty and Save disabled.
    CurrentReading.Issue.clearBlank();
    CurrentSpread.SpreadName.clearBlank();
    frmSaveReading* d = frmSaveReading::instance();
    d->show();
    EXPECT_TRUE(d->txtSaveAs->text().isEmpty());
    EXPECT_FALSE(d->cmdSave->isEnabled());
    QListWidget* list = d->lstReadingNames;
    // Rows are painted on the list's viewport and visualItemRect uses its coordinates, so the
    // click has to go there and not to the list widget.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(d->txtSaveAs->text(), "Afternoon");
    EXPECT_TRUE(d->cmdSave->isEnabled());
    messages.answer(MsgAnswer::Yes);
    // Return in the list saves under the name in the box. "Afternoon" is already stored, so the
    // overwrite question has to come first.
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(messages.shown.at(0).text, "Reading already exists. Overwrite?");
    EXPECT_FALSE(frmSaveReading::isLoaded());
}

TEST_F(SaveDialog, TabbingIntoTheListKeepsTheTypedNameUntilANameIsChosen) {
    // Dialogs of earlier tests are gone, so this one keeps the activation.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmSaveReading* d = frmSaveReading::instance();
    d->show();
    d->activateWindow();
    // Tab moves the focus only in an active window, so the test waits for the activation before
    // relying on it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    d->txtSaveAs->setFocus();
    ASSERT_TRUE(d->txtSaveAs->hasFocus());
    d->txtSaveAs->selectAll();
    QTest::keyClicks(d->txtSaveAs, "Night");
    QTest::keyClick(d->txtSaveAs, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), d->lstReadingNames);
    // Entering the list by Tab must not copy one of its names into the box, or the typed name
    // would be lost and an old entry overwritten.
    EXPECT_EQ(d->txtSaveAs->text(), "Night");
    // Enter in the list saves what the box holds: a new name, no question.
    QTest::keyClick(d->lstReadingNames, Qt::Key_Return);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(CountReadingRecords(ReadingsFile), 4);
    EXPECT_EQ(ReadEntry<ReadingRecord>(ReadingsFile, 4).EntryName.trimmed(), "Night");
}

TEST_F(SaveDialog, EnterInAnEmptyBoxRunsSaveThoughItIsDisabled) {
    CurrentReading.Issue.clearBlank();
    CurrentSpread.SpreadName.clearBlank();
    frmSaveReading* d = frmSaveReading::instance();
    d->show();
    // Return in the box reaches the save routine even though the button is disabled, so that
    // routine has to check for an empty name itself.
    QTest::keyClick(d->txtSaveAs, Qt::Key_Return);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Please select a name to save the reading as.");
    EXPECT_TRUE(frmSaveReading::isLoaded());

    // Typing enables Save; emptying the box again leaves it enabled.
    QTest::keyClicks(d->txtSaveAs, "ab");
    EXPECT_TRUE(d->cmdSave->isEnabled());
    QTest::keyClick(d->txtSaveAs, Qt::Key_Backspace);
    QTest::keyClick(d->txtSaveAs, Qt::Key_Backspace);
    EXPECT_TRUE(d->txtSaveAs->text().isEmpty());
    EXPECT_TRUE(d->cmdSave->isEnabled());
    EXPECT_EQ(CountReadingRecords(ReadingsFile), 3);
}

TEST_F(SaveDialog, TypingStopsAtThirtyCharactersButALongerProposalStaysWhole) {
    frmSaveReading* d = frmSaveReading::instance();
    d->show();
    d->txtSaveAs->clear();
    // Of 35 typed characters the first 30 are kept.
    QTest::keyClicks(d->txtSaveAs, QString(35, QChar('x')));
    EXPECT_EQ(d->txtSaveAs->text(), QString(30, QChar('x')));
    // The dialog has to be unloaded, because the proposal is taken when a new instance is made and
    // the old one would keep its text.
    frmSaveReading::unloadForm();

    std::string issue(80, 'q');
    CurrentReading.Issue = issue;
    d = frmSaveReading::instance();
    d->show();
    // The limit of 30 applies to typing only; the 80 characters of the proposal are all there.
    EXPECT_EQ(d->txtSaveAs->text().size(), 80);
    QTest::keyClick(d->txtSaveAs, Qt::Key_End);
    QTest::keyClick(d->txtSaveAs, Qt::Key_Backspace);
    EXPECT_EQ(d->txtSaveAs->text().size(), 79);
    // At 79 characters the text is still over the limit, so further typing is refused although
    // deleting worked.
    QTest::keyClicks(d->txtSaveAs, "zz");
    EXPECT_EQ(d->txtSaveAs->text().size(), 79);
    QTest::mouseClick(d->cmdSave, Qt::LeftButton);
    // The box holds 79 characters, but the stored name has room for 50, so the rest is cut off
    // when saving.
    EXPECT_EQ(ReadEntry<ReadingRecord>(ReadingsFile, 4).EntryName.raw(), issue.substr(0, 50));
}

TEST_F(SaveDialog, EscapeCancelsWithoutWriting) {
    std::string before = ReadFileBytes(ReadingsFile);
    frmSaveReading* d = frmSaveReading::instance();
    d->show();
    // Escape is sent to the list, not the dialog, and must still cancel.
    QTest::keyClick(d->lstReadingNames, Qt::Key_Escape);
    EXPECT_FALSE(frmSaveReading::isLoaded());
    EXPECT_EQ(ReadFileBytes(ReadingsFile), before);
    EXPECT_TRUE(frmNewReading::instance()->ReadingChanged);
}

TEST_F(SaveDialog, AFailedWriteKeepsTheDialogAndTheChangedFlag) {
    std::filesystem::remove(ReadingsFile);
    // A directory under the file's name cannot be opened for writing, which makes the save fail in
    // a repeatable way.
    std::filesystem::create_directory(ReadingsFile);
    frmSaveReading* d = frmSaveReading::instance();
    QTest::mouseClick(d->cmdSave, Qt::LeftButton);
    EXPECT_FALSE(messages.shown.empty());
    EXPECT_TRUE(frmSaveReading::isLoaded());
    EXPECT_TRUE(frmNewReading::instance()->ReadingChanged);
}

TEST_F(SaveDialog, TheDiaryDialogRunsModallyAndClearsTheDiaryFlag) {
    CurrentDiary = MakeDiaryEntry("");
    frmNewDiary::instance()->DiaryChanged = true;
    frmSaveDiary* d = frmSaveDiary::instance();
    EXPECT_EQ(d->windowTitle(), "Save Diary");
    EXPECT_EQ(d->lstDiaryNames->objectName(), "lstDiaryNames");
    EXPECT_EQ(d->txtSaveAs->text(), "New job");
    // Queued before exec(), whose loop runs it; the click on Save then closes the dialog and lets
    // exec() return.
    QTimer::singleShot(0, [] { QTest::mouseClick(frmSaveDiary::loaded()->cmdSave, Qt::LeftButton); });
    d->exec();
    EXPECT_FALSE(frmSaveDiary::isLoaded());
    EXPECT_FALSE(frmNewDiary::instance()->DiaryChanged);
    // The fixture stores readings only, so the first diary saved is record 1.
    DiaryRecord stored = ReadEntry<DiaryRecord>(DiaryFile, 1);
    EXPECT_EQ(stored.EntryName.trimmed(), "New job");
    EXPECT_EQ(stored.SaveCount, 2);
    // The buffer must equal the stored record, so saving puts the new name and save count into
    // CurrentDiary as well as into the file.
    EXPECT_EQ(stored, CurrentDiary);
}

// The name box and the list show their edges on the black dialog, whichever holds the focus.
TEST_F(SaveDialog, TheNameBoxAndTheListShowTheirEdges) {
    CurrentDiary = MakeDiaryEntry("");
    // Both dialogs are handled through their common base type, and the trace names the one that
    // failed.
    for (frmSaveEntry* d :
         std::initializer_list<frmSaveEntry*>{frmSaveReading::instance(), frmSaveDiary::instance()}) {
        SCOPED_TRACE(d->windowTitle().toStdString());
        // The focus is put on the other widget before an edge is checked, so a focus frame cannot
        // stand in for a missing border.
        d->txtSaveAs->setFocus();
        ExpectVisibleEdge(d->lstNames);
        d->lstNames->setFocus();
        ExpectVisibleEdge(d->txtSaveAs);
    }
}

TEST_F(SaveDialog, TypingReplacesTheProposedName) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CurrentDiary = MakeDiaryEntry("");
    frmSaveDiary* d = frmSaveDiary::instance();
    ASSERT_EQ(d->txtSaveAs->text(), "New job");
    QTimer::singleShot(0, [] {
        frmSaveDiary* s = frmSaveDiary::loaded();
        // The dialog gets its focus only once it is active, and exec() has just shown it, so the
        // callback waits before asking which widget has the focus.
        EXPECT_TRUE(QTest::qWaitForWindowActive(s));
        QWidget* box = QApplication::focusWidget();
        ASSERT_EQ(box, s->txtSaveAs);
        // The proposal is selected when the dialog opens, so typing replaces it. Without the
        // selection the box would hold both texts.
        QTest::keyClicks(box, "Morning");
        EXPECT_EQ(s->txtSaveAs->text(), "Morning");
        // Coming back to the box by keys offers its name for replacing again.
        QTest::keyClick(box, Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        // Had the return to the box not selected its text, this would give a mix of "Morning" and
        // "Night" instead of "Night" alone.
        QTest::keyClicks(QApplication::focusWidget(), "Night");
        QTest::keyClick(s->txtSaveAs, Qt::Key_Return);
        // If Return did not close the dialog, this ends exec(), so the test fails on the stored
        // name instead of hanging.
        if (frmSaveDiary::loaded()) frmSaveDiary::loaded()->reject();
    });
    d->exec();
    EXPECT_EQ(ReadEntry<DiaryRecord>(DiaryFile, 1).EntryName.trimmed(), "Night");
}

} // namespace
