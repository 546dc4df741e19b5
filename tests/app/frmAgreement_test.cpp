/*
 * Drives the agreement window inside a shown main frame with simulated clicks and key presses, and
 * checks its layout, its questions and its centring. Agreeing closes the window and leads to the
 * main menu, or to the install window when the first-run question gets a Yes. The reply to a
 * question is set before the click or key that raises it, and messages.shown collects what was
 * asked. The fixture swaps the end of the program for a counter, so a confirmed exit leaves the
 * test running.
 */
#include "app/MDIMainForm.h"
#include "app/frmAgreement.h"
#include "app/frmMainScreen.h"
#include "app/mdlStartup.h"
#include "core/mdlVariables.h"
#include "packages/frmInstallPackage.h"
#include "platform/FileLists.h"
#include "platform/ImageBox.h"
#include "platform/MdiChild.h"
#include "platform/Twips.h"
#include "FrameFixture.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QtTest/QTest>

class Agreement : public FrameTest {};

TEST_F(Agreement, ControlsAsDesigned) {
    frmAgreement* a = frmAgreement::instance();
    EXPECT_EQ(OuterWindow(a)->windowTitle(), "Licensing Agreement");
    EXPECT_EQ(a->size(), QSize(TwipsToPx(6975), TwipsToPx(3150)));
    EXPECT_EQ(a->palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_TRUE(OuterWindow(a)->isVisible());
    // No system buttons on the child window.
    EXPECT_FALSE(OuterWindow(a)->windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(OuterWindow(a)->windowFlags() & Qt::WindowMinMaxButtonsHint);

    EXPECT_EQ(a->cmdExitQX->text(), "&Exit Ambrelis");
    EXPECT_EQ(a->cmdExitQX->geometry(), TwipsRect(3960, 2640, 1215, 375));
    EXPECT_EQ(a->cmdIAgree->text(), "I &Agree");
    EXPECT_EQ(a->cmdIAgree->geometry(), TwipsRect(5400, 2640, 1215, 375));
    EXPECT_EQ(a->imgAgreement->geometry(), TwipsRect(120, 120, 3600, 2415));
    EXPECT_TRUE(a->imgAgreement->hasPicture());
    EXPECT_EQ(a->lblVersion->text(), QString("Version %1.%2.%3")
                                         .arg(AMBRELIS_VERSION_MAJOR)
                                         .arg(AMBRELIS_VERSION_MINOR)
                                         .arg(AMBRELIS_VERSION_PATCH));
    EXPECT_EQ(a->lblVersion->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(a->lblNotice->palette().color(QPalette::WindowText), QColor(Qt::yellow));
    EXPECT_FALSE(a->lblNotice->text().isEmpty());
    EXPECT_TRUE(a->lblLiscence1->text().isEmpty());
    EXPECT_TRUE(a->lblLiscence2->text().isEmpty());
    EXPECT_EQ(a->lblSupportAddress->text(), "support@ambrelis.example");
    for (QLabel* l : {a->lblSupportAddress, a->lblLiscence1, a->lblLiscence2}) {
        EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(255, 128, 0));
        EXPECT_TRUE(l->alignment() & Qt::AlignHCenter);
        // QRect::right() is the last pixel column inside the picture (x + width - 1): for x 8 and
        // width 240 it is 247, so a label passes from x 248 on.
        EXPECT_GT(l->x(), a->imgAgreement->geometry().right());
    }
    // The default card picture is held below the visible area.
    EXPECT_EQ(a->imgDummy->pos(), TwipsRect(480, 4440, 0, 0).topLeft());
    // 4440 twips from the top is past the form's height of 3150, which is what hides the picture;
    // a taller form could bring it into view.
    EXPECT_GE(a->imgDummy->y(), a->height());
    EXPECT_EQ(a->imgDummy->picture().size(), QSize(121, 153));
}

TEST_F(Agreement, IAgreeWithoutDesignsAsksTheFirstRunQuestion) {
    messages.answer(MsgAnswer::No);
    QTest::mouseClick(frmAgreement::instance()->cmdIAgree, Qt::LeftButton);
    QApplication::processEvents();

    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "You don't have any designs installed. Do you want install any now?");
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::Information);
    EXPECT_EQ(messages.shown[0].buttons, MsgButtons::YesNo);
    EXPECT_TRUE(MenuVisible());
    EXPECT_FALSE(frmAgreement::isLoaded());
}

