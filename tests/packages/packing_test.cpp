/*
 * Tests packing in its two stages: GatherPackageFiles copies the ticked designs' records and media
 * into the Temp folder, and WritePackage joins the staged files into one package in the chosen
 * folder. Most tests install small decks and spreads, tick some of them in a PackingState, gather,
 * and compare the staged files with the installation's own bytes. Others parse a finished package,
 * or force read and write failures in a child process and check the single message and that
 * nothing else changed. WritePackage relies on a successful gather just before it. The rest cover
 * package names and recognising the Temp folder.
 */
#include "packages/PackageFixture.h"

#include "core/Win1252.h"
#include "core/mdlStore.h"

#include <filesystem>
#include <functional>
#include <map>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class PackingTest : public PackageTest {
  protected:
    // Lives as long as one test, so ticks, password and counters carry over from one Gather to the
    // next unless the test resets them.
    PackingState state;
    bool Gather() {
        // Without this, files staged by an earlier Gather in the same test would be counted as
        // part of the next package.
        ClearTempFolder();
        return GatherPackageFiles(state);
    }
    static std::vector<std::string> TempNames() {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(TempFolder))
            out.push_back(e.path().filename().string());
        // Directory iteration has no defined order, so the names are sorted before they are
        // compared with a literal list.
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(PackingTest, OneDeckStagesItsRecordsAndMediaByteForByte) {
    // A deck that is not ticked takes the first record of both files. The expected bytes can then
    // be had by cutting one record length off the front, and a pack that copied whole files would
    // fail.
    InstallDeck(1, "Other", 1);
    InstallDeck(5, "Tarot", 3, true);
    std::vector<CardRecord> cards = All<CardRecord>(CardsFile);
    cards[2].Sound[2] = "MCR00503.wav";
    WriteFileBytes(fs::path(CardsFolder) / "MCR00503.wav", "RIFF");
    // Record numbers start at 1 while the vector starts at 0, so cards[3] goes back to record 4
    // and cards[2] to record 3.
    ASSERT_TRUE(WriteRecord(CardsFile, 4, cards[3]));
    ASSERT_TRUE(WriteRecord(CardsFile, 3, cards[2]));
    state.TickedDecks = {"Tarot"};
    ASSERT_TRUE(Gather());
    EXPECT_EQ(TempNames(), (std::vector<std::string>{"CR00501.bmp", "CR00502.bmp", "CR00503.bmp",
                                                     "CU00501.bmp", "CU00502.bmp", "CU00503.bmp",
                                                     "MCR00503.wav", "Temp.crd", "Temp.dck"}));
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
    // The second gather must begin a new Temp.crd; appending to the first would leave three cards
    // here instead of one.
    ASSERT_TRUE(Gather());
    auto cards = All<CardRecord>(TempFolder + "Temp.crd");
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
    // With no cards to copy the gather still succeeds, and the card file holds no bytes.
    ASSERT_TRUE(Gather());
    EXPECT_EQ(ReadFileBytes(TempFolder + "Temp.crd"), "");
}

