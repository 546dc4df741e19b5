/*
 * Runs StartUp over a scratch program folder and checks what is on disk afterwards, which messages
 * were shown and whether the program was told to end. Tests lay files out by hand, call Start()
 * and compare. The fixture replaces the end of the program, the picture writer and the converter
 * dialog with recorders, so the test process outlives a start that ends the program. Crash tests
 * let a child process die at a named step and then run Start() in the parent over the half-done
 * files. Files must be in place before Start(), which decides by what it finds.
 */
#include "app/mdlStartup.h"
#include "core/RecordBytes.h"
#include "core/mdlConvert.h"
#include "core/mdlRecordFile.h"
#include "core/mdlStore.h"
#include "core/mdlVariables.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// Every entry under root, as relative paths with '/' after folders.
std::set<std::string> Listing(const fs::path& root) {
    // A sorted set, because directory iteration has no fixed order; two listings then compare
    // equal whatever order the entries came in.
    std::set<std::string> out;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        std::string rel = fs::relative(it->path(), root).string();
        // The slash tells a folder from a file of the same name: a plain file "Temp" would be
        // listed as "Temp" and fail against the expected "Temp/".
        out.insert(it->is_directory() ? rel + "/" : rel);
    }
    return out;
}
} // namespace

// Start-up in a program folder that starts out empty.
class Startup : public ProgramFolderTest {
  protected:
    void SetUp() override {
        // The base set-up comes first because the loop below clears what it leaves in root.
        ProgramFolderTest::SetUp();
        for (const auto& e : fs::directory_iterator(root))
            fs::remove_all(e.path());
        SetEndProgramForTests([this](int status) {
            ++ended;
            endStatus = status;
        });
        // Real bytes are written so that a test can tell a fresh picture from an older file at the
        // same path. Returning true reports success; a false return makes start-up show a message.
        hooks.writeDefaultPicture = [this](const std::string& path) {
            pictureWrittenTo = path;
            WriteFileBytes(path, "picture");
            return true;
        };
        // converterAnswer is looked up when the converter is shown, so a test may replace it at
        // any time before Start().
        hooks.showConverter = [this] {
            ++converterShown;
            // Start-up has emptied Temp/ before the converter opens.
            EXPECT_TRUE(fs::is_empty(TempFolder));
            return converterAnswer();
        };
    }
    // The end-program hook holds a pointer to this fixture, so it is taken out before the fixture
    // is destroyed. An empty function clears a hook.
    void TearDown() override {
        SetConvertFailureForTests({});
        SetEndProgramForTests({});
        ProgramFolderTest::TearDown();
    }
    // The folder is passed without a trailing slash; AppFolder is expected to come out with one.
    bool Start() { return StartUp(root.string(), hooks); }

    StartupHooks hooks;
    std::string pictureWrittenTo;
    int converterShown = 0;
    // What the converter does when shown: by default the user cancels.
    std::function<ConverterOutcome()> converterAnswer = [] { return ConverterOutcome::Cancelled; };
    int ended = 0;
    // -1 means that the program was never told to end; the case tables below use the same value
    // for a start that goes on.
    int endStatus = -1;
};

TEST_F(Startup, FirstStartCreatesTheFoldersTheFiveRecordFilesAndTheDefaultPicture) {
    // These globals get values other than the expected ones, so the checks at the end prove that
    // start-up sets them: 1 becomes 4, 2 becomes 14, 3 becomes 0 and nine spread locations become
    // two.
    LocationBackColor = 1;
    LocationForeColor = 2;
    InstallConflictChoice = 3;
    SpreadLocations.resize(9);

    ASSERT_TRUE(Start());

    EXPECT_EQ(AppFolder, root.string() + "/");
    // Comparing the whole listing also catches extra entries. Location.loc is not in it: a
    // cancelled converter on a first start leaves that file missing.
    EXPECT_EQ(Listing(root), (std::set<std::string>{"Cards/", "Cards/C000000.bmp", "Packages/",
                                                    "Packages/Attachments/", "Temp/", "Readings.red",
                                                    "Diary.dry", "Spreads.spr", "Decks.dck", "Cards.crd"}));
    for (const char* f : {"Readings.red", "Diary.dry", "Spreads.spr", "Decks.dck", "Cards.crd"})
        EXPECT_EQ(fs::file_size(root / f), 0u) << f;
    EXPECT_EQ(pictureWrittenTo, (root / "Cards" / "C000000.bmp").string());
    // Location.loc is missing and there is no backup: the converter is offered.
    EXPECT_EQ(converterShown, 1);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(LocationBackColor, 4);
    EXPECT_EQ(LocationForeColor, 14);
    EXPECT_EQ(InstallConflictChoice, 0);
    EXPECT_EQ(SpreadLocations.size(), 2u);
}

