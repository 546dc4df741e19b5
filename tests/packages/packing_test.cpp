/*
 * Checks how ticked decks, spreads and an attachment are staged in the Temp folder, and how
 * package names and folders are judged. Most cases put records into the program's files, set
 * fields of a PackingState, call Gather and compare the staged files with the originals, by bytes
 * or by records. Messages are collected in messages.shown, so their text and number can be
 * checked. The last case continues from staging through WritePackage and back through
 * ExtractPackageFile.
 */
#include "packages/PackageFixture.h"

#include "core/mdlStore.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

class PackingTest : public PackageTest {
  protected:
    // The fixture is built anew for each test, but within one test this state lives on across
    // Gather calls, so tick lists must be replaced between them.
    PackingState state;
    bool Gather() {
        ClearTempFolder();
        return GatherPackageFiles(state);
    }
    static std::vector<std::string> TempNames() {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(TempFolder))
            out.push_back(e.path().filename().string());
        // Directory order is unspecified, so the names are sorted before a comparison with a
        // literal list.
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(PackingTest, OneDeckStagesItsRecordsAndMediaByteForByte) {
    InstallDeck(1, "Other", 1);
    InstallDeck(5, "Tarot", 3, true);
    std::vector<CardRecord> cards = All<CardRecord>(CardsFile);
    cards[2].Sound[2] = "MCR00503.wav";
    WriteFileBytes(fs::path(CardsFolder) / "MCR00503.wav", "RIFF");
    // Record numbers start at 1 and vector indices at 0, so cards[3] belongs in record 4 and
    // cards[2] in record 3.
    ASSERT_TRUE(WriteRecord(CardsFile, 4, cards[3]));
    ASSERT_TRUE(WriteRecord(CardsFile, 3, cards[2]));
    state.TickedDecks = {"Tarot"};
    ASSERT_TRUE(Gather());
    EXPECT_EQ(TempNames(), (std::vector<std::string>{"CR00501.bmp", "CR00502.bmp", "CR00503.bmp",
                                                     "CU00501.bmp", "CU00502.bmp", "CU00503.bmp",
                                                     "MCR00503.wav", "Temp.crd", "Temp.dck"}));
    // The deck Other holds record 1 in both files, with its single card, so skipping one record
    // length leaves exactly what belongs to Tarot.
    EXPECT_EQ(ReadFileBytes(TempFolder + "Temp.dck"), ReadFileBytes(DecksFile).substr(DeckRecord::Length));
    EXPECT_EQ(ReadFileBytes(TempFolder + "Temp.crd"), ReadFileBytes(CardsFile).substr(CardRecord::Length));
    EXPECT_EQ(ReadFileBytes(TempFolder + "CU00502.bmp"), ReadFileBytes(CardsFolder + "CU00502.bmp"));
    EXPECT_EQ(state.DecksPacked, 1);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PackingTest, SecondPackageOfTheRunHoldsOnlyItsOwnCards) {
    InstallDeck(1, "A", 2);
    InstallDeck(2, "B", 1);
    state.TickedDecks = {"A"};
    ASSERT_TRUE(Gather());
    state.TickedDecks = {"B"};
    ASSERT_TRUE(Gather());
    auto cards = All<CardRecord>(TempFolder + "Temp.crd");
    // Temp was cleared in between, so cards of A could return only from memory; a carry-over would
    // give 2 + 1 = 3 records.
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].DeckID, 2);
}

TEST_F(PackingTest, DefaultPictureIsPackedAsUprightAndDeckWithoutCardsGivesEmptyCardFile) {
    AddDeck(MakeDeck(1, "Plain", 1));
    AddCard(MakeCard(1, "c"));
    AddDeck(MakeDeck(2, "Empty", 0));
    WritePicture(fs::path(CardsFolder) / "C000000.bmp");
    state.TickedDecks = {"Plain"};
    ASSERT_TRUE(Gather());
    EXPECT_EQ(TempNames(), (std::vector<std::string>{"C000000.bmp", "Temp.crd", "Temp.dck"}));
    state.TickedDecks = {"Empty"};
    ASSERT_TRUE(Gather());
    EXPECT_EQ(ReadFileBytes(TempFolder + "Temp.crd"), "");
}

