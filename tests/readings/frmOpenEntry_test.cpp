/*
 * Tests the dialogs that open or delete a saved reading or diary entry, from the rows they list to
 * the global buffers, flags and windows they leave behind. Entries are written to the data files
 * before the dialog is first created, because its list is filled by then, even without being
 * shown. Answers to message boxes and to the password prompt are set up before the click that
 * needs them. A successful open copies the entry into CurrentReading or CurrentDiary and unloads
 * the dialog, while a refusal keeps it loaded.
 */
#include "readings/frmOpenDiary.h"
#include "readings/frmOpenReading.h"

#include "EntryWindowsTest.h"
#include "app/frmMainScreen.h"
#include "platform/MdiChild.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

namespace {

// Loads both entry windows first, since opening an entry changes their flags and cancelling closes
// the window that belongs to the dialog.
class OpenDialog : public EntryWindowsTest {
  protected:
    void SetUp() override {
        EntryWindowsTest::SetUp();
        ShowForm(frmNewReading::instance());
        ShowForm(frmNewDiary::instance());
    }
    // Builds the expected row text, such as "2003/09/20 - Apple".
    static QString Entry(const char* date, const QString& name) {
        return QString::fromLatin1(date) + " - " + name;
    }
    // Answers the password prompt with text once it is shown.
    static void TypePasswordWhenAsked(const QString& text) {
        // The timer fires inside the prompt's own event loop, so this has to be called before the
        // click that opens the prompt. The text is captured by value because the lambda outlives
        // the call.
        QTimer::singleShot(0, [text] {
            frmGetPassword* prompt = frmGetPassword::loaded();
            ASSERT_NE(prompt, nullptr);
            prompt->txtPassword->setText(text);
            prompt->cmdOK_Click();
        });
    }
};

TEST_F(OpenDialog, ListsTheEntriesByDateAndNameAndSelectsTheFirst) {
    // Stored with the latest date first and zebra ahead of Apple, so the expected rows match
    // neither the file order nor a sort by date alone.
    AddEntry(ReadingsFile, MakeReadingEntry("Morning", CivilToDate(2003, 9, 27)));
    AddEntry(ReadingsFile, MakeReadingEntry("zebra", CivilToDate(2003, 9, 20)));
    AddEntry(ReadingsFile, MakeReadingEntry("Apple", CivilToDate(2003, 9, 20)));
    frmOpenReading* d = frmOpenReading::instance();
    EXPECT_EQ(d->windowTitle(), "Open Reading");
    EXPECT_EQ(d->lblSelectSpread->text(), "Select Reading:");
    EXPECT_EQ(d->lstReadings->objectName(), "lstReadings");
    EXPECT_EQ(Rows(d->lstReadings), (QStringList{Entry("2003/09/20", "Apple"), Entry("2003/09/20", "zebra"),
                                                 Entry("2003/09/27", "Morning")}));
    EXPECT_EQ(d->lstReadings->currentRow(), 0);
    EXPECT_TRUE(d->cmdOpen->isEnabled());
    EXPECT_TRUE(d->cmdDelete->isEnabled());
    d->show();
    // Checked after show(), as a scroll bar of a hidden dialog is never visible.
    EXPECT_FALSE(d->lstReadings->horizontalScrollBar()->isVisible());
}

// Two names that show alike, one holding a NUL byte: each row shows its name whole, without the
// field's padding, and Delete removes the record of the row clicked.
TEST_F(OpenDialog, EachRowShowsItsWholeNameAndDeletesItsOwnRecord) {
    // The length is given because a string built from the literal alone would stop at the NUL and
    // hold just "Ann".
    const std::string nul("Ann\0Lee", 7);
    // The files and the dialog are rebuilt for each pass, which deletes one of the two rows that
    // look the same.
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        WriteFileBytes(ReadingsFile, "");
        ReadingRecord first = MakeReadingEntry("");
        first.EntryName.set(nul);
        AddEntry(ReadingsFile, first);
        AddEntry(ReadingsFile, MakeReadingEntry("Ann Lee"));
        frmOpenReading* d = frmOpenReading::instance();
        d->show();
        QListWidget* list = d->lstReadings;
        // The NUL is displayed as a space, so the row texts cannot tell the two records apart.
        EXPECT_EQ(Rows(list), (QStringList{Entry("2003/09/20", "Ann Lee"), Entry("2003/09/20", "Ann Lee")}));
        // A text no wider than its row is not cut short with an ellipsis.
        for (int r = 0; r < list->count(); ++r)
            EXPECT_LE(list->fontMetrics().horizontalAdvance(list->item(r)->text()),
                      list->visualItemRect(list->item(r)).width());

        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
        messages.answer(MsgAnswer::Yes);
        QTest::mouseClick(d->cmdDelete, Qt::LeftButton);
        EXPECT_EQ(messages.shown.back().text,
                  "Are you sure you want to delete reading '2003/09/20 - Ann Lee' ?");
        ASSERT_EQ(CountReadingRecords(ReadingsFile), 1);
        // The count alone would not show which record went. Deleting row 0 must leave the plain
        // name, and deleting row 1 the name with the NUL.
        EXPECT_EQ(ReadEntry<ReadingRecord>(ReadingsFile, 1).EntryName.trimmed(), row == 0 ? "Ann Lee" : nul);
        // Unloads the dialog so that the next pass creates a new one, which lists the rewritten
        // file.
        frmOpenReading::unloadForm();
    }
}