TEST_F(Startup, PresentDataIsKeptTempIsEmptiedAndTheConverterIsSkipped) {
    // A subfolder and a loose file go into Temp because start-up treats them differently: the file
    // is deleted, the folder stays.
    fs::create_directories(root / "Temp" / "kept-folder");
    WriteFileBytes(root / "Temp" / "scratch.bmp", "x");
    WriteFileBytes(root / "Location.loc", std::string(1095, 'L'));
    WriteFileBytes(root / "Decks.dck", std::string(1077, 'D'));
    fs::create_directories(root / "Cards");
    WriteFileBytes(root / "Cards" / "C000000.bmp", "damaged");

    ASSERT_TRUE(Start());

    // The presence of Location.loc is what keeps the converter away; in the first-start test the
    // same file is missing and the converter is shown.
    EXPECT_EQ(converterShown, 0);
    EXPECT_EQ(ReadFileBytes(root / "Decks.dck"), std::string(1077, 'D'));
    EXPECT_EQ(ReadFileBytes(root / "Location.loc"), std::string(1095, 'L'));
    EXPECT_FALSE(fs::exists(root / "Temp" / "scratch.bmp"));
    EXPECT_TRUE(fs::is_directory(root / "Temp" / "kept-folder"));
    // The default picture is written again at every start.
    EXPECT_EQ(ReadFileBytes(root / "Cards" / "C000000.bmp"), "picture");
}

TEST_F(Startup, ATempFolderThatIsALinkIsReplacedAndWhatItNamesIsKept) {
    WriteFileBytes(root / "Location.loc", "");
    // The target lies beside root and not inside it, so clearing root would miss it; the test
    // removes it itself at the end.
    const fs::path outside = root.string() + "-outside";
    fs::create_directories(outside);
    WriteFileBytes(outside / "letter.txt", "mine");
    // Emptying Temp through this link would delete letter.txt in the outside folder, so start-up
    // has to drop the link itself and make a real folder.
    fs::create_directory_symlink(outside, root / "Temp");

    ASSERT_TRUE(Start());

    EXPECT_EQ(ReadFileBytes(outside / "letter.txt"), "mine");
    // is_directory follows links and would also be true for the old link, so the link check is
    // needed beside it.
    EXPECT_FALSE(fs::is_symlink(root / "Temp"));
    EXPECT_TRUE(fs::is_directory(root / "Temp"));
    EXPECT_TRUE(messages.shown.empty());
    fs::remove_all(outside);
}