TEST_F(Agreement, YesToTheFirstRunQuestionGoesToTheInstallButton) {
    messages.answer(MsgAnswer::Yes);
    QTest::mouseClick(frmAgreement::instance()->cmdIAgree, Qt::LeftButton);
    QApplication::processEvents();

    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_FALSE(frmAgreement::isLoaded());
    // The install window in place of the menu; with no starter package in Packages/ nothing is
    // selected. Its Cancel brings the menu back.
    EXPECT_FALSE(MenuVisible());
    ASSERT_TRUE(frmInstallPackage::isLoaded());
    EXPECT_TRUE(frmInstallPackage::loaded()->isVisible());
    EXPECT_EQ(frmInstallPackage::loaded()->filSelection->listIndex(), -1);
    frmInstallPackage::loaded()->cmdCancel_Click();
    QApplication::processEvents();
    EXPECT_TRUE(MenuVisible());
}

TEST_F(Agreement, IAgreeWithASpreadOrADeckAsksNothing) {
    for (bool withSpread : {true, false}) {
        // Both files are emptied at the start of each pass, so the first pass has a spread and no
        // deck, the second a deck and no spread. Either one alone has to be enough to skip the
        // question.
        WriteFileBytes(SpreadsFile, "");
        WriteFileBytes(DecksFile, "");
        if (withSpread)
            AddSpread(MakeSpread(1, "Cross", 0));
        else
            AddDeck(MakeDeck(1, "Classic", 0));
        QTest::mouseClick(frmAgreement::instance()->cmdIAgree, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(messages.shown.empty()) << withSpread;
        EXPECT_TRUE(MenuVisible()) << withSpread;
        EXPECT_FALSE(frmAgreement::isLoaded()) << withSpread;
        // The menu is unloaded between passes; left open, it would satisfy MenuVisible() in the
        // second pass even if the click did nothing.
        frmMainScreen::unloadForm();
        QApplication::processEvents();
    }
}

TEST_F(Agreement, ExitAsksWithNoAsDefault) {
    // This file has to survive the confirmed exit below, which shows that the button's own
    // handling does not clear the Temp folder.
    WriteFileBytes(TempFolder + "work.tmp", "w");
    messages.answer(MsgAnswer::No);
    QTest::mouseClick(frmAgreement::instance()->cmdExitQX, Qt::LeftButton);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(frmAgreement::isLoaded());

    messages.answer(MsgAnswer::Yes);
    QTest::mouseClick(frmAgreement::instance()->cmdExitQX, Qt::LeftButton);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(std::filesystem::exists(TempFolder + "work.tmp"));

    // The list of shown messages keeps growing through the test, so index 1 is the question of the
    // second click.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, "Are you sure you want to EXIT Ambrelis?");
    EXPECT_EQ(messages.shown[1].icon, MsgIcon::Question);
    EXPECT_EQ(messages.shown[1].defaultButton, MsgAnswer::No);
}

TEST_F(Agreement, StaysCentredInTheFrameWhenTheFrameTakesItsFinalSizeLate) {
    // A window manager maximises the frame some time after it was shown; the agreement window is
    // placed before that.
    MDIMainForm* frame = MDIMainForm::instance();
    // The frame is made small before the window is created, so both sizes below differ from the
    // one the window was first placed in.
    frame->resize(700, 500);
    QApplication::processEvents();
    frmAgreement* a = frmAgreement::instance();
    // The second size is narrower but taller than the first (1280 to 1000 and 1000 to 1200), so
    // the window has to follow a shrinking side as well as a growing one.
    for (QSize size : {QSize(1280, 1000), QSize(1000, 1200)}) {
        frame->resize(size);
        QApplication::processEvents();
        QRect area(QPoint(0, 0), frame->mdiArea()->viewport()->size());
        QRect placed = OuterWindow(a)->frameGeometry();
        // Positions are whole pixels, so halving an odd difference shifts a centre slightly; the
        // tolerance of 2 leaves room for that.
        EXPECT_NEAR(placed.center().x(), area.center().x(), 2) << size.width();
        EXPECT_NEAR(placed.center().y(), area.center().y(), 2) << size.width();
    }
}

// The window opens with the keyboard on I Agree, and Enter presses the button that has the focus.
TEST_F(Agreement, EnterPressesTheFocusedButtonAndIAgreeHasTheFocusFirst) {
    frmAgreement* a = frmAgreement::instance();
    EXPECT_EQ(a->focusWidget(), a->cmdIAgree);
    messages.answer(MsgAnswer::No);
    QTest::keyClick(a->cmdExitQX, Qt::Key_Return);
    ASSERT_EQ(messages.shown.size(), 1u);
    // The text tells which button took the key: this is the exit question, not the first-run
    // question that I Agree asks.
    EXPECT_EQ(messages.shown[0].text, "Are you sure you want to EXIT Ambrelis?");
    EXPECT_EQ(ended, 0);

    messages.answer(MsgAnswer::No);
    QTest::keyClick(a->cmdIAgree, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(MenuVisible());
    EXPECT_FALSE(frmAgreement::isLoaded());
}
