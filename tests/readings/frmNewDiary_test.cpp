/*
 * Drives the diary window as a user would, then checks its widgets, the messages shown and the
 * shared CurrentDiary buffer. The fixture first writes a six-card deck and a four-location spread
 * to the record files. A test then opens a new entry, or fills CurrentDiary itself and has
 * FillFields bring the window into line with it. State lives in globals (CurrentDiary,
 * CurrentSpread, DeckDesign, the queued message answers), so buffers and answers must be set
 * before the call that reads them. Where a window closes or unloads, Settle runs before the tests
 * ask whether it is still loaded.
 */
#include "SetupUiFixtures.h"
#include "core/mdlRecordFile.h"
#include "core/mdlStore.h"
#include "core/mdlSubRoutines.h"
#include "platform/ImageBox.h"
#include "readings/frmOpenDiary.h"
#include "platform/Twips.h"
#include "support/PrintDialogAnswers.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>

namespace {

class DiaryWindow : public ReadingsUiTest {
  protected:
    // The base set-up must come first, since the install calls rely on its environment. Later
    // expectations rest on these numbers: six cards, four locations, and titles such as "Deck 2"
    // and "Cross title".
    void SetUp() override {
        ReadingsUiTest::SetUp();
        InstallDeck(1, "Deck", 6, true);
        InstallSpread(1, "Cross", 4, {1});
        SpreadRecord s;
        // Reading the record back before changing it keeps all that InstallSpread wrote; only the
        // question flag and the description differ afterwards.
        ASSERT_TRUE(ReadRecord(SpreadsFile, 1, s));
        s.AllowQuestion = true;
        s.SpreadDescription = "Four places";
        ASSERT_TRUE(WriteRecord(SpreadsFile, 1, s));
    }
    static QColor Back(QWidget* w) { return w->palette().color(QPalette::Window); }
    // A saved entry as the open dialog leaves the buffers.
    void OpenStoredEntry() {
        // Opening a new entry fills the deck and spread buffers. The window is then dropped, so
        // that instance() below has to build a fresh one over buffers that are still filled.
        NewDiaryEntry();
        frmNewDiary::unloadForm();
        Settle();
        // The window loads before the open dialog fills the entry.
        frmNewDiary* w = frmNewDiary::instance();
        // The blanks on both sides are deliberate: the box must later show the trimmed "Work?".
        CurrentDiary.Issue = "  Work?  ";
        CurrentDiary.LocationCards[1] = 2;
        CurrentDiary.LocationCards[3] = 5;
        CurrentDiary.LocationUpright[3] = false;
        CurrentDiary.FocusedLocation = 3;
        // The flag has to be up before FillFields runs, which marks the filling as a load.
        // FillFields takes it down again, as the stored-entry test checks.
        w->LoadingDiary = true;
        w->FillFields();
        w->DiaryChanged = false; // as the open dialog does
    }
};

} // namespace

