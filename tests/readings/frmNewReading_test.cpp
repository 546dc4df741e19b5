/*
 * Plays whole readings through the reading window and the card strip docked below it: Continue
 * shuffles and opens the strip, cards go to the locations in number order, and Save, Close or a
 * later FillFields work on the result. The windows share CurrentReading, CurrentSpread, DeckDesign
 * and the strip's own state, which outlives the strip window. Prepare must therefore come before
 * Open, and changes to the spread or deck buffers belong between the two. Random numbers, message
 * answers and dialog callbacks are queued before the click that uses them up.
 */
#include "readings/ReadingWindowTest.h"

#include "core/mdlFORM.h"
#include "platform/ImageBox.h"
#include "platform/QtText.h"
#include "platform/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <set>

namespace {

// Adds nothing to its base; it gives the tests here a suite name of their own.
class ReadingWindow : public ReadingWindowTest {};

// Where the test spreads put location i (tests/support InstallSpread).
QPoint LocationPlace(int i) {
    // Five locations to a row, 1800 twips apart, with rows 1100 twips apart. Location 7 is in
    // column 6 % 5 = 1 and row 6 / 5 = 1, so it lies at 1920, 1220 twips.
    return QPoint(TwipsToPx(120 + 1800 * ((i - 1) % 5)), TwipsToPx(120 + 1100 * ((i - 1) / 5)));
}

} // namespace

TEST_F(ReadingWindow, ContinueLaysOutTheLocationsAndOpensTheDockedStrip) {
    // Nine cards for seven locations, so the counts below cannot be mixed up.
    Prepare(9, 7);
    frmNewReading* w = Open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Reading - Spread title"));
    EXPECT_TRUE(w->picIntroduction->isVisible());
    EXPECT_FALSE(w->txtIssue->isVisible()); // the spread takes no question
    EXPECT_FALSE(frmReadingCards::isLoaded());

    Click(w->cmdContinue);
    for (int i = 1; i <= 7; ++i) {
        EXPECT_TRUE(w->picLocation[i]->isVisible()) << i;
        EXPECT_EQ(w->picLocation[i]->pos(), LocationPlace(i)) << i;
        EXPECT_EQ(w->lblCardTitle[i]->text(), QStringLiteral("%1. Place %1").arg(i));
        EXPECT_EQ(w->lblCardNumber[i]->text(), QString::number(i));
        EXPECT_TRUE(w->lblCardNumber[i]->isVisible());
    }
    EXPECT_FALSE(w->picLocation[8]->isVisible());
    EXPECT_TRUE(w->picSpread->isVisible());
    EXPECT_FALSE(w->picIntroduction->isVisible());
    EXPECT_EQ(w->cmdContinue->text(), QStringLiteral("&Back"));
    // A window can only stand on whole pixels. At 15 twips each, 50 twips become 3 pixels, which
    // read back as 45, so the expected value takes the same round trip.
    EXPECT_EQ(FormTop(w), TwipsToPx(50) * 15); // top centre

    frmReadingCards* strip = frmReadingCards::loaded();
    ASSERT_TRUE(strip);
    EXPECT_TRUE(strip->isVisible());
    EXPECT_TRUE(w->frmReadingCardsIsLoaded);
    EXPECT_TRUE(w->Timer1->isActive());
    EXPECT_EQ(w->DeckCardsLeft, 9);
    EXPECT_EQ(frmReadingCards::MaxCardsUsed, 9);
    // The strip hangs 50 twips below the window; the tolerance of 15 twips is one pixel of
    // rounding.
    EXPECT_NEAR(FormTop(strip), FormTop(w) + FormHeight(w) + 50, 15);
    EXPECT_EQ(FormLeft(strip), FormLeft(w));
    // The strip has 100 places whatever the deck; only the first nine, one for each card, may
    // show.
    for (int i = 1; i <= 100; ++i)
        EXPECT_EQ(strip->picCard[i]->isVisible(), i <= 9) << i;
    EXPECT_TRUE(w->cmdNextCard->isEnabled());
    EXPECT_TRUE(w->cmdAllCards->isEnabled());
    EXPECT_TRUE(w->cmdFakeShuffle->isEnabled());
    EXPECT_FALSE(w->cmdDeal->isEnabled());
    EXPECT_EQ(CurrentReading.SpreadID, 1);
    EXPECT_EQ(CurrentReading.DeckID, 1);

    // Back hides the strip with the page; Continue brings both back without a new shuffle.
    VbArray<int16_t, 1, 100> shuffled = ReadingStrip.StripCards;
    // The button now means Back. The copy taken just before is compared after the second click, so
    // a new shuffle on the way would be noticed.
    Click(w->cmdContinue);
    EXPECT_FALSE(strip->isVisible());
    EXPECT_FALSE(w->cmdNextCard->isEnabled());
    Click(w->cmdContinue);
    EXPECT_TRUE(strip->isVisible());
    EXPECT_EQ(ReadingStrip.StripCards, shuffled);
}