TEST_F(PackingTest, PackagePasswordReplacesOnlyUnprotectedDesignsAndNoticeComesOnce) {
    for (int16_t i = 1; i <= 5; ++i) {
        DeckRecord d = MakeDeck(i, "D" + std::to_string(i), 0);
        if (i == 2 || i == 4) {
            d.IsProtected = true;
            d.Password = "own" + std::to_string(i);
        }
        AddDeck(d);
        state.TickedDecks.push_back("D" + std::to_string(i));
    }
    // The shared password may go into the staged copy only, so the program's deck file is compared
    // with this snapshot at the end.
    std::string before = ReadFileBytes(DecksFile);
    state.ProtectAll = true;
    state.PackagePassword = "shared";
    ASSERT_TRUE(Gather());
    auto packed = All<DeckRecord>(TempFolder + "Temp.dck");
    ASSERT_EQ(packed.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(packed[static_cast<std::size_t>(i)].IsProtected);
        // Index i is one below the deck number: i = 1 is deck 2 and keeps own2, i = 3 is deck 4
        // and keeps own4, the other three get shared.
        std::string want = (i == 1 || i == 3) ? "own" + std::to_string(i + 1) : "shared";
        EXPECT_EQ(packed[static_cast<std::size_t>(i)].Password.trimmed(), want);
    }
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Some designs were intially protected. Their passwords cannot be "
                                      "replaced.\rHowever, they will still be added to the package.");
    EXPECT_EQ(ReadFileBytes(DecksFile), before);
    // Shown once per opening of the create window.
    ASSERT_TRUE(Gather());
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(PackingTest, SpreadWithMissingBackgroundKeepsAllLocations) {
    InstallSpread(3, "Cross", 3, {1});
    SpreadRecord s = All<SpreadRecord>(SpreadsFile)[0];
    // Nothing here creates S000003.bmp, so the staged record must have a blank picture while its
    // other fields stay equal to s.
    s.BackgroundPicture = "S000003.bmp";
    ASSERT_TRUE(WriteRecord(SpreadsFile, 1, s));
    InstallSpread(4, "Empty", 0, {});
    state.TickedSpreads = {"Cross", "Empty"};
    ASSERT_TRUE(Gather());
    auto spreads = All<SpreadRecord>(TempFolder + "Temp.spr");
    ASSERT_EQ(spreads.size(), 2u);
    EXPECT_TRUE(IsBlankText(spreads[0].BackgroundPicture.raw()));
    SpreadRecord want = s;
    want.BackgroundPicture.clearBlank();
    EXPECT_EQ(spreads[0], want);
    // Both spreads in the file are ticked, so the whole location file is expected: three records
    // from Cross, none from Empty.
    EXPECT_EQ(ReadFileBytes(TempFolder + "Temp.loc"), ReadFileBytes(LocationsFile));
    EXPECT_EQ(state.SpreadsPacked, 2);
}

TEST_F(PackingTest, ExtraFilesComeOnlyFromCardsAndNeverShadowStagingFiles) {
    WriteFileBytes(fs::path(CardsFolder) / "notes.txt", "deck notes");
    // Copying this file would overwrite the staged card file with the word shadow, and the check
    // for an empty Temp.crd below would fail.
    WriteFileBytes(fs::path(CardsFolder) / "Temp.crd", "shadow");
    // root lies one level above Cards, so ../secret.txt does lead to a real file; its blank result
    // comes from the rule, not from a missing file.
    WriteFileBytes(root / "secret.txt", "secret");
    struct Case {
        const char* extra;
        const char* packedAs;
    } cases[] = {{"notes.txt", "notes.txt"},
                 {"..\\notes.txt", "notes.txt"},
                 {"../secret.txt", ""},
                 {"Temp.crd", ""},
                 {"gone.txt", ""}};
    int16_t id = 1;
    for (const auto& c : cases) {
        DeckRecord d = MakeDeck(id, "D" + std::to_string(id), 0);
        d.ExtraFile = c.extra;
        AddDeck(d);
        state.TickedDecks = {"D" + std::to_string(id)};
        ASSERT_TRUE(Gather());
        EXPECT_EQ(All<DeckRecord>(TempFolder + "Temp.dck").at(0).ExtraFile.trimmed(), c.packedAs) << c.extra;
        EXPECT_FALSE(fs::exists(TempFolder + "secret.txt"));
        EXPECT_EQ(ReadFileBytes(TempFolder + "Temp.crd"), "");
        ++id;
    }
}

TEST_F(PackingTest, MissingCardMediaAreNamedInOneMessageAndTheCardIsPacked) {
    AddDeck(MakeDeck(1, "Gap", 2, true));
    CardRecord a = MakeCard(1, "a", 0, "CU00001.bmp", "CR00001.bmp");
    a.Sound[1] = "MCU00001.wav";
    AddCard(a);
    AddCard(MakeCard(1, "b", 0, "../x.bmp"));
    state.TickedDecks = {"Gap"};
    ASSERT_TRUE(Gather());
    // A missing picture or sound does not drop the card: both records are still staged.
    EXPECT_EQ(All<CardRecord>(TempFolder + "Temp.crd").size(), 2u);
    ASSERT_EQ(messages.shown.size(), 1u);
    for (const char* n : {"CU00001.bmp", "CR00001.bmp", "MCU00001.wav", "../x.bmp"})
        EXPECT_NE(messages.shown[0].text.find(n), std::string::npos) << n;
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::Information);
}

