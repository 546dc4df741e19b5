/*
 * Tests the saving, loading and deleting of spreads against real files in a program folder. A save
 * takes the design from the shared buffers CurrentSpread and SpreadLocations, so a test fills
 * those first, by hand or by loading a spread, and then reads the record files and pictures back.
 * The first tests cover names, ids, layout and pictures; later ones stop a save or a delete part
 * way, through a file size limit, a blocked rename or a killed child process, and compare the
 * files with their state before. RecoverInterruptedChanges() plays the next start of the program
 * there.
 */
#include "spreads/mdlSpreadLibrary.h"

#include "core/RecordBytes.h"
#include "core/mdlClock.h"
#include "core/mdlDesignCommit.h"
#include "core/mdlRecordFile.h"
#include "core/mdlStore.h"
#include "core/mdlVariables.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Supplies the password check that a save calls back, and helpers that fill the buffers or read
// the files. passwordAsked counts the calls, so a test can tell a refused password from a question
// that was never put.
class SpreadLibrary : public ProgramFolderTest {
  protected:
    bool noPassword(const std::string&) {
        ++passwordAsked;
        return passwordAnswer;
    }
    // The callback holds this, not a copy of the answer, so a later change of passwordAnswer
    // counts; it must not outlive the fixture.
    std::function<bool(const std::string&)> ask() {
        return [this](const std::string& s) { return noPassword(s); };
    }
    // A design of n locations in the buffers, as the designer leaves them before Save.
    void Design(const std::string& title, int n, int16_t id = 7) {
        ClearCurrentSpread();
        CurrentSpread.SpreadTitle = title;
        CurrentSpread.SpreadID = id;
        CurrentSpread.LocationCount = static_cast<int16_t>(n);
        // Entry 0 stays blank because locations count from 1: n = 3 gives four entries, the third
        // made with 300 and 50.
        SpreadLocations.assign(static_cast<std::size_t>(n) + 1, LocationRecord{});
        for (int i = 1; i <= n; ++i)
            SpreadLocations[static_cast<std::size_t>(i)] =
                MakeLocation(0, 0, title + " " + std::to_string(i), static_cast<int16_t>(100 * i), 50);
    }
    // The picture goes to the temporary folder under its working name; the save is what copies it
    // to the cards folder under a number of its own, keeping the extension.
    void PickBackground(const std::string& workingName) {
        WritePicture(fs::path(TempFolder) / workingName);
        CurrentSpread.BackgroundPicture = workingName;
    }
    std::vector<LocationRecord> Locations() {
        std::vector<LocationRecord> all;
        EXPECT_TRUE(ReadAllRecords(LocationsFile, all));
        return all;
    }
    // n is the record's position in the file, from 1, not the spread's id; the two differ once an
    // overwrite has given a spread a fresh id.
    SpreadRecord Spread(int n) {
        SpreadRecord s;
        EXPECT_TRUE(ReadRecord(SpreadsFile, n, s));
        return s;
    }
    int passwordAsked = 0;
    bool passwordAnswer = true;
};

TEST_F(SpreadLibrary, ANewSpreadIsAppendedWithItsLocationsAndBackground) {
    InstallSpread(1, "Cross", 2, {});
    Design("Horseshoe", 3);
    PickBackground("sprpic.GIF");
    ASSERT_TRUE(SaveSpreadAs("  Horseshoe ", ask()));
    EXPECT_EQ(CountSpreadRecords(SpreadsFile), 2);
    SpreadRecord s = Spread(2);
    EXPECT_EQ(s.SpreadName.trimmed(), "Horseshoe");
    // The id comes from the save, not from the design, which carried 7.
    EXPECT_EQ(s.SpreadID, 2);
    EXPECT_EQ(s.SpreadVersion, 1);
    EXPECT_EQ(s.ModifiedOn, TodayDate());
    EXPECT_EQ(s.BackgroundPicture.raw(), "S000001.GIF");
    EXPECT_TRUE(fs::is_regular_file(fs::path(CardsFolder) / "S000001.GIF"));
    // The buffer takes on the saved record, id and picture name included, so a further save of the
    // same design knows which spread it is.
    EXPECT_EQ(CurrentSpread, s);
    std::vector<LocationRecord> locs = Locations();
    ASSERT_EQ(locs.size(), 5u);
    EXPECT_EQ(locs[4].SpreadID, 2);
    EXPECT_EQ(locs[4].LocationNumber, 3);
    EXPECT_EQ(locs[4].LocationTitle.trimmed(), "Horseshoe 3");
    EXPECT_TRUE(messages.shown.empty());
}

