/*
 * Drives the two set-up dialogs, one for a reading and one for a diary, with simulated clicks and
 * keys, then checks lists, boxes and shared globals. Before each test SetUp installs three decks
 * and three spreads, chosen so that some fail to qualify. Each test creates the owning form before
 * the dialog, and most pick rows by text through ClickRow. A successful Select carries the choice
 * into CurrentSpread, DeckDesign and the run-wide options. Where a dialog should close, Settle
 * runs before isLoaded is asked.
 */
#include "platform/DialogCaption.h"
#include "SetupUiFixtures.h"
#include "core/mdlRecordFile.h"
#include "core/mdlStore.h"
#include "platform/Twips.h"
#include "support/VisibleEdge.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class SelectSpread : public ReadingsUiTest {
  protected:
    void SetUp() override {
        ReadingsUiTest::SetUp();
        // The last argument marks Rider as usable with reversed cards; the other two decks go
        // without it, which is what switches the reversed box on and off below.
        InstallDeck(1, "Rider", 5, true);
        InstallDeck(2, "plain", 5);
        // Two cards are too few for the three locations of Cross, so Tiny stays out of the deck
        // list although Cross links to it.
        InstallDeck(3, "Tiny", 2);
        InstallSpread(1, "Cross", 3, {1, 2, 3});
        // A spread with no locations is not usable and must not be listed.
        InstallSpread(2, "Nothing", 0, {1});
        InstallSpread(3, "alpha", 1, {2});
    }
    // The item of a list by its text.
    static QListWidgetItem* Item(QListWidget* list, const QString& text) {
        auto found = list->findItems(text, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.front();
    }
    // A failed ASSERT leaves only this helper, so the calling test runs on without the click.
    static void ClickRow(QListWidget* list, const QString& text) {
        QListWidgetItem* item = Item(list, text);
        ASSERT_NE(item, nullptr) << text.toStdString();
        // visualItemRect is in viewport coordinates, so the click has to go to the viewport and
        // not to the list widget.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    }
};

} // namespace

TEST_F(SelectSpread, OpensOnTheFirstUsableSpreadAndDeck) {
    frmNewReading::instance();
    frmSelectSpread* d = frmSelectSpread::instance();
    d->show();
    EXPECT_EQ(d->windowTitle(), "Select a Spread for the Reading");
    EXPECT_EQ(DialogClient(d)->size(), QSize(TwipsToPx(7200), TwipsToPx(4245)));
    EXPECT_EQ(d->lstDecks->geometry(), TwipsRect(3720, 360, 3375, 1620));
    EXPECT_EQ(d->cmdSelect->text(), "&Select");
    EXPECT_EQ(d->Label1->text(), "Card types to be used:");
    // The order ignores case: by byte value "Cross" would stand before "alpha".
    EXPECT_EQ(Rows(d->lstSpreads), (QStringList{"alpha", "Cross"}));
    EXPECT_EQ(d->lstSpreads->currentRow(), 0);
    EXPECT_EQ(Rows(d->lstDecks), (QStringList{"plain"}));
    EXPECT_EQ(d->lblIssue->text(), "Spread Does NOT Includes Question/Issue");
    EXPECT_TRUE(d->cmdSelect->isEnabled());
    EXPECT_FALSE(d->chkUseReversed->isEnabled());
    EXPECT_FALSE(d->chkUseReversed->isChecked());

    ClickRow(d->lstSpreads, "Cross");
    // Cross links decks 1, 2 and 3, but only decks with at least its three cards remain.
    EXPECT_EQ(Rows(d->lstDecks), (QStringList{"plain", "Rider"}));
    ClickRow(d->lstDecks, "Rider");
    EXPECT_TRUE(d->chkUseReversed->isEnabled());
    EXPECT_TRUE(d->chkUseReversed->isChecked());
    EXPECT_EQ(Rows(d->lstCardTypes), (QStringList{"Major Arcana", "Minor Arcana"}));
    // Choosing a deck ticks each of its card types and makes the first row current.
    for (int r = 0; r < d->lstCardTypes->count(); ++r)
        EXPECT_EQ(d->lstCardTypes->item(r)->checkState(), Qt::Checked);
    EXPECT_EQ(d->lstCardTypes->currentRow(), 0);
}

TEST_F(SelectSpread, ButtonsKeepTheirColoursAndADisabledBoxIsGreyed) {
    frmNewDiary::instance();
    frmSelectSpreadforDiary* d = frmSelectSpreadforDiary::instance();
    ExpectOrdinaryColors(d->cmdSelect);
    ExpectOrdinaryColors(d->cmdCancel);
    ASSERT_FALSE(d->chkUseReversed->isEnabled());
    const QPalette p = d->chkUseReversed->palette();
    // The yellow text is set for the active group; the disabled group needs another colour, or a
    // box that cannot be used would look usable.
    EXPECT_EQ(p.color(QPalette::Active, QPalette::WindowText), QColor(Qt::yellow));
    EXPECT_NE(p.color(QPalette::Disabled, QPalette::WindowText), QColor(Qt::yellow));
}