TEST_F(PackingTest, PackagePasswordReplacesOnlyUnprotectedDesignsAndNoticeComesOnce) {
    for (int16_t i = 1; i <= 5; ++i) {
        DeckRecord d = MakeDeck(i, "D" + std::to_string(i), 0);
        // Decks 2 and 4 bring their own passwords. The check below counts from 0, so they appear
        // there as i == 1 and i == 3 with "own2" and "own4", while the other three must carry the
        // package password.
        if (i == 2 || i == 4) {
            d.IsProtected = true;
            d.Password = "own" + std::to_string(i);
        }
        AddDeck(d);
        state.TickedDecks.push_back("D" + std::to_string(i));
    }
    std::string before = ReadFileBytes(DecksFile);
    state.ProtectAll = true;
    state.PackagePassword = "shared";
    ASSERT_TRUE(Gather());
    auto packed = All<DeckRecord>(TempFolder + "Temp.dck");
    ASSERT_EQ(packed.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(packed[static_cast<std::size_t>(i)].IsProtected);
        std::string want = (i == 1 || i == 3) ? "own" + std::to_string(i + 1) : "shared";
        EXPECT_EQ(packed[static_cast<std::size_t>(i)].Password.trimmed(), want);
    }
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Some designs were intially protected. Their passwords cannot be "
                                      "replaced.\rHowever, they will still be added to the package.");
    // The package password goes into the staged copies only; the installed deck records keep their
    // bytes.
    EXPECT_EQ(ReadFileBytes(DecksFile), before);
    // Shown once per opening of the create window.
    ASSERT_TRUE(Gather());
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(PackingTest, SpreadWithMissingBackgroundKeepsAllLocations) {
    InstallSpread(3, "Cross", 3, {1});
    SpreadRecord s = All<SpreadRecord>(SpreadsFile)[0];
    // No such file is written to Cards, so the packed spread must have this field blanked and be
    // otherwise equal to the stored one, with no failure.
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
    // The whole location file is expected, since Cross owns its three records and Empty adds none.
    EXPECT_EQ(ReadFileBytes(TempFolder + "Temp.loc"), ReadFileBytes(LocationsFile));
    EXPECT_EQ(state.SpreadsPacked, 2);
}

TEST_F(PackingTest, ExtraFilesComeOnlyFromCardsAndNeverShadowStagingFiles) {
    WriteFileBytes(fs::path(CardsFolder) / "notes.txt", "deck notes");
    // Has the same name as the staged card file. The decks below have no cards, so Temp.crd must
    // stay empty, and finding "shadow" in it would mean that an extra file had overwritten the
    // staged records.
    WriteFileBytes(fs::path(CardsFolder) / "Temp.crd", "shadow");
    WriteFileBytes(root / "secret.txt", "secret");
    struct Case {
        const char* extra;
        // The name expected in the packed record: a folder part is dropped when the bare name
        // exists in Cards, and the field is emptied when the file is not packed.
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
    // A picture name with a folder part is reported like a missing file, and its card is still
    // packed.
    AddCard(MakeCard(1, "b", 0, "../x.bmp"));
    state.TickedDecks = {"Gap"};
    ASSERT_TRUE(Gather());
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
    // Nothing is ticked here: an attachment alone is enough for a gather to succeed.
    ASSERT_TRUE(Gather());
    EXPECT_TRUE(state.AttachmentCopied);
    EXPECT_EQ(ReadFileBytes(TempFolder + "ATT - guide.htm"), "<html>");
    fs::remove(root / "guide.htm");
    // Same state, but the source is gone. The gather still succeeds, so AttachmentCopied is what
    // tells the two outcomes apart, and it must be set back to false.
    ASSERT_TRUE(Gather());
    EXPECT_FALSE(state.AttachmentCopied);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "The selected attachment could not be copied because either it is in use "
              "or it has been removed from disk.");
}

// A package's entries by bare name; every entry's full name is Temp's path and the bare name, and
// the entries fill the package exactly.
std::map<std::string, std::string> ParseEntries(const std::string& pkg) {
    std::map<std::string, std::string> out;
    std::size_t at = 0;
    // Reads n bytes at p with the lowest byte first: 2C 01 gives 44 + 256 = 300. The cast to
    // unsigned char keeps bytes from 80 upwards from being sign-extended, and at() throws if the
    // package ends inside a number.
    auto le = [&](std::size_t p, int n) {
        uint32_t v = 0;
        for (int i = 0; i < n; ++i)
            v |= static_cast<uint32_t>(static_cast<unsigned char>(pkg.at(p + static_cast<std::size_t>(i))))
                 << (8 * i);
        return v;
    };
    // An entry is a 2-byte name length, the name, a 4-byte data length and the data. With a name
    // of 10 bytes and 5 bytes of data, the data starts at offset 16 and the next entry at 21.
    while (at < pkg.size()) {
        std::size_t n = le(at, 2);
        std::string name = pkg.substr(at + 2, n);
        std::size_t len = le(at + 2 + n, 4);
        EXPECT_EQ(name.rfind(Utf8ToWin1252(TempFolder), 0), 0u) << name;
        std::string bare = name.substr(name.find_last_of('/') + 1);
        EXPECT_EQ(out.count(bare), 0u) << bare;
        out[bare] = pkg.substr(at + 6 + n, len);
        // substr cuts silently at the end of the package, so a data length that runs past it is
        // caught only by this comparison.
        EXPECT_EQ(out[bare].size(), len) << bare;
        at += 6 + n + len;
    }
    return out;
}

