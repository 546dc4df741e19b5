// Loading a deck with its cards into the working deck, and the locations of the current spread.
#include "core/mdlRecordFile.h"
#include "core/mdlStore.h"
#include "core/mdlSubRoutines.h"
#include "core/mdlVariables.h"
#include "core/mdlWorkingDeck.h"
#include "RecordBytes.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// The carriage return is part of the text. The test that answers No compares the whole string for
// equality, so a change of wording or line break in the loader has to be made here as well.
const char* const kMissingCards =
    "This deck is missing some pictures. Cannot continue loading.\rDo you want to remove it?";

// Cuts record n out of a file's bytes, counting from 1: with length 1095, n = 3 starts at byte
// 2190. A start beyond the end makes substr throw, while a short last record comes back truncated.
std::string Slice(const std::string& file, std::size_t length, int n) {
    return file.substr(static_cast<std::size_t>(n - 1) * length, length);
}

// Fills the global CurrentDeck, which the load takes as its input. The number is the record's
// position in the deck file, not a DeckID. A failed ASSERT leaves this helper but not the test
// that called it.
void LoadDeckRecord(int recordNumber) {
    ASSERT_TRUE(ReadRecord(DecksFile, recordNumber, CurrentDeck));
}

// The deck of that record claims five cards on disk, and becomes the current deck.
void ClaimFiveCards(int recordNumber) {
    LoadDeckRecord(recordNumber);
    // The count is changed both in memory and on disk, so a snapshot taken after this call already
    // contains the false count and later differences come from the load alone.
    CurrentDeck.NumCards = 5;
    ASSERT_TRUE(WriteRecord(DecksFile, recordNumber, CurrentDeck));
}

} // namespace

class WorkingDeckLoad : public ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        // Repairs point a card at this picture, so it has to exist in the folder before a test
        // loads a deck.
        WritePicture(fs::path(CardsFolder) / "C000000.bmp");
    }
    // Cards of decks 1 (A) and 2 (B) interleaved: A1 B1 A2 B2 A3, each with its own picture.
    void InterleavedDecks() {
        AddDeck(MakeDeck(1, "Alpha", 3));
        AddDeck(MakeDeck(2, "Beta", 2));
        // Deck 1 ends up in card records 1, 3 and 5 and deck 2 in records 2 and 4, so a load that
        // took a contiguous run of records would pick up foreign cards.
        const std::pair<int16_t, const char*> order[] = {
            {1, "A1"}, {2, "B1"}, {1, "A2"}, {2, "B2"}, {1, "A3"}};
        for (auto [deck, title] : order) {
            std::string pic = std::string("CU") + title + ".bmp";
            WritePicture(fs::path(CardsFolder) / pic);
            AddCard(MakeCard(deck, title, 1, pic));
        }
    }
    std::vector<std::string> Titles() const {
        std::vector<std::string> t;
        // Starts at 1 because element 0 is a blank placeholder and cards are numbered from 1.
        // Titles are stored padded, hence the trim.
        for (std::size_t k = 1; k < DeckDesign.Cards.size(); ++k)
            t.push_back(DeckDesign.Cards[k].CardTitle.trimmed());
        return t;
    }
};

TEST_F(WorkingDeckLoad, CardsComeInFileOrderAmongOtherDecksCards) {
    InterleavedDecks();
    std::string cardsBefore = ReadFileBytes(CardsFile);
    LoadDeckRecord(1);
    // Set in memory and not written back, so finding "Court" in DeckDesign below proves that the
    // card types come from CurrentDeck and not from the deck file.
    CurrentDeck.CardTypeName[2] = "Court";
    // Starts with the opposite of the expected value, so the check below fails if the load leaves
    // the flag untouched.
    bool removed = true;
    EXPECT_TRUE(LoadWorkingDeck(removed));
    EXPECT_FALSE(removed);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"A1", "A2", "A3"}));
    EXPECT_TRUE(DeckDesign.Cards[0] == CardRecord{});
    EXPECT_EQ(DeckDesign.DeckName.trimmed(), "Alpha");
    EXPECT_EQ(DeckDesign.DeckID, 1);
    EXPECT_EQ(DeckDesign.NumCards, 3);
    EXPECT_EQ(DeckDesign.CardTypeName[2].trimmed(), "Court");
    EXPECT_EQ(ReadFileBytes(CardsFile), cardsBefore); // nothing to repair
    EXPECT_TRUE(messages.shown.empty());

    // A second load over the first must replace the list: two titles are expected, with no A3 left
    // over from the longer deck.
    LoadDeckRecord(2);
    EXPECT_TRUE(LoadWorkingDeck(removed));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"B1", "B2"}));
}