// The expected bytes are built by hand from offsets, so a moved or resized field shows up even
// when reading and writing agree with each other. The file has no header: its whole content is the
// one record.
TEST_F(SpreadLibrary, TheRecordsHoldTheirLayoutByteForByte) {
    Design("Line", 1);
    SpreadLocations[1].LocationTitle = "Past";
    SpreadLocations[1].Questions[2] = "Why?";
    SpreadLocations[1].Left = 1215;
    SpreadLocations[1].Top = -3;
    CurrentSpread.LinkedDeckCount = 2;
    CurrentSpread.LinkedDeckIDs[1] = 4;
    CurrentSpread.LinkedDeckIDs[2] = 9;
    CurrentSpread.AllowQuestion = true;
    PickBackground("sprpic.jpg");
    ASSERT_TRUE(SaveSpreadAs("Line", ask()));

    RecordBytes spread(SpreadRecord::Length, ' ');
    // All ten deck slots start as -1 and take 20 bytes from 102, ending where the count sits at
    // 122. LinkedDeckIDs[1] is the first slot, so 4 lands at 102 and 9 at 104.
    spread.text(0, 50, "Line").text(50, 50, "Line").i16(100, 1).i16s(102, 10, -1).i16(102, 4).i16(104, 9);
    spread.i16(122, 2).date(254, TodayDate()).boolean(1762, false).boolean(2439, true);
    spread.i16(2501, 1).i16(2503, 1).boolean(2505, true).text(2507, 11, "S000001.jpg");
    // ExtraFile was never assigned: zero bytes.
    spread.b.replace(2518, 12, std::string(12, '\0'));
    EXPECT_EQ(ReadFileBytes(SpreadsFile), spread.b);

    RecordBytes loc(LocationRecord::Length, ' ');
    // Questions follow the 650 bytes at 54, from 704 in steps of 125, so Questions[2] starts at
    // 704 + 125 = 829.
    loc.text(0, 50, "Past").i16(50, 1).i16(52, 1).text(54, 650, "Line 1 means").text(829, 125, "Why?");
    loc.i16(1079, 1215).i16(1081, -3);
    EXPECT_EQ(ReadFileBytes(LocationsFile), loc.b);
}

TEST_F(SpreadLibrary, SavingAgainKeepsTheBackgroundWhateverNumberItTakes) {
    WritePicture(fs::path(CardsFolder) / "S000001.bmp");
    Design("Star", 1);
    PickBackground("sprpic.jpg");
    ASSERT_TRUE(SaveSpreadAs("Star", ask()));
    // The .bmp holds number 1 although the extension differs: a number is taken whatever the type
    // of its picture.
    EXPECT_EQ(CurrentSpread.BackgroundPicture.trimmed(), "S000002.jpg");
    // The number below is freed while the designer stays open: the next save takes it.
    fs::remove(fs::path(CardsFolder) / "S000001.bmp");
    messages.answer(MsgAnswer::Yes);
    ASSERT_TRUE(SaveSpreadAs("Star", ask()));
    EXPECT_EQ(CurrentSpread.BackgroundPicture.trimmed(), "S000001.jpg");
    EXPECT_TRUE(fs::is_regular_file(fs::path(CardsFolder) / "S000001.jpg"));
    EXPECT_FALSE(fs::exists(fs::path(CardsFolder) / "S000002.jpg"));
    messages.answer(MsgAnswer::Yes);
    // The picture in use is already S000001.jpg and the result has the same name: a save must not
    // delete as old what it has just put in place.
    ASSERT_TRUE(SaveSpreadAs("Star", ask()));
    EXPECT_EQ(Spread(1).BackgroundPicture.trimmed(), "S000001.jpg");
    EXPECT_EQ(Spread(1).SpreadVersion, 3);
    EXPECT_EQ(CountSpreadRecords(SpreadsFile), 1);
    EXPECT_EQ(messages.shown.at(0).text, "Spread already exists. Overwrite?");
    EXPECT_EQ(messages.shown.at(0).defaultButton, MsgAnswer::No);
}

