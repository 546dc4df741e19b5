/*
 * Exercises the strip of face-down cards that belongs to the reading window: its layout, its
 * stored state, how it follows the window, how cards are picked and how the shuffle animation
 * starts and stops. The animation runs its own event loop, so the press or click that starts it
 * returns only when it has ended. Tests therefore queue with Soon what must happen during the
 * animation, arm Watchdog so that a missing stop fails rather than hangs, and only then trigger
 * it. ReadingStrip holds the strip's state outside the window, and some tests read or change it
 * directly.
 */
#include "readings/ReadingWindowTest.h"

#include "core/mdlFORM.h"
#include "platform/Twips.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <memory>

namespace {

class CardStrip : public ReadingWindowTest {
  protected:
    // The reading window on its spread page with the strip open.
    frmNewReading* Deal(int16_t cards, int16_t locations, bool duplicates = false) {
        // The deck, spread and duplicate setting must be in place before the window opens. The
        // strip appears with the click on Continue, so callers fetch it with loaded() after this
        // returns.
        Prepare(cards, locations, duplicates);
        frmNewReading* w = Open();
        Click(w->cmdContinue);
        return w;
    }
    // Ends any animation that is still running after a while, and says so.
    void Watchdog(int ms = 3000) {
        // Assigning a new timer destroys the previous one, so a test can arm the watchdog again
        // with another interval.
        watchdog = std::make_unique<QTimer>();
        watchdog->setSingleShot(false); // a nested animation needs its own stop
        QObject::connect(watchdog.get(), &QTimer::timeout, [this] {
            // Ticks with no animation running are ignored, so watchdogFired becomes true only if
            // an animation had to be stopped by force.
            if (!frmReadingCards::ShuffleRunning()) return;
            watchdogFired = true;
            frmReadingCards::StopShuffle();
        });
        watchdog->start(ms);
    }
    std::unique_ptr<QTimer> watchdog;
    // Stays true once set; a test that arms the watchdog in a loop has to clear it itself.
    bool watchdogFired = false;
};

// Builds the event by hand because the auto-repeat flag has to be chosen. sendEvent delivers it
// directly, so a press that starts the animation returns only after the animation ends.
void SendKey(QWidget* w, QEvent::Type type, int key, bool autoRepeat) {
    QKeyEvent e(type, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(w, &e);
}

} // namespace

TEST_F(CardStrip, AHundredCardsLieInFannedRowsOfSixteenInTheBackColour) {
    frmNewReading* w = Deal(100, 3);
    frmReadingCards* strip = frmReadingCards::loaded();
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->size(), QSize(TwipsToPx(10365), TwipsToPx(1470)));
    EXPECT_EQ(w->DeckCardsLeft, 100);
    // These positions are the ends and starts of rows: 16 and 17, 96 and 97, and the last card,
    // 100.
    for (int i : {1, 16, 17, 33, 96, 97, 100}) {
        // Position i lies in row r and column c, both from 0, and a lower row is shifted 120 twips
        // right and down. Card 17 has r=1, c=0 and lies at 360, 240. Card 100 has r=6, c=3 and
        // lies at 240+720+1800 = 2760 and 120+720 = 840.
        int r = (i - 1) / 16, c = (i - 1) % 16;
        EXPECT_EQ(strip->picCard[i]->geometry(), TwipsRect(240 + 120 * r + 600 * c, 120 + 120 * r, 375, 495))
            << i;
        EXPECT_TRUE(strip->picCard[i]->isVisible());
        EXPECT_EQ(strip->picCard[i]->palette().color(QPalette::Window), PaletteQColor(LocationBackColor));
    }
    // No caption: the strip's outer window is the strip itself.
    EXPECT_EQ(OuterWindow(strip)->size(), strip->size());
}