TEST_F(ReadingWindow, CaptionCarriesTheIssueAndTheBoxKeepsRoomForItsPadding) {
    Prepare(3, 2);
    // Set in the buffer before the window opens, because the window decides on loading whether to
    // show the issue box.
    CurrentSpread.AllowQuestion = true;
    frmNewReading* w = Open();
    ASSERT_TRUE(w->txtIssue->isVisible());
    w->txtIssue->setFocus();
    QTest::keyClicks(w->txtIssue, QString(130, QChar('x')));
    // The box stops at 121 characters: with two blanks on each side that makes 125, the full width
    // of the stored issue.
    EXPECT_EQ(w->txtIssue->text().size(), 121);

    w->txtIssue->clear();
    QTest::keyClicks(w->txtIssue, QStringLiteral("  Will it rain?  "));
    Click(w->cmdContinue); // the box loses the focus first
    EXPECT_EQ(w->txtIssue->text(), QStringLiteral("Will it rain?"));
    EXPECT_EQ(CurrentReading.Issue.trimmed(), "Will it rain?");
    // One blank separates the title from the issue and two more are the padding, hence three after
    // the colon. The box itself shows the trimmed text.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Reading - Spread title:   Will it rain?  "));
    EXPECT_FALSE(w->lblTheIssue->isVisible());

    // A full box is stored whole, two blanks on each side.
    Click(w->cmdContinue);
    w->txtIssue->setFocus();
    w->txtIssue->clear();
    QTest::keyClicks(w->txtIssue, QString(121, QChar('y')));
    QTest::keyClick(w->txtIssue, Qt::Key_Return); // Enter in the box is Continue
    ASSERT_TRUE(w->picSpread->isVisible());
    // Has to be arranged before the click on Save, which does not return while its dialog is open.
    CancelSaveDialogSoon();
    Click(w->cmdSave);
    // The raw field is compared, since trimming would hide a lost blank or a cut last character: 2
    // + 121 + 2 = 125.
    EXPECT_EQ(CurrentReading.Issue.raw(), "  " + std::string(121, 'y') + "  ");
}

TEST_F(ReadingWindow, TheIssueBoxHasTheFocusAndEscClosesFromIt) {
    Prepare(3, 2);
    CurrentSpread.AllowQuestion = true;
    frmNewReading* w = Open();
    // Lets pending window and focus events run, so that the focus widget read next is the final
    // one.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w->txtIssue);
    QTest::keyClicks(w->txtIssue, QStringLiteral("Rain?"));
    QTest::keyClick(w->txtIssue, Qt::Key_Escape);
    EXPECT_TRUE(messages.shown.empty()); // the issue alone is no change
    EXPECT_FALSE(frmNewReading::isLoaded());
}

