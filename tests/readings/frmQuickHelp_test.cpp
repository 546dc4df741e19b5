/*
 * Checks the two quick help panels, one for readings and one for diaries: their wording, their
 * size, whether the text fits, and the ways they close. Panels are singletons reached through
 * instance() while being shown and through loaded() afterwards, and ShowForm puts them in their
 * outer window, which is what the size and title checks look at. The fixture unloads them after a
 * test so that the next one starts with fresh windows.
 */
#include "app/MDIMainForm.h"
#include "platform/MdiChild.h"
#include "platform/Twips.h"
#include "readings/frmDiaryHelp.h"
#include "readings/frmNewReading.h"
#include "readings/frmQuickHelp.h"
#include "readings/SidePanelTest.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

class QuickHelpPanels : public SidePanelTest {
  protected:
    // The windows are unloaded and pending events run before the base class tears down, so nothing
    // left over from a panel reaches a half dismantled main window.
    void TearDown() override {
        frmQuickHelp::unloadForm();
        frmDiaryHelp::unloadForm();
        frmNewReading::unloadForm();
        QApplication::processEvents();
        SidePanelTest::TearDown();
    }
    static QStringList LabelTexts(QWidget* w) {
        QStringList texts;
        // findChildren searches nested children as well, so labels inside inner boxes of the
        // sample picture are included.
        for (QLabel* l : w->findChildren<QLabel*>())
            texts << l->text();
        return texts;
    }
};

TEST_F(QuickHelpPanels, ReadingPanelTextsAndSize) {
    auto* w = frmQuickHelp::instance();
    ShowForm(w);
    EXPECT_EQ(OuterWindow(w)->windowTitle(), QStringLiteral("Quick Help"));
    // Size and position are those of the outer window, not of the panel's own widget, which is
    // smaller where there is a caption and frame.
    EXPECT_EQ(OuterWindow(w)->size(), QSize(TwipsToPx(7365), TwipsToPx(3165)));
    EXPECT_EQ(OuterWindow(w)->pos(), QPoint(TwipsToPx(50), TwipsToPx(50)));
    EXPECT_EQ(w->lblHeading->text(), QStringLiteral("Quick Help"));
    EXPECT_EQ(
        w->lblHelp->text(),
        QStringLiteral(
            "The Tarot Spread is meant to aid you in your everyday life.  Examine the spread as a whole "
            "and use the additional tools included on the spread to help you understand the meaning "
            "behind each card.  By clicking on a card, you get the description of the specific "
            "spread location and the interpretation and keywords of the card itself if it has been "
            "opened. Furthermore, you can enlarge the card's picture for a closer view."));
    EXPECT_EQ(w->calloutTexts(),
              (QStringList{"Location Title", "Spread Location", "Card Image", "Card Title"}));
    // contains() on a string list compares whole items, so a label must match exactly, including
    // the two spaces in "Future  Outlook".
    QStringList labels = LabelTexts(w->picHelp);
    EXPECT_TRUE(labels.contains(QStringLiteral("Future  Outlook")));
    EXPECT_TRUE(labels.contains(QStringLiteral("Magician")));
    EXPECT_EQ(w->cmdEndHelp->text(), QStringLiteral("&Close"));
    EXPECT_TRUE(w->cmdEndHelp->isDefault());
    // Every text fits inside the panel.
    for (QWidget* c : std::initializer_list<QWidget*>{w->lblHelp, w->cmdEndHelp, w->picHelp})
        EXPECT_TRUE(w->rect().contains(c->geometry())) << c->metaObject()->className();
    // Asks how tall the wrapped text would be at the label's present width. If that exceeds the
    // label's height, the last lines are cut off, as a longer text or a wider font could cause.
    EXPECT_LE(w->lblHelp->heightForWidth(w->lblHelp->width()), w->lblHelp->height());
}

TEST_F(QuickHelpPanels, DiaryPanelTextsAndSize) {
    auto* w = frmDiaryHelp::instance();
    ShowForm(w);
    EXPECT_EQ(OuterWindow(w)->windowTitle(), QStringLiteral("Quick Help"));
    EXPECT_EQ(OuterWindow(w)->size(), QSize(TwipsToPx(7500), TwipsToPx(3525)));
    EXPECT_EQ(
        w->lblHelp->text(),
        QStringLiteral(
            "The Tarot Spread is meant to aid you in your everyday life.  Examine the spread as a whole "
            "and use the additional tools included on the spread to help you understand the meaning "
            "behind each card.  By double clicking on a card, you get the description of the "
            "specific spread location and the interpretation and keywords of the card itself if it "
            "has been selected. Furthermore, you can enlarge the card's picture for a closer view. "
            "The card is selected from the cards list and its state is specified by the check box."));
    // The diary sample has the reading panel's four callouts plus "Cards List", because there the
    // card is chosen from a list.
    EXPECT_EQ(w->calloutTexts(),
              (QStringList{"Location Title", "Spread Location", "Card Image", "Card Title", "Cards List"}));
    EXPECT_LE(w->lblHelp->heightForWidth(w->lblHelp->width()), w->lblHelp->height());
    // The sample's ticked Reversed box lies inside the dark red location box, on its colour.
    auto* reversed = w->picHelp->findChild<QCheckBox*>();
    // An assertion, not an expectation, because findChild returns null when there is no check box
    // and the lines below use the pointer.
    ASSERT_NE(reversed, nullptr);
    EXPECT_EQ(reversed->text(), QStringLiteral("Reversed"));
    EXPECT_TRUE(reversed->isChecked());
    QImage shown = reversed->grab().toImage();
    // Samples the box two pixels from its right edge at half height, so an image of 100 by 20 is
    // read at (98, 10), clear of the tick mark on the left. The box must show the colour around it
    // there and not a default grey.
    EXPECT_EQ(shown.pixelColor(shown.width() - 2, shown.height() / 2), QColor(128, 0, 0));
}

TEST_F(QuickHelpPanels, ClosesOnTheButtonEnterEscAndLosingTheActivation) {
    ShowForm(frmQuickHelp::instance());
    QTest::mouseClick(frmQuickHelp::loaded()->cmdEndHelp, Qt::LeftButton);
    EXPECT_FALSE(frmQuickHelp::isLoaded());
    // Lets events left by the closed panel run before the next instance is made.
    QApplication::processEvents();

    ShowForm(frmQuickHelp::instance());
    QTest::keyClick(frmQuickHelp::loaded(), Qt::Key_Escape);
    EXPECT_FALSE(frmQuickHelp::isLoaded());
    QApplication::processEvents();

    ShowForm(frmDiaryHelp::instance());
    QTest::keyClick(frmDiaryHelp::loaded()->cmdEndHelp, Qt::Key_Return);
    EXPECT_FALSE(frmDiaryHelp::isLoaded());
    QApplication::processEvents();

    // A second window is needed to take the activation. The help panel is shown after it, so the
    // panel is the active one until the next step hands the activation back to the reading window.
    auto* reading = frmNewReading::instance();
    ShowForm(reading);
    ShowForm(frmQuickHelp::instance());
    MDIMainForm::instance()->mdiArea()->setActiveSubWindow(
        qobject_cast<QMdiSubWindow*>(OuterWindow(reading)));
    EXPECT_FALSE(frmQuickHelp::isLoaded());
}
