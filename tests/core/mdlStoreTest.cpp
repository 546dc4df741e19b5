// Counts, lookups, ids and removals over the record files of a small installed world.
#include "core/mdlRecordFile.h"
#include "core/mdlStore.h"
#include "core/mdlVariables.h"
#include "RecordBytes.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Snapshot = std::map<std::string, std::string>;

// The keys are the names under which the data files appear in a Snapshot. A name not listed makes
// at() throw, so a mistyped file in the removal table fails loudly.
std::size_t RecordLengthOf(const std::string& dataFile) {
    static const std::map<std::string, std::size_t> kLengths = {
        {"Decks.dck", DeckRecord::Length},       {"Cards.crd", CardRecord::Length},
        {"Spreads.spr", SpreadRecord::Length},   {"Location.loc", LocationRecord::Length},
        {"Readings.red", ReadingRecord::Length}, {"Diary.dry", DiaryRecord::Length}};
    return kLengths.at(dataFile);
}

// Leaves the card number at 0 and sets both sounds by side, because the removal tests care only
// about the deck id and the media names.
CardRecord Card(int16_t deck, const std::string& title, const std::string& up, const std::string& rev,
                const std::string& upSound, const std::string& revSound) {
    CardRecord c = MakeCard(deck, title, 0, up, rev);
    c.Sound[SideUpright] = upSound;
    c.Sound[SideReversed] = revSound;
    return c;
}

void WriteMedia(const std::string& stored) {
    std::string name = Trim(stored);
    // Blank names stand for no media, and the default picture is shared by many cards and written
    // once by the fixture, so it must not be overwritten here.
    if (name.empty() || name == "C000000.bmp") return;
    // The content includes the name, so a snapshot also shows when one file has taken the place of
    // another.
    WriteFileBytes(fs::path(CardsFolder) / name, "media " + name);
}

// Returns void because ASSERT_TRUE can only be used in a function without a result. The notes
// repeat the name with its blanks, which keeps the records distinguishable byte for byte.
template <class R> void AddEntry(const std::string& path, const std::string& name) {
    R r;
    r.EntryName = name;
    r.Notes = "notes of " + name;
    ASSERT_TRUE(AppendRecord(path, r));
}

} // namespace

// Decks 1 Sun, 2 Moon (reversed, with sounds), 4 Star, their cards interleaved in file order
// S1 M1 T1 M2 S2 M3; spreads 1 Cross, 2 Line, 4 Single with interleaved locations; four
// readings and four diary entries.
class StoreWorld : public ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        WritePicture(fs::path(CardsFolder) / "C000000.bmp");
        AddDeck(MakeDeck(1, "Sun", 2));
        AddDeck(MakeDeck(2, "Moon", 3, true));
        AddDeck(MakeDeck(4, "Star", 1));
        // Record numbers follow this order from 1, so deck 1 owns records 1 and 5, deck 2 owns 2,
        // 4 and 6, and deck 4 owns 3. Because no deck's cards lie together, a removal that cuts
        // out one block of records would fail.
        const CardRecord cards[] = {
            Card(1, "S1", "CU00101.bmp", DefaultPictureName, "", ""),
            Card(2, "M1", "CU00201.bmp", "CR00201.bmp", "MU00201.wav", "MR00201.wav"),
            Card(4, "T1", "CU00401.bmp", DefaultPictureName, "MU00401.wav", ""),
            Card(2, "M2", "CU00202.bmp", DefaultPictureName, "", ""),
            Card(1, "S2", "CU00102.bmp", DefaultPictureName, "MU00102.wav", ""),
            Card(2, "M3", "CU00203.bmp", "CR00203.bmp", "", "MR00203.wav"),
        };
        for (const auto& c : cards) {
            AddCard(c);
            for (int s = SideUpright; s <= SideReversed; ++s) {
                WriteMedia(c.Picture[s].raw());
                WriteMedia(c.Sound[s].raw());
            }
        }
        const std::pair<SpreadRecord, const char*> spreads[] = {
            {MakeSpread(1, "Cross", 3, {1}), "S000001.jpg"},
            {MakeSpread(2, "Line", 2, {2}), "S000002.gif"},
            {MakeSpread(4, "Single", 1, {-1}), ""},
        };
        // The pair is taken by value, so setting the background changes a copy and not the
        // constant table.
        for (auto [s, background] : spreads) {
            s.BackgroundPicture = background;
            WriteMedia(background);
            AddSpread(s);
        }
        // Spread 1 owns location records 1, 3 and 6, spread 2 owns 2 and 5, and spread 4 owns 4.
        // The removal table relies on these numbers.
        const std::pair<int16_t, int16_t> locations[] = {{1, 1}, {2, 1}, {1, 2}, {4, 1}, {2, 2}, {1, 3}};
        for (auto [spread, number] : locations)
            AddLocation(MakeLocation(spread, number, "Place"));
        // Once trimmed, the second and third names are equal while the fourth differs by case, so
        // a removal of "Beta" takes two records and leaves "beta".
        for (const char* name : {"Alpha", "Beta", " Beta  ", "beta"})
            AddEntry<ReadingRecord>(ReadingsFile, name);
        for (const char* name : {"One", "Two ", "Two", "Three"})
            AddEntry<DiaryRecord>(DiaryFile, name);
    }

    Snapshot Files() const { return SnapshotFiles(root.string()); }
};