TEST_F(ReadingWindow, DealingFillsTheLocationsInNumberOrderAndClosesTheStripAtTheEnd) {
    Prepare(4, 3);
    // These numbers make the shuffle leave the deck in order, so position n on the strip holds
    // card n and the expected cards can be read off the positions. They must be queued before
    // Continue, which does the shuffling.
    random.push(IdentityShuffle(4));
    frmNewReading* w = Open();
    Click(w->cmdContinue);
    frmReadingCards* strip = frmReadingCards::loaded();
    ASSERT_TRUE(strip);

    // The location is not chosen by the user: whichever card is clicked goes to the next empty
    // location, here card 3 to location 1.
    Click(strip->picCard[3]);
    EXPECT_EQ(w->lblCardName[1]->text(), QStringLiteral("Deck 3"));
    EXPECT_FALSE(w->lblCardNumber[1]->isVisible());
    EXPECT_TRUE(w->imgCard[1]->hasPicture());
    EXPECT_TRUE(w->imgCard[1]->pictureFile().endsWith(ToQ(DeckDesign.Cards[3].Picture[1].trimmed())));
    EXPECT_EQ(CurrentReading.LocationCards[1], 3);
    EXPECT_TRUE(CurrentReading.LocationUpright[1]);
    EXPECT_FALSE(strip->picCard[3]->isVisible());
    EXPECT_EQ(w->DeckCardsLeft, 3);
    EXPECT_EQ(w->ThisLocationNumber, 2);
    EXPECT_TRUE(w->ReadingChanged);
    EXPECT_FALSE(w->cmdContinue->isEnabled()); // no Back once a card lies
    EXPECT_TRUE(w->cmdInterpret->isEnabled());

    random.push({0.0}); // the first card still on the strip
    // Position 3 is already empty but position 1 is not, so a random value of 0 yields card 1.
    Click(w->cmdNextCard);
    EXPECT_EQ(w->lblCardName[2]->text(), QStringLiteral("Deck 1"));
    EXPECT_EQ(CurrentReading.LocationCards[2], 1);

    Click(strip->picCard[4]);
    EXPECT_EQ(CurrentReading.LocationCards[3], 4);
    // One past the last of the three locations means that the deal is complete. That closes the
    // strip although one card is left on it.
    EXPECT_EQ(w->ThisLocationNumber, 4);
    EXPECT_FALSE(frmReadingCards::isLoaded());
    EXPECT_FALSE(w->frmReadingCardsIsLoaded);
    EXPECT_FALSE(w->Timer1->isActive());
    EXPECT_TRUE(w->cmdDeal->isEnabled());
    for (QPushButton* b : {w->cmdNextCard, w->cmdAllCards, w->cmdFakeShuffle})
        EXPECT_FALSE(b->isEnabled());
    // The closed strip keeps its positions for Save.
    EXPECT_EQ(frmReadingCards::getLocationCard(3), 3);
    // Asking for a position works without the strip window and must not load it again as a side
    // effect.
    EXPECT_FALSE(frmReadingCards::isLoaded());

    // Deal again: the same reading, every location cleared, a fresh strip.
    CurrentReading.EntryName = "Monday";
    CurrentReading.Issue = "  rain  ";
    // A new deal clears the cards but keeps what identifies the reading. Name and issue were
    // filled just above so that losing them would show.
    Click(w->cmdDeal);
    EXPECT_EQ(CurrentReading.EntryName.trimmed(), "Monday");
    EXPECT_EQ(CurrentReading.Issue.trimmed(), "rain");
    EXPECT_EQ(CurrentReading.SpreadID, 1);
    EXPECT_EQ(CurrentReading.DeckID, 1);
    EXPECT_EQ(CurrentReading.LocationCards[1], 0);
    EXPECT_EQ(w->ThisLocationNumber, 1);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FALSE(w->imgCard[i]->hasPicture());
        EXPECT_TRUE(w->lblCardName[i]->text().isEmpty());
        EXPECT_TRUE(w->lblCardNumber[i]->isVisible());
    }
    EXPECT_TRUE(frmReadingCards::isLoaded());
    EXPECT_TRUE(w->cmdContinue->isEnabled());
    EXPECT_FALSE(w->cmdDeal->isEnabled());
    EXPECT_EQ(w->DeckCardsLeft, 4);
}