// Everything packing copies, in one package: records as they lie (but for the password fields),
// media under their stored names from files in another letter case, the shared default picture,
// sounds, extra files of decks, spreads and locations, a background, an attachment.
TEST_F(PackingTest, APackageHoldsExactlyTheBytesOfItsDesigns) {
    InstallDeck(1, "Alpha", 2, true);
    InstallDeck(2, "Skipped", 1);
    InstallDeck(3, "Beta", 3);
    // Cards lie in deck order: 0 and 1 belong to Alpha, 2 to Skipped, 3 to 5 to Beta.
    std::vector<CardRecord> cards = All<CardRecord>(CardsFile);
    cards[0].Sound[SideUpright] = "MCU00101.wav";
    cards[1].Sound[SideReversed] = "MCR00102.mp3";
    // Stored as MCU00101.wav but on disk in another letter case; the package must use the stored
    // spelling, as for CU00302.bmp and S000004.jpg below.
    WriteFileBytes(fs::path(CardsFolder) / "mcu00101.WAV", "RIFF up");
    WriteFileBytes(fs::path(CardsFolder) / "MCR00102.mp3", "ID3 rev");
    cards[3].Picture[SideUpright] = "C000000.bmp ";
    WriteFileBytes(fs::path(CardsFolder) / "C000000.bmp", "BM default");
    fs::rename(fs::path(CardsFolder) / "CU00302.bmp", fs::path(CardsFolder) / "cu00302.BMP");
    // Emptied and refilled in the same order, so the edited cards keep their record positions.
    WriteFileBytes(CardsFile, "");
    for (const auto& c : cards)
        AddCard(c);
    std::vector<DeckRecord> decks = All<DeckRecord>(DecksFile);
    decks[2].ExtraFile = "beta.txt";
    decks[2].IsProtected = true;
    decks[2].Password = "own";
    ASSERT_TRUE(WriteRecord(DecksFile, 3, decks[2]));
    WriteFileBytes(fs::path(CardsFolder) / "beta.txt", "about beta");
    InstallSpread(4, "Cross", 3, {1});
    InstallSpread(5, "Line", 2, {3});
    std::vector<SpreadRecord> spreads = All<SpreadRecord>(SpreadsFile);
    spreads[0].BackgroundPicture = "S000004.jpg";
    spreads[0].ExtraFile = "cross.htm";
    ASSERT_TRUE(WriteRecord(SpreadsFile, 1, spreads[0]));
    WriteFileBytes(fs::path(CardsFolder) / "s000004.JPG", "JPEG background");
    WriteFileBytes(fs::path(CardsFolder) / "cross.htm", "<p>cross</p>");
    std::vector<LocationRecord> locations = All<LocationRecord>(LocationsFile);
    // Cross has three locations, so index 4, which is record 5, is the second one of Line.
    locations[4].ExtraFile = "place.txt";
    ASSERT_TRUE(WriteRecord(LocationsFile, 5, locations[4]));
    WriteFileBytes(fs::path(CardsFolder) / "place.txt", "the second place of Line");
    WriteFileBytes(root / "guide.htm", "<html>");
    const std::string cardBytes = ReadFileBytes(CardsFile), locationBytes = ReadFileBytes(LocationsFile);

    state.TickedDecks = {"Alpha", "Beta"};
    state.TickedSpreads = {"Cross", "Line"};
    state.ProtectAll = true;
    state.PackagePassword = "shared";
    // Built by the fixture without the package password, which is set only in state. The first
    // comparison therefore expects the password fields as they are stored.
    std::string pkg = Pack({"Alpha", "Beta"}, {"Cross", "Line"}, (root / "guide.htm").string());
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_TRUE(Gather()); // the same choice with the package password, written below
    state.CreateFolder = root.string();
    state.CreateFileName = "protected.pck";
    ASSERT_TRUE(WritePackage(state));
    std::string protectedPkg = ReadFileBytes(root / "protected.pck");

    // Skipped's card is the third record, so Temp.crd is the first two records joined to
    // everything from the fourth on. Skipped's own picture is left out, and CU00301.bmp is too,
    // because that card now uses the default picture. The map is compared whole, so an extra entry
    // fails the test as surely as a missing one.
    std::map<std::string, std::string> want = {
        {"Temp.dck", EncodeToString(decks[0]) + EncodeToString(decks[2])},
        {"Temp.crd", cardBytes.substr(0, 2 * CardRecord::Length) + cardBytes.substr(3 * CardRecord::Length)},
        {"Temp.spr", EncodeToString(spreads[0]) + EncodeToString(spreads[1])},
        {"Temp.loc", locationBytes},
        {"ATT - guide.htm", "<html>"},
        {"MCU00101.wav", "RIFF up"},
        {"MCR00102.mp3", "ID3 rev"},
        {"C000000.bmp", "BM default"},
        {"CU00302.bmp", ReadFileBytes(fs::path(CardsFolder) / "cu00302.BMP")},
        {"beta.txt", "about beta"},
        {"S000004.jpg", "JPEG background"},
        {"cross.htm", "<p>cross</p>"},
        {"place.txt", "the second place of Line"},
    };
    for (const char* m : {"CU00101.bmp", "CR00101.bmp", "CU00102.bmp", "CR00102.bmp", "CU00303.bmp"})
        want[m] = ReadFileBytes(fs::path(CardsFolder) / m);
    EXPECT_EQ(ParseEntries(pkg), want);

    // With the package password the unprotected designs take it and the protected one keeps its
    // own; nothing else differs.
    decks[0].IsProtected = true;
    decks[0].Password = "shared";
    for (auto& sp : spreads) {
        sp.IsProtected = true;
        sp.Password = "shared";
    }
    want["Temp.dck"] = EncodeToString(decks[0]) + EncodeToString(decks[2]);
    want["Temp.spr"] = EncodeToString(spreads[0]) + EncodeToString(spreads[1]);
    // state never had an attachment path, so the second package has no such entry.
    want.erase("ATT - guide.htm");
    EXPECT_EQ(ParseEntries(protectedPkg), want);
    ASSERT_EQ(messages.shown.size(), 1u); // the notice about the protected deck
    EXPECT_EQ(ReadFileBytes(CardsFile), cardBytes);
}

