// One diary entry from the main menu to the file and back: set up, choose the cards, interpret,
// write notes, save, close, reopen with the same cards and focus, delete.
#include "app/MDIMainForm.h"
#include "app/frmMainScreen.h"
#include "core/mdlSubRoutines.h"
#include "core/mdlVariables.h"
#include "platform/ImageBox.h"
#include "platform/MdiChild.h"
#include "platform/Twips.h"
#include "readings/frmDiaryCards.h"
#include "readings/frmDiaryInterpretLocation.h"
#include "readings/frmDiaryNotes.h"
#include "readings/frmNewDiary.h"
#include "readings/frmOpenDiary.h"
#include "readings/frmSaveDiary.h"
#include "readings/frmSelectSpreadforDiary.h"
#include "readings/RoadTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <array>

namespace {

QColor BackOf(QWidget* w) {
    return w->palette().color(QPalette::Window);
}

// Clicks the chooser's row of card k, as the user does.
void ClickCardRow(frmDiaryCards* c, int k) {
    for (int r = 0; r < c->lstCards->count(); ++r) {
        QListWidgetItem* item = c->lstCards->item(r);
        if (item->data(Qt::UserRole).toInt() != k) continue;
        c->lstCards->scrollToItem(item);
        QTest::mouseClick(c->lstCards->viewport(), Qt::LeftButton, {},
                          c->lstCards->visualItemRect(item).center());
        return;
    }
    ADD_FAILURE() << "card " << k << " is not offered";
}

// Where each location's card lies, as the user chooses it.
struct Choice {
    int card;
    bool reversed;
};

class DiaryRoad : public RoadTest {
  protected:
    void SetUp() override {
        RoadTest::SetUp();
        InstallDeck(1, "Moon", 6, true);
        SpreadRecord s = MakeSpread(1, "Cross", 3, {1});
        s.AllowQuestion = true;
        AddSpread(s);
        for (int16_t i = 1; i <= 3; ++i)
            AddLocation(MakeLocation(1, i, "Place " + std::to_string(i),
                                     static_cast<int16_t>(120 + 1800 * (i - 1)), 120));
    }
    void TearDown() override {
        frmDiaryCards::unloadForm();
        frmDiaryInterpretLocation::unloadForm();
        frmDiaryNotes::unloadForm();
        frmNewDiary::unloadForm();
        RoadTest::TearDown();
    }