TEST_F(ReadingWindow, AllCardsDealsEveryLocation) {
    Prepare(5, 4, false, true);
    frmNewReading* w = Open();
    Click(w->cmdContinue);
    Click(w->cmdAllCards);
    // Four locations are filled, so the counter stands one past the last.
    EXPECT_EQ(w->ThisLocationNumber, 5);
    EXPECT_FALSE(frmReadingCards::isLoaded());
    // A set drops duplicates, so a size of four at the end proves that no card was dealt twice.
    std::set<int> cards;
    for (int i = 1; i <= 4; ++i) {
        EXPECT_TRUE(w->imgCard[i]->hasPicture());
        cards.insert(CurrentReading.LocationCards[i]);
        // A reversed card shows its reversed picture.
        const CardRecord& c = DeckDesign.Cards[CurrentReading.LocationCards[i]];
        // Picture 1 is the upright one and picture 2 the reversed one.
        EXPECT_TRUE(w->imgCard[i]->pictureFile().endsWith(
            ToQ(c.Picture[CurrentReading.LocationUpright[i] ? 1 : 2].trimmed())));
    }
    EXPECT_EQ(cards.size(), 4u);
}

TEST_F(ReadingWindow, InterpretAndLocationClicksChooseTheLocation) {
    Prepare(4, 3);
    frmNewReading* w = Open();
    Click(w->cmdContinue);
    // deal is the number of cards to deal before asking; expected is the location that Interpret
    // must then choose.
    struct Step {
        int deal;
        int16_t expected;
    };
    // The rounds build on each other. With no card or one card dealt Interpret takes location 1,
    // with two cards 2, with three cards 3: the location filled last, but never below 1.
    for (const Step& s : std::vector<Step>{{0, 1}, {1, 1}, {1, 2}, {1, 3}}) {
        for (int k = 0; k < s.deal; ++k)
            Click(w->cmdNextCard);
        Click(w->cmdInterpret);
        EXPECT_EQ(w->QueryLocation, s.expected) << w->ThisLocationNumber;
        EXPECT_TRUE(frmReadingInterpretLocation::isLoaded());
        // Coming back to the reading window closes the interpretation.
        w->GiveFocus();
        EXPECT_FALSE(frmReadingInterpretLocation::isLoaded());
    }
    // A click on a location picks that one, no matter how far the deal has come.
    Click(w->lblCardTitle[2]);
    EXPECT_EQ(w->QueryLocation, 2);
    w->GiveFocus();
    Click(w->picLocation[3]);
    EXPECT_EQ(w->QueryLocation, 3);
}

TEST_F(ReadingWindow, SaveFillsTheReadingWithTheDealAndTheStrip) {
    Prepare(6, 4);
    // Versions unlike any default show that Save copies them from the deck and spread buffers.
    DeckDesign.DeckVersion = 4;
    CurrentSpread.SpreadVersion = 9;
    random.push(IdentityShuffle(6));
    frmNewReading* w = Open();
    Click(w->cmdContinue);
    // With the deck in order, cards 2 and 5 go to locations 1 and 2.
    Click(frmReadingCards::loaded()->picCard[2]);
    Click(frmReadingCards::loaded()->picCard[5]);

    bool dialogShown = false;
    // Runs while the save dialog is open, the only moment at which the buffer can be seen as the
    // dialog finds it.
    Soon([&] {
        frmSaveReading* d = frmSaveReading::loaded();
        dialogShown = d && d->isVisible();
        // What the dialog will write is in the buffer by the time it shows.
        EXPECT_EQ(CurrentReading.DealtCount, 2);
        if (d) d->reject();
    });
    Click(w->cmdSave);
    EXPECT_TRUE(dialogShown);
    // Positions 1, 3, 4 and 6 still hold a card; 2 and 5 were dealt, and those above 6 never had
    // one.
    for (int i = 1; i <= 100; ++i)
        EXPECT_EQ(CurrentReading.DeckCardShown[i], i <= 6 && i != 2 && i != 5) << i;
    EXPECT_EQ(CurrentReading.DeckID, 1);
    EXPECT_EQ(CurrentReading.DeckVersion, 4);
    EXPECT_EQ(CurrentReading.SpreadID, 1);
    EXPECT_EQ(CurrentReading.SpreadVersion, 9);
    EXPECT_EQ(CurrentReading.LocationCards[1], 2);
    EXPECT_EQ(CurrentReading.LocationCards[2], 5);
    for (int i = 1; i <= 100; ++i) {
        EXPECT_EQ(CurrentReading.ShuffledCards[i], frmReadingCards::getLocationCard(i));
        EXPECT_EQ(CurrentReading.ShuffledUpright[i], frmReadingCards::getLocationIsUpright(i));
    }
    // The spread takes no question, so the issue is stored as 125 blanks, not as an empty text.
    EXPECT_EQ(CurrentReading.Issue.raw(), std::string(125, ' '));
}

