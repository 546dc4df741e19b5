/*
 * Takes decks through their whole life by way of the windows: made, saved, viewed, edited,
 * deleted, and guarded by a password. Picked files go from the art folder to the temp folder and
 * reach CardsFolder when the deck is saved, so the tests compare windows, record files and folder
 * contents after each stage. Pickers, dialogs and message answers are queued before the click that
 * triggers them. Form pointers are fetched again after a window closes, since the form behind an
 * old one may be gone.
 */
#include "DecksWindowTest.h"

#include "core/mdlRecordFile.h"
#include "core/mdlStore.h"
#include "core/mdlVariables.h"
#include "platform/ImageBox.h"
#include "platform/MdiChild.h"
#include "platform/MediaPlayer.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace fs = std::filesystem;

namespace {

// An empty name counts as not stored, so a card without a picture or sound fails the check.
bool InCards(const std::string& stored) {
    return !stored.empty() && fs::is_regular_file(fs::path(CardsFolder) / stored);
}

// Cards come back in file order, which is the order they were added in and not the sorted order of
// the designer's list. A failed read marks the test as failed but still returns what was read.
std::vector<CardRecord> SavedCards() {
    std::vector<CardRecord> cards;
    EXPECT_TRUE(ReadAllRecords(CardsFile, cards));
    return cards;
}

class DecksRoad : public DecksWindowTest {
  protected:
    // Adds a card through the editor: both pictures picked, an upright sound, Save-Close.
    void AddCard(const QString& title, const QString& up, const QString& rev, const QString& sound) {
        frmDesignDeck* designer = frmDesignDeck::loaded();
        // Both picks are queued ahead because one click on Add opens the two pickers in turn,
        // upright before reversed.
        PickWhenShown<frmGetImageFile>(up, 1);
        PickWhenShown<frmGetImageFile>(rev, 2);
        Click(designer->cmdAddCard);
        frmAddCard* editor = frmAddCard::loaded();
        // ASSERT in a helper returns from the helper only; the calling test goes on with the
        // failure recorded.
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->windowTitle(), "Add Card");
        QTest::keyClicks(editor->txtCardTitle, title);
        QTest::keyClicks(editor->txtDescription, "About " + title);
        PickWhenShown<frmGetSoundFile>(sound, 1);
        Click(editor->cmdGetSound);
        // The editor hands a picked sound to its player straight away, before the card is saved.
        EXPECT_FALSE(editor->MediaPlayer1->fileName().isEmpty());
        Click(editor->cmdSaveClose);
        EXPECT_FALSE(frmAddCard::isLoaded());
    }

    // New deck "Moon Deck" with the types Major Arcana, Minor Arcana and Court, reversed cards,
    // three cards, saved and closed.
    void MakeDeckThroughTheWindows() {
        frmDecks* menu = frmDecks::instance();
        ShowForm(menu);
        // Design opens the properties dialog before the designer appears, so its answers must be
        // queued before the click.
        WhenShown<frmDeckCardProperties>([](frmDeckCardProperties* d) {
            EXPECT_TRUE(d->chkUseReversed->isChecked());
            EXPECT_TRUE(d->chkDisplay->isChecked());
            EXPECT_EQ(d->txtCardTypeName[0]->text(), "Major Arcana");
            // Typing the name ticks the type by itself, as the next check shows.
            QTest::keyClicks(d->txtCardTypeName[2], "Court");
            EXPECT_TRUE(d->chkType[2]->isChecked());
            Click(d->cmdClose);
        });
        Click(menu->cmdDesign);
        frmDesignDeck* designer = frmDesignDeck::loaded();
        ASSERT_NE(designer, nullptr);
        // The menu may be unloaded or merely hidden; either is accepted. Visibility is asked of
        // the outer window that holds the form.
        EXPECT_FALSE(frmDecks::isLoaded() && OuterWindow(frmDecks::loaded())->isVisible());
        EXPECT_EQ(designer->windowTitle(), "Deck Design");
        EXPECT_FALSE(designer->cmdEditCard->isEnabled());
        // The title typed here comes back below as the name that Save Deck proposes.
        QTest::keyClicks(designer->txtDeckTitle, "Moon Deck");
        AddCard("Moon", "Moon.bmp", "Star.BMP", "bell.wav");
        AddCard("Sun", "Sun.bmp", "Tower.bmp", "wind.mp3");
        AddCard("Star", "Star.BMP", "Moon.bmp", "bell.wav");
        // The list is sorted by title, while the deck keeps the order of adding: Moon, Sun, Star.
        EXPECT_EQ(Rows(designer->lstCards), (QStringList{"Moon", "Star", "Sun"}));
        EXPECT_TRUE(designer->DesignModified);
        WhenShown<frmSaveDeck>([](frmSaveDeck* d) {
            EXPECT_EQ(d->txtSaveAs->text(), "Moon Deck");
            Click(d->cmdSave);
        });
        Click(designer->cmdSave);
        EXPECT_FALSE(designer->DesignModified);
        // Right after a save the design is unmodified, so Back asks nothing and no answer is
        // queued.
        Click(designer->cmdBack);
        EXPECT_FALSE(frmDesignDeck::isLoaded());
    }
};