    // Location i's card button opens the chooser, which takes the choice and Select.
    static void Choose(frmNewDiary* w, int i, Choice c) {
        bool red = false;
        WhenModal([&red, i, c] {
            auto* d = frmDiaryCards::loaded();
            ASSERT_NE(d, nullptr);
            red =
                BackOf(frmNewDiary::loaded()->picLocation[static_cast<std::size_t>(i)]) == QColor(192, 0, 0);
            ClickCardRow(d, c.card);
            if (d->chkReserved->isChecked() != c.reversed) Click(d->chkReserved);
            Click(d->cmdSelect);
            if (frmDiaryCards::loaded()) frmDiaryCards::loaded()->reject();
        });
        Click(w->cmdCardTitle[static_cast<std::size_t>(i)]);
        FrameActiveAgain();
        EXPECT_TRUE(red) << "location " << i << " is red while its chooser is open";
        EXPECT_FALSE(frmDiaryCards::isLoaded());
    }
};

TEST_F(DiaryRoad, ChosenSavedReopenedAndDeleted) {
    // Diary New: the set-up lists the spread and its deck; Select lays out the window.
    WhenModal([] {
        auto* d = frmSelectSpreadforDiary::loaded();
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(d->lstSpreads->count(), 1);
        EXPECT_EQ(d->lstDecks->count(), 1);
        Click(d->cmdSelect);
        if (frmSelectSpreadforDiary::loaded()) frmSelectSpreadforDiary::loaded()->reject();
    });
    frmMainScreen::instance()->lblButton_Click(3);
    FrameActiveAgain();
    ASSERT_TRUE(frmNewDiary::isLoaded());
    EXPECT_FALSE(MenuVisible());
    frmNewDiary* w = frmNewDiary::loaded();
    EXPECT_EQ(w->windowTitle(), "Diary - Cross title");
    ASSERT_TRUE(w->txtIssue->isVisible());

    // The issue, then the spread page with a card button on every location.
    QTest::keyClicks(w->txtIssue, "  Which road?");
    Click(w->cmdContinue);
    ASSERT_TRUE(w->picSpread->isVisible());
    EXPECT_EQ(w->lblTheIssue->text(), "  Which road?  ");

    // The chooser puts a card on each location; the last one is reversed.
    const std::array<Choice, 4> chosen{{{0, false}, {2, false}, {5, false}, {4, true}}};
    for (int i = 1; i <= 3; ++i)
        Choose(w, i, chosen[static_cast<std::size_t>(i)]);
    QStringList captions;
    for (int i = 1; i <= 3; ++i) {
        auto idx = static_cast<std::size_t>(i);
        EXPECT_EQ(CurrentDiary.LocationCards[i], chosen[idx].card);
        EXPECT_EQ(CurrentDiary.LocationUpright[i], !chosen[idx].reversed);
        EXPECT_TRUE(w->lblCardNumber[idx]->isHidden());
        captions << w->cmdCardTitle[idx]->text();
    }
    EXPECT_EQ(captions, (QStringList{"Moon 2", "Moon 5", "Moon 4"}));
    EXPECT_TRUE(w->DiaryChanged);

    // A click on a location that is not focused focuses it; a second click interprets it.
    Click(w->imgCard[1]);
    EXPECT_EQ(w->FocusedLocation(), 1);
    EXPECT_FALSE(frmDiaryInterpretLocation::isLoaded());
    Click(w->cmdInterpret);
    Settle();
    ASSERT_TRUE(frmDiaryInterpretLocation::isLoaded());
    auto* in = frmDiaryInterpretLocation::loaded();
    EXPECT_EQ(in->windowTitle(), "Cross - Place 1 (1)");
    EXPECT_EQ(in->lblCardTitle->text(), "Moon 2 (Upright)");
    EXPECT_EQ(BackOf(w->picLocation[1]), QColor(192, 0, 0));
    Click(in->cmdClose);
    Settle();
    EXPECT_FALSE(frmDiaryInterpretLocation::isLoaded());
    EXPECT_EQ(BackOf(w->picLocation[1]), PaletteQColor(LocationBackColor));

    // The reversed card's interpretation shows its reversed side.
    Click(w->imgCard[3]);
    Click(w->imgCard[3]);
    Settle();
    ASSERT_TRUE(frmDiaryInterpretLocation::isLoaded());
    in = frmDiaryInterpretLocation::loaded();
    EXPECT_EQ(in->lblCardTitle->text(), "Moon 4 (Reversed)");
    EXPECT_TRUE(
        in->imgCard->pictureFile().endsWith(QString::fromStdString(ReversedPictureName(104)) + ".bmp"));
    // Back on the diary window: the interpretation closes and the box gets its colour back.
    Click(w->imgCard[2]);
    Settle();
    EXPECT_FALSE(frmDiaryInterpretLocation::isLoaded());
    EXPECT_EQ(BackOf(w->picLocation[3]), PaletteQColor(LocationBackColor));
    EXPECT_EQ(w->FocusedLocation(), 2);

    // Notes go into the entry.
    Click(w->cmdNotes);
    Settle();
    ASSERT_TRUE(frmDiaryNotes::isLoaded());
    QTest::keyClicks(frmDiaryNotes::loaded()->txtComments, "Long way round");
    Click(frmDiaryNotes::loaded()->cmdClose);
    Settle();
    EXPECT_EQ(CurrentDiary.Notes.trimmed(), "Long way round");

    // Save proposes the issue and writes the entry under the typed name.
    QString proposed;
    WhenModal([&proposed] {
        auto* s = frmSaveDiary::loaded();
        ASSERT_NE(s, nullptr);
        proposed = s->txtSaveAs->text();
        s->txtSaveAs->selectAll();
        QTest::keyClicks(s->txtSaveAs, "Evening");
        QTest::keyClick(s->txtSaveAs, Qt::Key_Return);
        if (frmSaveDiary::loaded()) frmSaveDiary::loaded()->reject();
    });
    Click(w->cmdSave);
    Settle();
    EXPECT_EQ(proposed, "Which road?");
    ASSERT_EQ(CountDiaryRecords(DiaryFile), 1);
    EXPECT_FALSE(w->DiaryChanged);

    // Close asks nothing once saved and brings the menu back.
    Click(w->cmdClose);
    Settle();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(frmNewDiary::isLoaded());
    EXPECT_TRUE(MenuVisible());

    // Diary Past: the entry is listed by date and name and opens with its cards and focus.
    WhenModal([] {
        auto* o = frmOpenDiary::loaded();
        ASSERT_NE(o, nullptr);
        ASSERT_EQ(o->lstEntries->count(), 1);
        EXPECT_EQ(o->lstEntries->item(0)->text(), "2003/09/27 - Evening");
        Click(o->cmdOpen);
        if (frmOpenDiary::loaded()) frmOpenDiary::loaded()->reject();
    });
    frmMainScreen::instance()->lblButton_Click(4);
    FrameActiveAgain();
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_TRUE(frmNewDiary::isLoaded());
    w = frmNewDiary::loaded();
    EXPECT_TRUE(w->picSpread->isVisible());
    EXPECT_FALSE(w->LoadingDiary);
    EXPECT_FALSE(w->DiaryChanged);
    EXPECT_EQ(w->FocusedLocation(), 2);
    EXPECT_EQ(w->lblTheIssue->text().trimmed(), "Which road?");
    for (int i = 1; i <= 3; ++i) {
        auto idx = static_cast<std::size_t>(i);
        EXPECT_EQ(CurrentDiary.LocationCards[i], chosen[idx].card);
        EXPECT_EQ(CurrentDiary.LocationUpright[i], !chosen[idx].reversed);
        EXPECT_EQ(w->cmdCardTitle[idx]->text(), captions[i - 1]);
        EXPECT_TRUE(w->cmdCardTitle[idx]->isVisible());
        EXPECT_EQ(w->chkReversed[idx]->isChecked(), chosen[idx].reversed);
        EXPECT_TRUE(w->lblCardNumber[idx]->isHidden());
    }
    EXPECT_TRUE(
        w->imgCard[3]->pictureFile().endsWith(QString::fromStdString(ReversedPictureName(104)) + ".bmp"));
    EXPECT_EQ(CurrentDiary.Notes.trimmed(), "Long way round");
    EXPECT_EQ(CurrentDiary.SaveCount, 1);

    // The focused location interprets on Interpret, from the reopened entry as well.
    Click(w->cmdInterpret);
    Settle();
    ASSERT_TRUE(frmDiaryInterpretLocation::isLoaded());
    EXPECT_EQ(frmDiaryInterpretLocation::loaded()->lblCardTitle->text(), "Moon 5 (Upright)");
    Click(frmDiaryInterpretLocation::loaded()->cmdClose);
    Settle();

    // Nothing changed: Close asks nothing.
    Click(w->cmdClose);
    Settle();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(frmNewDiary::isLoaded());

    // Diary Past again: delete it after the question.
    messages.answer(MsgAnswer::Yes);
    WhenModal([] {
        auto* o = frmOpenDiary::loaded();
        ASSERT_NE(o, nullptr);
        Click(o->cmdDelete);
        EXPECT_EQ(o->lstEntries->count(), 0);
        EXPECT_FALSE(o->cmdOpen->isEnabled());
        Click(o->cmdCancel);
        if (frmOpenDiary::loaded()) frmOpenDiary::loaded()->reject();
    });
    frmMainScreen::instance()->lblButton_Click(4);
    Settle();
    EXPECT_EQ(CountDiaryRecords(DiaryFile), 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown.back().text, "Are you sure you want to delete diary '2003/09/27 - Evening' ?");
    EXPECT_EQ(messages.shown.back().defaultButton, MsgAnswer::No);
    EXPECT_FALSE(frmNewDiary::isLoaded());
    EXPECT_TRUE(MenuVisible());
}

} // namespace