TEST_F(ReadingWindow, FillFieldsRestoresAHalfDealtReadingWithItsStrip) {
    Prepare(6, 4, false, true);
    // Fixed numbers make the shuffled order repeatable.
    random.push({0.9, 0.9, 0.1, 0.1, 0.5, 0.6, 0.3, 0.0, 0.2, 0.7, 0.6, 0.2});
    frmNewReading* w = Open();
    Click(w->cmdContinue);
    Click(frmReadingCards::loaded()->picCard[4]);
    Click(frmReadingCards::loaded()->picCard[1]);
    CancelSaveDialogSoon();
    Click(w->cmdSave);
    // A copy taken after Save has filled the buffer; the live buffer is cleared further down and
    // everything restored is measured against this copy.
    ReadingRecord saved = CurrentReading;
    QStringList names = {w->lblCardName[1]->text(), w->lblCardName[2]->text()};
    messages.answer(MsgAnswer::No);
    Click(w->cmdClose);
    // Qt deletes such windows only when the deferred event is delivered. Sending it now makes sure
    // that the old window is gone before instance() is asked for a new one.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(frmNewReading::isLoaded());

    // Another run would start with another strip; the restore must not depend on it.
    ResetStripState();
    random.clear();
    ClearCurrentReading();
    CurrentReading = saved;
    w = frmNewReading::instance();
    w->FillFields();

    EXPECT_EQ(w->lblCardName[1]->text(), names[0]);
    EXPECT_EQ(w->lblCardName[2]->text(), names[1]);
    EXPECT_FALSE(w->lblCardNumber[2]->isVisible());
    EXPECT_TRUE(w->lblCardNumber[3]->isVisible());
    // Two of the four locations are filled, so the deal stands at 3, and 6 - 2 = 4 cards are left
    // on the strip.
    EXPECT_EQ(w->ThisLocationNumber, 3);
    EXPECT_EQ(w->QueryLocation, 3);
    EXPECT_EQ(w->DeckCardsLeft, 4);
    EXPECT_FALSE(w->ReadingChanged);
    EXPECT_FALSE(frmReadingCards::LoadingReading);
    // Restoring only reads the record. A change here would be written back by the next save.
    EXPECT_EQ(CurrentReading, saved);
    frmReadingCards* strip = frmReadingCards::loaded();
    ASSERT_TRUE(strip);
    for (int i = 1; i <= 100; ++i) {
        EXPECT_EQ(strip->picCard[i]->isVisible(), saved.DeckCardShown[i]) << i;
        EXPECT_EQ(frmReadingCards::getLocationCard(i), saved.ShuffledCards[i]) << i;
        EXPECT_EQ(frmReadingCards::getLocationIsUpright(i), saved.ShuffledUpright[i]) << i;
    }
    EXPECT_TRUE(w->cmdNextCard->isEnabled());
    EXPECT_FALSE(w->cmdDeal->isEnabled());
    EXPECT_TRUE(w->cmdContinue->isEnabled());

    // The deal goes on at location 3 with a card that was left on the strip.
    random.push({0.0});
    // Positions 1 and 4 were emptied before saving, so a random value of 0 now finds position 2.
    // Both its card and its direction must come from the saved shuffle.
    Click(w->cmdNextCard);
    EXPECT_EQ(CurrentReading.LocationCards[3], saved.ShuffledCards[2]);
    EXPECT_EQ(CurrentReading.LocationUpright[3], saved.ShuffledUpright[2]);
}