TEST_F(SpreadLibrary, BlankNamesAndNoToTheQuestionWriteNothing) {
    InstallSpread(1, "Cross", 2, {});
    std::string before = ReadFileBytes(SpreadsFile);
    Design("", 1);
    for (const char* name : {"", "    "}) {
        EXPECT_FALSE(SaveSpreadAs(name, ask()));
        EXPECT_EQ(messages.shown.back().text, "Please select a name to save the spread as.");
        EXPECT_EQ(messages.shown.back().icon, MsgIcon::Exclamation);
    }
    messages.answer(MsgAnswer::No);
    EXPECT_FALSE(SaveSpreadAs("Cross", ask()));
    EXPECT_EQ(ReadFileBytes(SpreadsFile), before);
    EXPECT_EQ(Locations().size(), 2u);
}

TEST_F(SpreadLibrary, OverwritingAnotherSpreadTakesAFreshIdAndClearsItsLocationsAndPicture) {
    InstallSpread(1, "Cross", 3, {});
    InstallSpread(2, "Star", 2, {});
    SpreadRecord cross = Spread(1);
    cross.BackgroundPicture = "S000001.bmp";
    cross.IsProtected = true;
    cross.Password = "moon";
    ASSERT_TRUE(WriteRecord(SpreadsFile, 1, cross));
    WritePicture(fs::path(CardsFolder) / "S000001.bmp");

    // The design is spread 2 under another name; a wrong password changes nothing.
    Design("Star copy", 1, 2);
    std::string spreads = ReadFileBytes(SpreadsFile), locations = ReadFileBytes(LocationsFile);
    passwordAnswer = false;
    messages.answer(MsgAnswer::Yes);
    EXPECT_FALSE(SaveSpreadAs("Cross", ask()));
    EXPECT_EQ(passwordAsked, 1);
    EXPECT_EQ(ReadFileBytes(SpreadsFile), spreads);
    EXPECT_EQ(ReadFileBytes(LocationsFile), locations);

    passwordAnswer = true;
    messages.answer(MsgAnswer::Yes);
    ASSERT_TRUE(SaveSpreadAs("Cross", ask()));
    SpreadRecord saved = Spread(1);
    EXPECT_EQ(saved.SpreadID, 3); // neither 1 (whose readings must not match it) nor 2 (Star's)
    EXPECT_EQ(Spread(2).SpreadID, 2);
    // The new design has no background, so nothing names the old picture any more and it goes.
    EXPECT_FALSE(fs::exists(fs::path(CardsFolder) / "S000001.bmp"));
    int ofCross = 0, ofStar = 0, ofNew = 0;
    for (const auto& l : Locations()) {
        ofCross += l.SpreadID == 1;
        ofStar += l.SpreadID == 2;
        ofNew += l.SpreadID == 3;
    }
    EXPECT_EQ(ofCross, 0);
    EXPECT_EQ(ofStar, 2);
    EXPECT_EQ(ofNew, 1);
}