TEST_F(DiaryWindow, SetUpLaysOutTheQuestionPageAndTheLocations) {
    frmNewDiary* w = NewDiaryEntry();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->size(), QSize(TwipsToPx(11160), TwipsToPx(6765)));
    EXPECT_EQ(w->windowTitle(), "Diary - Cross title");
    EXPECT_EQ(w->lblSpreadTitle->text(), "Cross title");
    EXPECT_EQ(w->lblSpreadDescription->text(), "Four places");
    EXPECT_FALSE(w->picIntroduction->isHidden());
    EXPECT_TRUE(w->picSpread->isHidden());
    EXPECT_FALSE(w->txtIssue->isHidden());
    EXPECT_FALSE(w->lblIssue->isHidden());
    // A widget that is not visible cannot hold the keyboard focus, so focus is demanded only when
    // the box is really on screen.
    EXPECT_TRUE(w->txtIssue->hasFocus() || !w->txtIssue->isVisible());
    // These five act on the spread page, so they stay off while the question page is in front.
    for (QPushButton* b : {w->cmdInterpret, w->cmdNotes, w->cmdPrint, w->cmdSave, w->cmdQuickHelp})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(w->cmdContinue->isEnabled());
    EXPECT_TRUE(w->cmdClose->isEnabled());
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        const LocationRecord& l = SpreadLocations[static_cast<std::size_t>(i)];
        EXPECT_EQ(w->picLocation[i]->geometry(), TwipsRect(l.Left, l.Top, 1695, 975));
        // The button is placed in the same coordinates as the location box, not relative to it.
        // Its offset of 720 plus its width of 975 makes 1695, so both end at the same right edge.
        EXPECT_EQ(w->cmdCardTitle[i]->geometry(), TwipsRect(l.Left + 720, l.Top + 435, 975, 555));
        EXPECT_EQ(w->lblCardTitle[i]->text(), QString("%1. Place %1").arg(i));
        EXPECT_EQ(w->lblCardNumber[i]->text(), QString::number(i));
        EXPECT_FALSE(w->lblCardNumber[i]->isHidden());
        EXPECT_EQ(w->cmdCardTitle[i]->text(), " [Select]");
        EXPECT_FALSE(w->cmdCardTitle[i]->isHidden());
        EXPECT_TRUE(w->chkReversed[i]->isHidden());
        EXPECT_EQ(Back(w->picLocation[i]), QColor(128, 0, 0));
        EXPECT_EQ(w->lblCardTitle[i]->palette().color(QPalette::WindowText), QColor(255, 255, 0));
        // Six cards of the deck plus the NONE entry, which a check below finds at index 0.
        EXPECT_EQ(w->cboCardName(i).size(), 7u);
    }
    EXPECT_TRUE(w->picLocation[5]->isHidden());
    // Laying out leaves the focus on the last location, 4, while ThisLocationNumber stands at 1.
    // The two are separate and must not be taken for each other.
    EXPECT_EQ(w->FocusedLocation(), 4);
    EXPECT_EQ(w->ThisLocationNumber, 1);
    EXPECT_EQ(w->getIndexOfNONE(2), 0);
    EXPECT_FALSE(w->DiaryChanged);
    EXPECT_FALSE(w->LocationHasCard(1));
}

TEST_F(DiaryWindow, ButtonsAndTheIssueBoxKeepTheirOrdinaryColours) {
    frmNewDiary* w = NewDiaryEntry();
    ASSERT_NE(w, nullptr);
    // Asserted first so that the colour check is known to cover a disabled button as well as an
    // enabled one.
    ASSERT_FALSE(w->cmdSave->isEnabled());
    for (const QWidget* c : {static_cast<QWidget*>(w->cmdContinue), static_cast<QWidget*>(w->cmdSave),
                             static_cast<QWidget*>(w->cmdCardTitle[1]), static_cast<QWidget*>(w->txtIssue)})
        ExpectOrdinaryColors(c);
}