TEST_F(SelectSpread, ChoosingAnotherDeckTicksAgainButKeepsDuplicates) {
    frmNewReading::instance();
    frmSelectSpread* d = frmSelectSpread::instance();
    d->show();
    ClickRow(d->lstSpreads, "Cross");
    ClickRow(d->lstDecks, "Rider");
    QTest::mouseClick(d->chkUseReversed, Qt::LeftButton);
    QTest::mouseClick(d->chkAllowDuplicateCards, Qt::LeftButton);
    d->lstCardTypes->item(1)->setCheckState(Qt::Unchecked);
    // Confirms that the click took effect, so the tick found after the deck is chosen again can
    // only come from that choice.
    EXPECT_FALSE(d->chkUseReversed->isChecked());
    // The detour over another deck makes the next click a real change of deck.
    ClickRow(d->lstDecks, "plain");
    ClickRow(d->lstDecks, "Rider");
    EXPECT_TRUE(d->chkUseReversed->isChecked());
    EXPECT_EQ(d->lstCardTypes->item(1)->checkState(), Qt::Checked);
    EXPECT_TRUE(d->chkAllowDuplicateCards->isChecked());
}

TEST_F(SelectSpread, SelectLoadsTheDeckStoresTheOptionsAndLaysOutTheReading) {
    frmNewReading* reading = frmNewReading::instance();
    ShowForm(reading);
    frmSelectSpread* d = frmSelectSpread::instance();
    d->show();
    ClickRow(d->lstSpreads, "Cross");
    ClickRow(d->lstDecks, "Rider");
    QTest::mouseClick(d->chkAllowDuplicateCards, Qt::LeftButton);
    QTest::mouseClick(d->cmdSelect, Qt::LeftButton);
    // The dialog and the forms are looked at only after pending work has run.
    Settle();
    EXPECT_FALSE(frmSelectSpread::isLoaded());
    // This must stop the test on failure, because loaded() is dereferenced further down.
    ASSERT_TRUE(frmNewReading::isLoaded());
    EXPECT_EQ(DeckDesign.DeckID, 1);
    EXPECT_EQ(DeckDesign.NumCards, 5);
    EXPECT_EQ(CurrentSpread.SpreadName.trimmed(), "Cross");
    EXPECT_TRUE(UseReversedCards);
    EXPECT_TRUE(AllowDuplicateCards);
    // The default is kept apart from the current option, and it is what the next dialog starts
    // from.
    EXPECT_TRUE(AllowDuplicatesDefault);
    EXPECT_TRUE(CurrentReading.UseReversed);
    EXPECT_TRUE(CurrentReading.AllowDuplicates);
    EXPECT_FALSE(CurrentReading.IssueRequested);
    EXPECT_TRUE(frmNewReading::loaded()->txtIssue->text().isEmpty());
    EXPECT_TRUE(messages.shown.empty());

    // The next set-up, of either kind, opens with the duplicates choice of this one.
    frmSelectSpreadforDiary* next = frmSelectSpreadforDiary::instance();
    EXPECT_TRUE(next->chkAllowDuplicateCards->isChecked());
}

TEST_F(SelectSpread, TooFewCardsOfTheTickedTypesKeepsTheDialogOpen) {
    frmNewReading::instance();
    frmSelectSpread* d = frmSelectSpread::instance();
    d->show();
    ClickRow(d->lstSpreads, "Cross");
    // With no type ticked there are no cards for the three locations, and duplicates are not
    // allowed either.
    for (int r = 0; r < d->lstCardTypes->count(); ++r)
        d->lstCardTypes->item(r)->setCheckState(Qt::Unchecked);
    d->cmdSelect_Click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, NotEnoughCardsMessage);
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::Information);
    EXPECT_TRUE(frmSelectSpread::isLoaded());
    EXPECT_EQ(d->lstCardTypes->item(0)->checkState(), Qt::Unchecked);
    // A refused Select must not store its options as the new default.
    EXPECT_FALSE(AllowDuplicatesDefault);
}

TEST_F(SelectSpread, EnterInAListSelectsAndExecReturns) {
    frmNewDiary* diary = frmNewDiary::instance();
    ShowForm(diary);
    // Neither Accepted (1) nor Rejected (0), so a result that was never assigned fails the check.
    int result = -1;
    // The first function acts on the dialog while exec in the second one blocks.
    WhileModal<frmSelectSpreadforDiary>(
        [](frmSelectSpreadforDiary* d) {
            d->lstDecks->setFocus();
            QTest::keyClick(d->lstDecks, Qt::Key_Return);
        },
        [&] { result = frmSelectSpreadforDiary::instance()->exec(); });
    Settle();
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_FALSE(frmSelectSpreadforDiary::isLoaded());
    ASSERT_TRUE(frmNewDiary::isLoaded());
    // Nothing was clicked, so these are the choices the dialog opened with: alpha and its only
    // deck, plain.
    EXPECT_EQ(CurrentSpread.SpreadName.trimmed(), "alpha");
    EXPECT_EQ(DeckDesign.DeckID, 2);
    EXPECT_TRUE(CurrentDiary.CardTypesUsed[0]);
    EXPECT_TRUE(CurrentDiary.CardTypesUsed[1]);
    EXPECT_EQ(diary->windowTitle(), "Diary - alpha title");
    // Locations count from 1 and alpha has one, so picture 1 is in use and picture 2 is not.
    EXPECT_FALSE(diary->picLocation[1]->isHidden());
    EXPECT_TRUE(diary->picLocation[2]->isHidden());
}