// ---- counts ----

TEST_F(ProgramFolderTest, CountsAreWholeRecordsOnly) {
    struct Kind {
        int16_t (*count)(const std::string&);
        std::size_t length;
    } kinds[] = {{CountDeckRecords, 1077},     {CountCardRecords, 5104},    {CountSpreadRecords, 2530},
                 {CountLocationRecords, 1095}, {CountReadingRecords, 3466}, {CountDiaryRecords, 2866}};
    std::string path = (root / "file.rec").string();
    for (const auto& k : kinds) {
        WriteFileBytes(path, "");
        EXPECT_EQ(k.count(path), 0) << k.length;
        // Three records and seven more bytes count as three: for decks that is 3238 bytes at 1077
        // each. The incomplete tail is dropped, and one byte less than a record counts as none.
        WriteFileBytes(path, std::string(3 * k.length + 7, 'x'));
        EXPECT_EQ(k.count(path), 3) << k.length;
        WriteFileBytes(path, std::string(k.length - 1, 'x'));
        EXPECT_EQ(k.count(path), 0) << k.length;
        EXPECT_EQ(k.count((root / "missing.rec").string()), 0) << k.length;
    }
}

TEST_F(ProgramFolderTest, RecordsAreReadAndReplacedByNumber) {
    AddDeck(MakeDeck(1, "First", 0));
    AddDeck(MakeDeck(2, "Second", 0));
    std::string before = ReadFileBytes(DecksFile);
    DeckRecord d;
    ASSERT_TRUE(ReadRecord(DecksFile, 2, d));
    EXPECT_EQ(d.DeckName.trimmed(), "Second");
    // Numbers run from 1, so 0 and one past the end both fail. Neither read shows a message, as
    // the single message at the end of the test belongs to the refused write.
    EXPECT_FALSE(ReadRecord(DecksFile, 3, d));
    EXPECT_FALSE(ReadRecord(DecksFile, 0, d));

    d.DeckName = "Renamed";
    ASSERT_TRUE(WriteRecord(DecksFile, 2, d));
    std::string after = ReadFileBytes(DecksFile);
    ASSERT_EQ(after.size(), 2 * DeckRecord::Length);
    // Record 1 takes the first 1077 bytes and must be unchanged; the replaced record 2 starts at
    // offset 1077.
    EXPECT_EQ(after.substr(0, 1077), before.substr(0, 1077));
    EXPECT_EQ(after.substr(1077), EncodeToString(d));
    // With two records in the file, writing number 4 would leave number 3 undefined, so the write
    // is refused and the file keeps its bytes.
    EXPECT_FALSE(WriteRecord(DecksFile, 4, d)); // no gaps
    EXPECT_EQ(ReadFileBytes(DecksFile), after);
    EXPECT_TRUE(messages.shown.size() == 1 && messages.shown[0].icon == MsgIcon::Critical);
}

// ---- lookups and ids ----