TEST_F(DiaryWindow, ContinueAndBackSwitchPagesAndRecordTheIssue) {
    frmNewDiary* w = NewDiaryEntry();
    ASSERT_NE(w, nullptr);
    QTest::keyClicks(w->txtIssue, "  Will it work?  ");
    // Return in the issue box does the same as a click on Continue.
    QTest::keyClick(w->txtIssue, Qt::Key_Return);
    EXPECT_TRUE(w->picIntroduction->isHidden());
    EXPECT_FALSE(w->picSpread->isHidden());
    EXPECT_EQ(w->cmdContinue->text(), "&Back");
    for (QPushButton* b : {w->cmdInterpret, w->cmdNotes, w->cmdPrint, w->cmdSave, w->cmdQuickHelp})
        EXPECT_TRUE(b->isEnabled());
    EXPECT_EQ(CurrentDiary.Issue.trimmed(), "Will it work?");
    EXPECT_EQ(CurrentDiary.SpreadID, 1);
    EXPECT_EQ(CurrentDiary.DeckID, 1);
    // The label shows the text as typed, blanks included, while the buffer is compared trimmed.
    EXPECT_EQ(w->lblTheIssue->text(), "  Will it work?  ");
    EXPECT_FALSE(w->lblTheIssue->isHidden());
    EXPECT_EQ(w->windowTitle(), "Diary - Cross title");
    // Editing the issue is no change to save.
    EXPECT_FALSE(w->DiaryChanged);

    // The same button now reads "&Back", so this click returns to the question page and turns the
    // spread buttons off again.
    QTest::mouseClick(w->cmdContinue, Qt::LeftButton);
    EXPECT_FALSE(w->picIntroduction->isHidden());
    EXPECT_EQ(w->cmdContinue->text(), "C&ontinue");
    EXPECT_FALSE(w->cmdSave->isEnabled());
    // With nothing in the box there is no issue to show, so the label on the spread page must hide
    // instead of standing empty.
    w->txtIssue->clear();
    w->cmdContinue_Click();
    EXPECT_TRUE(w->lblTheIssue->isHidden());
}

TEST_F(DiaryWindow, ClicksFocusALocationAndInterpretTheFocusedOne) {
    frmNewDiary* w = NewDiaryEntry();
    ASSERT_NE(w, nullptr);
    w->cmdContinue_Click();
    // A click on the number only moves the focus. The click on the title of the focused location,
    // further down, opens the interpretation.
    QTest::mouseClick(w->lblCardNumber[2], Qt::LeftButton);
    EXPECT_EQ(w->FocusedLocation(), 2);
    EXPECT_FALSE(frmDiaryInterpretLocation::isLoaded());
    QTest::mouseClick(w->lblCardTitle[2], Qt::LeftButton);
    EXPECT_TRUE(frmDiaryInterpretLocation::isLoaded());
    EXPECT_EQ(w->QueryLocation, 2);
    frmDiaryInterpretLocation::unloadForm();
    Settle();

    // Cleared so that the 2 expected below can only come from the Interpret button reading the
    // focused location, not from the earlier click.
    w->QueryLocation = 0;
    QTest::mouseClick(w->cmdInterpret, Qt::LeftButton);
    EXPECT_EQ(w->QueryLocation, 2);
    EXPECT_TRUE(frmDiaryInterpretLocation::isLoaded());
    // Activating the diary window again closes the interpretation.
    ShowForm(frmDiaryHelp::instance());
    // The help window was shown in between, so showing this one is a real change of active window.
    ShowForm(w);
    Settle();
    EXPECT_FALSE(frmDiaryInterpretLocation::isLoaded());

    QTest::mouseClick(w->cmdNotes, Qt::LeftButton);
    EXPECT_TRUE(frmDiaryNotes::isLoaded());
    QTest::mouseClick(w->cmdQuickHelp, Qt::LeftButton);
    EXPECT_TRUE(frmDiaryHelp::isLoaded());
    int dialogs = 0;
    // The handler stands in for the print dialog. Counting its calls proves that the button asks
    // exactly once, and the cancel must not lead to a message.
    SetPrintDialogForTests([&](QPrinter&) {
        ++dialogs;
        return false; // Cancel
    });
    QTest::mouseClick(w->cmdPrint, Qt::LeftButton);
    // The handler above holds a reference to the local counter, so it must be replaced before this
    // test returns.
    RefuseUnansweredPrintDialogs();
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DiaryWindow, ASpreadWithoutLocationsFocusesNothing) {
    InstallSpread(2, "Bare", 0, {1});
    frmNewDiary* w = frmNewDiary::instance();
    // More than a check: the search leaves the record it found in SpreadScanBuffer, which the next
    // line copies. Without the call the wrong spread would be laid out.
    ASSERT_TRUE(FindSpreadByName("Bare") > 0);
    CurrentSpread = SpreadScanBuffer;
    w->Initialize();
    w->cmdContinue_Click();
    EXPECT_FALSE(w->cmdInterpret->isEnabled());
    w->cmdInterpret_Click();
    EXPECT_FALSE(frmDiaryInterpretLocation::isLoaded());
    for (int i = 1; i <= 32; ++i)
        EXPECT_TRUE(w->cmdCardTitle[i]->isHidden());
    // A focus on location 1 makes no sense for a spread with none; filling the fields must not
    // bring up that location's button.
    CurrentDiary.FocusedLocation = 1;
    w->FillFields();
    EXPECT_FALSE(w->cmdCardTitle[1]->isVisible());
}