TEST_F(OpenDialog, AnEmptyListLeavesOpenAndDeleteDisabledAndTheirKeysIdle) {
    frmOpenDiary* d = frmOpenDiary::instance();
    d->show();
    EXPECT_EQ(d->windowTitle(), "Open Diary");
    EXPECT_EQ(d->lblSelectSpread->text(), "Select Diary:");
    EXPECT_EQ(d->lstDiaries->count(), 0);
    EXPECT_FALSE(d->cmdOpen->isEnabled());
    EXPECT_FALSE(d->cmdDelete->isEnabled());
    // The keys go to the list itself, so they test its key handling and not just the disabled
    // buttons.
    QTest::keyClick(d->lstDiaries, Qt::Key_Return);
    QTest::keyClick(d->lstDiaries, Qt::Key_Delete);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(frmOpenDiary::isLoaded());
}

TEST_F(OpenDialog, TheDeleteKeyAsksAndRemovesEveryEntryOfTheNameThenListsAgain) {
    // Two entries share the name Job but have different dates. Deleting the row of 2003/09/20 also
    // takes the one of 2003/09/21, so three rows become one.
    AddEntry(DiaryFile, MakeDiaryEntry("Job"));
    AddEntry(DiaryFile, MakeDiaryEntry("Other", CivilToDate(2003, 9, 27)));
    AddEntry(DiaryFile, MakeDiaryEntry("Job", CivilToDate(2003, 9, 21)));
    frmOpenDiary* d = frmOpenDiary::instance();
    d->show();
    ASSERT_EQ(d->lstDiaries->count(), 3);

    messages.answer(MsgAnswer::No);
    // The key is tried with No and the button below with Yes; the unchanged three rows show that
    // the question comes before any deletion.
    QTest::keyClick(d->lstDiaries, Qt::Key_Delete);
    EXPECT_EQ(messages.shown.at(0).text, "Are you sure you want to delete diary '2003/09/20 - Job' ?");
    EXPECT_EQ(d->lstDiaries->count(), 3);

    messages.answer(MsgAnswer::Yes);
    QTest::mouseClick(d->cmdDelete, Qt::LeftButton);
    EXPECT_EQ(Rows(d->lstDiaries), (QStringList{Entry("2003/09/27", "Other")}));
    // The list is filled again after a deletion, and its first row is selected as on opening.
    EXPECT_EQ(d->lstDiaries->currentRow(), 0);
    EXPECT_EQ(CountDiaryRecords(DiaryFile), 1);
}