TEST_F(SpreadLibrary, ACopyUnderANewNameKeepsTheOriginalAndItsPicture) {
    InstallSpread(1, "Cross", 2, {});
    SpreadRecord cross = Spread(1);
    cross.BackgroundPicture = "S000001.bmp";
    ASSERT_TRUE(WriteRecord(SpreadsFile, 1, cross));
    WritePicture(fs::path(CardsFolder) / "S000001.bmp");
    // Fills the buffers as if Cross were open in the designer: the design still carries id 1 and
    // the stored picture name when it is saved under the new name.
    CurrentSpread = cross;
    LoadSpreadLocations(1, 2);
    ASSERT_EQ(PrepareWorkingBackground(), TempFolder + "S000001.bmp");
    std::string before = ReadFileBytes(SpreadsFile);
    ASSERT_TRUE(SaveSpreadAs("Cross two", ask()));
    EXPECT_EQ(ReadFileBytes(SpreadsFile).substr(0, SpreadRecord::Length), before);
    EXPECT_EQ(Spread(2).SpreadID, 2);
    EXPECT_EQ(Spread(2).BackgroundPicture.trimmed(), "S000002.bmp");
    EXPECT_TRUE(fs::is_regular_file(fs::path(CardsFolder) / "S000001.bmp"));
    EXPECT_TRUE(fs::is_regular_file(fs::path(CardsFolder) / "S000002.bmp"));
    EXPECT_EQ(Locations().size(), 4u);
}

TEST_F(SpreadLibrary, AFailedPictureCopyWritesNoRecord) {
    Design("Star", 1);
    PickBackground("sprpic.jpg");
    // A folder where the copy would go makes it fail, whoever runs the test.
    fs::create_directory(fs::path(CardsFolder) / "SaveSpread.new");
    // The picture is staged before any record file is touched, so its failure leaves nothing to
    // undo.
    EXPECT_FALSE(SaveSpreadAs("Star", ask()));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::Critical);
    EXPECT_EQ(CountSpreadRecords(SpreadsFile), 0);
    EXPECT_TRUE(Locations().empty());
}

TEST_F(SpreadLibrary, LinkedDecksResolveToExistingDecksByIdInNameOrder) {
    AddDeck(MakeDeck(7, "zodiac", 3));
    AddDeck(MakeDeck(4, "Angels", 3));
    AddDeck(MakeDeck(5, "Angels", 3));
    SpreadRecord s = MakeSpread(1, "S", 1, {7, 3, 5, 4});
    std::vector<DeckLink> links = ResolveLinkedDecks(s);
    // Deck 3 does not exist and is dropped. Names sort first; the two called Angels keep the order
    // of the links, 5 before 4, though deck 4 was added first.
    EXPECT_EQ(links, (std::vector<DeckLink>{{5, "Angels"}, {4, "Angels"}, {7, "zodiac"}}));
    SetDeckLinks(s, false, links);
    EXPECT_EQ(s.LinkedDeckCount, 3);
    EXPECT_EQ(s.LinkedDeckIDs[1], 5);
    EXPECT_EQ(s.LinkedDeckIDs[3], 7);
    EXPECT_EQ(s.LinkedDeckIDs[4], -1);
    SetDeckLinks(s, true, links);
    EXPECT_EQ(s.LinkedDeckCount, -1);
    EXPECT_EQ(s.LinkedDeckIDs[1], 5);
    EXPECT_EQ(InstalledDecks().size(), 3u);
}

TEST_F(SpreadLibrary, CountsAndNamesFromFilesAreKeptSafe) {
    SpreadRecord s = MakeSpread(1, "S", 40, {});
    s.LinkedDeckCount = 12;
    ClampSpreadCounts(s);
    // 40 locations are cut to 32, and 12 links to the ten slots a record has. Below zero only -1
    // has a meaning, all decks, so -5 becomes -1.
    EXPECT_EQ(s.LocationCount, 32);
    EXPECT_EQ(s.LinkedDeckCount, 10);
    s.LinkedDeckCount = -5;
    ClampSpreadCounts(s);
    EXPECT_EQ(s.LinkedDeckCount, -1);
    for (const char* bad : {"../x.jpg", "a/b.jpg", "c:x.jpg", "nodot"}) {
        s.BackgroundPicture = bad;
        EXPECT_FALSE(HasBackground(s)) << bad;
    }
    s.BackgroundPicture = "S000001.jpg";
    EXPECT_TRUE(HasBackground(s));
}

