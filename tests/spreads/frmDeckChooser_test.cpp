/*
 * Plays the user in the deck chooser in its two modes: modal for a spread being installed, where
 * the choice is handed over in CurrentSpread, and modeless for managing, where it is written to
 * the spreads file. The helpers set ChooserManageMode and CurrentSpread before they ask for the
 * window, since it takes its mode and spread from these globals. Answers to message boxes are
 * queued before the click that raises them, and messages.shown keeps what was asked, in order.
 */
#include "SpreadWindowsTest.h"

#include "core/mdlRecordFile.h"
#include "support/VisibleEdge.h"

#include <QCheckBox>
#include <QKeyEvent>

namespace {

class DeckChooser : public SpreadWindowsTest {
  protected:
    // Two decks share the name "Angels" on purpose. The available list then reads Angels (6),
    // Angels (8), Moon (4), so a lookup by name instead of by row would pick the wrong deck.
    void SetUp() override {
        SpreadWindowsTest::SetUp();
        AddDeck(MakeDeck(4, "Moon", 3));
        AddDeck(MakeDeck(6, "Angels", 3));
        AddDeck(MakeDeck(8, "Angels", 3));
    }
    // As the package installer calls it: modal, for the spread it is installing.
    int RunForInstall(std::function<void(frmDeckChooser*)> user) {
        ChooserManageMode = false;
        // The packed spread brings links to decks 4 and 6, yet the chooser must start with nothing
        // chosen in this mode.
        CurrentSpread = MakeSpread(9, "Packed", 3, {4, 6});
        WhenModal([user] {
            frmDeckChooser* c = frmDeckChooser::loaded();
            ASSERT_NE(c, nullptr);
            user(c);
        });
        // exec() blocks until the dialog closes, so the user's steps have to be queued before it.
        int result = frmDeckChooser::instance()->exec();
        Settle();
        return result;
    }
    frmDeckChooser* OpenManage(const SpreadRecord& s) {
        AddSpread(s);
        ChooserManageMode = true;
        CurrentSpread = s;
        frmDeckChooser* c = frmDeckChooser::instance();
        c->show();
        return c;
    }
    // The link slots count from 1 to 10; an unused one holds -1.
    std::vector<int16_t> Slots() const {
        std::vector<int16_t> v;
        for (int i = 1; i <= 10; ++i)
            v.push_back(CurrentSpread.LinkedDeckIDs[i]);
        return v;
    }
};

TEST_F(DeckChooser, InstallModeStartsEmptyAndContinueWithNothingAsksFirst) {
    // Starts as true so that the box comes up ticked; the click on it below must bring the global
    // back to false.
    InstallAllWithSameDecks = true;
    RunForInstall([this](frmDeckChooser* c) {
        EXPECT_EQ(c->windowTitle(), "Choose decks to work with spread: Packed");
        EXPECT_TRUE(c->isModal());
        EXPECT_FALSE(c->cmdLink->isVisible());
        EXPECT_EQ(c->cmdClose->text(), "&Continue");
        EXPECT_TRUE(c->chkInstallAll->isVisible());
        EXPECT_TRUE(c->chkInstallAll->isChecked());
        EXPECT_EQ(c->lstDecks->count(), 0);
        EXPECT_EQ(Rows(c->lstAvailableDecks), (QStringList{"Angels", "Angels", "Moon"}));
        // Both lists show on the black window, the empty one too.
        ExpectVisibleEdge(c->lstAvailableDecks);
        ExpectVisibleEdge(c->lstDecks);
        Click(c->chkInstallAll);
        messages.answer(MsgAnswer::No);
        Click(c->cmdClose);
        EXPECT_TRUE(frmDeckChooser::isLoaded());
        messages.answer(MsgAnswer::Yes);
        Click(c->cmdClose);
    });
    EXPECT_FALSE(frmDeckChooser::isLoaded());
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, "No decks have been selected.  Are you sure you want to continue?");
    EXPECT_EQ(messages.shown[1].defaultButton, MsgAnswer::Yes);
    EXPECT_EQ(CurrentSpread.LinkedDeckCount, 0);
    EXPECT_EQ(Slots(), std::vector<int16_t>(10, -1));
    EXPECT_FALSE(InstallAllWithSameDecks);
    // Installing leaves the file alone: the result is in CurrentSpread for the caller to store.
    EXPECT_EQ(CountSpreadRecords(SpreadsFile), 0);
}