TEST_F(WorkingDeckLoad, AMissingPictureIsRepairedInTheLoadAndOnDiskOnly) {
    InstallDeck(1, "Other", 2);
    // Picture numbers are deck times 100 plus card, so 202 is card 2 of deck 2. The last argument
    // gives the cards reversed pictures too.
    InstallDeck(2, "Three", 3, true);
    std::string before = ReadFileBytes(CardsFile);
    // Card 2 of deck Three is record 4: upright gone; card 3 (record 5): both sides gone.
    fs::remove(fs::path(CardsFolder) / (UprightPictureName(202) + ".bmp"));
    fs::remove(fs::path(CardsFolder) / (UprightPictureName(203) + ".bmp"));
    fs::remove(fs::path(CardsFolder) / (ReversedPictureName(203) + ".bmp"));
    LoadDeckRecord(2);
    bool removed = true;
    EXPECT_TRUE(LoadWorkingDeck(removed));
    EXPECT_FALSE(removed);
    ASSERT_EQ(DeckDesign.Cards.size(), 4u);
    // raw() includes the padding: an 11-character file name plus one space fills the 12-byte
    // field. Comparing it untrimmed checks exactly what is stored.
    EXPECT_EQ(DeckDesign.Cards[1].Picture[SideUpright].raw(), UprightPictureName(201) + ".bmp ");
    EXPECT_EQ(DeckDesign.Cards[2].Picture[SideUpright].raw(), "C000000.bmp ");
    EXPECT_EQ(DeckDesign.Cards[2].Picture[SideReversed].raw(), ReversedPictureName(202) + ".bmp ");
    EXPECT_EQ(DeckDesign.Cards[3].Picture[SideUpright].raw(), "C000000.bmp ");
    EXPECT_EQ(DeckDesign.Cards[3].Picture[SideReversed].raw(), "C000000.bmp ");

    std::string expected = before;
    // Records are 5104 bytes and the upright name sits at offset 5052. Record 4 therefore has it
    // at 3 * 5104 + 5052 = 20364, and 12 bytes change.
    expected.replace(3 * 5104 + 5052, 12, "C000000.bmp ");
    // The reversed name directly follows the upright one, so 24 bytes from 4 * 5104 + 5052 = 25468
    // cover both sides of record 5. The remaining bytes must stay as they were.
    expected.replace(4 * 5104 + 5052, 24, "C000000.bmp C000000.bmp ");
    EXPECT_EQ(ReadFileBytes(CardsFile), expected);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(WorkingDeckLoad, ARepairThatCannotBeWrittenIsReportedOnceAndTheLoadGoesOn) {
    InstallDeck(1, "Other", 1);
    InstallDeck(2, "Three", 3);
    // Three cards need a repair, so three writes could fail. That is what gives the expectation of
    // a single message its meaning.
    for (int i = 201; i <= 203; ++i)
        fs::remove(fs::path(CardsFolder) / (UprightPictureName(static_cast<int16_t>(i)) + ".bmp"));
    std::string before = ReadFileBytes(CardsFile);
    LoadDeckRecord(2);
    // Even root cannot write past the file-size limit: every repair write fails.
    bool removed = true;
    bool loaded = true;
    WithFileSizeLimit(1, [&] { loaded = LoadWorkingDeck(removed); });

    EXPECT_TRUE(loaded);
    EXPECT_FALSE(removed);
    // The repair in memory holds although the write failed, so the deck can be used with the
    // default picture while the file keeps the old names.
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(DeckDesign.Cards[static_cast<std::size_t>(k)].Picture[SideUpright].raw(),
                  DefaultPictureName);
    EXPECT_EQ(ReadFileBytes(CardsFile), before);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::Critical);
    EXPECT_NE(messages.shown[0].text.find("'Cards.crd'"), std::string::npos) << messages.shown[0].text;
    EXPECT_NE(messages.shown[0].text.find("Nothing was changed."), std::string::npos)
        << messages.shown[0].text;
}