TEST_F(Startup, LeftoverTemporaryFilesOfOurRewritesAndOnlyThoseAreRemoved) {
    WriteFileBytes(root / "Location.loc", "");
    // The names can't be worked out from the data files' stems: Diaries.tmp is ours while
    // Diary.tmp, in the next list, is not.
    const char* ours[] = {"Spreads.tmp",   "Location.tmp",       "Readings.tmp",  "Diaries.tmp",
                          "Decks.tmp",     "Cards.tmp",          "Cards.crd.new", "Decks.dck.restore",
                          "Diary.dry.new", "Spreads.spr.restore"};
    for (const char* name : ours)
        WriteFileBytes(root / name, "half");
    // Near misses that have to survive: another stem, another letter case, an unknown name and a
    // longer name that merely begins like one of ours.
    const char* others[] = {"Diary.tmp", "cards.tmp", "Notes.tmp", "Readings.tmp.keep"};
    for (const char* name : others)
        WriteFileBytes(root / name, "mine");
    // A folder is kept even though its name ends in .tmp.
    fs::create_directories(root / "Old.tmp");
    // A data file that is a link has its temporary file beside the target.
    fs::create_directories(root / "elsewhere");
    WriteFileBytes(root / "elsewhere" / "Readings.red", "");
    WriteFileBytes(root / "elsewhere" / "Readings.tmp", "half");
    // Readings.red is the one data file linked into this folder, so Readings.tmp here is a
    // leftover of ours, while Decks.tmp belongs to someone else and must stay.
    WriteFileBytes(root / "elsewhere" / "Decks.tmp", "mine");
    fs::create_symlink(root / "elsewhere" / "Readings.red", root / "Readings.red");

    ASSERT_TRUE(Start());

    for (const char* name : ours)
        EXPECT_FALSE(fs::exists(root / name)) << name;
    for (const char* name : others)
        EXPECT_EQ(ReadFileBytes(root / name), "mine") << name;
    EXPECT_TRUE(fs::is_directory(root / "Old.tmp"));
    EXPECT_FALSE(fs::exists(root / "elsewhere" / "Readings.tmp"));
    EXPECT_EQ(ReadFileBytes(root / "elsewhere" / "Decks.tmp"), "mine");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Startup, ASaveOverCutOffHalfWayIsPutBackWhole) {
    WriteFileBytes(root / "Location.loc", "");
    ReadingRecord r;
    r.EntryName = "Kept";
    ASSERT_TRUE(AppendRecord(ReadingsFile, r));
    r.EntryName = "Other";
    ASSERT_TRUE(AppendRecord(ReadingsFile, r));
    // The bytes of both records are the reference: the later comparison covers the neighbour
    // record as well as the damaged one.
    const std::string before = ReadFileBytes(ReadingsFile);
    // The save runs in a child process because the hook ends the process it runs in. The hook is
    // set in the child too, so the parent's start runs without it.
    int status = RunInChild([] {
        SetRewriteStepForTests([](const std::string& step) {
            if (step != "write Readings.red") return;
            // The hook does the damage itself: it overwrites the first 17 bytes of the file, then
            // leaves through _exit, which runs no destructors or exit handlers. What remains on
            // disk is what a sudden death would leave.
            int fd = ::open(ReadingsFile.c_str(), O_WRONLY);
            (void)!::pwrite(fd, "half a new record", 17, 0);
            ::_exit(7);
        });
        ReadingRecord changed;
        changed.EntryName = "Changed";
        WriteRecord(ReadingsFile, 1, changed);
    });
    ASSERT_EQ(status, 7);
    // Proves that the file really was damaged; without this, the equality after Start() could hold
    // with nothing repaired.
    ASSERT_NE(ReadFileBytes(ReadingsFile), before);

    ASSERT_TRUE(Start());

    EXPECT_EQ(ReadFileBytes(ReadingsFile), before);
    // The undo file has to be gone once it has been applied, or a later start could put old bytes
    // over newer ones.
    EXPECT_FALSE(fs::exists(UndoPathFor(ReadingsFile)));
    EXPECT_TRUE(messages.shown.empty());
}