TEST_F(DeckChooser, InstallModeKeepsTwoDecksOfOneNameApartWhicheverWayItIsLeft) {
    // Esc, the window manager's close and Continue all hand the choice over.
    for (int way = 0; way < 3; ++way) {
        // RunForInstall sets CurrentSpread afresh in each round, so a deck handed over by one way
        // of leaving cannot pass for the result of the next.
        RunForInstall([way](frmDeckChooser* c) {
            ClickRow(c->lstAvailableDecks, 1); // the second "Angels", deck 8
            Click(c->cmdAddDeck);
            if (way == 0) QTest::keyClick(c->lstDecks, Qt::Key_Escape);
            if (way == 1) c->close();
            if (way == 2) Click(c->cmdClose);
        });
        EXPECT_FALSE(frmDeckChooser::isLoaded()) << way;
        EXPECT_EQ(CurrentSpread.LinkedDeckCount, 1) << way;
        EXPECT_EQ(CurrentSpread.LinkedDeckIDs[1], 8) << way;
        EXPECT_EQ(CurrentSpread.LinkedDeckIDs[2], -1) << way;
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DeckChooser, InstallModeWithAllDecksAsksNothing) {
    RunForInstall([](frmDeckChooser* c) {
        Click(c->chkAnyDeck);
        EXPECT_FALSE(c->lstAvailableDecks->isEnabled());
        EXPECT_FALSE(c->cmdAddDeck->isEnabled());
        ExpectVisibleEdge(c->lstAvailableDecks);
        ExpectVisibleEdge(c->lstDecks);
        Click(c->cmdClose);
    });
    // A count of -1 stands for all decks. It is not the 0 of an empty choice, so the question
    // about no decks is not raised.
    EXPECT_EQ(CurrentSpread.LinkedDeckCount, -1);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DeckChooser, ManageListsTheLinksThatStillExistAndSavesInPlace) {
    // Deck 9 is not installed, so its link is dropped: the chosen list shows deck 8 alone and the
    // save stores one link, with -1 in the slot that held 9.
    SpreadRecord s = MakeSpread(2, "Cross", 3, {8, 9});
    s.ModifiedOn = 1000;
    AddSpread(MakeSpread(1, "First", 1, {}));
    frmDeckChooser* c = OpenManage(s);
    EXPECT_FALSE(c->isModal());
    EXPECT_FALSE(c->chkInstallAll->isVisible());
    EXPECT_EQ(c->cmdClose->text(), "&Close");
    EXPECT_EQ(Rows(c->lstDecks), QStringList{"Angels"});
    EXPECT_EQ(Rows(c->lstAvailableDecks), (QStringList{"Angels", "Moon"}));
    Click(c->cmdLink);
    SpreadRecord saved;
    ASSERT_TRUE(ReadRecord(SpreadsFile, 2, saved));
    EXPECT_EQ(saved.LinkedDeckCount, 1);
    EXPECT_EQ(saved.LinkedDeckIDs[1], 8);
    EXPECT_EQ(saved.LinkedDeckIDs[2], -1);
    // Changing the links is no new edition of the spread: its date and version stay as they were.
    EXPECT_EQ(saved.ModifiedOn, 1000);
    EXPECT_EQ(saved.SpreadVersion, 1);
    Click(c->cmdClose);
    Settle();
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_TRUE(frmSpreads::isLoaded());
    EXPECT_EQ(frmSpreads::loaded()->lstSpreads->currentRow(), 0);
}

TEST_F(DeckChooser, ManageAsksBeforeLeavingAChangeAndRefusesAnEleventhDeck) {
    // Ten more decks make thirteen with those of the fixture, so some are still available when the
    // eleventh is refused.
    for (int id = 10; id < 20; ++id)
        AddDeck(MakeDeck(static_cast<int16_t>(id), "Deck " + std::to_string(id), 3));
    frmDeckChooser* c = OpenManage(MakeSpread(1, "Cross", 3, {}));
    std::string before = ReadFileBytes(SpreadsFile);
    // No row is clicked between the adds, so the chooser itself must keep a row selected in the
    // available list.
    for (int k = 0; k < 10; ++k)
        Click(c->cmdAddDeck);
    EXPECT_EQ(c->lstDecks->count(), 10);
    Click(c->cmdAddDeck);
    EXPECT_EQ(messages.shown.back().text, "The maximum number of decks allowed cannot exceed 10.");
    EXPECT_EQ(c->lstDecks->count(), 10);

    // Cancel keeps the window and the unsaved links; Yes then saves all ten and closes.
    messages.answer(MsgAnswer::Cancel);
    Click(c->cmdClose);
    EXPECT_TRUE(frmDeckChooser::isLoaded());
    messages.answer(MsgAnswer::Yes);
    Click(c->cmdClose);
    Settle();
    EXPECT_FALSE(frmDeckChooser::isLoaded());
    EXPECT_EQ(messages.shown.back().text, "Save changes to the spread?");
    SpreadRecord saved;
    ASSERT_TRUE(ReadRecord(SpreadsFile, 1, saved));
    EXPECT_EQ(saved.LinkedDeckCount, 10);
    EXPECT_NE(ReadFileBytes(SpreadsFile), before);
}

TEST_F(DeckChooser, ManageWithAllDecksAsksNothingAndNoWritesNothing) {
    frmDeckChooser* c = OpenManage(MakeSpread(1, "Cross", 3, {-1}));
    EXPECT_TRUE(c->chkAnyDeck->isChecked());
    EXPECT_FALSE(c->lstDecks->isEnabled());
    // Filling the window from the record ticks the box but must not count as a change by the user.
    EXPECT_FALSE(c->DecksChanged);
    std::string before = ReadFileBytes(SpreadsFile);
    Click(c->chkAnyDeck);
    // Unticking the box leaves a change and an empty choice, so closing asks twice. The answers
    // are used in the order they are queued: No to saving, then Yes to going on.
    messages.answer(MsgAnswer::No);
    messages.answer(MsgAnswer::Yes); // no deck chosen: go on
    Click(c->cmdClose);
    Settle();
    EXPECT_FALSE(frmDeckChooser::isLoaded());
    EXPECT_EQ(ReadFileBytes(SpreadsFile), before);
}

TEST_F(DeckChooser, AProtectedSpreadKeepsItsLinksWithoutItsPassword) {
    SpreadRecord s = MakeSpread(1, "Cross", 3, {4});
    s.IsProtected = true;
    s.Password = "moon";
    frmDeckChooser* c = OpenManage(s);
    std::string before = ReadFileBytes(SpreadsFile);
    Click(c->cmdDeleteDeck);
    AnswerPassword("sun");
    Click(c->cmdLink);
    EXPECT_EQ(messages.shown.back().text, "Incorrect password. Access Denied.");
    EXPECT_EQ(ReadFileBytes(SpreadsFile), before);
    // After a wrong password the change is still pending, so the second Link has something to
    // save.
    EXPECT_TRUE(c->DecksChanged);
    AnswerPassword("moon");
    Click(c->cmdLink);
    SpreadRecord saved;
    ASSERT_TRUE(ReadRecord(SpreadsFile, 1, saved));
    EXPECT_EQ(saved.LinkedDeckCount, 0);
}

TEST_F(DeckChooser, ASpreadGoneSinceTheMenuIsReported) {
    frmDeckChooser* c = OpenManage(MakeSpread(1, "Cross", 3, {4}));
    // Emptying the file takes the record away behind the open window. Link must report it and not
    // append the spread as a new record.
    WriteFileBytes(SpreadsFile, "");
    Click(c->cmdLink);
    EXPECT_EQ(messages.shown.back().text,
              "Unable to find this spread. Please 'close' and select another spread.");
    EXPECT_EQ(CountSpreadRecords(SpreadsFile), 0);
}

} // namespace