TEST_F(CardStrip, TheStoredStripIsReadAndWrittenWithoutOpeningTheWindow) {
    frmReadingCards::setLocationCard(5, 42);
    frmReadingCards::setLocationIsUpright(5, true);
    frmReadingCards::setLocationCard(101, 1); // out of range: ignored
    EXPECT_EQ(frmReadingCards::getLocationCard(5), 42);
    EXPECT_TRUE(frmReadingCards::getLocationIsUpright(5));
    EXPECT_EQ(frmReadingCards::getLocationCard(0), 0);
    // Set through the window class and read back from ReadingStrip below, so both names must refer
    // to the same value.
    frmReadingCards::MaxCardsUsed = 9;
    // With no animation and no window this only raises the flag. None of these calls may create
    // the window as a side effect, which the isLoaded check confirms.
    frmReadingCards::StopShuffle();
    EXPECT_TRUE(frmReadingCards::StopShuffleFlag);
    EXPECT_FALSE(frmReadingCards::isLoaded());
    EXPECT_EQ(ReadingStrip.MaxCardsUsed, 9);
}

TEST_F(CardStrip, TheStripFollowsTheReadingWindowWithinFiftyMilliseconds) {
    frmNewReading* w = Deal(5, 2);
    frmReadingCards* strip = frmReadingCards::loaded();
    ASSERT_TRUE(w->Timer1->isActive());
    SetFormPosition(w, 600, 900);
    QElapsedTimer t;
    t.start();
    // qWait runs the event loop, which Timer1 needs in order to move the strip. The loop gives up
    // after a second, so a strip that does not follow fails the checks instead of hanging.
    while (FormLeft(strip) != FormLeft(w) && t.elapsed() < 1000)
        QTest::qWait(10);
    EXPECT_EQ(FormLeft(strip), FormLeft(w));
    // The strip belongs 50 twips below the window's bottom edge, so a window at top 900 with
    // height 6000 puts it at 6950. The tolerance of 15 twips absorbs rounding to pixels.
    EXPECT_NEAR(FormTop(strip), FormTop(w) + FormHeight(w) + 50, 15);
    EXPECT_LT(t.elapsed(), 500);
}

TEST_F(CardStrip, ClicksOnTheStripLeaveTheReadingWindowActive) {
    frmNewReading* w = Deal(5, 3);
    frmReadingCards* strip = frmReadingCards::loaded();
    // This point is in the margin left of and above the first card, so the click hits the strip
    // itself and not a card.
    QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(MDIMainForm::instance()->mdiArea()->activeSubWindow(), OuterWindow(w));
    EXPECT_TRUE(w->Timer1->isActive());
    Click(strip->picCard[2]);
    EXPECT_EQ(MDIMainForm::instance()->mdiArea()->activeSubWindow(), OuterWindow(w));
}

TEST_F(CardStrip, NextCardNeverDealsACardThatLeftTheStrip) {
    frmNewReading* w = Deal(3, 3);
    frmReadingCards* strip = frmReadingCards::loaded();
    // Two picks fill locations 1 and 2 and take cards 1 and 3 off the strip, so the third deal is
    // also the last one and closes the strip.
    Click(strip->picCard[1]);
    Click(strip->picCard[3]);
    // Only position 2 is left: whatever the draw, it is the one dealt.
    random.push({0.0});
    Click(w->cmdNextCard);
    EXPECT_EQ(CurrentReading.LocationCards[3], ReadingStrip.StripCards[2]);
    EXPECT_FALSE(frmReadingCards::isLoaded());
}

TEST_F(CardStrip, APickWithNoCardLeftDoesNothing) {
    frmNewReading* w = Deal(3, 3);
    // Marks all positions as gone while the locations are still open, a state in which the pick
    // has nothing to choose. The location number must stay at 1.
    ReadingStrip.StripShown.fill(false);
    frmReadingCards::loaded()->PickRandomCard();
    EXPECT_EQ(w->ThisLocationNumber, 1);
}

