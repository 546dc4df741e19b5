// One reading from the main menu to the file and back: set up, deal, interpret, save, close,
// reopen, delete.
#include "app/MDIMainForm.h"
#include "app/frmMainScreen.h"
#include "core/mdlVariables.h"
#include "platform/MdiChild.h"
#include "readings/frmNewReading.h"
#include "readings/frmOpenReading.h"
#include "readings/frmReadingCards.h"
#include "readings/frmReadingInterpretLocation.h"
#include "readings/frmSaveReading.h"
#include "readings/frmSelectSpread.h"
#include "readings/mdlDeal.h"
#include "readings/RoadTest.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

class ReadingRoad : public RoadTest {
  protected:
    void SetUp() override {
        RoadTest::SetUp();
        ResetStripState();
        InstallDeck(1, "Moon", 6);
        InstallSpread(1, "Cross", 3, {1});
    }
    void TearDown() override {
        frmReadingInterpretLocation::unloadForm();
        frmReadingCards::unloadForm();
        frmNewReading::unloadForm();
        ResetStripState();
        RoadTest::TearDown();
    }
};

TEST_F(ReadingRoad, LaidOutSavedReopenedAndDeleted) {
    // Readings New: the set-up lists the spread and its deck; Select lays out the window.
    WhenModal([] {
        auto* d = frmSelectSpread::loaded();
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(d->lstSpreads->count(), 1);
        EXPECT_EQ(d->lstDecks->count(), 1);
        Click(d->cmdSelect);
    });
    frmMainScreen::instance()->lblButton_Click(1);
    ASSERT_TRUE(frmNewReading::isLoaded());
    EXPECT_FALSE(MenuVisible());
    frmNewReading* w = frmNewReading::loaded();
    EXPECT_EQ(w->windowTitle(), "Reading - Cross title");

    // Continue opens the strip; All Cards deals every location and closes it.
    Click(w->cmdContinue);
    ASSERT_TRUE(w->frmReadingCardsIsLoaded);
    Click(w->cmdAllCards);
    EXPECT_FALSE(w->frmReadingCardsIsLoaded);
    EXPECT_EQ(w->ThisLocationNumber, 4);
    EXPECT_TRUE(w->cmdDeal->isEnabled());
    std::vector<QString> dealt;
    for (int i = 1; i <= 3; ++i) {
        ASSERT_GE(CurrentReading.LocationCards[i], 1);
        dealt.push_back(w->lblCardName[i]->text());
        EXPECT_FALSE(dealt.back().isEmpty());
    }

    // Interpret shows the last location.
    Click(w->cmdInterpret);
    ASSERT_TRUE(frmReadingInterpretLocation::isLoaded());
    EXPECT_TRUE(frmReadingInterpretLocation::loaded()->windowTitle().endsWith("(3)"));
    frmReadingInterpretLocation::unloadForm();

    // Save under a name.
    WhenModal([] {
        auto* s = frmSaveReading::loaded();
        ASSERT_NE(s, nullptr);
        s->txtSaveAs->setText("Morning");
        Click(s->cmdSave);
    });
    Click(w->cmdSave);
    EXPECT_EQ(CountReadingRecords(ReadingsFile), 1);
    EXPECT_FALSE(w->ReadingChanged);

    // Close asks nothing once saved and brings the menu back.
    Click(w->cmdClose);
    QApplication::processEvents();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(frmNewReading::isLoaded());
    EXPECT_TRUE(MenuVisible());

    // Readings Past: the entry is listed by date and name and opens the dealt reading again.
    WhenModal([] {
        auto* o = frmOpenReading::loaded();
        ASSERT_NE(o, nullptr);
        ASSERT_EQ(o->lstEntries->count(), 1);
        EXPECT_EQ(o->lstEntries->item(0)->text(), "2003/09/27 - Morning");
        Click(o->cmdOpen);
    });
    frmMainScreen::instance()->lblButton_Click(2);
    ASSERT_TRUE(frmNewReading::isLoaded());
    w = frmNewReading::loaded();
    EXPECT_EQ(w->ThisLocationNumber, 4);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(w->lblCardName[i]->text(), dealt[static_cast<std::size_t>(i - 1)]);
    EXPECT_FALSE(w->ReadingChanged);
    Click(w->cmdClose);
    QApplication::processEvents();

    // Readings Past again: delete it after the question.
    messages.answer(MsgAnswer::Yes);
    WhenModal([] {
        auto* o = frmOpenReading::loaded();
        ASSERT_NE(o, nullptr);
        Click(o->cmdDelete);
        EXPECT_EQ(o->lstEntries->count(), 0);
        Click(o->cmdCancel);
    });
    frmMainScreen::instance()->lblButton_Click(2);
    EXPECT_EQ(CountReadingRecords(ReadingsFile), 0);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().text, "Are you sure you want to delete reading '2003/09/27 - Morning' ?");
    EXPECT_EQ(messages.shown.back().defaultButton, MsgAnswer::No);
    QApplication::processEvents();
    EXPECT_TRUE(MenuVisible());
}

} // namespace