// A deck removal killed once its journal is on disk is finished by the next start, before anything
// reads the records: the deck, its cards and its media are gone together.
TEST_F(Startup, ADesignChangeCutOffAfterItsJournalIsFinished) {
    WriteFileBytes(root / "Location.loc", "");
    fs::create_directories(CardsFolder);
    // Deck 1 is the control: after the removal of deck 2 is finished, one deck, one card and the
    // picture CU00101.bmp must remain.
    InstallDeck(1, "Kept", 1);
    InstallDeck(2, "Gone", 2);
    int status = RunInChild([] {
        SetRewriteStepForTests([](const std::string& step) {
            // Death comes at the step that puts the new Decks.dck in place, when the journal
            // already exists but the change is not complete.
            if (step == "rename Decks.dck") ::_exit(7);
        });
        DeleteDeck(2);
    });
    ASSERT_EQ(status, 7);
    // Confirms that the child got as far as the journal; otherwise the next start would have
    // nothing to finish.
    ASSERT_TRUE(fs::exists(root / "Designs.run"));

    ASSERT_TRUE(Start());

    EXPECT_EQ(CountDeckRecords(DecksFile), 1);
    EXPECT_EQ(CountCardRecords(CardsFile), 1);
    EXPECT_FALSE(fs::exists(fs::path(CardsFolder) / "CU00201.bmp"));
    EXPECT_TRUE(fs::exists(fs::path(CardsFolder) / "CU00101.bmp"));
    // The journal, the temporary file and the set-aside old files must go too, not just the
    // records.
    for (const char* left : {"Designs.run", "Decks.tmp", "Decks.dck.ambrelis-old", "Cards.crd.ambrelis-old"})
        EXPECT_FALSE(fs::exists(root / left)) << left;
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Startup, MissingLocationFileWithDeckBackupShowsTheMessageAndEnds) {
    // A backup with no data files beside it is enough to refuse: the converter is not shown and
    // the backup keeps its bytes.
    WriteFileBytes(root / "Decks.dck.bkp", "old");

    EXPECT_FALSE(Start());

    EXPECT_EQ(ended, 1);
    EXPECT_EQ(converterShown, 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "Unable to convert to new database format as existing backups exist.  Please "
              "reinstall in a new directory or contact support@ambrelis.example.");
    EXPECT_EQ(messages.shown[0].buttons, MsgButtons::OK);
    EXPECT_EQ(ReadFileBytes(root / "Decks.dck.bkp"), "old");
    // endStatus starts at -1, which is also not zero, so this check has meaning only together with
    // ended being 1.
    EXPECT_NE(endStatus, 0);
}

namespace {
std::string OldDeck(const std::string& name) {
    // Zero-filled apart from the name, blank-padded to 30 bytes at offset 2, and a 16-bit 1 at
    // offset 931. Tests write these bytes and also compare against them to show that a file was
    // not changed.
    RecordBytes deck(OldDeckRecord::Length);
    deck.text(2, 30, name).i16(931, 1);
    return deck.b;
}
} // namespace

TEST_F(Startup, OlderFilesWithRecordsThatAreNotConvertedEndTheProgram) {
    struct Case {
        // A cancelled or failed conversion ends the program only if older records exist, with
        // status 0 for a cancel and 1 for a failure. Without records the start goes on whatever
        // the outcome.
        const char* what;
        ConverterOutcome outcome;
        bool oldRecords;
        bool goesOn;
        int status;
    } cases[] = {
        {"cancelled with records", ConverterOutcome::Cancelled, true, false, 0},
        {"failed with records", ConverterOutcome::Failed, true, false, 1},
        {"converted", ConverterOutcome::Converted, true, true, -1},
        {"cancelled on a first start", ConverterOutcome::Cancelled, false, true, -1},
        {"failed on a first start", ConverterOutcome::Failed, false, true, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture, so the folder and the counters below are reset, or files
        // from the previous case would decide the next one.
        for (const auto& e : fs::directory_iterator(root))
            fs::remove_all(e.path());
        if (c.oldRecords) WriteFileBytes(root / "Decks.dck", OldDeck("Old deck"));
        messages.shown.clear();
        ended = 0;
        endStatus = -1;
        // The converter only reports an outcome here and converts nothing, so the cases test how
        // start-up reacts to the answer alone.
        converterAnswer = [&] { return c.outcome; };

        EXPECT_EQ(Start(), c.goesOn);

        EXPECT_EQ(converterShown > 0, true);
        EXPECT_EQ(ended, c.goesOn ? 0 : 1);
        EXPECT_EQ(endStatus, c.status);
        if (c.goesOn) {
            EXPECT_TRUE(messages.shown.empty());
        } else {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, OlderFilesNotConvertedMessage);
            // Nothing changed: the next start asks again.
            EXPECT_EQ(ReadFileBytes(root / "Decks.dck"), OldDeck("Old deck"));
            EXPECT_FALSE(fs::exists(root / "Location.loc"));
        }
    }
}