TEST_F(PackingTest, AttachmentIsStagedUnderMarkedNameOrReported) {
    WriteFileBytes(root / "guide.htm", "<html>");
    state.AttachmentPath = (root / "guide.htm").string();
    state.AttachmentTitle = "guide.htm";
    ASSERT_TRUE(Gather());
    EXPECT_TRUE(state.AttachmentCopied);
    EXPECT_EQ(ReadFileBytes(TempFolder + "ATT - guide.htm"), "<html>");
    // With the source gone, the same state must go from copied back to not copied, while Gather
    // itself still succeeds and only reports the loss.
    fs::remove(root / "guide.htm");
    ASSERT_TRUE(Gather());
    EXPECT_FALSE(state.AttachmentCopied);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "The selected attachment could not be copied because either it is in use "
              "or it has been removed from disk.");
}

TEST(PackageNames, ExtensionRule) {
    EXPECT_EQ(AddPackageExtension("Mine"), "Mine.pck");
    EXPECT_EQ(AddPackageExtension("X.PCK"), "X.PCK");
    EXPECT_EQ(AddPackageExtension("a.pcked"), "a.pcked");
    EXPECT_EQ(AddPackageExtension("a.pc"), "a.pc.pck");
}

TEST(PackageNames, ValidFileNames) {
    for (const char* bad :
         {"", "   ", "a/b", "a\\b", "a:b", "a*b", "a?b", "a<b", "a>b", "a|b", "a\tb", "..", "."})
        EXPECT_FALSE(IsValidPackageFileName(bad)) << bad;
    // With the four characters of .pck added, 252 becomes 256, one more than the 255 that common
    // file systems allow for a name.
    EXPECT_FALSE(IsValidPackageFileName(std::string(252, 'x')));
    for (const char* good : {"Ambrelis Package - 1", "  lead", "a.b.c", "Caf\xE9"})
        EXPECT_TRUE(IsValidPackageFileName(good)) << good;
}

TEST_F(PackingTest, ProposedNameIsTheFirstFree) {
    EXPECT_EQ(ProposePackageName(PackagesFolder), "Ambrelis Package - 1.pck");
    WriteFileBytes(PackagesFolder + "Ambrelis Package - 1.pck", "");
    WriteFileBytes(PackagesFolder + "Ambrelis Package - 2.pck", "");
    EXPECT_EQ(ProposePackageName(PackagesFolder), "Ambrelis Package - 3.pck");
}

TEST_F(PackingTest, TempFolderIsRecognisedHoweverItIsSpelled) {
    fs::create_directories(TempFolder + "sub");
    fs::create_symlink(TempFolder, root / "link");
    for (const std::string& in :
         {TempFolder, TempFolder + "/", TempFolder + "sub", TempFolder + "sub/..",
          AppFolder + "Cards/../Temp", (root / "link").string(), (root / "link/sub").string()})
        EXPECT_TRUE(IsInTempFolder(in)) << in;
    // Temp2 begins with the same text as Temp, so a bare prefix comparison would wrongly accept
    // it; Temp/../Cards starts inside the folder but ends outside.
    for (const std::string& out :
         {AppFolder, PackagesFolder, AppFolder + "Temp2", AppFolder + "Temp/../Cards"})
        EXPECT_FALSE(IsInTempFolder(out)) << out;
}

TEST_F(PackingTest, WritePackageGoesToTheChosenFolderAndName) {
    InstallDeck(1, "A", 1);
    state.TickedDecks = {"A"};
    ASSERT_TRUE(Gather());
    state.CreateFolder = PackagesFolder.substr(0, PackagesFolder.size() - 1) + " ";
    state.CreateFileName = " My.pck ";
    ASSERT_TRUE(WritePackage(state));
    // Emptying Temp first proves that the deck read below comes out of the package and not from
    // leftover staging files.
    ClearTempFolder();
    EXPECT_TRUE(fs::is_empty(TempFolder));
    ASSERT_TRUE(ExtractPackageFile(PackagesFolder + "My.pck", TempFolder));
    EXPECT_EQ(All<DeckRecord>(TempFolder + "Temp.dck").size(), 1u);
}

} // namespace