TEST_F(CardStrip, TheShuffleAnimationRunsWhileTheButtonIsHeldAndPutsTheCardsBack) {
    frmNewReading* w = Deal(20, 3);
    frmReadingCards* strip = frmReadingCards::loaded();
    // One card is dealt first, so that the end of the animation can be checked for bringing back
    // only the cards still on the strip.
    Click(strip->picCard[7]);
    std::vector<QRect> before;
    for (int i = 1; i <= 20; ++i)
        before.push_back(strip->picCard[i]->geometry());

    bool moved = false, running = false;
    // Runs inside the animation: it notes that it is running, looks for a card away from its
    // place, then releases the button to end it. Cards count from 1 and the vector from 0, hence
    // before[i - 1].
    Soon([&] {
        running = frmReadingCards::ShuffleRunning();
        for (int i = 1; i <= 20; ++i)
            moved = moved || strip->picCard[i]->geometry() != before[i - 1];
        QTest::mouseRelease(w->cmdFakeShuffle, Qt::LeftButton);
    });
    Watchdog();
    QTest::mousePress(w->cmdFakeShuffle, Qt::LeftButton);
    EXPECT_FALSE(watchdogFired);
    EXPECT_TRUE(running);
    EXPECT_TRUE(moved);
    EXPECT_FALSE(frmReadingCards::ShuffleRunning());
    for (int i = 1; i <= 20; ++i)
        EXPECT_EQ(strip->picCard[i]->geometry(), before[i - 1]) << i;
    EXPECT_FALSE(strip->picCard[7]->isVisible());
}

TEST_F(CardStrip, AHeldShuffleKeyStartsOneAnimationNotOnePerRepeat) {
    frmNewReading* w = Deal(10, 3);
    w->cmdFakeShuffle->setFocus();
    // Starts at -1, which is neither outcome, so a callback that did not run cannot pass for one
    // that did.
    int depthDuringRepeat = -1;
    Soon([&] {
        // Auto-repeat sends release and press pairs while the key stays down.
        for (int i = 0; i < 3; ++i) {
            // Neither half of a repeat may act. A release taken as real would end the animation
            // early, and a press taken as new would start another inside it and not return here
            // until that one was stopped.
            SendKey(w->cmdFakeShuffle, QEvent::KeyRelease, Qt::Key_S, true);
            SendKey(w->cmdFakeShuffle, QEvent::KeyPress, Qt::Key_S, true);
        }
        depthDuringRepeat = frmReadingCards::ShuffleRunning() ? 1 : 0;
        SendKey(w->cmdFakeShuffle, QEvent::KeyRelease, Qt::Key_S, false);
    });
    Watchdog();
    SendKey(w->cmdFakeShuffle, QEvent::KeyPress, Qt::Key_S, false);
    EXPECT_FALSE(watchdogFired);
    EXPECT_EQ(depthDuringRepeat, 1);
    EXPECT_FALSE(frmReadingCards::ShuffleRunning());
}

TEST_F(CardStrip, CommandsThatMustNotRunInsideTheAnimationAreIgnored) {
    frmNewReading* w = Deal(6, 3);
    Click(frmReadingCards::loaded()->picCard[1]); // something to save
    bool dialog = false;
    // Commands that close the window, open a dialog or change the page are tried while the
    // animation is still on the call stack. Carrying one out could remove the window that the
    // animation returns to, so all of them must do nothing.
    Soon([&] {
        Click(w->cmdSave);
        Click(w->cmdClose);
        QTest::keyClick(w, Qt::Key_Escape);
        Click(w->cmdInterpret);
        Click(w->picLocation[1]);
        Click(w->cmdContinue);
        dialog = frmSaveReading::isLoaded();
        frmReadingCards::StopShuffle();
    });
    Watchdog();
    QTest::mousePress(w->cmdFakeShuffle, Qt::LeftButton);
    QTest::mouseRelease(w->cmdFakeShuffle, Qt::LeftButton);
    EXPECT_FALSE(watchdogFired);
    EXPECT_FALSE(dialog);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(frmNewReading::isLoaded());
    EXPECT_FALSE(frmReadingInterpretLocation::isLoaded());
    // The spread page is still showing, so Continue did not turn the page either.
    EXPECT_TRUE(w->picSpread->isVisible());
}

TEST_F(CardStrip, WithDuplicatesEachDealStartsTheAnimationUntilShuffleIsReleased) {
    frmNewReading* w = Deal(3, 3, true);
    frmReadingCards* strip = frmReadingCards::loaded();
    bool animating = false;
    // The click on a card starts the animation by itself, and this callback runs within it. The
    // release is queued before the button is pressed, because the press may not return until the
    // release has come.
    Soon([&] {
        animating = frmReadingCards::ShuffleRunning();
        Soon([&] { QTest::mouseRelease(w->cmdFakeShuffle, Qt::LeftButton); });
        QTest::mousePress(w->cmdFakeShuffle, Qt::LeftButton);
    });
    Watchdog();
    Click(strip->picCard[1]);
    EXPECT_FALSE(watchdogFired);
    EXPECT_TRUE(animating);
    // With duplicates allowed a dealt card goes back to the strip, so 3 cards are left and all
    // three are visible.
    EXPECT_EQ(w->DeckCardsLeft, 3);
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(strip->picCard[i]->isVisible());
}

