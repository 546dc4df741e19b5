/*
 * Drives the card chooser with mouse and key events and checks both what it shows and what the
 * diary window and CurrentDiary hold once it has closed. The chooser is modal, so a test passes
 * its steps as a lambda that is queued before the click on a location's card button. That lambda
 * runs inside the chooser's event loop, and the lines after the call run when the chooser is gone.
 * A second fixture uses long card names and measures the drawn caption on the card buttons.
 */
#include "platform/DialogCaption.h"
#include "SetupUiFixtures.h"
#include "core/mdlRecordFile.h"
#include "core/mdlSubRoutines.h"
#include "platform/ImageBox.h"
#include "platform/Twips.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// A deck of six cards with reversed pictures and a spread of four locations. Card k has picture
// number 100 + k, so card 3 is looked up as picture 103.
class DiaryChooser : public ReadingsUiTest {
  protected:
    void SetUp() override {
        ReadingsUiTest::SetUp();
        InstallDeck(1, "Deck", 6, true);
        InstallSpread(1, "Cross", 4, {1});
    }
    static QColor Back(QWidget* w) { return w->palette().color(QPalette::Window); }
    // Matches on the card number kept in the row's UserRole, not on the title, so it still finds
    // the right row when the type filter has shifted the rows. Gives -1 when the card is not
    // listed.
    static int RowOf(frmDiaryCards* c, int card) {
        for (int r = 0; r < c->lstCards->count(); ++r)
            if (c->lstCards->item(r)->data(Qt::UserRole).toInt() == card) return r;
        return -1;
    }
    // Opens the chooser from location i's card button while act drives it.
    static void Choose(frmNewDiary* w, int i, std::function<void(frmDiaryCards*)> act) {
        // The click does not return until the chooser has closed, which is why act has to be
        // queued first and why the opening lambda may capture by reference.
        WhileModal<frmDiaryCards>(std::move(act),
                                  [&] { QTest::mouseClick(w->cmdCardTitle[i], Qt::LeftButton); });
        // Runs pending events and deferred deletions before the caller looks at the diary window
        // or opens the chooser again.
        Settle();
    }
    // Picks card k (reversed or not) and presses Select.
    static std::function<void(frmDiaryCards*)> Pick(int k, bool reversed = false) {
        // Captures by value because the returned function runs after Pick has returned.
        return [k, reversed](frmDiaryCards* c) {
            int r = RowOf(c, k);
            // A failed ASSERT leaves just this lambda; WhileModal then rejects the open chooser,
            // so the test fails instead of hanging.
            ASSERT_GE(r, 0);
            c->lstCards->setCurrentRow(r);
            c->chkReserved->setChecked(reversed);
            QTest::mouseClick(c->cmdSelect, Qt::LeftButton);
        };
    }
};

} // namespace

TEST_F(DiaryChooser, WritesTheChosenCardIntoTheEntryAndTheBoxShowsIt) {
    frmNewDiary* w = NewDiaryEntry();
    ASSERT_NE(w, nullptr);
    w->cmdContinue_Click();
    bool red = false;
    Choose(w, 2, [&](frmDiaryCards* c) {
        // Sampled while the chooser is open, because the location is bright red (192) only for
        // that time and is back to dark red (128) in the check after closing.
        red = Back(frmNewDiary::loaded()->picLocation[2]) == QColor(192, 0, 0);
        EXPECT_EQ(c->windowTitle(), "Select card for location: 2. Place 2");
        EXPECT_EQ(DialogClient(c)->size(), QSize(TwipsToPx(6570), TwipsToPx(5505)));
        EXPECT_EQ(Rows(c->lstCardTypes), (QStringList{"Major Arcana", "Minor Arcana"}));
        EXPECT_EQ(Rows(c->lstCards).front(), " [Select]");
        // Six cards plus the " [Select]" row.
        EXPECT_EQ(c->lstCards->count(), 7);
        // -1 means no row is selected. It differs from 0, which is the card number of the "
        // [Select]" row.
        EXPECT_EQ(c->SelectedCard(), -1);
        EXPECT_FALSE(c->chkReserved->isHidden());
        c->lstCards->setCurrentRow(RowOf(c, 3));
        QTest::mouseClick(c->chkReserved, Qt::LeftButton);
        EXPECT_TRUE(
            c->imgCard->pictureFile().endsWith(QString::fromStdString(ReversedPictureName(103)) + ".bmp"));
        QTest::mouseClick(c->cmdSelect, Qt::LeftButton);
    });
    EXPECT_TRUE(red);
    EXPECT_FALSE(frmDiaryCards::isLoaded());
    EXPECT_EQ(CurrentDiary.LocationCards[2], 3);
    // The entry stores upright, the opposite of the chooser's Reversed box, so a ticked box must
    // arrive here as false.
    EXPECT_FALSE(CurrentDiary.LocationUpright[2]);
    EXPECT_TRUE(w->DiaryChanged);
    EXPECT_EQ(w->cmdCardTitle[2]->text(), "Deck 3");
    EXPECT_TRUE(w->chkReversed[2]->isChecked());
    EXPECT_TRUE(
        w->imgCard[2]->pictureFile().endsWith(QString::fromStdString(ReversedPictureName(103)) + ".bmp"));
    EXPECT_TRUE(w->lblCardNumber[2]->isHidden());
    EXPECT_EQ(Back(w->picLocation[2]), QColor(128, 0, 0));
    EXPECT_EQ(w->FocusedLocation(), 2);
    // Duplicates are off: card 3 left the other locations' lists.
    for (int j : {1, 3, 4})
        for (const auto& e : w->cboCardName(j))
            EXPECT_NE(e.card, 3);
}