TEST_F(SpreadLibrary, PictureNamesAreJudgedByTheirLastFourCharacters) {
    for (const char* ok : {"moon.gif", "MOON.JPG", "a.Bmp", "x.jpg  "})
        EXPECT_TRUE(IsSupportedPictureName(ok)) << ok;
    // "moon.jpeg" ends in "jpeg" without the dot, and "gif" is shorter than four characters;
    // trailing spaces, as in "x.jpg  ", are dropped before the test.
    for (const char* no : {"moon.jpeg", "moon.png", "gif", ""})
        EXPECT_FALSE(IsSupportedPictureName(no)) << no;
    EXPECT_EQ(WorkingCopyName("/pics/moon.GIF"), "sprpic.GIF");
}

TEST_F(SpreadLibrary, TheMenuListsNamesSortedAndLoadsTheSelection) {
    InstallSpread(1, "celtic", 3, {2, 3, 4});
    InstallSpread(2, "Arrow", 2, {-1});
    EXPECT_EQ(SpreadNames(), (std::vector<std::string>{"Arrow", "celtic"}));
    ASSERT_TRUE(LoadSpreadByName("celtic"));
    EXPECT_EQ(SpreadLocations.size(), 4u);
    EXPECT_EQ(SpreadLocations[2].LocationTitle.trimmed(), "Place 2");
    BriefInfo b = SpreadBriefInfo(CurrentSpread);
    EXPECT_EQ(b.cards, "3");
    EXPECT_EQ(b.decks, "3");
    EXPECT_EQ(b.query, "N");
    ASSERT_TRUE(LoadSpreadByName("Arrow"));
    CurrentSpread.AllowQuestion = true;
    EXPECT_EQ(SpreadBriefInfo(CurrentSpread).decks, "All");
    EXPECT_EQ(SpreadBriefInfo(CurrentSpread).query, "Y");
    EXPECT_FALSE(LoadSpreadByName("arrow"));
}

} // namespace

namespace {
// Cross (id 1, two locations, background S000001.bmp) and Line (id 2, one location), with the
// designer open on Cross.
void CrossAndLine() {
    InstallSpread(1, "Cross", 2, {});
    InstallSpread(2, "Line", 1, {});
    SpreadRecord cross;
    ASSERT_TRUE(ReadRecord(SpreadsFile, 1, cross));
    cross.BackgroundPicture = "S000001.bmp";
    ASSERT_TRUE(WriteRecord(SpreadsFile, 1, cross));
    WritePicture(fs::path(CardsFolder) / "S000001.bmp");
    CurrentSpread = cross;
    LoadSpreadLocations(1, 2);
}
} // namespace