TEST_F(StoreWorld, LookupsTrimBothSidesCompareExactlyAndTakeTheFirstMatch) {
    AddDeck(MakeDeck(7, "Moon", 0)); // a second deck of the same name comes after the first
    AddSpread(MakeSpread(9, "Line", 0));
    // The Find functions return a record number, whereas GetDeckIDByName returns the id stored in
    // the record. The two differ after a gap: the deck with id 4 is record 3, and the added deck
    // with id 7 is record 4. A failed lookup gives -1 in both.
    struct Case {
        std::function<int16_t()> lookup;
        int16_t expected;
    } cases[] = {
        {[] { return FindDeckByName("Moon"); }, 2},
        {[] { return FindDeckByName("  Moon "); }, 2},
        {[] { return FindDeckByName("moon"); }, -1},
        {[] { return FindDeckByName("Mars"); }, -1},
        {[] { return GetDeckIDByName("Moon "); }, 2},
        {[] { return GetDeckIDByName("MOON"); }, -1},
        {[] { return FindDeckByID(4); }, 3},
        {[] { return FindDeckByID(7); }, 4},
        {[] { return FindDeckByID(3); }, -1},
        {[] { return FindSpreadByName(" Line"); }, 2},
        {[] { return FindSpreadByName("line"); }, -1},
        {[] { return FindSpreadByID(4); }, 3},
        {[] { return FindSpreadByID(9); }, 4},
        {[] { return FindSpreadByID(3); }, -1},
        {[] { return FindReadingByName("Beta"); }, 2},
        {[] { return FindReadingByName("beta "); }, 4},
        {[] { return FindReadingByName("Gamma"); }, -1},
        {[] { return FindDiaryByName("Two"); }, 2},
        {[] { return FindDiaryByName("Three"); }, 4},
        {[] { return FindDiaryByName("two"); }, -1},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].lookup(), cases[i].expected) << "case " << i;

    // A found name comes back with the field's padding, here 4 letters and 46 blanks, so callers
    // have to trim it before comparing. An unknown id gives an empty text and no message.
    EXPECT_EQ(GetDeckNameByID(4), "Star" + std::string(46, ' '));
    EXPECT_EQ(GetDeckNameByID(3), "");
    EXPECT_EQ(GetSpreadNameByID(2), "Line" + std::string(46, ' '));
    EXPECT_EQ(GetSpreadNameByID(-1), "");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ProgramFolderTest, LookupsInEmptyFilesFindNothing) {
    EXPECT_EQ(FindDeckByName("Moon"), -1);
    EXPECT_EQ(FindDeckByID(1), -1);
    EXPECT_EQ(GetDeckIDByName("Moon"), -1);
    EXPECT_EQ(GetDeckNameByID(1), "");
    EXPECT_EQ(FindSpreadByName("Line"), -1);
    EXPECT_EQ(GetSpreadNameByID(1), "");
    EXPECT_EQ(FindReadingByName("Beta"), -1);
    EXPECT_EQ(FindDiaryByName("Two"), -1);
    EXPECT_EQ(NewDeckID(), 1);
    EXPECT_EQ(NewSpreadID(), 1);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(StoreWorld, NewIdsAreTheSmallestFreeOnesAndReuseFreedIds) {
    // Ids 1, 2 and 4 are in use, so the gap at 3 is taken before 5.
    EXPECT_EQ(NewDeckID(), 3);
    EXPECT_EQ(NewSpreadID(), 3);
    // The argument is a record number. It frees id 1 only because the first deck and the first
    // spread also have that id.
    ASSERT_TRUE(DeleteDeck(1));
    ASSERT_TRUE(DeleteSpread(1));
    EXPECT_EQ(NewDeckID(), 1);
    EXPECT_EQ(NewSpreadID(), 1);
}

// ---- removals ----

struct RemovalCase {
    // Also becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must be unique in the table.
    const char* name;
    std::function<bool()> run;
    // Data file -> the numbers of its records that stay, in order.
    std::vector<std::pair<std::string, std::vector<std::size_t>>> kept;
    // Each path must match a snapshot key exactly; Expected reports one that does not.
    std::vector<std::string> goneMedia; // relative to the program folder
    std::vector<std::string> temps;     // the temporary files the removal goes through
};

// GoogleTest finds this function by the type of its argument and prints the case's name instead of
// its raw bytes.
void PrintTo(const RemovalCase& c, std::ostream* os) {
    *os << c.name;
}

// DeleteDeck and DeleteSpread take record numbers, while DeleteDeckCards and DeleteSpreadLocations
// take ids. So DeleteDeck(3) removes the deck with id 4 and its one card, record 3, leaving cards
// 1, 2, 4, 5 and 6. Default pictures are missing from the media lists because other cards still
// use them.
const RemovalCase kRemovals[] = {
    {"DeckWithReversedPicturesAndSounds",
     [] { return DeleteDeck(2); },
     {{"Decks.dck", {1, 3}}, {"Cards.crd", {1, 3, 5}}},
     {"Cards/CU00201.bmp", "Cards/CR00201.bmp", "Cards/MU00201.wav", "Cards/MR00201.wav", "Cards/CU00202.bmp",
      "Cards/CU00203.bmp", "Cards/CR00203.bmp", "Cards/MR00203.wav"},
     {"Decks.tmp", "Cards.tmp"}},
    {"DeckWithDefaultReversedPictures",
     [] { return DeleteDeck(1); },
     {{"Decks.dck", {2, 3}}, {"Cards.crd", {2, 3, 4, 6}}},
     {"Cards/CU00101.bmp", "Cards/CU00102.bmp", "Cards/MU00102.wav"},
     {"Decks.tmp", "Cards.tmp"}},
    {"LastDeck",
     [] { return DeleteDeck(3); },
     {{"Decks.dck", {1, 2}}, {"Cards.crd", {1, 2, 4, 5, 6}}},
     {"Cards/CU00401.bmp", "Cards/MU00401.wav"},
     {"Decks.tmp", "Cards.tmp"}},
    {"DeckCards",
     [] { return DeleteDeckCards(2); },
     {{"Cards.crd", {1, 3, 5}}},
     {"Cards/CU00201.bmp", "Cards/CR00201.bmp", "Cards/MU00201.wav", "Cards/MR00201.wav", "Cards/CU00202.bmp",
      "Cards/CU00203.bmp", "Cards/CR00203.bmp", "Cards/MR00203.wav"},
     {"Cards.tmp"}},
    {"MiddleSpread",
     [] { return DeleteSpread(2); },
     {{"Spreads.spr", {1, 3}}, {"Location.loc", {1, 3, 4, 6}}},
     {"Cards/S000002.gif"},
     {"Spreads.tmp", "Location.tmp"}},
    {"SpreadWithoutBackground",
     [] { return DeleteSpread(3); },
     {{"Spreads.spr", {1, 2}}, {"Location.loc", {1, 2, 3, 5, 6}}},
     {},
     {"Spreads.tmp", "Location.tmp"}},
    {"SpreadLocations",
     [] { return DeleteSpreadLocations(1); },
     {{"Location.loc", {2, 4, 5}}},
     {},
     {"Location.tmp"}},
    {"ReadingsOfAName",
     [] { return DeleteReading("Beta"); },
     {{"Readings.red", {1, 4}}},
     {},
     {"Readings.tmp"}},
    {"DiaryEntriesOfAName", [] { return DeleteDiary(" Two"); }, {{"Diary.dry", {1, 4}}}, {}, {"Diaries.tmp"}},
};

class Removal : public StoreWorld, public ::testing::WithParamInterface<RemovalCase> {
  protected:
    // The snapshot with the kept records' original bytes and without the removed media.
    Snapshot Expected(const Snapshot& before) const {
        Snapshot e = before;
        for (const auto& [file, numbers] : GetParam().kept) {
            std::size_t len = RecordLengthOf(file);
            std::string bytes;
            // Record n starts at (n - 1) * len: deck record 3 begins at byte 2154. The bytes come
            // from the old snapshot, so a record that was decoded and written back differently
            // would be noticed.
            for (std::size_t n : numbers)
                bytes += before.at(file).substr((n - 1) * len, len);
            e[file] = bytes;
        }
        for (const auto& m : GetParam().goneMedia) {
            // Erasing must hit exactly one entry; otherwise a misspelt path in the table would
            // demand nothing and the test would prove less than it seems to.
            EXPECT_EQ(e.erase(m), 1u) << m << " is not part of the world";
        }
        return e;
    }
};

TEST_P(Removal, KeepsEveryOtherRecordByteForByteAndRemovesTheRightMedia) {
    Snapshot before = Files();
    // Comparing snapshots shows that the default picture survived only if it was there to begin
    // with.
    ASSERT_TRUE(before.count("Cards/C000000.bmp"));
    EXPECT_TRUE(GetParam().run());
    EXPECT_EQ(Files(), Expected(before)); // no temporary file left, default picture kept
    EXPECT_TRUE(messages.shown.empty());
}

TEST_P(Removal, StaleTemporaryFilesDoNotLeakIntoTheResult) {
    Snapshot before = Files();
    // The junk would reach the data file if a removal appended to an old temporary file instead of
    // starting it afresh.
    for (const auto& t : GetParam().temps)
        WriteFileBytes(root / t, std::string(3 * 5104, 'Z') + "junk");
    EXPECT_TRUE(GetParam().run());
    EXPECT_EQ(Files(), Expected(before));
}

TEST_P(Removal, ATemporaryFileThatCannotBeWrittenChangesNothing) {
    Snapshot before = Files();
    // Root may write anywhere, so a directory in the temporary file's place is what fails.
    for (const auto& t : GetParam().temps) {
        SCOPED_TRACE(t);
        // Each temporary file is blocked in turn. When the second one fails, the first has already
        // been written, so no data file may be replaced until all of them are complete, and the
        // first has to be cleaned up again.
        fs::create_directory(root / t);
        // Every round expects exactly one message, so those of the round before must go.
        messages.shown.clear();
        EXPECT_FALSE(GetParam().run());
        EXPECT_EQ(Files(), before); // data files, media and the other temporary file
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].icon, MsgIcon::Critical);
        EXPECT_NE(messages.shown[0].text.find(fs::path(t).filename().string()), std::string::npos)
            << messages.shown[0].text;
        EXPECT_NE(messages.shown[0].text.find("Nothing was changed."), std::string::npos);
        // The blocking directory goes away so that the next round fails at its own file and not at
        // this one.
        fs::remove(root / t);
    }
}