TEST_F(DiaryWindow, AStoredEntryShowsItsCardsItsPageAndItsFocus) {
    OpenStoredEntry();
    frmNewDiary* w = frmNewDiary::loaded();
    ASSERT_NE(w, nullptr);
    // A stored entry opens on the spread page at once, without a click on Continue.
    EXPECT_FALSE(w->picSpread->isHidden());
    EXPECT_FALSE(w->LoadingDiary);
    EXPECT_EQ(w->txtIssue->text(), "Work?");
    EXPECT_EQ(w->cmdCardTitle[1]->text(), "Deck 2");
    EXPECT_EQ(w->cmdCardTitle[3]->text(), "Deck 5");
    EXPECT_EQ(w->cmdCardTitle[2]->text(), " [Select]");
    for (int i = 1; i <= 4; ++i)
        EXPECT_FALSE(w->cmdCardTitle[i]->isHidden());
    // Card n of the deck has the picture numbered 100 + n, so card 2 shows 102 upright and card 5
    // shows 105 reversed. The number label gives way where a card lies.
    EXPECT_TRUE(w->imgCard[1]->hasPicture());
    EXPECT_TRUE(
        w->imgCard[1]->pictureFile().endsWith(QString::fromStdString(UprightPictureName(102)) + ".bmp"));
    EXPECT_TRUE(
        w->imgCard[3]->pictureFile().endsWith(QString::fromStdString(ReversedPictureName(105)) + ".bmp"));
    EXPECT_TRUE(w->chkReversed[3]->isChecked());
    EXPECT_TRUE(w->lblCardNumber[1]->isHidden());
    EXPECT_FALSE(w->lblCardNumber[2]->isHidden());
    EXPECT_FALSE(w->imgCard[2]->hasPicture());
    EXPECT_EQ(w->FocusedLocation(), 3);
    // Duplicates are off: the cards shown are offered nowhere else.
    for (const auto& e : w->cboCardName(2))
        EXPECT_TRUE(e.card != 2 && e.card != 5);
    // Nothing changed: Close asks nothing.
    w->cmdClose_Click();
    // The window goes away here, so w must not be used after this point.
    Settle();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(frmNewDiary::isLoaded());
}

TEST_F(DiaryWindow, AnAmpersandInACardTitleShowsOnItsButtonAndMakesNoShortcut) {
    // The title is changed in the file before the entry is opened, so that the deck is loaded with
    // it. Location 1 holds card 2, which puts the title on the first button.
    CardRecord c;
    ASSERT_TRUE(ReadRecord(CardsFile, 2, c));
    c.CardTitle = "Rock&Roll & Co";
    ASSERT_TRUE(WriteRecord(CardsFile, 2, c));
    OpenStoredEntry();
    frmNewDiary* w = frmNewDiary::loaded();
    ASSERT_NE(w, nullptr);
    QString caption = w->cmdCardTitle[1]->text();
    EXPECT_TRUE(QKeySequence::mnemonic(caption).isEmpty()) << caption.toStdString();
    // What the button draws: "&&" is one "&", a single "&" marks the shortcut and is not drawn.
    QString drawn;
    // The increment inside the condition skips the first "&" of a pair and lets the second be
    // added. "Rock&&Roll && Co" thus gives "Rock&Roll & Co", and a lone "&" at the end stops the
    // loop before it reads past the text.
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && ++i == caption.size()) break;
        drawn += caption[i];
    }
    EXPECT_EQ(drawn.toStdString(), "Rock&Roll & Co");
}