TEST_F(DiaryChooser, OpensOnTheLocationsCardAndSelectSetsItBackToNone) {
    frmNewDiary* w = NewDiaryEntry();
    ASSERT_NE(w, nullptr);
    Choose(w, 1, Pick(5, true));
    ASSERT_EQ(CurrentDiary.LocationCards[1], 5);
    Choose(w, 1, [&](frmDiaryCards* c) {
        // Reopening must restore both halves of the stored choice, the row of card 5 and its
        // Reversed tick, before anything is clicked.
        EXPECT_EQ(c->SelectedCard(), 5);
        EXPECT_TRUE(c->chkReserved->isChecked());
        EXPECT_TRUE(
            c->imgCard->pictureFile().endsWith(QString::fromStdString(ReversedPictureName(105)) + ".bmp"));
        c->lstCards->setCurrentRow(0);
        QTest::mouseClick(c->cmdSelect, Qt::LeftButton);
    });
    EXPECT_EQ(CurrentDiary.LocationCards[1], 0);
    EXPECT_EQ(w->cmdCardTitle[1]->text(), " [Select]");
    EXPECT_FALSE(w->lblCardNumber[1]->isHidden());
    EXPECT_FALSE(w->imgCard[1]->hasPicture());
    // With duplicates off, the first choice took card 5 out of the lists of locations 2 to 4.
    // Setting location 1 back to none has to return it to all three.
    for (int j = 2; j <= 4; ++j) {
        const auto& list = w->cboCardName(j);
        EXPECT_TRUE(
            std::any_of(list.begin(), list.end(), [](const DiaryListEntry& e) { return e.card == 5; }));
    }
}

TEST_F(DiaryChooser, SelectWithoutARowAsksAndCancelChangesNothing) {
    frmNewDiary* w = NewDiaryEntry();
    ASSERT_NE(w, nullptr);
    // Starts from a known false, so the check after Escape shows that neither the message nor the
    // abandoned selection marked the entry as changed.
    w->DiaryChanged = false;
    Choose(w, 3, [&](frmDiaryCards* c) {
        c->cmdSelect_Click();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, "Please select a card from the list.");
        EXPECT_EQ(messages.shown[0].buttons, MsgButtons::OK);
        EXPECT_TRUE(frmDiaryCards::isLoaded());
        // Selects a real card before Escape, so that there is a choice to discard; without it the
        // unchanged entry would prove little.
        c->lstCards->setCurrentRow(RowOf(c, 2));
        QTest::keyClick(c->lstCards, Qt::Key_Escape);
        EXPECT_FALSE(frmDiaryCards::isLoaded());
    });
    EXPECT_EQ(CurrentDiary.LocationCards[3], 0);
    EXPECT_FALSE(w->DiaryChanged);
    EXPECT_EQ(Back(w->picLocation[3]), QColor(128, 0, 0));
}