TEST_F(WorkingDeckLoad, ACardsFolderThatCannotBeListedIsReportedAndNoPictureIsRenamed) {
    InstallDeck(1, "Three", 3, true);
    const std::string before = ReadFileBytes(CardsFile);
    // CardsFolder ends in a separator, so parent_path() strips that and yields the folder itself,
    // not the one above it.
    const fs::path cards = fs::path(CardsFolder).parent_path();
    // Shared by the three ways of making the folder unlistable. Being unable to list the folder
    // must not be taken for missing pictures: otherwise each name would be replaced by the default
    // one and written to the card file.
    auto checkLoad = [&] {
        LoadDeckRecord(1);
        bool removed = true;
        EXPECT_TRUE(LoadWorkingDeck(removed));
        EXPECT_FALSE(removed);
        EXPECT_EQ(ReadFileBytes(CardsFile), before);
        ASSERT_EQ(DeckDesign.Cards.size(), 4u);
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(DeckDesign.Cards[static_cast<std::size_t>(k)].Picture[SideUpright].trimmed(),
                      UprightPictureName(static_cast<int16_t>(100 + k)) + ".bmp");
            EXPECT_EQ(DeckDesign.Cards[static_cast<std::size_t>(k)].Picture[SideReversed].trimmed(),
                      ReversedPictureName(static_cast<int16_t>(100 + k)) + ".bmp");
        }
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].icon, MsgIcon::Critical);
        // rfind with position 0 can match only at the start, so this is a prefix test. The rest of
        // the message is left open.
        EXPECT_EQ(messages.shown[0].text.rfind("Unable to read the folder 'Cards'.", 0), 0u)
            << messages.shown[0].text;
        // The lambda runs more than once in this process, and each run expects exactly one
        // message.
        messages.shown.clear();
    };
    {
        SCOPED_TRACE("no permission");
        fs::permissions(cards, fs::perms::none);
        // Giving up capabilities would affect the tests that follow, so it happens in a child
        // process. Failures recorded there do not reach the parent, which is why the child turns
        // them into its exit status: 0 passed, 1 failed, 99 could not drop the rights.
        int status = RunInChild([&] {
            if (!DropFileOverrideCapabilities()) ::_exit(99);
            checkLoad();
            ::_exit(::testing::Test::HasFailure() ? 1 : 0);
        });
        // Access is restored before the status is examined, because the next block and the
        // clean-up still need the folder.
        fs::permissions(cards, fs::perms::owner_all);
        if (status == 99) ADD_FAILURE() << "could not give up root's file access";
        EXPECT_EQ(status, 0);
    }
    {
        SCOPED_TRACE("a file in the folder's place");
        // The folder is moved aside and an empty file takes its name. Removing that file at the
        // end of the block leaves nothing at the path, which is the state the last block relies
        // on, so the order of these blocks matters.
        fs::rename(cards, root / "Cards.away");
        WriteFileBytes(cards, "");
        checkLoad();
        fs::remove(cards);
    }
    {
        SCOPED_TRACE("missing (an unmounted drive)");
        checkLoad();
    }
}