// Runs body in a child process that has given up root's power over file permissions.
void Unprivileged(const std::function<void()>& body) {
    // Failures recorded in the child stay in the child's memory. They reach the parent only as
    // exit status 1, and 99 is kept apart to show that the privileges could not be dropped and the
    // body never ran.
    int status = RunInChild([&] {
        if (!DropFileOverrideCapabilities()) ::_exit(99);
        body();
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    });
    if (status == 99) ADD_FAILURE() << "could not give up root's file access";
    EXPECT_EQ(status, 0);
}

// A package holds every ticked design or is not made: a record file or a picture that is there
// but cannot be read, or a design no longer in its file, stops the packing with one message.
TEST_F(PackingTest, ADesignThatCannotBeReadStopsThePackingWithOneMessage) {
    InstallDeck(1, "Alpha", 2);
    InstallSpread(4, "Cross", 2, {1});
    SpreadRecord cross = All<SpreadRecord>(SpreadsFile)[0];
    cross.BackgroundPicture = "S000004.jpg";
    ASSERT_TRUE(WriteRecord(SpreadsFile, 1, cross));
    WriteFileBytes(fs::path(CardsFolder) / "S000004.jpg", "JPEG");
    struct Case {
        const char* what;
        std::string file;
        std::string message;
    };
    const std::string denied = "Permission denied. Nothing was changed.";
    const Case cases[] = {
        {"deck records", DecksFile, "Unable to read the file 'Decks.dck'.\r" + denied},
        {"card records", CardsFile, "Unable to read the file 'Cards.crd'.\r" + denied},
        {"spread records", SpreadsFile, "Unable to read the file 'Spreads.spr'.\r" + denied},
        {"location records", LocationsFile, "Unable to read the file 'Location.loc'.\r" + denied},
        {"a card picture", CardsFolder + "CU00102.bmp", "Unable to read the file 'CU00102.bmp'.\r" + denied},
        {"a background", CardsFolder + "S000004.jpg", "Unable to read the file 'S000004.jpg'.\r" + denied},
    };
    state.TickedDecks = {"Alpha"};
    state.TickedSpreads = {"Cross"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only this one file is made unreadable, and its permissions are restored after the child
        // ends, so each case meets its own obstacle and the gather after the loop can succeed.
        fs::permissions(c.file, fs::perms::none);
        // The child's messages are its own copy, so one message is expected in every round
        // although the list is not cleared in this loop.
        Unprivileged([&] {
            EXPECT_FALSE(Gather());
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, c.message);
            EXPECT_EQ(messages.shown[0].icon, MsgIcon::Critical);
        });
        fs::permissions(c.file, fs::perms::owner_read | fs::perms::owner_write);
    }
    ASSERT_TRUE(Gather());

    // Here the file member holds the name of a design that was never installed. It is ticked after
    // one that exists, so the gather must fail even though part of the choice can be found.
    const Case gone[] = {
        {"deck", "Beta", "The deck 'Beta' could not be found in the file 'Decks.dck'. Nothing was changed."},
        {"spread", "Line",
         "The spread 'Line' could not be found in the file 'Spreads.spr'. Nothing was changed."},
    };
    for (const Case& c : gone) {
        SCOPED_TRACE(c.what);
        messages.shown.clear();
        state.TickedDecks = {"Alpha"};
        state.TickedSpreads = {"Cross"};
        (std::string(c.what) == "deck" ? state.TickedDecks : state.TickedSpreads).push_back(c.file);
        EXPECT_FALSE(Gather());
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, c.message);
    }
}