// Current files read as older ones would be garbled: with Location.loc lost they are kept as they
// are, the loss is told, and the program goes on.
TEST_F(Startup, CurrentFilesWithoutAUsableLocationFileAreKeptAndTheProgramGoesOn) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        // True where start-up is to create an empty Location.loc; false where something already
        // has that name and has to be left as it is.
        bool madeEmpty;
    } cases[] = {
        {"missing", [] {}, true},
        {"missing beside a deck backup", [this] { WriteFileBytes(root / "Decks.dck.bkp", "old"); }, true},
        {"a folder", [this] { fs::create_directories(root / "Location.loc" / "inside"); }, false},
        {"a link to nothing",
         [this] { fs::create_symlink(root / "gone" / "Location.loc", root / "Location.loc"); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& e : fs::directory_iterator(root))
            fs::remove_all(e.path());
        std::string decks, cards, spreads;
        // Two decks of 30 cards, so 60 card records, and three spreads, encoded by the current
        // codec so that start-up can recognise the files as not of the older format.
        for (int16_t d = 1; d <= 2; ++d) {
            decks += EncodeToString(MakeDeck(d, "Deck " + std::to_string(d), 30));
            for (int i = 1; i <= 30; ++i)
                cards += EncodeToString(MakeCard(d, "Card " + std::to_string(i)));
        }
        for (int16_t n = 1; n <= 3; ++n)
            spreads += EncodeToString(MakeSpread(n, "Spread " + std::to_string(n), 3, {1}));
        const std::map<std::string, std::string> data = {{"Decks.dck", decks},
                                                         {"Cards.crd", cards},
                                                         {"Spreads.spr", spreads},
                                                         {"Readings.red", ""},
                                                         {"Diary.dry", ""}};
        for (const auto& [name, bytes] : data)
            WriteFileBytes(root / name, bytes);
        // Runs after the folder has been cleared and filled, so what a case adds is still there
        // when Start() looks.
        c.arrange();
        messages.shown.clear();
        converterShown = 0;
        ended = 0;

        ASSERT_TRUE(Start());

        EXPECT_EQ(converterShown, 0);
        EXPECT_EQ(ended, 0);
        for (const auto& [name, bytes] : data)
            EXPECT_EQ(ReadFileBytes(root / name), bytes) << name;
        // These names would be traces of a conversion, or of writing through the dangling link in
        // the case of "gone". Decks.dck.bkp is not listed because one case puts it there itself.
        for (const char* left :
             {"Decks.dck.bkp.old", "Cards.crd.bkp", "Spreads.spr.bkp", "Convert.run", "gone"})
            EXPECT_FALSE(fs::exists(root / left)) << left;
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].icon, MsgIcon::Exclamation);
        EXPECT_NE(messages.shown[0].text.find("'Location.loc'"), std::string::npos) << messages.shown[0].text;
        EXPECT_NE(messages.shown[0].text.find("not of the older format"), std::string::npos);
        if (c.madeEmpty) {
            ASSERT_TRUE(fs::is_regular_file(root / "Location.loc"));
            EXPECT_EQ(fs::file_size(root / "Location.loc"), 0u);
        } else {
            EXPECT_FALSE(fs::is_regular_file(root / "Location.loc"));
            // symlink_status looks at the link itself; a plain exists would follow the dangling
            // link and report false although the link is still there.
            EXPECT_TRUE(fs::exists(fs::symlink_status(root / "Location.loc")));
        }
    }
}