// Open is the default: Enter opens where no other button has the focus; Delete acts only when it
// is itself pressed, and still asks.
TEST_F(OpenDialog, OpenIsTheDefaultAndDeleteStillAsks) {
    AddEntry(DiaryFile, MakeDiaryEntry("Job"));
    frmOpenDiary* d = frmOpenDiary::instance();
    d->show();
    EXPECT_TRUE(d->cmdOpen->isDefault());
    EXPECT_FALSE(d->cmdDelete->isDefault());

    messages.answer(MsgAnswer::No);
    QTest::keyClick(d->cmdDelete, Qt::Key_Return);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Are you sure you want to delete diary '2003/09/20 - Job' ?");
    // No is the default answer, so pressing Enter once more at the question keeps the entry.
    EXPECT_EQ(messages.shown[0].defaultButton, MsgAnswer::No);
    EXPECT_EQ(CountDiaryRecords(DiaryFile), 1);
    EXPECT_TRUE(frmOpenDiary::isLoaded());
}

TEST_F(OpenDialog, OpeningACompleteReadingFillsTheBuffersAndClearsTheChangedFlag) {
    ReadingRecord saved = MakeReadingEntry("Morning");
    AddEntry(ReadingsFile, saved);
    // This flag and AllowDuplicateCards start as the opposite of what is expected, so the checks
    // fail if the open leaves either untouched.
    frmNewReading::instance()->ReadingChanged = true;
    AllowDuplicateCards = true;
    frmOpenReading* d = frmOpenReading::instance();
    // Queued before exec(), which blocks until the click has closed the dialog.
    QTimer::singleShot(0, [] { QTest::mouseClick(frmOpenReading::loaded()->cmdOpen, Qt::LeftButton); });
    d->exec();

    EXPECT_FALSE(frmOpenReading::isLoaded());
    EXPECT_TRUE(frmNewReading::isLoaded());
    EXPECT_FALSE(frmNewReading::instance()->ReadingChanged);
    EXPECT_EQ(CurrentReading, saved);
    // The spread and deck buffers must equal the records on file, not just carry the same numbers.
    EXPECT_EQ(CurrentSpread, ReadEntry<SpreadRecord>(SpreadsFile, 1));
    EXPECT_EQ(CurrentDeck, ReadEntry<DeckRecord>(DecksFile, 1));
    EXPECT_EQ(DeckDesign.DeckID, 3);
    EXPECT_EQ(DeckDesign.NumCards, 40);
    EXPECT_TRUE(UseReversedCards);
    EXPECT_FALSE(AllowDuplicateCards);
    EXPECT_EQ(CardTypesUsed, saved.CardTypesUsed);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(OpenDialog, EnterOpensAHalfDealtReadingWithItsStripAsSaved) {
    ReadingRecord saved = MakeHalfDealtReading("Half");
    // Stored first but dated a week later, so the half-dealt reading is row 0 although it is the
    // second record. Taking the row for the record number would open the wrong one.
    AddEntry(ReadingsFile, MakeReadingEntry("Another", CivilToDate(2003, 9, 27)));
    AddEntry(ReadingsFile, saved);
    frmOpenReading* d = frmOpenReading::instance();
    d->show();
    ASSERT_EQ(d->lstReadings->item(0)->text(), Entry("2003/09/20", "Half"));
    QTest::keyClick(d->lstReadings, Qt::Key_Enter);
    EXPECT_FALSE(frmOpenReading::isLoaded());
    EXPECT_EQ(CurrentReading, saved);
    // The whole record was compared above; these checks name the field at fault when the dealing
    // state is lost.
    EXPECT_EQ(CurrentReading.DealtCount, 4);
    EXPECT_EQ(CurrentReading.DeckCardShown, saved.DeckCardShown);
    EXPECT_EQ(CurrentReading.ShuffledCards, saved.ShuffledCards);
    EXPECT_TRUE(AllowDuplicateCards);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(OpenDialog, ADiaryEntryOpensIntoTheDiaryBuffers) {
    DiaryRecord saved = MakeDiaryEntry("Job");
    AddEntry(DiaryFile, saved);
    frmNewDiary::instance()->DiaryChanged = true;
    // The dialog is not shown here. The click goes straight to the button, and the first row is
    // already selected.
    QTest::mouseClick(frmOpenDiary::instance()->cmdOpen, Qt::LeftButton);
    EXPECT_FALSE(frmOpenDiary::isLoaded());
    EXPECT_FALSE(frmNewDiary::instance()->DiaryChanged);
    EXPECT_EQ(CurrentDiary, saved);
    EXPECT_EQ(CurrentSpread.SpreadID, 5);
    EXPECT_EQ(DeckDesign.NumCards, 40);
    EXPECT_TRUE(AllowDuplicateCards);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(OpenDialog, AProtectedEntryAsksForItsPasswordThroughThePrompt) {
    ReadingRecord r = MakeReadingEntry("Locked");
    r.IsProtected = true;
    r.Password = "secret";
    AddEntry(ReadingsFile, r);
    frmOpenReading* d = frmOpenReading::instance();

    // Differs from the stored password in its capital letter alone, so the comparison has to
    // respect case.
    TypePasswordWhenAsked("Secret");
    QTest::mouseClick(d->cmdOpen, Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Incorrect password. Access Denied.");
    EXPECT_TRUE(frmOpenReading::isLoaded());
    // The buffer must stay untouched by a wrong password, or the protected entry would be readable
    // behind the refusal.
    EXPECT_NE(CurrentReading.EntryName.trimmed(), "Locked");

    TypePasswordWhenAsked("secret");
    QTest::mouseClick(d->cmdOpen, Qt::LeftButton);
    // Still the one message from the first attempt, so the right password opens the entry without
    // another.
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_FALSE(frmOpenReading::isLoaded());
    EXPECT_EQ(CurrentReading.EntryName.trimmed(), "Locked");
}

TEST_F(OpenDialog, ARefusalOrADeclinedQuestionLeavesTheDialogAndTheBuffers) {
    ReadingRecord gone = MakeReadingEntry("No deck");
    // Deck 8 is not installed, which is refused outright with no choice offered.
    gone.DeckID = 8;
    ReadingRecord changed = MakeReadingEntry("Changed", CivilToDate(2003, 9, 21));
    // A spread version other than the installed one leads to a question instead, so the same entry
    // can be declined first and accepted later.
    changed.SpreadVersion = 4;
    AddEntry(ReadingsFile, gone);
    AddEntry(ReadingsFile, changed);
    frmOpenReading* d = frmOpenReading::instance();
    d->show();
    frmNewReading::instance()->ReadingChanged = true;

    QTest::mouseClick(d->cmdOpen, Qt::LeftButton);
    EXPECT_EQ(
        messages.shown.at(0).text,
        "This Reading cannot be opened because the deck that was used to create it is no longer installed.");
    // Row 1 is "Changed", since its date of the 21st sorts after "No deck" on the 20th.
    d->lstReadings->setCurrentRow(1);
    messages.answer(MsgAnswer::No);
    QTest::mouseClick(d->cmdOpen, Qt::LeftButton);
    EXPECT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].icon, MsgIcon::Question);

    EXPECT_TRUE(frmOpenReading::isLoaded());
    EXPECT_EQ(d->lstReadings->count(), 2);
    // Neither the refusal nor the No may clear the flag, because the reading in the window has not
    // been replaced.
    EXPECT_TRUE(frmNewReading::instance()->ReadingChanged);
    EXPECT_EQ(CurrentReading.EntryName.trimmed(), "");

    messages.answer(MsgAnswer::Yes);
    // The row stayed selected after the No, so this click asks about the same entry again.
    QTest::mouseClick(d->cmdOpen, Qt::LeftButton);
    EXPECT_FALSE(frmOpenReading::isLoaded());
    // Equal to the saved record in full, so the entry keeps its spread version 4 in the buffer.
    EXPECT_EQ(CurrentReading, changed);
}

TEST_F(OpenDialog, ADeckRemovedByTheLoadTakesItsEntryOffTheList) {
    WriteFileBytes(DecksFile, "");
    // The record claims 41 cards, while the deck loads with 40 in the other tests. The mismatch
    // makes the load fail with a question, and Yes removes the deck.
    AddDeck(MakeDeck(3, "Rider", 41));
    AddEntry(ReadingsFile, MakeReadingEntry("First"));
    AddEntry(ReadingsFile, MakeReadingEntry("Second", CivilToDate(2003, 9, 27)));
    frmOpenReading* d = frmOpenReading::instance();
    d->show();

    messages.answer(MsgAnswer::Yes);
    QTest::mouseClick(d->cmdOpen, Qt::LeftButton);
    EXPECT_TRUE(frmOpenReading::isLoaded());
    EXPECT_EQ(Rows(d->lstReadings), (QStringList{Entry("2003/09/27", "Second")}));
    EXPECT_TRUE(d->lstReadings->selectedItems().isEmpty());
    // The entry leaves the list but not the file: one row is shown while both records remain.
    EXPECT_EQ(CountReadingRecords(ReadingsFile), 2);

    // Nothing is selected, so Open and Delete do nothing.
    std::size_t shown = messages.shown.size();
    // With no row selected, a click must not reach the load or the delete question, so the message
    // count stays where it was.
    QTest::mouseClick(d->cmdOpen, Qt::LeftButton);
    QTest::mouseClick(d->cmdDelete, Qt::LeftButton);
    EXPECT_EQ(messages.shown.size(), shown);
}

TEST_F(OpenDialog, AFailedDeckLoadLeavesTheDiaryLoadingFlagForTheWindowToClear) {
    WriteFileBytes(DecksFile, "");
    AddDeck(MakeDeck(3, "Rider", 41));
    AddEntry(DiaryFile, MakeDiaryEntry("Job"));
    // Set to false first, so the true found afterwards must have come from the attempt to open.
    frmNewDiary::instance()->LoadingDiary = false;
    messages.answer(MsgAnswer::No);
    QTest::mouseClick(frmOpenDiary::instance()->cmdOpen, Qt::LeftButton);
    EXPECT_TRUE(frmOpenDiary::isLoaded());
    EXPECT_TRUE(frmNewDiary::instance()->LoadingDiary);
    // With No the deck is kept, so its entry stays in the list, unlike after Yes.
    EXPECT_EQ(frmOpenDiary::instance()->lstDiaries->count(), 1);
}

TEST_F(OpenDialog, CancelAndEscapeCloseTheDialogAndTheEntryWindowAndShowTheMenu) {
    frmOpenReading* d = frmOpenReading::instance();
    // The first half cancels a dialog run by exec(); the second sends Escape to one that is merely
    // shown.
    QTimer::singleShot(0, [] { QTest::mouseClick(frmOpenReading::loaded()->cmdCancel, Qt::LeftButton); });
    d->exec();
    EXPECT_FALSE(frmOpenReading::isLoaded());
    EXPECT_FALSE(frmNewReading::isLoaded());
    EXPECT_TRUE(frmMainScreen::instance()->isVisible());

    // Hides the menu again, or the last check would pass on what the first half left visible.
    frmMainScreen::instance()->hide();
    frmOpenDiary* dd = frmOpenDiary::instance();
    dd->show();
    QTest::keyClick(dd->lstDiaries, Qt::Key_Escape);
    EXPECT_FALSE(frmOpenDiary::isLoaded());
    EXPECT_FALSE(frmNewDiary::isLoaded());
    EXPECT_TRUE(frmMainScreen::instance()->isVisible());
}

} // namespace