// On a full disk the message names the file that could not be written and the system's reason,
// and an older package of the same name stays as it was.
TEST_F(PackingTest, AFullDiskGivesNoPackageAndSaysWhatCouldNotBeWritten) {
    struct Case {
        const char* what;
        int16_t cards;
        std::size_t bigPicture;
        std::string message;
    };
    const std::string tooLarge = "File too large. Nothing was changed.";
    const Case cases[] = {
        {"a picture", 3, 20000, "Unable to write to the file 'CU00101.bmp'.\r" + tooLarge},
        {"the card records", 4, 0, "Unable to write to the file 'Temp.crd'.\r" + tooLarge},
        {"the package", 3, 0,
         "Unable to create package.  Error27: File too large\rThe file 'made.pck' could not be written. "
         "Nothing was changed."},
    };
    state.TickedDecks = {"Alpha"};
    state.CreateFolder = root.string();
    state.CreateFileName = "made.pck";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EmptyInstallation();
        InstallDeck(1, "Alpha", c.cards);
        if (c.bigPicture)
            WriteFileBytes(fs::path(CardsFolder) / "CU00101.bmp", std::string(c.bigPicture, 'x'));
        WriteFileBytes(root / "made.pck", "older package");
        int status = RunInChild([&] {
            bool made = true;
            // No file may grow beyond 16000 bytes, and the cases rely on the record size: three
            // card records fit and four do not. The 20000-byte picture fails first, then Temp.crd
            // with four cards. In the last case each staged file fits and only the package that
            // joins them is too large, so the failure moves from Gather to WritePackage.
            WithFileSizeLimit(16000, [&] { made = Gather() && WritePackage(state); });
            EXPECT_FALSE(made);
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, c.message);
            EXPECT_EQ(messages.shown[0].icon, MsgIcon::Critical);
            ::_exit(::testing::Test::HasFailure() ? 1 : 0);
        });
        EXPECT_EQ(status, 0);
        EXPECT_EQ(ReadFileBytes(root / "made.pck"), "older package");
        // A failed write must leave no partly written file with this prefix in the chosen folder.
        for (const auto& e : fs::directory_iterator(root))
            EXPECT_EQ(e.path().filename().string().rfind(".package-", 0), std::string::npos) << e.path();
    }
}