TEST_F(DiaryWindow, DiaryPastKeepsTheStoredCardsThoughTheWindowLaysOutFirst) {
    NewDiaryEntry();
    // Starting from the buffer of a new entry gives every field a valid value; the ids and
    // versions then tie the entry to the installed deck and spread.
    DiaryRecord saved = CurrentDiary;
    saved.EntryName = "Evening";
    saved.DeckID = DeckDesign.DeckID;
    saved.DeckVersion = DeckDesign.DeckVersion;
    saved.SpreadID = CurrentSpread.SpreadID;
    saved.SpreadVersion = CurrentSpread.SpreadVersion;
    saved.LocationCards[2] = 3;
    saved.LocationCards[4] = 6;
    saved.LocationUpright[4] = false;
    saved.FocusedLocation = 4;
    ASSERT_TRUE(WriteRecord(DiaryFile, 1, saved));
    frmNewDiary::unloadForm();
    Settle();

    // The menu shows the window on cleared buffers; the open dialog fills them over it.
    QTimer::singleShot(0, [] {
        // This runs inside the open dialog's own event loop. The menu click below does not return
        // until that dialog closes, so the timer has to be set before it.
        frmOpenDiary* o = frmOpenDiary::loaded();
        ASSERT_NE(o, nullptr);
        o->cmdOpen_Click();
        // If the dialog is still up after Open, rejecting it keeps the test from hanging.
        if (frmOpenDiary::loaded()) frmOpenDiary::loaded()->reject();
    });
    frmMainScreen::instance()->lblButton_Click(4);
    Settle();
    frmNewDiary* w = frmNewDiary::loaded();
    ASSERT_NE(w, nullptr);
    // The window laid itself out on empty buffers first; none of that may have overwritten the
    // cards loaded afterwards.
    EXPECT_EQ(CurrentDiary.LocationCards[2], 3);
    EXPECT_EQ(CurrentDiary.LocationCards[4], 6);
    EXPECT_FALSE(CurrentDiary.LocationUpright[4]);
    EXPECT_EQ(w->cmdCardTitle[2]->text(), "Deck 3");
    EXPECT_EQ(w->cmdCardTitle[4]->text(), "Deck 6");
    EXPECT_TRUE(w->chkReversed[4]->isChecked());
    EXPECT_EQ(w->FocusedLocation(), 4);
    EXPECT_FALSE(w->DiaryChanged);
}

TEST_F(DiaryWindow, AStoredCardTheListsLackIsShownAndABadIndexIsDropped) {
    NewDiaryEntry();
    frmNewDiary::unloadForm();
    Settle();
    frmNewDiary* w = frmNewDiary::instance();
    CardTypesUsed[0] = false; // the entry's types no longer offer the deck's cards
    // Card 4 exists in the six-card deck although the lists no longer offer it, so it must still
    // be shown. Card 250 does not exist and must become 0, and focus 9 lies beyond the four
    // locations and falls back to 1.
    CurrentDiary.LocationCards[1] = 4;
    CurrentDiary.LocationCards[2] = 250;
    CurrentDiary.FocusedLocation = 9;
    w->LoadingDiary = true;
    w->FillFields();
    EXPECT_EQ(w->cmdCardTitle[1]->text(), "Deck 4");
    EXPECT_TRUE(w->imgCard[1]->hasPicture());
    EXPECT_EQ(w->cmdCardTitle[2]->text(), " [Select]");
    EXPECT_EQ(CurrentDiary.LocationCards[2], 0);
    EXPECT_EQ(w->FocusedLocation(), 1);
}