TEST_F(DecksRoad, ADeckMadeThroughTheWindowsIsSavedViewedEditedAndDeleted) {
    MakeDeckThroughTheWindows();
    ASSERT_EQ(CountDeckRecords(DecksFile), 1);
    DeckRecord deck;
    ASSERT_TRUE(ReadRecord(DecksFile, 1, deck));
    EXPECT_EQ(deck.DeckName.trimmed(), "Moon Deck");
    EXPECT_EQ(deck.NumCards, 3);
    EXPECT_TRUE(deck.UseReversed);
    EXPECT_EQ(deck.CardTypeName[2].trimmed(), "Court");
    EXPECT_TRUE(deck.CardTypeUsed[2]);
    std::vector<CardRecord> cards = SavedCards();
    ASSERT_EQ(cards.size(), 3u);
    for (const auto& c : cards) {
        EXPECT_EQ(c.DeckID, deck.DeckID);
        EXPECT_TRUE(InCards(c.Picture[SideUpright].trimmed())) << c.Picture[SideUpright].trimmed();
        EXPECT_TRUE(InCards(c.Picture[SideReversed].trimmed())) << c.Picture[SideReversed].trimmed();
        EXPECT_TRUE(InCards(c.Sound[SideUpright].trimmed())) << c.Sound[SideUpright].trimmed();
        // A sound is named after its card's upright picture with one character in front. For a
        // picture CU00101.bmp, characters 0 to 6 are "CU00101", and the sound must hold the same
        // seven from index 1.
        EXPECT_EQ(c.Sound[SideUpright].trimmed().substr(1, 7), c.Picture[SideUpright].trimmed().substr(0, 7));
    }
    // Index 1 is Sun, the second card added, although the sorted list shows it last.
    EXPECT_EQ(cards[1].CardTitle.trimmed(), "Sun");
    EXPECT_EQ(cards[1].Description[SideUpright].trimmed(), "About Sun");
    // Compares whole contents, so a file stored under the right name but copied from another sound
    // would be caught.
    EXPECT_EQ(ReadFileBytes(fs::path(CardsFolder) / cards[1].Sound[SideUpright].trimmed()),
              ReadFileBytes(art / "wind.mp3"));

    // The menu lists the deck; the viewer shows its cards with their pictures and sounds.
    frmDecks* menu = frmDecks::loaded();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Rows(menu->lstDecks), QStringList{"Moon Deck"});
    EXPECT_EQ(menu->lblCardsField->text(), "3");
    Click(menu->cmdInfo);
    frmDeckInfo* viewer = frmDeckInfo::loaded();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->windowTitle().trimmed(), "Deck View - Moon Deck");
    EXPECT_EQ(Rows(viewer->lstCards), (QStringList{"Moon", "Star", "Sun"}));
    ClickRow(viewer->lstCards, "Sun");
    Click(viewer->cmdEditCard);
    frmViewCard* card = frmViewCard::loaded();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->txtCardTitle->text(), "Sun");
    EXPECT_EQ(card->txtDescription->toPlainText(), "About Sun");
    // The control holds a full path, so only its end is compared with the stored file name.
    EXPECT_TRUE(card->imgCard->pictureFile().endsWith(
        QString::fromStdString(cards[1].Picture[SideUpright].trimmed())));
    EXPECT_TRUE(card->MediaPlayer1->fileName().endsWith(
        QString::fromStdString(cards[1].Sound[SideUpright].trimmed())));
    Click(card->optReversed);
    EXPECT_TRUE(card->imgCard->pictureFile().endsWith(
        QString::fromStdString(cards[1].Picture[SideReversed].trimmed())));
    // AddCard picked a sound for the upright side only, so switching to Reversed must empty the
    // player and not leave the upright sound loaded.
    EXPECT_TRUE(card->MediaPlayer1->fileName().isEmpty());
    Click(card->cmdBack);
    EXPECT_TRUE(OuterWindow(viewer)->isVisible());
    Click(viewer->cmdBack);
    // Fetched again because the viewer took the menu's place and the earlier pointer may no longer
    // be valid.
    menu = frmDecks::loaded();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->lstDecks->currentRow(), 0);

    // Edit: the designer reopens the deck; one card renamed, one deleted, saved over the deck.
    Click(menu->cmdEdit);
    frmDesignDeck* designer = frmDesignDeck::loaded();
    ASSERT_NE(designer, nullptr);
    EXPECT_EQ(Rows(designer->lstCards), (QStringList{"Moon", "Star", "Sun"}));
    EXPECT_TRUE(designer->cmdEditCard->isEnabled());
    ClickRow(designer->lstCards, "Sun");
    Click(designer->cmdEditCard);
    frmAddCard* editor = frmAddCard::loaded();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), "Add Card - Sun");
    // Without selecting the old title first, the typed letters would be added to "Sun" and not
    // replace it.
    editor->txtCardTitle->selectAll();
    QTest::keyClicks(editor->txtCardTitle, "Sol");
    Click(editor->cmdSaveClose);
    // The rename moves the card in the list: Sol now sorts before Star.
    EXPECT_EQ(Rows(designer->lstCards), (QStringList{"Moon", "Sol", "Star"}));
    ClickRow(designer->lstCards, "Star");
    messages.answer(MsgAnswer::Yes);
    Click(designer->cmdDeleteCard);
    EXPECT_EQ(messages.shown.back().text, "Are you sure you want to delete card 'Star' ?");
    EXPECT_EQ(Rows(designer->lstCards), (QStringList{"Moon", "Sol"}));
    // Deleting leaves no row selected, and card editing needs one.
    EXPECT_FALSE(designer->cmdEditCard->isEnabled());
    // Two Yes answers are used in order: the first for the question whether to save changes, the
    // second for saving over the deck already stored under that name.
    messages.answer(MsgAnswer::Yes);
    WhenShown<frmSaveDeck>([](frmSaveDeck* d) { Click(d->cmdSave); });
    messages.answer(MsgAnswer::Yes);
    Click(designer->cmdBack);
    EXPECT_FALSE(frmDesignDeck::isLoaded());
    ASSERT_EQ(CountDeckRecords(DecksFile), 1);
    ASSERT_TRUE(ReadRecord(DecksFile, 1, deck));
    // Saving over the deck keeps a single record and raises its version.
    EXPECT_EQ(deck.DeckVersion, 2);
    EXPECT_EQ(deck.NumCards, 2);
    cards = SavedCards();
    ASSERT_EQ(cards.size(), 2u);
    // Sol keeps Sun's place in the file; Star, which was third, is gone.
    EXPECT_EQ(cards[1].CardTitle.trimmed(), "Sol");
    std::vector<std::string> media;
    for (const auto& c : cards)
        for (int s = SideUpright; s <= SideReversed; ++s) {
            EXPECT_TRUE(InCards(c.Picture[s].trimmed()));
            media.push_back(c.Picture[s].trimmed());
        }
    // Only the saved deck's media and the default picture are left.
    std::size_t files = 0;
    for (const auto& e : fs::directory_iterator(CardsFolder)) {
        (void)e;
        ++files;
    }
    // Four pictures, two upright sounds and the default picture make seven files. Anything more
    // would be left over from the deleted card or from the first save.
    EXPECT_EQ(files, media.size() + 2 + 1);

    // Delete: the deck, its cards and media go, and its id leaves every spread.
    AddSpread(MakeSpread(1, "Cross", 1, {deck.DeckID, 9}));
    AddSpread(MakeSpread(2, "Alone", 1, {deck.DeckID}));
    menu = frmDecks::loaded();
    ASSERT_NE(menu, nullptr);
    // One Yes for the deletion itself, one for the warning about a spread that uses solely this
    // deck.
    messages.answer(MsgAnswer::Yes);
    messages.answer(MsgAnswer::Yes);
    Click(menu->cmdDelete);
    // Guards the size() - 2 index below, which would wrap round with fewer than two messages.
    ASSERT_EQ(messages.shown.size() >= 2, true);
    EXPECT_EQ(
        messages.shown[messages.shown.size() - 2].text,
        "Are you sure you want to delete deck 'Moon Deck' ?\rBe aware that this deck will be removed from "
        "all spreads that use it.");
    // rfind with position 0 can only match at the start, so this is a test for a prefix.
    EXPECT_EQ(messages.shown.back().text.rfind("At least one spread uses solely this deck.", 0), 0u);
    EXPECT_EQ(CountDeckRecords(DecksFile), 0);
    EXPECT_EQ(CountCardRecords(CardsFile), 0);
    for (const auto& m : media)
        EXPECT_FALSE(InCards(m)) << m;
    EXPECT_TRUE(InCards("C000000.bmp"));
    // FindSpreadByID also loads the spread it finds into SpreadScanBuffer, so it must run before
    // each group of buffer checks.
    ASSERT_GT(FindSpreadByID(1), 0);
    EXPECT_EQ(SpreadScanBuffer.LinkedDeckCount, 1);
    // The links count from 1. The list was {deck, 9}; with the deck taken out, 9 moves down from
    // slot 2 to slot 1.
    EXPECT_EQ(SpreadScanBuffer.LinkedDeckIDs[1], 9);
    ASSERT_GT(FindSpreadByID(2), 0);
    EXPECT_EQ(SpreadScanBuffer.LinkedDeckCount, 0);
    EXPECT_TRUE(Rows(menu->lstDecks).isEmpty());
    EXPECT_FALSE(menu->cmdInfo->isEnabled());
    EXPECT_FALSE(menu->cmdEdit->isEnabled());
    EXPECT_FALSE(menu->cmdDelete->isEnabled());
    EXPECT_TRUE(menu->lblTitleField->text().isEmpty());
}