TEST(PackageNames, ExtensionRule) {
    // The extension is added unless the name already has .pck in either letter case, even with
    // more letters after it, so "a.pcked" stays while "a.pc" becomes "a.pc.pck".
    EXPECT_EQ(AddPackageExtension("Mine"), "Mine.pck");
    EXPECT_EQ(AddPackageExtension("X.PCK"), "X.PCK");
    EXPECT_EQ(AddPackageExtension("a.pcked"), "a.pcked");
    EXPECT_EQ(AddPackageExtension("a.pc"), "a.pc.pck");
}

TEST(PackageNames, ValidFileNames) {
    for (const char* bad :
         {"", "   ", "a/b", "a\\b", "a:b", "a*b", "a?b", "a<b", "a>b", "a|b", "a\tb", "..", "."})
        EXPECT_FALSE(IsValidPackageFileName(bad)) << bad;
    // 252 characters and the four of ".pck" make 256, one more than the 255 bytes that common
    // Linux file systems allow for a name.
    EXPECT_FALSE(IsValidPackageFileName(std::string(252, 'x')));
    // Leading blanks, inner dots and a single-byte accented letter (E9 is é in Windows-1252) are
    // accepted.
    for (const char* good : {"Ambrelis Package - 1", "  lead", "a.b.c", "Caf\xE9"})
        EXPECT_TRUE(IsValidPackageFileName(good)) << good;
}

TEST_F(PackingTest, ProposedNameIsTheFirstFree) {
    EXPECT_EQ(ProposePackageName(PackagesFolder), "Ambrelis Package - 1.pck");
    // Empty files are enough to take a name: with 1 and 2 present the proposal moves on to 3.
    WriteFileBytes(PackagesFolder + "Ambrelis Package - 1.pck", "");
    WriteFileBytes(PackagesFolder + "Ambrelis Package - 2.pck", "");
    EXPECT_EQ(ProposePackageName(PackagesFolder), "Ambrelis Package - 3.pck");
}

TEST_F(PackingTest, TempFolderIsRecognisedHoweverItIsSpelled) {
    fs::create_directories(TempFolder + "sub");
    fs::create_symlink(TempFolder, root / "link");
    // Subfolders, a missing or doubled slash, ".." steps and symbolic links must all lead to the
    // same answer, so comparing the spelling would not do.
    for (const std::string& in :
         {TempFolder, TempFolder + "/", TempFolder + "sub", TempFolder + "sub/..",
          AppFolder + "Cards/../Temp", (root / "link").string(), (root / "link/sub").string()})
        EXPECT_TRUE(IsInTempFolder(in)) << in;
    // Temp2 shares its first letters with Temp without lying inside it, and Temp/../Cards passes
    // through Temp but ends outside.
    for (const std::string& out :
         {AppFolder, PackagesFolder, AppFolder + "Temp2", AppFolder + "Temp/../Cards"})
        EXPECT_FALSE(IsInTempFolder(out)) << out;
}

TEST_F(PackingTest, WritePackageGoesToTheChosenFolderAndName) {
    InstallDeck(1, "A", 1);
    state.TickedDecks = {"A"};
    ASSERT_TRUE(Gather());
    // The final slash is replaced by a blank, and the file name has blanks at both ends. The
    // package must still arrive as My.pck in the packages folder, so both are trimmed and the
    // slash between them is supplied.
    state.CreateFolder = PackagesFolder.substr(0, PackagesFolder.size() - 1) + " ";
    state.CreateFileName = " My.pck ";
    ASSERT_TRUE(WritePackage(state));
    // The staged files are removed first, so that the deck record read at the end can only have
    // come out of the package.
    ClearTempFolder();
    EXPECT_TRUE(fs::is_empty(TempFolder));
    ASSERT_TRUE(ExtractPackageFile(PackagesFolder + "My.pck", TempFolder));
    EXPECT_EQ(All<DeckRecord>(TempFolder + "Temp.dck").size(), 1u);
}

} // namespace
