/*
 * Checks the windows that explain one location of a spread, with the card lying on it, for a
 * reading and for a diary entry. The entry window's QueryLocation names the location and is set
 * before the interpret window is created, which then shows the shared records: DeckDesign,
 * CurrentSpread, SpreadLocations and CurrentReading or CurrentDiary. While the window is open the
 * location's box on the entry window is red, and closing restores it, so the boxes have to outlive
 * the interpret window. The diary fixture builds on the reading one and adds its own entry window
 * and boxes.
 */
#include "app/MDIMainForm.h"
#include "core/mdlVariables.h"
#include "platform/ImageBox.h"
#include "platform/MdiChild.h"
#include "platform/MediaPlayer.h"
#include "platform/Twips.h"
#include "readings/frmDiaryInterpretLocation.h"
#include "readings/frmNewDiary.h"
#include "readings/frmNewReading.h"
#include "readings/frmReadingInterpretLocation.h"
#include "readings/SidePanelTest.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace {

// Index 1 of the texts and sounds belongs to the upright side, index 2 to the reversed one. The
// file names carry trailing blanks and the paths expected in the tests don't, so the window has to
// trim them.
CardRecord SampleCard(const std::string& title) {
    CardRecord c = MakeCard(1, title, 0, "CU00001.bmp ", "CR00001.bmp ");
    c.Description[1] = "Beginnings & trust\r\nA second line";
    c.Description[2] = "Recklessness";
    c.Keywords[1] = "new, open";
    c.Keywords[2] = "careless, naive";
    c.Sound[1] = "MU00001.wav ";
    c.Sound[2] = "MR00001.mp3 ";
    return c;
}

QColor BackOf(QWidget* w) {
    return w->palette().color(QPalette::Window);
}

} // namespace

// Three locations cover the card cases: location 1 has card 1 upright, location 2 the same card
// reversed, and location 3 has card 2, whose upright sound is blank.
class InterpretWindow : public SidePanelTest {
  protected:
    void SetUp() override {
        SidePanelTest::SetUp();
        // The reading window lays itself out when it loads; the state under test comes after.
        reading = frmNewReading::instance();
        ShowForm(reading);
        WritePicture(root / "Cards" / "C000000.bmp", 121, 153);
        WritePicture(root / "Cards" / "CU00001.bmp", 100, 160);
        WritePicture(root / "Cards" / "CR00001.bmp", 160, 100);
        // The record says MU00001.wav, so finding this file takes a search that ignores case. No
        // file is written for MR00001.mp3, which covers a sound that isn't there.
        WriteFileBytes(root / "Cards" / "MU00001.WAV", "RIFF");

        DeckDesign.NumCards = 2;
        // Cards and locations count from 1, so both lists get one slot more than needed and slot 0
        // stays empty.
        DeckDesign.Cards.assign(3, CardRecord{});
        DeckDesign.Cards[1] = SampleCard("The Fool   ");
        DeckDesign.Cards[2] = SampleCard("The Sun");
        DeckDesign.Cards[2].Sound[1] = "            ";

        CurrentSpread.SpreadName = "Cross  ";
        SpreadLocations.assign(4, LocationRecord{});
        for (int i = 1; i <= 3; ++i)
            SpreadLocations[i] = MakeLocation(1, static_cast<int16_t>(i), "Place");
        LocationRecord& one = SpreadLocations[1];
        one.LocationTitle = "Sun & Moon";
        one.LocationDescription = "What surrounds you.";
        one.Questions[1] = "Who?";
        // A blank question between two filled ones has to leave no empty line: the label reads
        // "Who?", then "When?".
        one.Questions[2] = "   ";
        one.Questions[3] = "When?";

        CurrentReading.LocationCards[1] = 1;
        CurrentReading.LocationUpright[1] = true;
        CurrentReading.LocationCards[2] = 1;
        CurrentReading.LocationUpright[2] = false;
        CurrentReading.LocationCards[3] = 2;
        CurrentReading.LocationUpright[3] = true;

        reading->ThisLocationNumber = 4; // three locations dealt
        for (int i = 1; i <= 3; ++i) {
            // A box that the reading window made itself is kept; where there is none, the fixture
            // lends one and stays its owner.
            if (reading->picLocation[i]) continue;
            boxes[i] = std::make_unique<QWidget>();
            reading->picLocation[i] = boxes[i].get();
        }
    }
    void TearDown() override {
        // The interpret windows go first, because closing them recolours a box, which must still
        // exist then.
        frmReadingInterpretLocation::unloadForm();
        frmDiaryInterpretLocation::unloadForm();
        QApplication::processEvents();
        // Lent boxes are withdrawn before the reading window unloads, so it isn't left pointing at
        // widgets the fixture owns. Boxes of its own don't match and stay.
        for (int i = 1; i <= 3; ++i)
            if (reading && reading->picLocation[i] == boxes[i].get()) reading->picLocation[i] = nullptr;
        frmNewReading::unloadForm();
        frmNewDiary::unloadForm();
        QApplication::processEvents();
        SidePanelTest::TearDown();
    }
    frmReadingInterpretLocation* Open(int ql) {
        // Set before instance(), since the new window takes its location from here.
        reading->QueryLocation = static_cast<int16_t>(ql);
        auto* w = frmReadingInterpretLocation::instance();
        ShowForm(w);
        return w;
    }
    QString CardsPath(const char* name) { return QString::fromStdString(CardsFolder + name); }