TEST_F(DecksRoad, AProtectedDeckAsksItsPasswordForEditAndDeleteButNotForView) {
    DeckRecord locked = ::MakeDeck(1, "Locked", 0);
    locked.IsProtected = true;
    locked.Password = "secret";
    AddDeck(locked);
    frmDecks* menu = frmDecks::instance();
    ShowForm(menu);
    ASSERT_EQ(menu->lstDecks->currentRow(), 0);
    // A byte copy of the whole file shows any write at all, not just a missing record.
    std::string before = ReadFileBytes(DecksFile);
    // The menu must survive a wrong password, since the second round clicks another button of the
    // same form.
    for (QPushButton* button : {menu->cmdEdit, menu->cmdDelete}) {
        WhenShown<frmGetPassword>([](frmGetPassword* p) {
            QTest::keyClicks(p->txtPassword, "wrong");
            Click(p->cmdOK);
        });
        Click(button);
        EXPECT_FALSE(frmDesignDeck::isLoaded());
        EXPECT_EQ(ReadFileBytes(DecksFile), before);
    }
    // No password lambda is queued here: viewing a protected deck opens it without asking.
    Click(menu->cmdInfo);
    EXPECT_TRUE(frmDeckInfo::isLoaded());
    Click(frmDeckInfo::loaded()->cmdBack);

    menu = frmDecks::loaded();
    ASSERT_NE(menu, nullptr);
    WhenShown<frmGetPassword>([](frmGetPassword* p) {
        QTest::keyClicks(p->txtPassword, "secret");
        Click(p->cmdOK);
    });
    Click(menu->cmdEdit);
    EXPECT_TRUE(frmDesignDeck::isLoaded());
}

