#pragma once
// The reading window and its strip, driven offscreen from a deck and spread put in the buffers by code.
#include "app/MDIMainForm.h"
#include "app/frmMainScreen.h"
#include "core/mdlStore.h"
#include "core/mdlVariables.h"
#include "platform/MdiChild.h"
#include "readings/DealTestSupport.h"
#include "readings/frmNewReading.h"
#include "readings/frmReadingCards.h"
#include "readings/frmReadingInterpretLocation.h"
#include "readings/frmSaveReading.h"
#include "readings/mdlDeal.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

class ReadingWindowTest : public ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        ResetStripState();
        WritePicture(std::filesystem::path(CardsFolder) / "C000000.bmp", 121, 153);
        MDIMainForm::instance()->resize(1280, 1000);
        MDIMainForm::instance()->show();
        // Window shortcuts (Esc) answer only in the active window.
        MDIMainForm::instance()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(MDIMainForm::instance()));
    }
    void TearDown() override {
        frmReadingCards::StopShuffle();
        frmReadingInterpretLocation::unloadForm();
        frmReadingCards::unloadForm();
        frmNewReading::unloadForm();
        if (auto* menu = frmMainScreen::loaded()) OuterWindow(menu)->hide();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ResetStripState();
        ProgramFolderTest::TearDown();
    }

    // A deck of `cards` cards and a spread of `locations` locations, loaded as the set-up leaves them.
    void Prepare(int16_t cards, int16_t locations, bool duplicates = false, bool reversed = false) {
        InstallDeck(1, "Deck", cards, reversed);
        InstallSpread(1, "Spread", locations, {1});
        ASSERT_GT(FindDeckByName("Deck"), 0);
        CurrentDeck = DeckScanBuffer;
        bool removed = false;
        ASSERT_TRUE(LoadWorkingDeck(removed));
        ASSERT_GT(FindSpreadByName("Spread"), 0);
        CurrentSpread = SpreadScanBuffer;
        CardTypesUsed.fill(false);
        CardTypesUsed[0] = true;
        UseReversedCards = reversed;
        AllowDuplicateCards = duplicates;
        ClearCurrentReading();
        CurrentReading.UseReversed = reversed;
        CurrentReading.AllowDuplicates = duplicates;
    }

    // The window as the main menu and the set-up dialog leave it.
    frmNewReading* Open() {
        frmNewReading* w = frmNewReading::instance();
        ShowForm(w);
        w->Initialize();
        return w;
    }

    static void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

    // Strip position k's card title in DeckDesign.
    static std::string StripTitle(int k) {
        return DeckDesign.Cards[ReadingStrip.StripCards[k]].CardTitle.trimmed();
    }

    // Runs f once the event loop (or a running shuffle animation) takes events again.
    static void Soon(std::function<void()> f) { QTimer::singleShot(0, std::move(f)); }

    // Answers the save dialog the window opens modally by cancelling it.
    static void CancelSaveDialogSoon() {
        Soon([] {
            if (frmSaveReading* d = frmSaveReading::loaded()) d->reject();
        });
    }

    ScriptedRandom random{false};
};