TEST_F(WorkingDeckLoad, ADeckWithoutCardsLoadsOnlyElementZero) {
    InterleavedDecks();
    // The card file still holds five cards of the other decks, so a size of 1 also shows that none
    // of them slips in.
    AddDeck(MakeDeck(3, "Empty", 0));
    LoadDeckRecord(3);
    bool removed = true;
    EXPECT_TRUE(LoadWorkingDeck(removed));
    EXPECT_FALSE(removed);
    EXPECT_EQ(DeckDesign.Cards.size(), 1u);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(WorkingDeckLoad, ACardCountOutsideTheCardListIsDamagedAndNeverOfferedForRemoval) {
    InstallDeck(1, "Small", 3);
    auto before = SnapshotFiles(root.string());
    // Covers a negative count, 101 and 150 above the list, and both ends of int16_t, where
    // careless arithmetic on the count would overflow.
    for (int16_t numCards : {int16_t(-5), int16_t(101), int16_t(150), int16_t(32767), int16_t(-32768)}) {
        SCOPED_TRACE(numCards);
        LoadDeckRecord(1);
        // The bad count stays in memory, so the files are the same on each pass and one snapshot
        // serves the whole loop.
        CurrentDeck.NumCards = numCards;
        messages.shown.clear();
        bool removed = true;
        EXPECT_FALSE(LoadWorkingDeck(removed));
        EXPECT_FALSE(removed);
        // A refused deck leaves the placeholder and a count of 0 behind, not the bad number, so
        // code that loops up to NumCards has nothing to run over.
        EXPECT_EQ(DeckDesign.Cards.size(), 1u);
        EXPECT_EQ(DeckDesign.NumCards, 0);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, DamagedDeckMessage);
        // OK as the sole button means there is no question whose answer could delete the deck,
        // unlike the prompt for missing cards.
        EXPECT_EQ(messages.shown[0].buttons, MsgButtons::OK);
        EXPECT_EQ(messages.shown[0].icon, MsgIcon::Critical);
        EXPECT_EQ(SnapshotFiles(root.string()), before);
    }
    // The edges of the range are sound.
    for (int16_t numCards : {int16_t(0), int16_t(3)}) {
        LoadDeckRecord(1);
        CurrentDeck.NumCards = numCards;
        bool removed = true;
        EXPECT_TRUE(LoadWorkingDeck(removed)) << numCards;
    }
}

TEST_F(WorkingDeckLoad, MissingCardsAnsweredNoRemoveNothing) {
    InstallDeck(1, "Other", 2);
    InstallDeck(2, "Five", 4, true);
    // Four cards are installed and five claimed, so the load runs out of records while looking for
    // the fifth.
    ClaimFiveCards(2);
    auto before = SnapshotFiles(root.string());
    // Has to follow ClaimFiveCards, which reloads CurrentDeck and would overwrite it.
    CurrentDeck.CardTypeName[2] = "Court";
    // The answer is queued beforehand because the question is asked inside the load.
    messages.answer(MsgAnswer::No);
    bool removed = true;
    EXPECT_FALSE(LoadWorkingDeck(removed));
    EXPECT_FALSE(removed);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, kMissingCards);
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::Critical);
    EXPECT_EQ(messages.shown[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(messages.shown[0].defaultButton, MsgAnswer::Yes);
    EXPECT_EQ(SnapshotFiles(root.string()), before);
    // The deck's fields and the cards found so far; the card types are not taken over.
    EXPECT_EQ(DeckDesign.DeckName.trimmed(), "Five");
    EXPECT_EQ(DeckDesign.Cards[4].CardTitle.trimmed(), "Five 4");
    EXPECT_NE(DeckDesign.CardTypeName[2].trimmed(), "Court");
}

TEST_F(WorkingDeckLoad, MissingCardsAnsweredYesRemoveTheLoadedDeckEvenWhenAnotherHasItsName) {
    InstallDeck(1, "Twin", 2);
    // Shares its name with deck 1, so a removal that searched by name could hit the wrong deck.
    // The expected files keep deck 1 complete.
    InstallDeck(2, "Twin", 4, true);
    InstallDeck(3, "Other", 1);
    ClaimFiveCards(2);
    auto before = SnapshotFiles(root.string());
    messages.answer(MsgAnswer::Yes);
    bool removed = false;
    EXPECT_FALSE(LoadWorkingDeck(removed));
    EXPECT_TRUE(removed);

    auto expected = before;
    // Deck records are 1077 bytes. Dropping the second leaves records 1 and 3 joined without a
    // gap.
    expected["Decks.dck"] = Slice(before["Decks.dck"], 1077, 1) + Slice(before["Decks.dck"], 1077, 3);
    // Card records 1 and 2 belong to deck 1, 3 to 6 to deck 2 and 7 to deck 3, so 1, 2 and 7
    // remain in their old order.
    expected["Cards.crd"] = Slice(before["Cards.crd"], 5104, 1) + Slice(before["Cards.crd"], 5104, 2) +
                            Slice(before["Cards.crd"], 5104, 7);
    // Runs to 204, not 205, since the claimed fifth card had no pictures. Comparing the complete
    // snapshot also catches a leftover temporary file or a picture deleted from another deck.
    for (int i = 201; i <= 204; ++i) {
        expected.erase("Cards/" + UprightPictureName(static_cast<int16_t>(i)) + ".bmp");
        expected.erase("Cards/" + ReversedPictureName(static_cast<int16_t>(i)) + ".bmp");
    }
    EXPECT_EQ(SnapshotFiles(root.string()), expected);
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(WorkingDeckLoad, AnUnreadableCardFileIsReportedAndNeverOffersRemoval) {
    InstallDeck(1, "Deck", 2);
    fs::remove(CardsFile);
    // A directory under the file's name cannot be read as records even by root, whereas removed
    // permissions would not stop root.
    fs::create_directory(CardsFile);
    LoadDeckRecord(1);
    bool removed = true;
    EXPECT_FALSE(LoadWorkingDeck(removed));
    EXPECT_FALSE(removed);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].buttons, MsgButtons::OK);
    EXPECT_NE(messages.shown[0].text.find("Cards.crd"), std::string::npos) << messages.shown[0].text;
    EXPECT_EQ(CountDeckRecords(DecksFile), 1);
}