TEST_F(DecksRoad, CancellingTheFirstPictureAddsNoCardAndTheEditorsChecksHold) {
    frmDecks* menu = frmDecks::instance();
    ShowForm(menu);
    WhenShown<frmDeckCardProperties>([](frmDeckCardProperties* d) {
        // Unticking reversed cards: Add then asks for the upright picture only.
        Click(d->chkUseReversed);
        Click(d->cmdClose);
    });
    Click(menu->cmdDesign);
    frmDesignDeck* designer = frmDesignDeck::loaded();
    ASSERT_NE(designer, nullptr);
    // Cancelling the first picker calls off the whole Add: no editor opens and the card count
    // stays at 0.
    WhenShown<frmGetImageFile>([](frmGetImageFile* p) {
        EXPECT_FALSE(p->cmdSelect->isEnabled());
        Click(p->cmdCancel);
    });
    Click(designer->cmdAddCard);
    EXPECT_FALSE(frmAddCard::isLoaded());
    EXPECT_EQ(DeckDesign.NumCards, 0);

    // A single pick is enough now, because reversed cards were switched off above.
    PickWhenShown<frmGetImageFile>("Moon.bmp", 1);
    Click(designer->cmdAddCard);
    frmAddCard* editor = frmAddCard::loaded();
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->optReversed->isEnabled());
    EXPECT_EQ(editor->lstCardType->currentRow(), 0);
    // The title is still blank, so the save is refused and the editor stays open for the typing
    // that follows.
    Click(editor->cmdSaveClose);
    EXPECT_EQ(messages.shown.back().text, "Please enter a title for this card.");
    QTest::keyClicks(editor->txtCardTitle, "Moon");
    // Save-New stores the card and starts the next one.
    PickWhenShown<frmGetImageFile>("Sun.bmp", 1);
    Click(editor->cmdSaveNew);
    ASSERT_EQ(DeckDesign.NumCards, 1);
    // raw() keeps the padding: the name has 11 characters and the field 12, hence the trailing
    // blank. A side that the deck does not use gets the default picture.
    EXPECT_EQ(DeckDesign.Cards[1].Picture[SideReversed].raw(), "C000000.bmp ");
    editor = frmAddCard::loaded();
    ASSERT_NE(editor, nullptr);
    // Repeats the title of the stored card on purpose, to run into the duplicate check.
    QTest::keyClicks(editor->txtCardTitle, "Moon");
    Click(editor->cmdSaveClose);
    EXPECT_EQ(messages.shown.back().text,
              "You already have a card with the same title. Please change the title.");
    // Close, No: the picked file goes and the deck is unchanged.
    messages.answer(MsgAnswer::No);
    Click(editor->cmdBack);
    EXPECT_FALSE(frmAddCard::isLoaded());
    EXPECT_EQ(DeckDesign.NumCards, 1);
    // Staged upright pictures begin with TempUp. Sun.bmp was staged for the abandoned card, so no
    // such file may remain.
    for (const auto& e : fs::directory_iterator(TempFolder))
        EXPECT_NE(e.path().filename().string().rfind("TempUp", 0), 0u) << e.path();
}

} // namespace