TEST_F(Startup, OlderFilesWithARecordTheOlderVersionCannotHaveWrittenEndTheProgramUnchanged) {
    RecordBytes deck(OldDeckRecord::Length);
    // The same record as OldDeck builds except for the 200 at offset 927, so that value is what
    // gets the file refused.
    deck.text(2, 30, "Old deck").i16(927, 200).i16(931, 1);
    WriteFileBytes(root / "Decks.dck", deck.b);

    EXPECT_FALSE(Start());

    // The refusal comes before the converter is offered, so the user is never asked about files
    // that can't be converted.
    EXPECT_EQ(converterShown, 0);
    EXPECT_EQ(ended, 1);
    EXPECT_NE(endStatus, 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::Critical);
    EXPECT_NE(messages.shown[0].text.find("'Location.loc' is missing"), std::string::npos)
        << messages.shown[0].text;
    // Records are numbered from 1 in the message; the file holds a single record.
    EXPECT_NE(messages.shown[0].text.find("record 1 of 'Decks.dck'"), std::string::npos)
        << messages.shown[0].text;
    EXPECT_EQ(ReadFileBytes(root / "Decks.dck"), deck.b);
    EXPECT_FALSE(fs::exists(root / "Location.loc"));
    EXPECT_FALSE(fs::exists(root / "Decks.dck.bkp"));
}