TEST_F(CardStrip, TheAnimationThatStartedByItselfEndsWhenTheLastCardClosesTheStrip) {
    frmNewReading* w = Deal(3, 2, true);
    // A QPointer turns null when the strip is deleted, so the callback below does not click on a
    // window that has gone.
    QPointer<frmReadingCards> strip = frmReadingCards::loaded();
    // Inside the animation that follows the first card, the last location is dealt.
    Soon([&] {
        if (strip) Click(strip->picCard[2]);
    });
    Watchdog();
    Click(strip->picCard[1]);
    EXPECT_FALSE(watchdogFired);
    // One past the 2 locations, which means that all are filled. The strip was closed by the inner
    // click while the outer animation was still running, and that animation had to end without a
    // release.
    EXPECT_EQ(w->ThisLocationNumber, 3);
    EXPECT_FALSE(frmReadingCards::isLoaded());
    EXPECT_FALSE(w->cmdFakeShuffle->isEnabled());
    EXPECT_TRUE(w->cmdDeal->isEnabled());
    // Runs deferred deletions now, while the test's objects still exist, instead of during a later
    // test.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(CardStrip, AllCardsWithDuplicatesWaitsForEachAnimation) {
    frmNewReading* w = Deal(4, 3, true);
    int releases = 0;
    // Owns the pending checks, so none outlives this test however late a slow machine runs it.
    QObject checks;
    // Stops a running animation, then schedules itself again every 5 ms while a location from 1 to
    // 3 is still open. It captures itself by reference, so it must outlive its pending timers.
    std::function<void()> release = [&] {
        if (frmReadingCards::ShuffleRunning()) {
            ++releases;
            frmReadingCards::StopShuffle();
        }
        if (w->ThisLocationNumber <= 3) QTimer::singleShot(5, &checks, release);
    };
    QTimer::singleShot(0, &checks, release);
    Watchdog(5000);
    Click(w->cmdAllCards);
    EXPECT_FALSE(watchdogFired);
    EXPECT_EQ(w->ThisLocationNumber, 4);
    // Locations 1 and 2 are each followed by an animation that has to be stopped; the third ends
    // the deal.
    EXPECT_EQ(releases, 2); // after every card but the last
    QTest::qWait(20);       // the last scheduled check runs while w is still there
}

TEST_F(CardStrip, AShuffleStartedFromTheKeyboardEndsWhenTheKeyIsReleasedWhereverTheFocusWent) {
    frmNewReading* w = Deal(10, 3);
    frmReadingCards* strip = frmReadingCards::loaded();
    // Where the focus is when the key comes up: another button of the window, or the strip.
    for (QWidget* releasedAt : std::vector<QWidget*>{w->cmdClose, strip}) {
        w->cmdFakeShuffle->setFocus();
        bool running = false;
        Soon([&] {
            running = frmReadingCards::ShuffleRunning();
            // The focus moves during the animation, so the release reaches a widget that did not
            // see the press. The animation must still end, or it would run on with no key held.
            releasedAt->setFocus();
            SendKey(releasedAt, QEvent::KeyRelease, Qt::Key_S, false);
        });
        // Cleared for the second round, since a watchdog that fired in the first would otherwise
        // fail both.
        watchdogFired = false;
        Watchdog(1000);
        SendKey(w->cmdFakeShuffle, QEvent::KeyPress, Qt::Key_S, false);
        EXPECT_TRUE(running);
        EXPECT_FALSE(watchdogFired);
        EXPECT_FALSE(frmReadingCards::ShuffleRunning());
    }
    // Commands answer again once it has ended.
    Click(w->cmdNextCard);
    EXPECT_EQ(w->ThisLocationNumber, 2);
}