    frmNewReading* reading = nullptr;
    std::unique_ptr<QWidget> boxes[4];
};

TEST_F(InterpretWindow, UprightCardShowsItsUprightSideAndTheLocationTexts) {
    auto* w = Open(1);
    EXPECT_EQ(OuterWindow(w)->windowTitle(), QStringLiteral("Cross - Sun & Moon (1)"));
    EXPECT_EQ(w->lblTitle->text(), QStringLiteral("Sun & Moon"));
    EXPECT_EQ(w->lblDescription->text(), QStringLiteral("What surrounds you."));
    EXPECT_EQ(w->lblQuestions->text(), QStringLiteral("Who?\nWhen?"));
    EXPECT_EQ(w->lblCardTitle->text(), QStringLiteral("The Fool (Upright)"));
    EXPECT_EQ(w->lblText->toPlainText(), QStringLiteral("Beginnings & trust\nA second line"));
    EXPECT_TRUE(w->optDescription->isChecked());
    EXPECT_EQ(w->imgCard->pictureFile(), CardsPath("CU00001.bmp"));
    // The sound is found whatever its case on disk.
    EXPECT_EQ(w->MediaPlayer1->fileName(), CardsPath("MU00001.WAV"));
    EXPECT_FALSE(w->MediaPlayer1->autoStart());
    EXPECT_TRUE(w->linSeparator->isVisible());
    EXPECT_TRUE(w->cmdEnlargePic->isEnabled());
    // QLabel's default is to guess whether a text is rich text; plain text shows the records as
    // they are.
    for (QLabel* l : {w->lblTitle, w->lblDescription, w->lblQuestions, w->lblCardTitle})
        EXPECT_EQ(l->textFormat(), Qt::PlainText);

    QTest::mouseClick(w->optKeywords, Qt::LeftButton);
    EXPECT_EQ(w->lblText->toPlainText(), QStringLiteral("new, open"));
    QTest::mouseClick(w->optDescription, Qt::LeftButton);
    EXPECT_EQ(w->lblText->toPlainText(), QStringLiteral("Beginnings & trust\nA second line"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(InterpretWindow, ReversedCardShowsItsReversedSide) {
    auto* w = Open(2);
    EXPECT_EQ(w->lblCardTitle->text(), QStringLiteral("The Fool (Reversed)"));
    EXPECT_EQ(w->lblText->toPlainText(), QStringLiteral("Recklessness"));
    EXPECT_EQ(w->imgCard->pictureFile(), CardsPath("CR00001.bmp"));
    // The enlarged picture is loaded on opening, not on first enlarging.
    EXPECT_EQ(w->imgEnlargedCard->pictureFile(), CardsPath("CR00001.bmp"));
    // Not on disk: the window hands the name over all the same.
    EXPECT_EQ(w->MediaPlayer1->fileName(), CardsPath("MR00001.mp3"));
    QTest::mouseClick(w->optKeywords, Qt::LeftButton);
    EXPECT_EQ(w->lblText->toPlainText(), QStringLiteral("careless, naive"));
}

TEST_F(InterpretWindow, BlankSoundGivesThePlayerNoFile) {
    auto* w = Open(3);
    EXPECT_EQ(w->lblCardTitle->text(), QStringLiteral("The Sun (Upright)"));
    EXPECT_TRUE(w->MediaPlayer1->fileName().isEmpty());
}

TEST_F(InterpretWindow, LocationNotYetDealtShowsOnlyTheLocation) {
    // ThisLocationNumber is one past the last dealt location, so with 2 just location 1 counts as
    // dealt, though location 2 keeps its card in CurrentReading.
    reading->ThisLocationNumber = 2;
    SpreadLocations[2].LocationTitle = "    ";
    auto* w = Open(2);
    // The text for a blank title goes into the label; the caption leaves the title empty, hence
    // the two spaces.
    EXPECT_EQ(OuterWindow(w)->windowTitle(), QStringLiteral("Cross -  (2)"));
    EXPECT_EQ(w->lblTitle->text(), QStringLiteral("[UNTITLED LOCATION]"));
    for (QWidget* c : std::initializer_list<QWidget*>{w->lblCardTitle, w->lblText, w->imgCard,
                                                      w->optDescription, w->optKeywords, w->linSeparator})
        EXPECT_FALSE(c->isVisible());
    // With no card to show, the location's texts move up to the top of the window.
    EXPECT_EQ(w->lblTitle->y(), TwipsToPx(120));
    EXPECT_FALSE(w->cmdEnlargePic->isEnabled());
    EXPECT_FALSE(w->imgCard->hasPicture());
    // The location still holds a card index: its sound goes to the player, as the record says.
    EXPECT_EQ(w->MediaPlayer1->fileName(), CardsPath("MR00001.mp3"));
    QTest::mouseClick(w->cmdEnlargePic, Qt::LeftButton);
    EXPECT_FALSE(w->enlargedView());
}

TEST_F(InterpretWindow, LayoutStacksTheLocationTexts) {
    // No question: the button row stands 210 twips below the description's bottom.
    for (int q = 1; q <= 3; ++q)
        SpreadLocations[1].Questions[q] = "  ";
    auto* w = Open(1);
    // Title top, title height and gap: 4560 + 255 + 105 = 4920 twips.
    int descTop = 4560 + 255 + 105;
    EXPECT_EQ(w->lblDescription->y(), TwipsToPx(descTop));
    int descBottom = descTop + PxToTwips(w->lblDescription->height());
    EXPECT_GT(w->lblDescription->height(), 0);
    EXPECT_EQ(w->cmdClose->y(), TwipsToPx(descBottom + 210));
    EXPECT_EQ(w->cmdEnlargePic->y(), w->cmdClose->y());
    EXPECT_EQ(w->lblQuestions->height(), 0);
    EXPECT_EQ(w->lbltheQuestions->height(), 0);
    EXPECT_EQ(OuterWindow(w)->height(), TwipsToPx(descBottom + 210 + 375 + 450));
    EXPECT_EQ(OuterWindow(w)->width(), TwipsToPx(5640));
    // Unloaded first, so that the next Open(1) lays out a new window from the changed record.
    frmReadingInterpretLocation::unloadForm();

    // A blank description follows the title without the gap.
    SpreadLocations[1].LocationDescription = "   ";
    w = Open(1);
    // The gap of 105 twips falls away, which gives 4815.
    EXPECT_EQ(w->lblDescription->y(), TwipsToPx(4560 + 255));
}

TEST_F(InterpretWindow, LocationBoxIsRedWhileOpenAndGetsItsColourBackOnClose) {
    QWidget* box = reading->picLocation[1];
    auto* w = Open(1);
    EXPECT_EQ(BackOf(box), QColor(192, 0, 0));
    QTest::mouseClick(w->cmdClose, Qt::LeftButton);
    EXPECT_FALSE(frmReadingInterpretLocation::isLoaded());
    EXPECT_EQ(BackOf(box), PaletteQColor(LocationBackColor));

    Open(1);
    EXPECT_EQ(BackOf(box), QColor(192, 0, 0));
    // The key goes to a child control, to show that Escape closes the window from there too.
    QTest::keyClick(frmReadingInterpretLocation::loaded()->optKeywords, Qt::Key_Escape);
    EXPECT_FALSE(frmReadingInterpretLocation::isLoaded());
    EXPECT_EQ(BackOf(box), PaletteQColor(LocationBackColor));
}

TEST_F(InterpretWindow, ClosesWhenAnotherWindowOfTheFrameBecomesActive) {
    QWidget* box = reading->picLocation[2];
    Open(2);
    ASSERT_TRUE(frmReadingInterpretLocation::isLoaded());
    MDIMainForm::instance()->mdiArea()->setActiveSubWindow(
        qobject_cast<QMdiSubWindow*>(OuterWindow(reading)));
    EXPECT_FALSE(frmReadingInterpretLocation::isLoaded());
    EXPECT_EQ(BackOf(box), PaletteQColor(LocationBackColor));
    QApplication::processEvents();
    // A new one opens cleanly after the old one has gone.
    Open(1);
    EXPECT_TRUE(frmReadingInterpretLocation::isLoaded());
    EXPECT_EQ(BackOf(reading->picLocation[1]), QColor(192, 0, 0));
}

TEST_F(InterpretWindow, EnlargedViewTogglesAndNeverOutlivesTheWindow) {
    auto* w = Open(1);
    QTest::mouseClick(w->cmdEnlargePic, Qt::LeftButton);
    EXPECT_TRUE(w->enlargedView());
    EXPECT_TRUE(w->picEnlargedBackground->isVisible());
    EXPECT_FALSE(w->lblText->isVisible());
    EXPECT_FALSE(w->MediaPlayer1->isVisible());
    EXPECT_EQ(w->cmdEnlargePic->text(), QStringLiteral("&Back"));
    EXPECT_EQ(w->imgEnlargedCard->pictureFile(), CardsPath("CU00001.bmp"));
    // The panel covers everything above the button row.
    EXPECT_EQ(w->picEnlargedBackground->twHeight(), PxToTwips(w->cmdClose->y()) - 60);
    QTest::mouseClick(w->imgEnlargedCard, Qt::LeftButton);
    EXPECT_FALSE(w->enlargedView());
    EXPECT_TRUE(w->lblText->isVisible());
    EXPECT_TRUE(w->MediaPlayer1->isVisible());
    EXPECT_EQ(w->cmdEnlargePic->text(), QStringLiteral("&Enlarge Pic"));

    // A click on the small picture enlarges it just as the button does, and a click on the
    // enlarged one goes back.
    QTest::mouseClick(w->imgCard, Qt::LeftButton);
    EXPECT_TRUE(w->enlargedView());
    // Unloaded while enlarged, so the next window shows whether the enlarged state leaks into it.
    frmReadingInterpretLocation::unloadForm();
    QApplication::processEvents();

    w = Open(1);
    EXPECT_FALSE(w->enlargedView());
    EXPECT_FALSE(w->picEnlargedBackground->isVisible());
    EXPECT_TRUE(w->lblText->isVisible());
    QTest::mouseClick(w->cmdEnlargePic, Qt::LeftButton);
    EXPECT_TRUE(w->enlargedView());
}

TEST_F(InterpretWindow, PlacedAtTheTopLeftOfTheFrame) {
    auto* w = Open(1);
    EXPECT_EQ(OuterWindow(w)->pos(), QPoint(TwipsToPx(50), TwipsToPx(50)));
}

// Puts a diary entry on the same spread and deck; the reading fixture's records stay in use and
// its entry window stays loaded.
class DiaryInterpretWindow : public InterpretWindow {
  protected:
    void SetUp() override {
        InterpretWindow::SetUp();
        CurrentSpread.SpreadID = 1;
        CurrentSpread.LocationCount = 3;
        // The locations are added before the diary window is created, with the spread's ID and
        // count already set.
        for (int i = 1; i <= 3; ++i)
            AddLocation(SpreadLocations[i]);
        diary = frmNewDiary::instance();
        ShowForm(diary);
        CurrentDiary.LocationCards[1] = 1;
        CurrentDiary.LocationUpright[1] = false;
        CardTypesUsed[0] = true;
        UseReversedCards = true;
        diary->LoadingDiary = true;
        // FillFields runs after CurrentDiary has its card, so that location 1 counts as holding
        // one; location 3 is left without.
        diary->FillFields();
        for (int i = 1; i <= 3; ++i) {
            if (diary->picLocation[i]) continue;
            diaryBoxes[i] = std::make_unique<QWidget>();
            diary->picLocation[i] = diaryBoxes[i].get();
        }
    }
    // Same order as in the base: interpret window, then lent boxes, then the entry window, which
    // the base's TearDown unloads.
    void TearDown() override {
        frmDiaryInterpretLocation::unloadForm();
        QApplication::processEvents();
        for (int i = 1; i <= 3; ++i)
            if (diary && diary->picLocation[i] == diaryBoxes[i].get()) diary->picLocation[i] = nullptr;
        InterpretWindow::TearDown();
    }
    frmDiaryInterpretLocation* OpenDiary(int ql) {
        diary->QueryLocation = static_cast<int16_t>(ql);
        auto* w = frmDiaryInterpretLocation::instance();
        ShowForm(w);
        return w;
    }
    frmNewDiary* diary = nullptr;
    std::unique_ptr<QWidget> diaryBoxes[4];
};

TEST_F(DiaryInterpretWindow, LocationLeftAtSelectShowsOnlyTheLocation) {
    ASSERT_FALSE(diary->LocationHasCard(3));
    QWidget* box = diary->picLocation[3];
    auto* w = OpenDiary(3);
    EXPECT_EQ(BackOf(box), QColor(192, 0, 0));
    EXPECT_EQ(w->lblTitle->y(), TwipsToPx(120));
    EXPECT_FALSE(w->lblCardTitle->isVisible());
    EXPECT_FALSE(w->cmdEnlargePic->isEnabled());
    // In the reading's undealt case the location still held a card index and the player got its
    // file; here there is no card, so no file.
    EXPECT_TRUE(w->MediaPlayer1->fileName().isEmpty());
    EXPECT_EQ(w->imgCard->twTop(), 480);
    EXPECT_EQ(w->MediaPlayer1->x(), TwipsToPx(3960));
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_FALSE(frmDiaryInterpretLocation::isLoaded());
    EXPECT_EQ(BackOf(box), PaletteQColor(LocationBackColor));
}

TEST_F(DiaryInterpretWindow, ChosenReversedCardShowsItsReversedSideAndKeepsThePlayer) {
    ASSERT_TRUE(diary->LocationHasCard(1));
    auto* w = OpenDiary(1);
    EXPECT_EQ(w->lblCardTitle->text(), QStringLiteral("The Fool (Reversed)"));
    EXPECT_EQ(w->lblText->toPlainText(), QStringLiteral("Recklessness"));
    EXPECT_EQ(w->imgCard->pictureFile(), CardsPath("CR00001.bmp"));
    EXPECT_EQ(w->MediaPlayer1->fileName(), CardsPath("MR00001.mp3"));
    EXPECT_GE(w->imgCard->twTop(), 480);
    QTest::mouseClick(w->cmdEnlargePic, Qt::LeftButton);
    EXPECT_TRUE(w->enlargedView());
    // Unlike the reading window, which hides the player in the enlarged view, the diary window
    // keeps it.
    EXPECT_TRUE(w->MediaPlayer1->isVisible());
}