TEST_F(Startup, OlderFilesInAnotherLetterCaseAreConverted) {
    WriteFileBytes(root / "DECKS.DCK", OldDeck("Upper deck"));
    // One record's length of filler: the conversion is expected to carry readings over byte for
    // byte, under the usual spelling of the name.
    WriteFileBytes(root / "readings.RED", std::string(ReadingRecord::Length, 'r'));
    // Runs the real conversion in place of the dialog, so the files checked below are its output.
    converterAnswer = [] {
        return ConvertOldDataFiles() ? ConverterOutcome::Converted : ConverterOutcome::Failed;
    };

    ASSERT_TRUE(Start());

    EXPECT_EQ(converterShown, 1);
    // With a file system that tells letter case apart, the old spellings must be gone, or two
    // files would stand for the same data.
    EXPECT_FALSE(fs::exists(root / "DECKS.DCK"));
    EXPECT_FALSE(fs::exists(root / "readings.RED"));
    std::vector<DeckRecord> decks;
    ASSERT_TRUE(ReadAllRecords(DecksFile, decks));
    ASSERT_EQ(decks.size(), 1u);
    // The name field is padded with blanks to its fixed width, hence the trim.
    EXPECT_EQ(decks[0].DeckName.trimmed(), "Upper deck");
    EXPECT_EQ(ReadFileBytes(root / "Readings.red"), std::string(ReadingRecord::Length, 'r'));
    EXPECT_EQ(ReadFileBytes(root / "Decks.dck.bkp"), OldDeck("Upper deck"));
    EXPECT_TRUE(fs::exists(root / "Location.loc"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Startup, BackupsInAnotherLetterCaseRefuseTheConversion) {
    // Same rule as for Decks.dck.bkp: the backup is recognised whatever its letter case.
    WriteFileBytes(root / "DECKS.DCK.BKP", "old");
    EXPECT_FALSE(Start());
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(converterShown, 0);
    EXPECT_NE(endStatus, 0);
}

TEST_F(Startup, AConversionKilledHalfWayIsOfferedAgainAtTheNextStart) {
    WriteFileBytes(root / "Decks.dck", OldDeck("Old deck"));
    WriteFileBytes(root / "Readings.red", std::string(ReadingRecord::Length, 'r'));
    // The first start: the user converts, and the process dies after the deck file is replaced.
    int status = RunInChild([&] {
        SetConvertFailureForTests([](const std::string& step) {
            // The hook is asked at named steps. Returning false lets the step go on, so the
            // conversion runs normally until it reaches this one and the child exits with 9.
            if (step == "replace Spreads.spr") ::_exit(9);
            return false;
        });
        converterAnswer = [] {
            return ConvertOldDataFiles() ? ConverterOutcome::Converted : ConverterOutcome::Failed;
        };
        Start();
    });
    ASSERT_EQ(status, 9);
    // This backup without a Location.loc is what makes other starts refuse, so the next start has
    // to tell an interrupted conversion from an old one.
    ASSERT_TRUE(fs::exists(root / "Decks.dck.bkp"));

    // The next start puts the old files back and asks again instead of refusing.
    converterAnswer = [] {
        // Checked inside the converter because the old files must be back, and the backup gone,
        // before the user is asked.
        EXPECT_EQ(ReadFileBytes(DecksFile), OldDeck("Old deck"));
        EXPECT_FALSE(fs::exists(DecksFile + ".bkp"));
        return ConvertOldDataFiles() ? ConverterOutcome::Converted : ConverterOutcome::Failed;
    };
    ASSERT_TRUE(Start());
    EXPECT_EQ(converterShown, 1);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(fs::exists(root / "Location.loc"));
    EXPECT_EQ(CountDeckRecords(DecksFile), 1);
    EXPECT_FALSE(fs::exists(root / "Convert.run"));
}

TEST_F(Startup, RecordFileThatExistsButCannotBeOpenedIsReportedAndLeftAlone) {
    // Tests run as root, which reads any file: a folder, a dangling link and a pipe stand in for
    // record files that cannot be opened.
    fs::create_directories(root / "Decks.dck");
    WriteFileBytes(root / "Decks.dck" / "inside", "keep");
    fs::create_symlink(root / "nowhere" / "Cards.crd", root / "Cards.crd");
    // Opening a pipe normally blocks until the other end is opened, so a start that simply opened
    // Diary.dry would hang here.
    ASSERT_EQ(::mkfifo((root / "Diary.dry").c_str(), 0644), 0);
    WriteFileBytes(root / "Spreads.spr", std::string(2530, 'S'));
    WriteFileBytes(root / "Location.loc", "");

    ASSERT_TRUE(Start());

    // Three of the five files are unusable, and each gets its own message in the order Diary,
    // Decks, Cards. The start still goes on.
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_NE(messages.shown[0].text.find("'Diary.dry'"), std::string::npos) << messages.shown[0].text;
    EXPECT_NE(messages.shown[1].text.find("'Decks.dck'"), std::string::npos) << messages.shown[1].text;
    EXPECT_NE(messages.shown[2].text.find("'Cards.crd'"), std::string::npos) << messages.shown[2].text;
    for (const auto& m : messages.shown)
        EXPECT_EQ(m.icon, MsgIcon::Critical);
    EXPECT_EQ(ReadFileBytes(root / "Decks.dck" / "inside"), "keep");
    EXPECT_TRUE(fs::is_symlink(root / "Cards.crd"));
    EXPECT_FALSE(fs::exists(root / "nowhere"));
    EXPECT_EQ(ReadFileBytes(root / "Spreads.spr"), std::string(2530, 'S'));
    EXPECT_TRUE(fs::is_fifo(root / "Diary.dry"));
    // The missing Readings.red is still created, so one bad file doesn't stop the work on the
    // others.
    EXPECT_TRUE(fs::is_regular_file(root / "Readings.red"));
}

TEST_F(Startup, DefaultPictureThatCannotBeWrittenIsReported) {
    WriteFileBytes(root / "Location.loc", "");
    hooks.writeDefaultPicture = [](const std::string&) { return false; };

    // The failure costs one message and no more: the start still succeeds.
    ASSERT_TRUE(Start());

    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("'C000000.bmp'"), std::string::npos) << messages.shown[0].text;
}

TEST_F(Startup, ConfirmExitEndsOnlyOnYesAndLeavesTempAlone) {
    ASSERT_TRUE(Start());
    // Written after Start(), which would have deleted it while emptying Temp.
    WriteFileBytes(fs::path(TempFolder) / "work.tmp", "w");

    messages.answer(MsgAnswer::No);
    EXPECT_FALSE(ConfirmExit());
    EXPECT_EQ(ended, 0);

    messages.answer(MsgAnswer::Yes);
    EXPECT_TRUE(ConfirmExit());
    // The count is over both questions: No added nothing and Yes added one.
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(fs::exists(fs::path(TempFolder) / "work.tmp"));

    ASSERT_EQ(messages.shown.size(), 2u);
    for (const auto& m : messages.shown) {
        EXPECT_EQ(m.text, "Are you sure you want to EXIT Ambrelis?");
        EXPECT_EQ(m.icon, MsgIcon::Question);
        EXPECT_EQ(m.buttons, MsgButtons::YesNo);
        // No is the default button, so a stray Enter doesn't end the program.
        EXPECT_EQ(m.defaultButton, MsgAnswer::No);
    }
}