TEST_F(SelectSpread, EscapeAnywhereCancelsTheActivity) {
    ShowForm(frmNewDiary::instance());
    frmSelectSpreadforDiary* d = frmSelectSpreadforDiary::instance();
    d->show();
    // The key goes to a child control and not to the dialog, to show that focus does not matter.
    QTest::keyClick(d->chkUseReversed, Qt::Key_Escape);
    Settle();
    EXPECT_FALSE(frmSelectSpreadforDiary::isLoaded());
    EXPECT_FALSE(frmNewDiary::isLoaded());
    ASSERT_TRUE(frmMainScreen::isLoaded());
    EXPECT_TRUE(frmMainScreen::loaded()->isVisible());
    EXPECT_EQ(DeckDesign.DeckID, 0);
}

TEST_F(SelectSpread, NoUsableSpreadLeavesOnlyCancel) {
    WriteFileBytes(SpreadsFile, "");
    // Set before the dialog is created, since the box takes its starting state from it.
    AllowDuplicatesDefault = true;
    frmNewReading::instance();
    frmSelectSpread* d = frmSelectSpread::instance();
    EXPECT_EQ(d->lstSpreads->count(), 0);
    EXPECT_EQ(d->lstDecks->count(), 0);
    EXPECT_EQ(d->lstCardTypes->count(), 0);
    for (QListWidget* l : {d->lstSpreads, d->lstDecks, d->lstCardTypes})
        ExpectVisibleEdge(l);
    EXPECT_TRUE(d->lblIssue->text().isEmpty());
    EXPECT_FALSE(d->cmdSelect->isEnabled());
    EXPECT_TRUE(d->chkAllowDuplicateCards->isChecked());
    // Without a choice the boxes fall back.
    d->show();
    // The click would untick the box, but with no spread and deck chosen it returns to the
    // default, here true; the reversed box returns to unticked.
    QTest::mouseClick(d->chkAllowDuplicateCards, Qt::LeftButton);
    EXPECT_TRUE(d->chkAllowDuplicateCards->isChecked());
    QTest::mouseClick(d->chkUseReversed, Qt::LeftButton);
    EXPECT_FALSE(d->chkUseReversed->isChecked());
    // Calling the handler directly bypasses the disabled button, so the handler itself has to do
    // nothing without a choice.
    d->cmdSelect_Click();
    EXPECT_TRUE(frmSelectSpread::isLoaded());
}

TEST_F(SelectSpread, ADeckRemovedForMissingCardsLeavesTheListAndItsSpreads) {
    // The deck claims five cards but gets a single card record, which comes to light only when
    // Select loads it.
    AddDeck(MakeDeck(7, "Holey", 5));
    AddCard(MakeCard(7, "H1"));
    SpreadRecord s;
    ASSERT_TRUE(ReadRecord(SpreadsFile, 1, s));
    // Link slots count from 1: Cross fills 1 to 3, so the new link goes into 4 and the count rises
    // to 4.
    s.LinkedDeckIDs[4] = 7;
    s.LinkedDeckCount = 4;
    ASSERT_TRUE(WriteRecord(SpreadsFile, 1, s));
    frmNewReading::instance();
    frmSelectSpread* d = frmSelectSpread::instance();
    d->show();
    ClickRow(d->lstSpreads, "Cross");
    ClickRow(d->lstDecks, "Holey");
    // The answer is queued before the click that raises the question about removing the deck.
    messages.answer(MsgAnswer::Yes);
    d->cmdSelect_Click();
    EXPECT_EQ(Rows(d->lstDecks), (QStringList{"plain", "Rider"}));
    // No other deck is chosen in its place, so the card types empty and Select is disabled until
    // the user picks one.
    EXPECT_EQ(d->lstDecks->currentRow(), -1);
    EXPECT_EQ(d->lstCardTypes->count(), 0);
    EXPECT_FALSE(d->cmdSelect->isEnabled());
    EXPECT_TRUE(frmSelectSpread::isLoaded());
    ASSERT_TRUE(ReadRecord(SpreadsFile, 1, s));
    EXPECT_EQ(s.LinkedDeckCount, 3);
    // Removing a deck also frees its slot in the spread record, with -1 as the empty mark.
    EXPECT_EQ(s.LinkedDeckIDs[4], -1);
    EXPECT_LT(FindDeckByID(7), 0);
}