TEST_F(ReadingWindow, FillFieldsOfACompleteReadingLeavesTheStripClosed) {
    // As many cards as locations, so the deal uses up the whole strip.
    Prepare(3, 3);
    frmNewReading* w = Open();
    Click(w->cmdContinue);
    Click(w->cmdAllCards);
    CancelSaveDialogSoon();
    Click(w->cmdSave);
    ReadingRecord saved = CurrentReading;
    messages.answer(MsgAnswer::No);
    Click(w->cmdClose);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Wipes the strip's state first, so that the positions checked below can only come from the
    // saved record.
    ResetStripState();
    CurrentReading = saved;
    w = frmNewReading::instance();
    w->FillFields();
    EXPECT_FALSE(frmReadingCards::isLoaded());
    EXPECT_TRUE(w->cmdDeal->isEnabled());
    for (QPushButton* b : {w->cmdNextCard, w->cmdAllCards, w->cmdFakeShuffle})
        EXPECT_FALSE(b->isEnabled());
    // All three locations are filled, so the counter is one past the last and no strip is needed.
    EXPECT_EQ(w->ThisLocationNumber, 4);
    for (int i = 1; i <= 100; ++i)
        EXPECT_EQ(frmReadingCards::getLocationCard(i), saved.ShuffledCards[i]);
    // Back and Continue do not bring the strip back.
    Click(w->cmdContinue);
    // A strip opened here would offer cards for a reading that has no empty location left.
    Click(w->cmdContinue);
    EXPECT_FALSE(w->cmdNextCard->isEnabled());
    EXPECT_TRUE(w->cmdDeal->isEnabled());
}

TEST_F(ReadingWindow, FillFieldsChecksTheRecordsCardsAgainstTheDeck) {
    Prepare(4, 3);
    CurrentReading.SpreadID = 1;
    CurrentReading.DeckID = 1;
    // The record claims three cards, but the deal is only restored up to the first bad one:
    // location 1 keeps card 2, card 77 ends the run, and the valid card at location 3 no longer
    // counts.
    CurrentReading.DealtCount = 3;
    CurrentReading.LocationCards[1] = 2;
    CurrentReading.LocationCards[2] = 77; // not a card of this deck
    CurrentReading.LocationCards[3] = 1;
    CurrentReading.DeckCardShown.fill(true);
    // Positions 1 and 2 get cards 3 and 4; all others get 300, which the four-card deck does not
    // have. Every position is marked as shown, so only the check against the deck can hide the bad
    // ones.
    for (int i = 1; i <= 100; ++i)
        CurrentReading.ShuffledCards[i] = static_cast<int16_t>(i <= 2 ? i + 2 : 300);
    frmNewReading* w = frmNewReading::instance();
    w->FillFields();
    // One message covers the whole record, however many bad entries it holds.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(w->ThisLocationNumber, 2);
    EXPECT_EQ(w->lblCardName[1]->text(), QStringLiteral("Deck 2"));
    EXPECT_TRUE(w->lblCardNumber[2]->isVisible());
    // Only strip positions that hold a card of the deck are dealt from.
    EXPECT_EQ(w->DeckCardsLeft, 2);
    frmReadingCards* strip = frmReadingCards::loaded();
    ASSERT_TRUE(strip);
    EXPECT_TRUE(strip->picCard[2]->isVisible());
    EXPECT_FALSE(strip->picCard[3]->isVisible());
}