TEST_F(DiaryChooser, ThePreviewOfNoCardIsEmpty) {
    frmNewDiary* w = NewDiaryEntry();
    ASSERT_NE(w, nullptr);
    Choose(w, 1, [&](frmDiaryCards* c) {
        c->lstCards->setCurrentRow(RowOf(c, 4));
        ASSERT_TRUE(c->imgCard->hasPicture());
        EXPECT_TRUE(
            c->imgCard->pictureFile().endsWith(QString::fromStdString(UprightPictureName(104)) + ".bmp"));
        // A click on " [Select]" keeps the preview; the preview of " [Select]" itself is empty.
        c->lstCards->setCurrentRow(0);
        EXPECT_TRUE(c->imgCard->hasPicture());
        // Ticking Reversed draws the preview again for the current row. That row is now card 0, so
        // the picture of card 4 goes.
        c->chkReserved->setChecked(true);
        EXPECT_FALSE(c->imgCard->hasPicture());
        EXPECT_TRUE(messages.shown.empty());
    });
}

TEST_F(DiaryChooser, PreviewsStayInsideTheirBoxCentred) {
    // One picture is wide (3:1) and the other tall (1:8), so the width limits the first and the
    // height the second.
    WritePicture(std::filesystem::path(CardsFolder) / (UprightPictureName(101) + ".bmp"), 60, 20);
    WritePicture(std::filesystem::path(CardsFolder) / (UprightPictureName(102) + ".bmp"), 10, 80);
    frmNewDiary* w = NewDiaryEntry();
    ASSERT_NE(w, nullptr);
    Choose(w, 1, [&](frmDiaryCards* c) {
        QRect box = TwipsRect(4185, 360, 1335, 1575);
        for (int k : {1, 2}) {
            c->lstCards->setCurrentRow(RowOf(c, k));
            QRect g = c->imgCard->geometry();
            // One pixel of slack on each side, and two for the centre, allow for rounding in the
            // conversion from twips and in halving odd sizes.
            EXPECT_TRUE(box.adjusted(-1, -1, 1, 1).contains(g)) << k;
            EXPECT_NEAR(g.center().x(), box.center().x(), 2) << k;
            EXPECT_NEAR(g.center().y(), box.center().y(), 2) << k;
        }
    });
}

TEST_F(DiaryChooser, TypeRowsFilterTheCardsByTheirOwnType) {
    // Types 0 and 2 in use, both called "Suit"; cards 1-3 of type 0, 4-6 of type 2.
    WriteFileBytes(DecksFile, "");
    WriteFileBytes(CardsFile, "");
    // The fixture has already installed a deck 1; with both files emptied, the deck built here is
    // the sole one with that number.
    DeckRecord d = MakeDeck(1, "Deck", 6);
    d.CardTypeName[0] = "Suit";
    // Leaving type 1 unused makes row and type number differ: row 1 of the type list stands for
    // type 2. A filter that took the row for the type, or compared names, would pick the wrong
    // cards.
    d.CardTypeUsed[1] = false;
    d.CardTypeName[2] = "Suit";
    d.CardTypeUsed[2] = true;
    AddDeck(d);
    for (int k = 1; k <= 6; ++k)
        AddCard(MakeCard(1, "Card " + std::to_string(k), k <= 3 ? 0 : 2));
    frmNewDiary* w = NewDiaryEntry();
    ASSERT_NE(w, nullptr);
    Choose(w, 1, [&](frmDiaryCards* c) {
        EXPECT_EQ(Rows(c->lstCardTypes), (QStringList{"Suit", "Suit"}));
        // No reversed pictures: no Reversed box.
        EXPECT_TRUE(c->chkReserved->isHidden());
        EXPECT_EQ(c->lstCards->count(), 7);
        // Row 1 is type 2, so cards 4 to 6 go and cards 1 to 3 stay. The " [Select]" row belongs
        // to no type and remains under either filter.
        c->lstCardTypes->item(1)->setCheckState(Qt::Unchecked);
        EXPECT_EQ(Rows(c->lstCards), (QStringList{" [Select]", "Card 1", "Card 2", "Card 3"}));
        c->lstCardTypes->item(1)->setCheckState(Qt::Checked);
        c->lstCardTypes->item(0)->setCheckState(Qt::Unchecked);
        EXPECT_EQ(Rows(c->lstCards), (QStringList{" [Select]", "Card 4", "Card 5", "Card 6"}));
    });
}