// A save killed at any step (the picture's copy, a rename, the old picture's removal) is, after the
// next start, not done at all or done whole: never locations under an id no spread has, never a
// record naming a picture that is gone.
TEST_F(SpreadLibrary, ASaveKilledAtAnyStepIsAllOldOrAllNewAfterTheNextStart) {
    CrossAndLine();
    ASSERT_EQ(PrepareWorkingBackground(), TempFolder + "S000001.bmp");
    struct Case {
        const char* what;
        std::string name;
        bool overwrite;
    } cases[] = {
        {"a new spread", "Star", false}, {"over itself", "Cross", true}, {"over Line", "Line", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int steps = ExpectAllOldOrAllNewAfterAKillAtEachStep([&] {
            // The answer is set inside the lambda because it is run again for each step, and each
            // run asks anew; a new name asks nothing, so no answer is left over.
            if (c.overwrite) messages.answer(MsgAnswer::Yes);
            SaveSpreadAs(c.name, ask());
        });
        // Without a minimum the test would pass if no step were ever reported.
        EXPECT_GE(steps, 6);
    }
}

TEST_F(SpreadLibrary, AFullDiskChangesNothingAndSaysWhy) {
    CrossAndLine();
    ASSERT_EQ(PrepareWorkingBackground(), TempFolder + "S000001.bmp");
    const auto before = DesignFolderSnapshot();
    // Limits that stop the picture's copy, the locations' file and the spreads' file in turn.
    for (std::size_t limit :
         {std::size_t(60), 2 * LocationRecord::Length + 10, 2 * SpreadRecord::Length - 10}) {
        // The locations' file holds three records, two of Cross and one of Line, so two records
        // and 10 bytes end inside the third. The spreads' file holds two, so a limit 10 bytes
        // short of that cuts the second. The picture is stopped at 60 bytes.
        SCOPED_TRACE(limit);
        messages.shown.clear();
        messages.answer(MsgAnswer::Yes);
        // Starts as true so that a lambda that never ran could not pass for a refused save.
        bool saved = true;
        WithFileSizeLimit(limit, [&] { saved = SaveSpreadAs("Cross", ask()); });
        EXPECT_FALSE(saved);
        EXPECT_EQ(DesignFolderSnapshot(), before);
        ASSERT_EQ(messages.shown.size(), 2u) << messages.shown.back().text;
        EXPECT_NE(messages.shown[1].text.find("File too large. Nothing was changed."), std::string::npos)
            << messages.shown[1].text;
    }
}

// On a full disk the designer's working copy of the background cannot be made: the save takes the
// spread's own picture instead of dropping the background and deleting the picture.
TEST_F(SpreadLibrary, ABackgroundWithoutAWorkingCopyIsKeptBySave) {
    CrossAndLine();
    std::string working;
    WithFileSizeLimit(20, [&] { working = PrepareWorkingBackground(); });
    EXPECT_EQ(working, CardsFolder + "S000001.bmp");
    EXPECT_EQ(CurrentSpread.BackgroundPicture.trimmed(), "S000001.bmp");
    EXPECT_FALSE(fs::exists(fs::path(TempFolder) / "S000001.bmp"));
    const std::string picture = ReadFileBytes(fs::path(CardsFolder) / "S000001.bmp");

    messages.answer(MsgAnswer::Yes);
    ASSERT_TRUE(SaveSpreadAs("Cross", ask()));
    EXPECT_EQ(Spread(1).BackgroundPicture.trimmed(), "S000001.bmp");
    EXPECT_EQ(ReadFileBytes(fs::path(CardsFolder) / "S000001.bmp"), picture);
    // Saved as a copy, the original keeps its own picture.
    ASSERT_TRUE(SaveSpreadAs("Cross copy", ask()));
    EXPECT_EQ(Spread(3).BackgroundPicture.trimmed(), "S000002.bmp");
    EXPECT_EQ(ReadFileBytes(fs::path(CardsFolder) / "S000001.bmp"), picture);
    EXPECT_EQ(ReadFileBytes(fs::path(CardsFolder) / "S000002.bmp"), picture);
}

// A rename that fails after another went in is undone from the old file's link: the message says
// nothing changed, and it is so.
TEST_F(SpreadLibrary, ARenameThatFailsPartWayPutsTheFirstFileBack) {
    CrossAndLine();
    ASSERT_EQ(PrepareWorkingBackground(), TempFolder + "S000001.bmp");
    const auto before = DesignFolderSnapshot();
    const std::string spreads = ReadFileBytes(SpreadsFile);
    // The hook is told of a step just before it is carried out, so the folder is in place when the
    // rename is tried. Location.loc has been renamed by then, and that is the rename to be undone.
    SetRewriteStepForTests([](const std::string& step) {
        if (step != "rename Spreads.spr") return;
        // A folder in its place: the rename cannot go through.
        fs::remove(SpreadsFile);
        fs::create_directory(SpreadsFile);
    });
    EXPECT_FALSE(SaveSpreadAs("Star", ask()));
    SetRewriteStepForTests({});
    // The hook destroyed the live file, which the undo does not cover, so it is put back by hand
    // before the folders are compared.
    fs::remove(SpreadsFile);
    WriteFileBytes(SpreadsFile, spreads);
    EXPECT_EQ(DesignFolderSnapshot(), before);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("Nothing was changed."), std::string::npos)
        << messages.shown[0].text;
}