INSTANTIATE_TEST_SUITE_P(Store, Removal, ::testing::ValuesIn(kRemovals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreWorld, RemovalOfARecordNumberOutsideTheFileRemovesNothing) {
    Snapshot before = Files();
    // The files hold three decks and three spreads, so 4 is the first number past the end, and
    // 32767 is the largest the type can hold.
    for (int16_t n : {int16_t(0), int16_t(-1), int16_t(4), int16_t(32767)}) {
        EXPECT_FALSE(DeleteDeck(n)) << n;
        EXPECT_FALSE(DeleteSpread(n)) << n;
        DeleteSpreadPicture(n);
        EXPECT_EQ(Files(), before) << n;
    }
    // Ids and names that no record holds rewrite the files unchanged.
    EXPECT_TRUE(DeleteDeckCards(3));
    EXPECT_TRUE(DeleteSpreadLocations(3));
    EXPECT_TRUE(DeleteReading("Gamma"));
    EXPECT_TRUE(DeleteDiary("two"));
    EXPECT_EQ(Files(), before);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(StoreWorld, DeleteSpreadPictureKeepsTheRecord) {
    // Only the picture file may vanish. Spreads.spr stays as it was, so record 2 still names the
    // deleted picture, which is why a second delete has to accept a missing file.
    Snapshot expected = Files();
    expected.erase("Cards/S000002.gif");
    DeleteSpreadPicture(2);
    DeleteSpreadPicture(3); // blank background: nothing to delete
    DeleteSpreadPicture(2); // already gone: no error
    EXPECT_EQ(Files(), expected);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(StoreWorld, MediaNamesThatAreNoPlainNamesInCardsDeleteNothing) {
    // The single digit keeps the path at 11 characters, no longer than an ordinary media name such
    // as "S000001.jpg".
    const std::string outside = "/tmp/AmbrX" + std::to_string(::getpid() % 10);
    WriteFileBytes(outside, "outside");
    WriteFileBytes(root / "victim.b", "victim");
    WriteFileBytes(root / "Temp" / "x.b", "temp");
    // On a POSIX system the backslash is an ordinary character, so this is one file inside Cards.
    // Its name must still be refused, as it would be a path on Windows.
    WriteFileBytes(fs::path(CardsFolder) / "a\\b", "backslash");
    fs::create_directories(fs::path(CardsFolder) / "Dir.wav");
    WriteFileBytes(fs::path(CardsFolder) / "Dir.wav" / "inner", "inner");

    AddDeck(MakeDeck(9, "Evil", 2));
    // The four names climb to the parent folder, give an absolute path, contain a backslash and
    // name the parent itself. Each one has a real target, so a wrong delete would be seen.
    AddCard(Card(9, "E1", "../Diary.dry", outside, "a\\b", ".."));
    // The shared default picture in another case or padding is still the shared picture.
    AddCard(Card(9, "E2", "c000000.BMP ", std::string("C000000.bmp\0", 12), "../Temp/x.b", "Dir.wav"));
    SpreadRecord evil = MakeSpread(9, "Evil", 0);
    evil.BackgroundPicture = "../victim.b";
    AddSpread(evil);
    SpreadRecord def = MakeSpread(10, "Default", 0);
    def.BackgroundPicture = "C000000.BMP";
    AddSpread(def);

    // Taken after all the planted files and records are in place, so whatever changes from here on
    // comes from the deletes.
    Snapshot before = Files();
    DeleteSpreadPicture(4);
    DeleteSpreadPicture(5);
    EXPECT_EQ(Files(), before);
    ASSERT_TRUE(DeleteDeck(4));
    ASSERT_TRUE(DeleteSpread(4));
    // The same number is used twice on purpose: once record 4 is gone, the former record 5 has
    // moved up to 4.
    ASSERT_TRUE(DeleteSpread(4));
    Snapshot after = Files();
    // These files are rewritten by the removals and are left out of the comparison; their record
    // counts are checked below instead.
    for (const char* f : {"Decks.dck", "Cards.crd", "Spreads.spr", "Location.loc"}) {
        before.erase(f);
        after.erase(f);
    }
    EXPECT_EQ(after, before);
    EXPECT_EQ(ReadFileBytes(outside), "outside");
    EXPECT_TRUE(fs::is_directory(fs::path(CardsFolder) / "Dir.wav"));
    EXPECT_EQ(CountDeckRecords(DecksFile), 3);
    EXPECT_EQ(CountCardRecords(CardsFile), 6);
    EXPECT_EQ(CountSpreadRecords(SpreadsFile), 3);
    fs::remove(outside);
}

TEST_F(ProgramFolderTest, ARenameThatFailsAfterAnotherSaysWhichFileChanged) {
    AddDeck(MakeDeck(1, "Kept", 0));
    AddDeck(MakeDeck(2, "Gone", 0));
    // The new content for both files is just the first deck record, so a finished rewrite of
    // Decks.dck is easy to recognise.
    std::string kept = ReadFileBytes(DecksFile).substr(0, DeckRecord::Length);
    // A data file that a rename cannot replace: it becomes a directory that is not empty just
    // before its rename.
    fs::path blocked = root / "Blocked.dat";
    WriteFileBytes(blocked, "");
    // The hook is called with the name of a step before the step runs. Acting only on this one
    // lets the rename of Decks.dck, which is listed first, go through.
    SetRewriteStepForTests([&](const std::string& step) {
        if (step != "rename Blocked.dat") return;
        fs::remove(blocked);
        fs::create_directory(blocked);
        // The file inside keeps the directory from being empty, so a rename onto it fails.
        WriteFileBytes(blocked / "inside", "inside");
    });
    bool committed = CommitRewrites({{DecksFile, AppFolder + "Decks.tmp", {kept}},
                                     {blocked.string(), AppFolder + "Blocked.tmp", {kept}}});
    // The hook refers to local variables of this test and must be cleared before they go out of
    // scope.
    SetRewriteStepForTests({});
    EXPECT_FALSE(committed);
    EXPECT_EQ(ReadFileBytes(DecksFile), kept);
    EXPECT_EQ(ReadFileBytes(blocked / "inside"), "inside");
    EXPECT_FALSE(fs::exists(root / "Decks.tmp"));
    EXPECT_FALSE(fs::exists(root / "Blocked.tmp"));
    ASSERT_EQ(messages.shown.size(), 1u);
    const std::string& text = messages.shown[0].text;
    // Searching backwards from position 0 can match only at the start, so this checks how the
    // message begins.
    EXPECT_EQ(text.rfind("Unable to replace the file 'Blocked.dat'.\r", 0), 0u) << text;
    EXPECT_NE(text.find(". Only 'Decks.dck' was changed."), std::string::npos) << text;
    EXPECT_EQ(text.find("Nothing was changed"), std::string::npos) << text;
}

// A removal killed at any step of its commit is, after the next start, either not done at all or
// done whole: never locations or cards whose spread or deck is gone (a later design given the
// freed id would inherit them), never a record whose media are gone.
TEST_F(StoreWorld, ARemovalKilledAtAnyStepIsAllOldOrAllNewAfterTheNextStart) {
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"spread Line", [] { DeleteSpread(2); }},
        {"deck Moon", [] { DeleteDeck(2); }},
        {"deck Moon and the spreads' links to it", [] { RemoveDeck(2); }},
        {"locations of Cross", [] { DeleteSpreadLocations(1); }},
    };
    for (const auto& [what, remove] : cases) {
        SCOPED_TRACE(what);
        // Each case needs the full world again. The first one removes Line, which the checks below
        // still find, so the helper has to leave the old state behind when it returns.
        EXPECT_GE(ExpectAllOldOrAllNewAfterAKillAtEachStep(remove), 3);
    }
    // Line linked only Moon.
    ASSERT_TRUE(RemoveDeck(2));
    // A successful lookup leaves the record it found in SpreadScanBuffer, so it must come before
    // the buffer is read.
    ASSERT_GT(FindSpreadByID(2), 0);
    EXPECT_EQ(SpreadScanBuffer.LinkedDeckCount, 0);
    EXPECT_EQ(FindDeckByID(2), -1);
}

TEST_F(ProgramFolderTest, UnlinkingRemovesEveryOccurrenceAndCopesWithBadCounts) {
    SpreadRecord s = MakeSpread(1, "Twice", 1, {7, 2, 7});
    EXPECT_TRUE(RemoveLinkedDeckID(s, 7));
    // Ids are stored from index 1. Taking 7 out of {7, 2, 7} moves 2 to the front, sets the count
    // to 1 and fills the freed places with -1.
    EXPECT_EQ(s.LinkedDeckCount, 1);
    EXPECT_EQ(s.LinkedDeckIDs[1], 2);
    EXPECT_EQ(s.LinkedDeckIDs[2], -1);
    EXPECT_FALSE(RemoveLinkedDeckID(s, 7));

    SpreadRecord bad = MakeSpread(2, "Bad", 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // The count claims 40 ids although the list has ten. The removal must limit itself to those
    // ten, find the 10 in the last place and store a correct count of 9.
    bad.LinkedDeckCount = 40;
    EXPECT_TRUE(RemoveLinkedDeckID(bad, 10));
    EXPECT_EQ(bad.LinkedDeckCount, 9);
    EXPECT_EQ(bad.LinkedDeckIDs[10], -1);

    // A count of -1 means that the spread is linked to all decks and is no number of entries, so
    // there is no single link to take out, not even for the id -1.
    SpreadRecord all = MakeSpread(3, "All", 1, {-1});
    EXPECT_FALSE(RemoveLinkedDeckID(all, -1));
    EXPECT_EQ(all.LinkedDeckCount, -1);

    // Nothing to unlink leaves the file untouched.
    InstallSpread(1, "One", 1, {4});
    std::string before = ReadFileBytes(SpreadsFile);
    // The result is true even when no spread links the deck, since nothing had to be written and
    // nothing failed.
    EXPECT_TRUE(RemoveDeckFromSpreads(5));
    EXPECT_EQ(ReadFileBytes(SpreadsFile), before);

    // On disk: a spread linking the deck twice loses both links, one of all decks is untouched.
    InstallSpread(2, "Twice", 1, {7, 7, 3});
    InstallSpread(3, "All", 1, {-1});
    EXPECT_TRUE(RemoveDeckFromSpreads(7));
    ASSERT_GT(FindSpreadByID(2), 0);
    EXPECT_EQ(SpreadScanBuffer.LinkedDeckCount, 1);
    EXPECT_EQ(SpreadScanBuffer.LinkedDeckIDs[1], 3);
    EXPECT_EQ(SpreadScanBuffer.LinkedDeckIDs[2], -1);
    // This second lookup overwrites the shared buffer, so the checks on spread 2 have to be
    // finished before it.
    ASSERT_GT(FindSpreadByID(3), 0);
    EXPECT_EQ(SpreadScanBuffer.LinkedDeckCount, -1);
}