TEST_F(ReadingWindow, CloseAsksOnlyWhenTheReadingChanged) {
    Prepare(4, 2);
    frmNewReading* w = Open();
    Click(w->cmdContinue);
    // Shuffling and opening the strip is not a change; only a dealt card is, as the second half
    // shows.
    Click(w->cmdClose);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(frmNewReading::isLoaded());
    EXPECT_FALSE(frmReadingCards::isLoaded());
    ASSERT_TRUE(frmMainScreen::loaded());
    EXPECT_TRUE(frmMainScreen::loaded()->isVisible());
    // The closed window must really be gone before Open is called again.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    w = Open();
    Click(w->cmdContinue);
    Click(w->cmdNextCard);
    messages.answer(MsgAnswer::Cancel);
    QTest::keyClick(w->cmdSave, Qt::Key_Escape); // Esc is Close wherever the focus is
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Save changes to the reading?");
    EXPECT_EQ(messages.shown[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(messages.shown[0].defaultButton, MsgAnswer::Yes);
    // Cancel must leave the strip open as well as the window, or the deal could not go on.
    EXPECT_TRUE(frmNewReading::isLoaded());
    EXPECT_TRUE(frmReadingCards::isLoaded());

    // Yes saves first; a cancelled save dialog still closes the window.
    messages.answer(MsgAnswer::Yes);
    bool saveShown = false;
    Soon([&] {
        saveShown = frmSaveReading::loaded() != nullptr;
        if (frmSaveReading* d = frmSaveReading::loaded()) d->reject();
    });
    Click(w->cmdClose);
    EXPECT_TRUE(saveShown);
    // The reading buffer was filled before the dialog was turned down, and both windows close all
    // the same.
    EXPECT_EQ(CurrentReading.DealtCount, 1);
    EXPECT_FALSE(frmNewReading::isLoaded());
    EXPECT_FALSE(frmReadingCards::isLoaded());
}

TEST_F(ReadingWindow, ASpreadWithoutLocationsSaysSoAndDealsNothing) {
    Prepare(3, 0);
    frmNewReading* w = Open();
    Click(w->cmdContinue);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "No locations were created for this spread.");
    EXPECT_FALSE(w->cmdContinue->isEnabled());
    // With no location to fill, neither button may move the counter or put a card into the
    // reading.
    Click(w->cmdAllCards);
    Click(w->cmdNextCard);
    EXPECT_EQ(w->ThisLocationNumber, 1);
    EXPECT_EQ(CurrentReading.LocationCards[1], 0);
}

TEST_F(ReadingWindow, ADeckWithoutCardTitlesFitsPicturesIntoATallerBox) {
    Prepare(3, 2);
    // Changed between Prepare and Open, so that the window finds it when it lays out its
    // locations.
    DeckDesign.DisplayCardTitles = false;
    frmNewReading* w = Open();
    EXPECT_FALSE(w->lblCardName[1]->isVisible());
    Click(w->cmdContinue);
    EXPECT_EQ(w->IMGHeight, 1410);
}

TEST_F(ReadingWindow, TheBackgroundIsStretchedOrAtItsOwnSizeAndAMissingOneIsReported) {
    Prepare(3, 2);
    WritePicture(std::filesystem::path(CardsFolder) / "S000001.bmp", 20, 10);
    CurrentSpread.BackgroundPicture = "S000001.bmp";
    CurrentSpread.StretchBackground = true;
    frmNewReading* w = Open();
    EXPECT_TRUE(w->imgBackground->hasPicture());
    EXPECT_TRUE(w->imgBackground->stretch());
    EXPECT_EQ(w->imgBackground->size(), QSize(TwipsToPx(9615), TwipsToPx(5895)));
    CurrentSpread.StretchBackground = false;
    // Initialize reads the spread buffer again, so the same window can be tried with several
    // backgrounds.
    w->Initialize();
    EXPECT_FALSE(w->imgBackground->stretch());
    EXPECT_TRUE(messages.shown.empty());

    CurrentSpread.BackgroundPicture = "S000002.bmp";
    w->Initialize();
    // A named file that cannot be found gives one message and clears the earlier picture.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_FALSE(w->imgBackground->hasPicture());
    // A missing background must not stop the reading: the locations are still laid out.
    Click(w->cmdContinue);
    EXPECT_TRUE(w->picLocation[2]->isVisible());

    CurrentSpread.BackgroundPicture = "none";
    w->Initialize();
    // "none" stands for no background, so the count stays at the one message from before.
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_FALSE(w->imgBackground->hasPicture());
}