// The undo of a failed rename is itself journalled: killed before, during or after putting the first
// file back, the next start leaves the old files whole and no copy behind.
TEST_F(SpreadLibrary, AnUndoKilledAtAnyStepLeavesTheOldFiles) {
    CrossAndLine();
    ASSERT_EQ(PrepareWorkingBackground(), TempFolder + "S000001.bmp");
    const auto before = DesignFolderSnapshot();
    const std::string spreads = ReadFileBytes(SpreadsFile);
    for (const char* killAt : {"undo Location.loc", "undone"}) {
        SCOPED_TRACE(killAt);
        int status = RunInChild([&] {
            SetRewriteStepForTests([&](const std::string& step) {
                if (step == "rename Spreads.spr") {
                    fs::remove(SpreadsFile);
                    fs::create_directory(SpreadsFile);
                }
                // _exit ends the child at once, with no destructors or clean-up, as a kill would;
                // 7 tells this end from a normal return, in which case the step was never reached.
                if (step == killAt) ::_exit(7);
            });
            SaveSpreadAs("Star", ask());
        });
        ASSERT_EQ(status, 7);
        // The child has left a folder in place of Spreads.spr. It must be a file again before the
        // recovery looks at it, and the next round needs it too.
        fs::remove(SpreadsFile);
        WriteFileBytes(SpreadsFile, spreads);
        RecoverInterruptedChanges();
        EXPECT_EQ(DesignFolderSnapshot(), before);
    }
}

// A change that had to be left for the next start is not lost under the journal of a later change
// of the same run: that one is refused until the start has finished the first.
TEST_F(SpreadLibrary, AChangeLeftForTheNextStartIsNotLostUnderTheNextOne) {
    CrossAndLine();
    int status = RunInChild([] {
        SetRewriteStepForTests([](const std::string& step) {
            // The child dies with Location.loc replaced and Spreads.spr not, and the journal is
            // what records that the second rename is owed.
            if (step == "rename Spreads.spr") ::_exit(7);
        });
        DeleteSpread(2);
    });
    ASSERT_EQ(status, 7);
    const std::string journal = ReadFileBytes(DesignJournalPath());
    EXPECT_FALSE(DeleteSpread(1));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "An earlier change of the designs could not be finished. Please restart "
              "Ambrelis to complete it. Nothing was changed.");
    // A second change that wrote its own journal here would wipe out the record of the first.
    EXPECT_EQ(ReadFileBytes(DesignJournalPath()), journal);
    RecoverInterruptedChanges();
    ASSERT_TRUE(DeleteSpread(1));
    // Two spreads less two: the recovery completed the deletion of Line rather than undoing it,
    // and this run removed Cross.
    EXPECT_EQ(CountSpreadRecords(SpreadsFile), 0);
    EXPECT_TRUE(Locations().empty());
    EXPECT_FALSE(fs::exists(DesignJournalPath()));
}

// An earlier version's save, cut off, could leave its copy under the name a save stages its picture
// under: it is ours, and goes.
TEST_F(SpreadLibrary, AStagedCopyLeftByAnEarlierVersionDoesNotBlockSaves) {
    WriteFileBytes(fs::path(CardsFolder) / "SaveSpread.new", "left by a kill");
    Design("Star", 1);
    PickBackground("sprpic.jpg");
    ASSERT_TRUE(SaveSpreadAs("Star", ask()));
    EXPECT_EQ(Spread(1).BackgroundPicture.trimmed(), "S000001.jpg");
    EXPECT_FALSE(fs::exists(fs::path(CardsFolder) / "SaveSpread.new"));
    EXPECT_TRUE(messages.shown.empty());
}