TEST_F(DiaryChooser, AMouseClickOnACardShowsItsPreviewAndOnTheFirstRowKeepsIt) {
    frmNewDiary* w = NewDiaryEntry();
    ASSERT_NE(w, nullptr);
    Choose(w, 1, [&](frmDiaryCards* c) {
        auto click = [c](int row) {
            // visualItemRect is in viewport coordinates, so the click must go to the viewport and
            // not to the list itself.
            QRect r = c->lstCards->visualItemRect(c->lstCards->item(row));
            QTest::mouseClick(c->lstCards->viewport(), Qt::LeftButton, {}, r.center());
        };
        // Card 2 comes last, so picture 102 is the one that must survive the click on the first
        // row below.
        for (int k : {4, 2}) {
            click(RowOf(c, k));
            EXPECT_EQ(c->SelectedCard(), k);
            EXPECT_TRUE(c->imgCard->pictureFile().endsWith(
                QString::fromStdString(UprightPictureName(100 + k)) + ".bmp"))
                << k;
        }
        click(0);
        // Selection and preview part here: the selected card is 0 while the picture of card 2
        // stays on view.
        EXPECT_EQ(c->SelectedCard(), 0);
        EXPECT_TRUE(
            c->imgCard->pictureFile().endsWith(QString::fromStdString(UprightPictureName(102)) + ".bmp"));
        // Select takes the clicked row.
        click(RowOf(c, 3));
        QTest::mouseClick(c->cmdSelect, Qt::LeftButton);
    });
    EXPECT_EQ(CurrentDiary.LocationCards[1], 3);
}

namespace {

// Card names longer than a card button is wide.
class DiaryCardButtons : public ReadingsUiTest {
  protected:
    void SetUp() override {
        ReadingsUiTest::SetUp();
        AddDeck(MakeDeck(1, "Tarot", 3));
        // The last title holds an ampersand, which Qt would take as a shortcut mark in a button's
        // text.
        for (const char* title : {"Ace of Swords", "Knight of Pentacles", "Queen&King of Cups and Wands"})
            AddCard(MakeCard(1, title));
        InstallSpread(1, "Cross", 3, {1});
    }
    // The box around the caption's ink on the button's face, inside its one-pixel frame with
    // rounded corners.
    static QRect Ink(QPushButton* button) {
        const QImage shot = button->grab().toImage();
        const int w = shot.width(), h = shot.height();
        QRect ink;
        for (int x = 1; x < w - 1; ++x)
            for (int y = 1; y < h - 1; ++y) {
                const bool corner = (x == 1 || x == w - 2) && (y == 1 || y == h - 2);
                // Pixels darker than grey 100 count as ink. Uniting with a null rectangle gives
                // the other one, so the first dark pixel starts the box.
                if (!corner && qGray(shot.pixel(x, y)) < 100) ink |= QRect(x, y, 1, 1);
            }
        // Null when nothing dark was found; contains() is false for a null rectangle, so a blank
        // button fails the test.
        return ink;
    }
};

} // namespace

TEST_F(DiaryCardButtons, ShowTheWholeNameOfTheChosenCard) {
    frmNewDiary* w = NewDiaryEntry();
    ASSERT_NE(w, nullptr);
    w->cmdContinue_Click();
    const QStringList titles{"Ace of Swords", "Knight of Pentacles", "Queen&King of Cups and Wands"};
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(titles[i - 1].toStdString());
        QPushButton* b = w->cmdCardTitle[i];
        WhileModal<frmDiaryCards>(
            [&](frmDiaryCards* c) {
                // The list shows the title with its single ampersand, while the button's text has
                // it doubled.
                auto found = c->lstCards->findItems(titles[i - 1], Qt::MatchExactly);
                ASSERT_EQ(found.size(), 1);
                QTest::mouseClick(c->lstCards->viewport(), Qt::LeftButton, {},
                                  c->lstCards->visualItemRect(found.front()).center());
                QTest::mouseClick(c->cmdSelect, Qt::LeftButton);
            },
            [&] { QTest::mouseClick(b, Qt::LeftButton); });
        Settle();
        ASSERT_EQ(b->text(), QString(titles[i - 1]).replace("&", "&&"));
        // Clear of the frame on every side: no letter is cut.
        const QRect ink = Ink(b);
        // For a button 100 pixels wide, Ink searches columns 1 to 98 and this accepts 2 to 97, so
        // a letter touching the frame fails.
        EXPECT_TRUE(QRect(2, 2, b->width() - 4, b->height() - 4).contains(ink))
            << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
        // Guards against a caption that clears the frame because little of it was drawn.
        EXPECT_GT(ink.width(), b->width() / 2);
    }
}