TEST_F(ProgramFolderTest, FixMissingCardPicturesReportsAChange) {
    WritePicture(fs::path(CardsFolder) / "C000000.bmp");
    WritePicture(fs::path(CardsFolder) / "CU00001.bmp");
    struct Case {
        const char* up;
        const char* rev;
        bool changed;
    } cases[] = {
        {"CU00001.bmp", "C000000.bmp ", false},
        {"cu00001.BMP", "C000000.bmp ", false},
        {"CU00002.bmp", "C000000.bmp ", true},
        {"CU00001.bmp", "../Decks.dck", true},
        {"C000000.bmp ", "", true},
    };
    for (const auto& c : cases) {
        CardRecord card = MakeCard(1, "Card", 0, c.up, c.rev);
        // The function edits the card in place, so the original names are needed to work out what
        // each side should hold.
        CardRecord before = card;
        EXPECT_EQ(FixMissingCardPictures(card), c.changed) << c.up << "|" << c.rev;
        for (int s = SideUpright; s <= SideReversed; ++s) {
            // Each side is judged by itself: a name that resolves to a file stays byte for byte,
            // and the other becomes the default even when its partner is fine.
            bool exists = StoredFileExists(CardsFolder, before.Picture[s].raw());
            EXPECT_EQ(card.Picture[s].raw(),
                      exists ? before.Picture[s].raw() : std::string(DefaultPictureName));
        }
    }
}

// ---- spread locations ----

class Locations : public ProgramFolderTest {};

TEST_F(Locations, SaveAppendsTheSpreadsLocationsNumberedAfterTheOthers) {
    // Five locations of spreads 7 and 8, and two old ones of spread 5 among them.
    const std::pair<int16_t, int16_t> onDisk[] = {{7, 1}, {5, 1}, {8, 1}, {7, 2}, {5, 2}, {8, 2}, {8, 3}};
    for (auto [spread, number] : onDisk)
        AddLocation(MakeLocation(spread, number, "Old"));
    std::string before = ReadFileBytes(LocationsFile);

    // Four elements for three locations, because element 0 is not saved.
    SpreadLocations.assign(4, LocationRecord{});
    for (int i = 1; i <= 3; ++i) {
        // Spread 9 and number 9 are deliberately wrong. Saving has to stamp spread 5 and the
        // numbers 1 to 3 over them, in the array as well as in the file.
        SpreadLocations[static_cast<std::size_t>(i)] = MakeLocation(9, 9, "New " + std::to_string(i));
    }
    ASSERT_TRUE(SaveSpreadLocations(5, 3));
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(SpreadLocations[static_cast<std::size_t>(i)].SpreadID, 5);
        EXPECT_EQ(SpreadLocations[static_cast<std::size_t>(i)].LocationNumber, i);
    }
    std::string after = ReadFileBytes(LocationsFile);
    // Seven records less the two old ones of spread 5 plus three new ones make 8.
    ASSERT_EQ(after.size(), 8 * LocationRecord::Length);
    std::string others;
    // These are the positions not held by spread 5, which has records 2 and 5. They must come
    // first, unchanged and in their old order, with the new ones following as records 6 to 8.
    for (int n : {1, 3, 4, 6, 7})
        others += Slice(before, 1095, n);
    EXPECT_EQ(after.substr(0, 5 * 1095), others);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(Slice(after, 1095, 5 + i), EncodeToString(SpreadLocations[static_cast<std::size_t>(i)]));
    EXPECT_FALSE(fs::exists(root / "Location.tmp"));
}