TEST_F(DiaryWindow, CloseAsksAboutChangesWithYesAsDefault) {
    frmNewDiary* w = NewDiaryEntry();
    ASSERT_NE(w, nullptr);
    w->cmdContinue_Click();
    // Set by hand, since the question on closing depends on this flag alone and not on a real
    // edit.
    w->DiaryChanged = true;
    // The answer is queued before the key press because the message is answered while the key is
    // being handled.
    messages.answer(MsgAnswer::Cancel);
    QTest::keyClick(w->cmdSave, Qt::Key_Escape);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Save changes to diary before exit?");
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::Question);
    EXPECT_EQ(messages.shown[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(messages.shown[0].defaultButton, MsgAnswer::Yes);
    Settle();
    ASSERT_TRUE(frmNewDiary::isLoaded());

    // The earlier Cancel left the window and its changes in place, so closing asks again. No
    // closes without saving and brings the main screen back.
    messages.answer(MsgAnswer::No);
    w->cmdClose_Click();
    Settle();
    EXPECT_FALSE(frmNewDiary::isLoaded());
    ASSERT_TRUE(frmMainScreen::isLoaded());
    EXPECT_TRUE(frmMainScreen::loaded()->isVisible());
}

TEST_F(DiaryWindow, SaveFillsTheEntryAndYesClosesAfterTheSaveDialog) {
    frmNewDiary* w = NewDiaryEntry();
    ASSERT_NE(w, nullptr);
    w->txtIssue->setText("  Love?");
    w->cmdContinue_Click();
    w->GiveFocusToCard(2);
    w->DiaryChanged = true;
    // The versions change after the window has loaded, so the 4 and 6 expected below prove that
    // they are copied at the time of saving.
    DeckDesign.DeckVersion = 4;
    CurrentSpread.SpreadVersion = 6;
    messages.answer(MsgAnswer::Yes);
    bool saveShown = false;
    // Set before Close because the save dialog blocks the click. Rejecting the dialog still lets
    // the window close, and the entry buffer has been filled by then.
    QTimer::singleShot(0, [&] {
        saveShown = frmSaveDiary::isLoaded();
        if (frmSaveDiary* s = frmSaveDiary::loaded()) s->reject();
    });
    w->cmdClose_Click();
    Settle();
    EXPECT_TRUE(saveShown);
    EXPECT_EQ(CurrentDiary.DeckID, 1);
    EXPECT_EQ(CurrentDiary.DeckVersion, 4);
    EXPECT_EQ(CurrentDiary.SpreadID, 1);
    EXPECT_EQ(CurrentDiary.SpreadVersion, 6);
    EXPECT_EQ(CurrentDiary.Issue.trimmed(), "Love?");
    EXPECT_EQ(CurrentDiary.FocusedLocation, 2);
    EXPECT_FALSE(frmNewDiary::isLoaded());
}

TEST_F(DiaryWindow, ABackgroundIsShownAndAMissingOneLeavesThePageEmpty) {
    WritePicture(std::filesystem::path(CardsFolder) / "S000001.bmp", 40, 30);
    SpreadRecord s;
    ASSERT_TRUE(ReadRecord(SpreadsFile, 1, s));
    s.BackgroundPicture = "S000001.bmp";
    s.StretchBackground = true;
    ASSERT_TRUE(WriteRecord(SpreadsFile, 1, s));
    frmNewDiary* w = NewDiaryEntry();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->imgBackground->hasPicture());
    EXPECT_TRUE(w->imgBackground->stretch());
    EXPECT_EQ(w->imgBackground->geometry(), TwipsRect(0, 0, 9615, 6525));
    // The picture is on show when its file goes away. Initializing again must clear the box, not
    // keep the old picture.
    std::filesystem::remove(std::filesystem::path(CardsFolder) / "S000001.bmp");
    w->Initialize();
    EXPECT_FALSE(w->imgBackground->hasPicture());
}