TEST_F(Locations, SaveThatCannotWriteItsTemporaryFileChangesNothing) {
    AddLocation(MakeLocation(7, 1, "Old"));
    std::string before = ReadFileBytes(LocationsFile);
    // A directory occupying the temporary file's name makes creating that file fail, so the save
    // has to give up before it touches the real file.
    fs::create_directory(root / "Location.tmp");
    SpreadLocations.assign(3, MakeLocation(5, 0, "New"));
    EXPECT_FALSE(SaveSpreadLocations(5, 2));
    EXPECT_EQ(ReadFileBytes(LocationsFile), before);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::Critical);
}

TEST_F(Locations, SaveWithACountBeyondTheArrayStaysInBounds) {
    // Just element 1 holds a location, yet 40 are asked for. The count is capped at 32 and that
    // many records are written, so the missing elements must not be read from beyond the array.
    SpreadLocations.assign(2, MakeLocation(5, 1, "Only"));
    ASSERT_TRUE(SaveSpreadLocations(5, 40));
    EXPECT_EQ(CountLocationRecords(LocationsFile), 32);
}

TEST_F(Locations, LoadFillsEachElementFromTheRecordOfItsNumber) {
    // With a count of 4, records 4, 1 and 2 of spread 5 are used. Numbers 0, 5, -1 and 33 fall
    // outside 1 to 4 and are skipped, and number 3 belongs to spread 6, so element 3 stays empty.
    const std::pair<int16_t, int16_t> onDisk[] = {{5, 4}, {6, 3},  {5, 1}, {5, 0},
                                                  {5, 5}, {5, -1}, {5, 2}, {5, 33}};
    for (auto [spread, number] : onDisk)
        AddLocation(
            MakeLocation(spread, number, "S" + std::to_string(spread) + "L" + std::to_string(number)));

    LoadSpreadLocations(5, 4);
    ASSERT_EQ(SpreadLocations.size(), 5u);
    EXPECT_EQ(EncodeToString(SpreadLocations[0]), std::string(1095, '\0'));
    EXPECT_EQ(EncodeToString(SpreadLocations[3]), std::string(1095, '\0')); // empty, not a new location
    for (int i : {1, 2, 4}) {
        EXPECT_EQ(SpreadLocations[static_cast<std::size_t>(i)].LocationTitle.trimmed(),
                  "S5L" + std::to_string(i));
    }

    // The size is the count limited to 0 to 32, plus one for element 0: 40 gives 33, while 0 and
    // -3 both give 1. Record number 33 therefore has no element even at the largest size.
    struct Case {
        int16_t count;
        std::size_t size;
    } counts[] = {{40, 33}, {0, 1}, {-3, 1}};
    for (const auto& c : counts) {
        LoadSpreadLocations(5, c.count);
        EXPECT_EQ(SpreadLocations.size(), c.size) << c.count;
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Locations, LoadFromAStagingFileReadsThatFile) {
    // Both files hold location 1 of spread 5, so the title is what tells which of them was read.
    AddLocation(MakeLocation(5, 1, "Installed"));
    std::string staging = TempFolder + "Temp.loc";
    ASSERT_TRUE(AppendRecord(staging, MakeLocation(5, 1, "Staged")));
    LoadSpreadLocationsFromFile(staging, 5, 1);
    ASSERT_EQ(SpreadLocations.size(), 2u);
    EXPECT_EQ(SpreadLocations[1].LocationTitle.trimmed(), "Staged");
}

TEST_F(Locations, ClearLocationGivesTheNewLocationValues) {
    SpreadLocations.assign(3, MakeLocation(5, 2, "Old"));
    // The argument is the array index itself, and the neighbouring element 1 must keep its old
    // title.
    ClearLocation(2);
    LocationRecord fresh;
    InitLocationRecord(fresh);
    EXPECT_TRUE(SpreadLocations[2] == fresh);
    // Fixed numbers besides the comparison with a fresh record, since that comparison would still
    // pass if the defaults in InitLocationRecord changed.
    EXPECT_EQ(SpreadLocations[2].Left, 6480);
    EXPECT_EQ(SpreadLocations[2].Top, 240);
    EXPECT_EQ(SpreadLocations[1].LocationTitle.trimmed(), "Old");
}
