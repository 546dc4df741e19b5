/*
 * Tests the conversion of older deck, card and spread files into the current formats, from single
 * records up to whole runs that fail or are killed. Helpers build older records at fixed byte
 * offsets; the tests write them into the program folder, convert them and compare the resulting
 * bytes or decoded records. A whole run reports its steps to a hook set through
 * SetConvertFailureForTests, which can record a step, make it fail or end the process there. The
 * hook outlives a single test, so the fixture clears it on both sides. Snapshots of the program
 * folder before and after a run show whether files were left, or put back, as they were.
 */
#include "RecordBytes.h"

#include "core/mdlConvert.h"
#include "core/mdlRecordFile.h"
#include "core/mdlVariables.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr double Day = 37622; // 2003-01-01

// Appends whole copies until at least n bytes are there, then cuts the surplus: Repeat("upright ",
// 500) is 62 copies and "upri". With n above 0, s must not be empty, or the loop never ends.
std::string Repeat(const std::string& s, std::size_t n) {
    std::string out;
    while (out.size() < n)
        out += s;
    return out.substr(0, n);
}

// ---- older records, byte by byte at their offsets ----

std::string OldDeckBytes(int id, const std::string& name) {
    // An even id sets the first Boolean and an odd one clears it, so the two decks of WriteOldData
    // cover both values. A Boolean takes two bytes, like an i16: the pair at 1013 ends where the
    // pair at 1017 starts.
    return RecordBytes(OldDeckRecord::Length)
        .boolean(0, id % 2 == 0)
        .text(2, 30, name)
        .text(32, 30, name + " title")
        .text(62, 40, "Ann")
        .text(102, 40, "ann@example.org")
        .text(142, 50, "www.example.org")
        .date(192, Day)
        .text(200, 500, "About " + name)
        .text(700, 200, "Notes")
        .boolean(900, false)
        .text(902, 25, "")
        .i16(927, 30)
        .i16(929, 4)
        .i16(931, id)
        .text(933, 20, "Major Arcana")
        .text(953, 20, "Minor Arcana")
        .text(973, 20, "")
        .text(993, 20, "")
        .booleans(1013, 2, true)
        .booleans(1017, 2, false)
        .b;
}

std::string OldCardBytes(int deckID, const std::string& title) {
    // The last field starts at 2056 and takes two bytes, which makes an older card 2,058 bytes
    // long. The text fields are derived from the title, so cards with different titles also differ
    // in their long texts.
    return RecordBytes(OldCardRecord::Length)
        .i16(0, 1)
        .text(2, 30, title)
        .text(32, 500, title + " upright")
        .text(532, 500, title + " reversed")
        .text(1032, 500, "up words")
        .text(1532, 500, "down words")
        .text(2032, 12, "CU00001.bmp")
        .text(2044, 12, "CR00001.bmp")
        .i16(2056, deckID)
        .b;
}

// Offset of location slot i, counted from 1. A slot is 30 + 500 + 3 * 125 + 2 + 2 = 909 bytes, so
// slot 3 starts at 2313 + 1818 = 4131. Slot 15 starts at 15039 and ends at 15948, where the fields
// behind the slots go on.
constexpr std::size_t OldSlot(int i) {
    return 2313 + 909 * static_cast<std::size_t>(i - 1);
}

// All 15 slots hold a location; storedCount says how many are in use.
std::string OldSpreadBytes(int id, const std::string& name, int storedCount) {
    RecordBytes r(OldSpreadRecord::Length);
    // The calls write in order and later ones overwrite earlier ones: i16s fills the ten numbers
    // at 62 with -1, then i16 puts 1 into the first. Swapped, the 1 would be lost. The ten numbers
    // take 20 bytes, so the next field is at 82.
    r.text(0, 30, name)
        .text(30, 30, name + " title")
        .i16(60, id)
        .i16s(62, 10, -1)
        .i16(62, 1)
        .i16(82, 1)
        .text(84, 40, "Bob")
        .text(124, 40, "bob@example.org")
        .text(164, 50, "")
        .date(214, Day)
        .text(222, 1500, "Layout " + name)
        .boolean(1722, false)
        .text(1724, 25, "")
        .text(1749, 500, "Spread notes")
        .boolean(2249, true)
        .text(2251, 60, "reserved")
        .i16(2311, storedCount)
        .i16(15948, 6)
        .boolean(15950, true)
        .text(15952, 11, "S000001.jpg");
    // Slots beyond storedCount get text as well, so a conversion that read past the count would
    // yield extra locations. Title, meaning and both numbers depend on i, so slots that were mixed
    // up would show too.
    for (int i = 1; i <= 15; ++i) {
        std::size_t at = OldSlot(i);
        r.text(at, 30, name + " place " + std::to_string(i))
            .text(at + 30, 500, "Meaning " + std::to_string(i))
            .text(at + 530, 125, "Q1")
            .text(at + 655, 125, "Q2")
            .text(at + 780, 125, "Q3")
            .i16(at + 905, 100 * i)
            .i16(at + 907, 10 * i);
    }
    return r.b;
}

// The names of the files that only one snapshot holds or that differ.
std::vector<std::string> FilesThatDiffer(const std::map<std::string, std::string>& a,
                                         const std::map<std::string, std::string>& b) {
    // Compares both ways and lists a name once: the first loop takes names missing from b or with
    // other bytes, the second only names missing from a. An empty result means equal snapshots,
    // and a failed expectation prints file names instead of whole file contents.
    std::vector<std::string> out;
    for (const auto& [name, bytes] : a)
        if (!b.count(name) || b.at(name) != bytes) out.push_back(name);
    for (const auto& [name, bytes] : b)
        if (!a.count(name)) out.push_back(name);
    return out;
}

// The expectation does not stop the test: after a failed read the caller still gets the records
// read so far, which is why callers check the size before they index. An ASSERT could not stand
// here, since it needs a function that returns void.
template <class R> std::vector<R> ReadAll(const std::string& path) {
    std::vector<R> out;
    EXPECT_TRUE(ReadAllRecords(path, out));
    return out;
}

// Fixture that gives each test a program folder in the state before conversion, with no locations
// file and no hook. Tests that need records call WriteOldData; without it the older files are
// empty.
class Convert : public ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        fs::remove(LocationsFile); // older data has no locations file
        SetConvertFailureForTests({});
    }
    void TearDown() override {
        // Cleared before the base class cleans up, because a hook may hold references to local
        // variables of the test, which are gone by now.
        SetConvertFailureForTests({});
        ProgramFolderTest::TearDown();
    }
    // 2 decks, 60 cards, 3 spreads of 10, 3 and 0 locations, a reading and a diary entry.
    void WriteOldData() {
        // The decks differ in id and name, and cards 1 to 30 belong to deck 1, cards 31 to 60 to
        // deck 2. The spread ids 5, 9 and 7 are not in ascending order, so file order and id order
        // can be told apart.
        WriteFileBytes(DecksFile, OldDeckBytes(1, "Tarot One") + OldDeckBytes(2, "Tarot Two"));
        std::string cards;
        for (int i = 1; i <= 60; ++i)
            cards += OldCardBytes(i <= 30 ? 1 : 2, "Card " + std::to_string(i));
        WriteFileBytes(CardsFile, cards);
        WriteFileBytes(SpreadsFile, OldSpreadBytes(5, "Cross", 10) + OldSpreadBytes(9, "Three", 3) +
                                        OldSpreadBytes(7, "Empty", 0));
        // Readings and diary entries are backed up but not converted, so repeated text of the
        // right length serves as their content.
        WriteFileBytes(ReadingsFile, Repeat("reading ", 2 * ReadingRecord::Length));
        WriteFileBytes(DiaryFile, Repeat("diary ", DiaryRecord::Length));
    }
    // The five files that a run backs up, in no particular order. The locations file is not among
    // them, since older data has none.
    std::vector<std::string> DataFiles() const {
        return {DecksFile, SpreadsFile, CardsFile, ReadingsFile, DiaryFile};
    }
    // Runs a conversion that must be refused with every file as it was; the message's text.
    std::string RefusedConversion() {
        // The snapshot is taken here, not in WriteOldData, because callers damage a file first;
        // the damaged file too must come through unchanged. Messages are cleared since callers run
        // several cases in one test.
        const auto before = SnapshotFiles(root.string());
        messages.shown.clear();
        EXPECT_FALSE(ConvertOldDataFiles());
        EXPECT_EQ(FilesThatDiffer(SnapshotFiles(root.string()), before), std::vector<std::string>{});
        EXPECT_FALSE(fs::exists(LocationsFile));
        // Exactly one message is expected. With none, shown[0] would be out of range, so the
        // function records a failure and returns an empty text, in which the caller's search then
        // fails as well.
        if (messages.shown.size() != 1u) {
            ADD_FAILURE() << messages.shown.size() << " messages";
            return {};
        }
        const auto& m = messages.shown[0];
        EXPECT_EQ(m.icon, MsgIcon::Critical);
        // rfind with position 0 can match only at the start, so this checks the beginning of the
        // message, while the search below accepts its text anywhere.
        EXPECT_EQ(m.text.rfind("Unable to convert the old database files: ", 0), 0u) << m.text;
        EXPECT_NE(m.text.find("Every file was left as it was."), std::string::npos) << m.text;
        return m.text;
    }
};

} // namespace

// Checks one deck field by field: as a converted record in memory, then as a file. The name fills
// all 30 bytes, the title has a byte above 127 and one text starts with a blank, so cutting,
// re-encoding or trimming would change the result.
TEST_F(Convert, DeckBecomesTheExactCurrentRecord) {
    std::string old = RecordBytes(OldDeckRecord::Length)
                          .boolean(0, true)
                          .text(2, 30, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123")
                          .text(32, 30, "Caf\xe9 deck")
                          .text(62, 40, "Designer Name")
                          .text(102, 40, "mail@example.org")
                          .text(142, 50, "http://example.org/")
                          .date(192, 37000.0)
                          .text(200, 500, Repeat("d", 500))
                          .text(700, 200, "Line one\r\nLine two")
                          .boolean(900, true)
                          .text(902, 25, " Secret  ")
                          .i16(927, 78)
                          .i16(929, 12)
                          .i16(931, 7)
                          .text(933, 20, "Major Arcana")
                          .text(953, 20, "Minor Arcana")
                          .text(973, 20, "Court")
                          .text(993, 20, "Extra")
                          .boolean(1013, true)
                          .boolean(1015, false)
                          .boolean(1017, true)
                          .boolean(1019, false)
                          .b;
    // Name and title grow by 20 bytes each, and a Boolean set to true and 12 blanks come between
    // them. Everything behind the title therefore moves by 20 + 2 + 12 + 20 = 54 bytes: 62 becomes
    // 116 and 1019 becomes 1073. A zero number at 1075 ends the record.
    std::string expected = RecordBytes(DeckRecord::Length)
                               .boolean(0, true)
                               .text(2, 50, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123")
                               .boolean(52, true)
                               .blank(54, 12)
                               .text(66, 50, "Caf\xe9 deck")
                               .text(116, 40, "Designer Name")
                               .text(156, 40, "mail@example.org")
                               .text(196, 50, "http://example.org/")
                               .date(246, 37000.0)
                               .text(254, 500, Repeat("d", 500))
                               .text(754, 200, "Line one\r\nLine two")
                               .boolean(954, true)
                               .text(956, 25, " Secret  ")
                               .i16(981, 78)
                               .i16(983, 12)
                               .i16(985, 7)
                               .text(987, 20, "Major Arcana")
                               .text(1007, 20, "Minor Arcana")
                               .text(1027, 20, "Court")
                               .text(1047, 20, "Extra")
                               .boolean(1067, true)
                               .boolean(1069, false)
                               .boolean(1071, true)
                               .boolean(1073, false)
                               .i16(1075, 0)
                               .b;
    OldDeckRecord decoded;
    // The decoder gets a bare pointer and no size, so the string must hold a full older record;
    // RecordBytes was created with that length.
    DecodeOldRecord(reinterpret_cast<const unsigned char*>(old.data()), decoded);
    EXPECT_EQ(EncodeToString(ConvertDeckRecord(decoded)), expected);

    // Through the file: a trailing part record is left out and the staging name becomes a path.
    WriteFileBytes(DecksFile, old + old + std::string(100, 'x'));
    // ConvertDecks takes the staging file's name and changes the string to its path, so it must be
    // a variable that is set anew for each call. Dropping the part record is the behaviour of this
    // function alone: ConvertOldDataFiles refuses a file with such a tail.
    std::string staging = "Temp.dck";
    ASSERT_TRUE(ConvertDecks(DecksFile, staging));
    EXPECT_EQ(staging, TempFolder + "Temp.dck");
    EXPECT_EQ(ReadFileBytes(staging), expected + expected);
}

TEST_F(Convert, CardBecomesTheExactCurrentRecord) {
    // A never-assigned title (zero bytes) keeps its bytes and is padded with blanks.
    std::string old = RecordBytes(OldCardRecord::Length)
                          .i16(0, 3)
                          .text(32, 500, Repeat("upright ", 500))
                          .text(532, 500, "reversed")
                          .text(1032, 500, "key up")
                          .text(1532, 500, Repeat("k", 500))
                          .text(2032, 12, "CU00042.jpg")
                          .text(2044, 12, "C000000.bmp")
                          .i16(2056, -3)
                          .b;
    // The title grows from 30 to 50 bytes, so the zero bytes at 2 to 31 stay and blanks follow
    // from 32. The long texts grow to 1500 and 1000 bytes, and the 24 blanks at 5076 are the two
    // sound names of 12 bytes. The deck id -3 is carried over unjudged here, whereas a whole
    // conversion refuses a card of deck -2.
    std::string expected = RecordBytes(CardRecord::Length)
                               .i16(0, 3)
                               .blank(32, 20)
                               .text(52, 1500, Repeat("upright ", 500))
                               .text(1552, 1500, "reversed")
                               .text(3052, 1000, "key up")
                               .text(4052, 1000, Repeat("k", 500))
                               .text(5052, 12, "CU00042.jpg")
                               .text(5064, 12, "C000000.bmp")
                               .blank(5076, 24)
                               .i16(5100, -3)
                               .i16(5102, 0)
                               .b;
    WriteFileBytes(CardsFile, old);
    std::string staging = "Temp.crd";
    ASSERT_TRUE(ConvertCards(CardsFile, staging));
    EXPECT_EQ(ReadFileBytes(TempFolder + "Temp.crd"), expected);
}

TEST_F(Convert, SpreadAndItsLocationsBecomeTheExactCurrentRecords) {
    // Two of the 15 filled slots are in use. The older record also holds the text "reserved" at
    // 2251, which must not reach the current one: zero bytes are expected there.
    std::string old = OldSpreadBytes(12, "Horseshoe", 2);
    std::string expectedSpread = RecordBytes(SpreadRecord::Length)
                                     .text(0, 50, "Horseshoe")
                                     .text(50, 50, "Horseshoe title")
                                     .i16(100, 12)
                                     .i16s(102, 10, -1)
                                     .i16(102, 1)
                                     .i16(122, 1)
                                     .text(124, 40, "Bob")
                                     .text(164, 40, "bob@example.org")
                                     .blank(204, 50)
                                     .date(254, Day)
                                     .text(262, 1500, "Layout Horseshoe")
                                     .boolean(1762, false)
                                     .blank(1764, 25)
                                     .text(1789, 650, "Spread notes")
                                     .boolean(2439, true)
                                     // ReservedText: 60 zero bytes
                                     .i16(2501, 2)
                                     .i16(2503, 6)
                                     .boolean(2505, true)
                                     .text(2507, 11, "S000001.jpg")
                                     .blank(2518, 12)
                                     .b;
    // The older slot had neither a spread id nor a number of its own. The current record gets
    // both, the id of its spread at 50 and the slot's place, from 1, at 52, because locations of
    // different spreads now share one file.
    auto location = [](int n) {
        return RecordBytes(LocationRecord::Length)
            .text(0, 50, "Horseshoe place " + std::to_string(n))
            .i16(50, 12)
            .i16(52, n)
            .text(54, 650, "Meaning " + std::to_string(n))
            .text(704, 125, "Q1")
            .text(829, 125, "Q2")
            .text(954, 125, "Q3")
            .i16(1079, 100 * n)
            .i16(1081, 10 * n)
            .blank(1083, 12)
            .b;
    };
    WriteFileBytes(SpreadsFile, old);
    std::string staging = "Temp.spr";
    ASSERT_TRUE(ConvertSpreads(SpreadsFile, staging));
    // One call writes two staging files: the spreads under the given name and the locations in
    // Temp.loc, which the caller does not name.
    EXPECT_EQ(ReadFileBytes(TempFolder + "Temp.spr"), expectedSpread);
    EXPECT_EQ(ReadFileBytes(TempFolder + "Temp.loc"), location(1) + location(2));
}

// The cases stand on both sides of the limit of 15 slots and go down to the smallest 16-bit
// number. A count that was not limited would read past the slots or loop on a negative number.
TEST_F(Convert, LocationCountOutsideTheSlotsIsClamped) {
    struct Case {
        int stored;
        int16_t converted;
    } cases[] = {{40, 15}, {16, 15}, {15, 15}, {-3, 0}, {-32768, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Each case reuses the same two staging files. The step from 15 locations to 0 also shows
        // that Temp.loc is written anew and not appended to.
        WriteFileBytes(SpreadsFile, OldSpreadBytes(3, "Odd", c.stored));
        std::string staging = "Temp.spr";
        ASSERT_TRUE(ConvertSpreads(SpreadsFile, staging));
        auto spreads = ReadAll<SpreadRecord>(staging);
        ASSERT_EQ(spreads.size(), 1u);
        EXPECT_EQ(spreads[0].LocationCount, c.converted);
        auto locations = ReadAll<LocationRecord>(TempFolder + "Temp.loc");
        ASSERT_EQ(locations.size(), static_cast<std::size_t>(c.converted));
        // back() needs at least one location, and the cases limited to 0 have none. For the others
        // the title shows that slot 15 itself was read.
        if (!locations.empty()) {
            EXPECT_EQ(locations.back().LocationTitle.trimmed(), "Odd place 15");
        }
    }
}

TEST_F(Convert, WholeConversionGivesTheCurrentFilesAndBackups) {
    WriteOldData();
    auto before = SnapshotFiles(root.string());

    ASSERT_TRUE(ConvertOldDataFiles());
    // A conversion that succeeds shows the user nothing; messages come only with a refusal or
    // failure.
    EXPECT_TRUE(messages.shown.empty());

    auto decks = ReadAll<DeckRecord>(DecksFile);
    auto cards = ReadAll<CardRecord>(CardsFile);
    auto spreads = ReadAll<SpreadRecord>(SpreadsFile);
    auto locations = ReadAll<LocationRecord>(LocationsFile);
    ASSERT_EQ(decks.size(), 2u);
    ASSERT_EQ(cards.size(), 60u);
    ASSERT_EQ(spreads.size(), 3u);
    // 10 + 3 + 0 locations: the spread without any adds a spread record but no location.
    ASSERT_EQ(locations.size(), 13u);
    EXPECT_EQ(fs::file_size(DecksFile), 2 * DeckRecord::Length);
    EXPECT_EQ(fs::file_size(CardsFile), 60 * CardRecord::Length);

    // raw() keeps the padding: "Tarot Two" has 9 characters, so 41 blanks fill the 50 bytes.
    EXPECT_EQ(decks[1].DeckName.raw(), "Tarot Two" + std::string(41, ' '));
    for (const auto& d : decks)
        EXPECT_TRUE(d.DisplayCardTitles);
    // Titles must fill 50 bytes: "Card 1" to "Card 9" have 6 characters and 44 blanks, "Card 10"
    // to "Card 60" have 7 and 43. The index i is one less than the card's number, hence i < 9.
    for (std::size_t i = 0; i < cards.size(); ++i) {
        EXPECT_EQ(cards[i].CardTitle.raw(),
                  ("Card " + std::to_string(i + 1)) + std::string(i < 9 ? 44 : 43, ' '));
        EXPECT_EQ(cards[i].Sound[SideUpright].raw(), std::string(12, ' '));
        EXPECT_EQ(cards[i].Sound[SideReversed].raw(), std::string(12, ' '));
        EXPECT_EQ(cards[i].DeckID, i < 30 ? 1 : 2);
    }
    EXPECT_EQ(spreads[0].SpreadName.trimmed(), "Cross");
    EXPECT_EQ(spreads[2].LocationCount, 0);
    for (int n = 1; n <= 10; ++n) {
        const auto& l = locations[static_cast<std::size_t>(n - 1)];
        EXPECT_EQ(l.SpreadID, 5);
        EXPECT_EQ(l.LocationNumber, n);
        EXPECT_EQ(l.LocationTitle.trimmed(), "Cross place " + std::to_string(n));
    }
    // The locations follow the order of the spreads in their file: indexes 0 to 9 belong to spread
    // 5, so those of spread 9 are at 10 to 12, which is 9 + n. Numbering starts at 1 again for
    // each spread.
    for (int n = 1; n <= 3; ++n) {
        const auto& l = locations[static_cast<std::size_t>(9 + n)];
        EXPECT_EQ(l.SpreadID, 9);
        EXPECT_EQ(l.LocationNumber, n);
    }

    for (const auto& f : DataFiles()) {
        std::string name = fs::path(f).filename().string();
        EXPECT_EQ(ReadFileBytes(f + ".bkp"), before.at(name)) << name;
    }
    // These two files have the same format before and after, so they must equal their backups byte
    // for byte.
    EXPECT_EQ(ReadFileBytes(ReadingsFile), before.at("Readings.red"));
    EXPECT_EQ(ReadFileBytes(DiaryFile), before.at("Diary.dry"));
    EXPECT_TRUE(fs::is_empty(TempFolder));
    // Nothing else appeared: five backups and the locations file.
    EXPECT_EQ(SnapshotFiles(root.string()).size(), before.size() + 6);
}

TEST_F(Convert, EmptyOldFilesGiveEmptyCurrentFiles) {
    // A file of no bytes holds zero whole records and is accepted. The locations file must still
    // be created, though there is nothing to put in it, because its presence marks the data as
    // converted.
    ASSERT_TRUE(ConvertOldDataFiles());
    for (const auto& f : {DecksFile, SpreadsFile, CardsFile, LocationsFile}) {
        EXPECT_TRUE(fs::is_regular_file(f)) << f;
        EXPECT_EQ(fs::file_size(f), 0u) << f;
    }
    EXPECT_TRUE(fs::is_empty(TempFolder));
}

TEST_F(Convert, FailureAtAnyStepLeavesEveryFileAsItWas) {
    WriteOldData();
    const auto before = SnapshotFiles(root.string());

    std::vector<std::string> steps;
    // The hook is called before each step with the step's name, and returning false lets the step
    // go ahead. This one only keeps the names, which gives the order checked below.
    SetConvertFailureForTests([&](const std::string& step) {
        steps.push_back(step);
        return false;
    });
    {
        // A run that records its steps; then the old state is put back for the failing runs.
        ASSERT_TRUE(ConvertOldDataFiles());
        for (const auto& [name, bytes] : before)
            WriteFileBytes(root / name, bytes);
        for (const auto& f : DataFiles())
            fs::remove(f + ".bkp");
        fs::remove(LocationsFile);
        // The failing runs are compared with this snapshot, so the test stops here if the older
        // state was not fully restored; each later comparison would otherwise be wrong.
        ASSERT_EQ(SnapshotFiles(root.string()), before);
    }
    // The journal is written before the first backup, with each, and before the first
    // replacement; the marker of converted data comes last.
    const std::vector<std::string> expected = {
        "journal Convert.run", "back up Decks.dck", "journal Convert.run",  "back up Spreads.spr",
        "journal Convert.run", "back up Cards.crd", "journal Convert.run",  "back up Readings.red",
        "journal Convert.run", "back up Diary.dry", "journal Convert.run",  "convert Decks.dck",
        "convert Spreads.spr", "convert Cards.crd", "journal Convert.run",  "replace Decks.dck",
        "replace Spreads.spr", "replace Cards.crd", "replace Location.loc", "finish Convert.run"};
    ASSERT_EQ(steps, expected);

    // The set drops repeated names, which leaves 13 steps to fail. "journal Convert.run" occurs
    // seven times but fails here only at its first write; the later writes are reached by number
    // in the test of killed runs. The last entry, "finish Convert.run", is left out because all
    // the new files are in place by then.
    for (const auto& failing : std::set<std::string>(expected.begin(), expected.end() - 1)) {
        SCOPED_TRACE(failing);
        messages.shown.clear();
        SetConvertFailureForTests([&](const std::string& step) { return step == failing; });
        EXPECT_FALSE(ConvertOldDataFiles());
        EXPECT_EQ(SnapshotFiles(root.string()), before);
        EXPECT_FALSE(fs::exists(LocationsFile));
        EXPECT_TRUE(fs::is_empty(TempFolder));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].icon, MsgIcon::Critical);
        EXPECT_EQ(messages.shown[0].text.rfind("Unable to convert the old database files: could not ", 0),
                  0u);
        EXPECT_NE(messages.shown[0].text.find("Every file was left as it was."), std::string::npos);
    }

    // A retry works.
    SetConvertFailureForTests({});
    // The runs above left neither a journal nor a staging file that would stop a new conversion
    // from the same files.
    EXPECT_TRUE(ConvertOldDataFiles());
    EXPECT_EQ(CountSpreadRecords(SpreadsFile), 3);
}

TEST_F(Convert, RealFileFailuresLeaveEveryFileAsItWas) {
    // Directories stand where files must be written: this fails even for root.
    struct Case {
        // Here the file operations themselves fail, not the hook. The cases hit a backup, the two
        // staging files written while spreads and cards are converted, and the last replacement,
        // where three new files have to be undone.
        const char* directory; // relative to the program folder
        const char* failedStep;
    } cases[] = {
        {"Readings.red.bkp", "could not back up 'Readings.red.bkp'"},
        {"Temp/Temp.loc", "could not write 'Temp.loc'"},
        {"Temp/Temp.crd", "could not write 'Temp.crd'"},
        // The last replacement, after the deck, spread and card files were replaced.
        {"Location.loc", "could not replace 'Location.loc'"},
    };
    WriteOldData();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.directory);
        // Taken before the directory is created. The directory still stands when the snapshots are
        // compared, so only files count in that comparison.
        const auto before = SnapshotFiles(root.string());
        fs::create_directory(root / c.directory);
        messages.shown.clear();
        EXPECT_FALSE(ConvertOldDataFiles());
        EXPECT_EQ(SnapshotFiles(root.string()), before);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_NE(messages.shown[0].text.find(c.failedStep), std::string::npos) << messages.shown[0].text;
        // Removed so that the next case meets just its own obstacle; the next snapshot is then
        // taken of the same older files.
        fs::remove(root / c.directory);
    }
}

TEST_F(Convert, BackupsStayWhenAFileCannotBePutBack) {
    WriteOldData();
    const auto before = SnapshotFiles(root.string());
    // Restoring the deck file goes through "Decks.dck.new"; a directory there blocks it.
    fs::create_directory(root / "Decks.dck.new");
    // Failing at this step means that decks and spreads have been replaced and cards have not.
    // Undoing the run therefore has to restore the deck file, and that is what the directory
    // blocks.
    SetConvertFailureForTests([](const std::string& step) { return step == "replace Cards.crd"; });
    EXPECT_FALSE(ConvertOldDataFiles());

    // With the deck file not restored, its backup is the only copy of the older decks. None of the
    // five backups may then be removed, while the spreads are still put back and the cards were
    // never replaced.
    for (const auto& f : DataFiles()) {
        std::string name = fs::path(f).filename().string();
        EXPECT_EQ(ReadFileBytes(f + ".bkp"), before.at(name)) << name;
    }
    EXPECT_EQ(ReadFileBytes(SpreadsFile), before.at("Spreads.spr"));
    EXPECT_EQ(ReadFileBytes(CardsFile), before.at("Cards.crd"));
    EXPECT_FALSE(fs::exists(LocationsFile));
    EXPECT_TRUE(fs::is_empty(TempFolder));
    // The failed step and the failed restoring are reported in a single message, which must also
    // point the user to the backups.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("Not every file could be put back"), std::string::npos);
    EXPECT_NE(messages.shown[0].text.find(".bkp"), std::string::npos);
}

TEST_F(Convert, AFailedConversionKeepsTheUsersOwnOlderBackups) {
    WriteOldData();
    WriteFileBytes(CardsFile + ".bkp", "my own copy of the cards");
    WriteFileBytes(DiaryFile + ".bkp", "my own copy of the diary");
    const auto before = SnapshotFiles(root.string());
    // The three steps find the user's copies in different states. At the first, the cards' backup
    // has been written but the diary's has not; at the second, all five backups are written; at
    // the third, the deck, spread and card files are replaced as well. Each time both copies must
    // come back.
    for (const char* failing : {"back up Readings.red", "convert Cards.crd", "replace Location.loc"}) {
        SCOPED_TRACE(failing);
        SetConvertFailureForTests([&](const std::string& step) { return step == failing; });
        EXPECT_FALSE(ConvertOldDataFiles());
        EXPECT_EQ(SnapshotFiles(root.string()), before);
    }
    // A conversion that succeeds replaces them, as every backup.
    SetConvertFailureForTests({});
    ASSERT_TRUE(ConvertOldDataFiles());
    EXPECT_EQ(ReadFileBytes(CardsFile + ".bkp"), before.at("Cards.crd"));
    EXPECT_EQ(ReadFileBytes(DiaryFile + ".bkp"), before.at("Diary.dry"));
    EXPECT_FALSE(fs::exists(CardsFile + ".bkp.old"));
    EXPECT_FALSE(fs::exists(AppFolder + "Convert.run"));
}

// The process killed before any step of a run: the next start finishes the run or puts every
// file back, so the conversion can be run again and no backup of the unfinished run remains.
TEST_F(Convert, ARunKilledAtAnyStepIsFinishedOrUndoneAtTheNextStart) {
    WriteOldData();
    WriteFileBytes(SpreadsFile + ".bkp", "my own copy of the spreads");
    const auto before = SnapshotFiles(root.string());
    // A run without interruption gives the second reference, so the test holds the state before
    // and the state after and can tell a run that was undone from one that was finished.
    ASSERT_TRUE(ConvertOldDataFiles());
    const auto converted = SnapshotFiles(root.string());
    // Removes the regular files in the program folder before writing the older ones, so that
    // backups, the locations file and a journal left by one round cannot reach the next.
    // Subfolders stay.
    auto putBack = [&] {
        for (const auto& e : fs::directory_iterator(root))
            if (e.is_regular_file()) fs::remove(e.path());
        for (const auto& [name, bytes] : before)
            WriteFileBytes(root / name, bytes);
    };
    putBack();

    // Must match the number of steps listed in the failure test. If a run had fewer, the child
    // would get through and end with 0 instead of 7, and the check of the status would stop the
    // test.
    const int steps = 20; // as the run above reported them, "finish" last
    for (int killAt = 1; killAt <= steps; ++killAt) {
        SCOPED_TRACE("killed before step " + std::to_string(killAt));
        int status = RunInChild([&] {
            int n = 0;
            // The hook counts calls instead of comparing names, since the journal step has the
            // same name each time. It is set inside the child, so the parent's conversions below
            // run without it.
            SetConvertFailureForTests([&](const std::string&) {
                // _exit ends the process at once, with no destructors and no flushing of buffers,
                // so the files stay as a killed process would leave them. A plain return of true
                // would let the conversion undo its own work.
                if (++n == killAt) ::_exit(7);
                return false;
            });
            ConvertOldDataFiles();
            ::_exit(0);
        });
        ASSERT_EQ(status, 7);
        EXPECT_EQ(ConversionWasInterrupted(), killAt > 1); // the journal is the first step

        // Must also succeed for killAt 1, where no journal was written and there is nothing to
        // recover.
        ASSERT_TRUE(RecoverInterruptedConversion());
        EXPECT_FALSE(ConversionWasInterrupted());
        for (const auto& e : fs::directory_iterator(TempFolder))
            fs::remove(e.path()); // start-up empties Temp/ anyway
        const auto after = SnapshotFiles(root.string());
        // Before step 20 all four replacements are done, so recovery completes the run. Before
        // step 19 the deck, spread and card files are new but the locations file is missing, so
        // the run is undone, and converting again must give the same bytes as a run without
        // interruption.
        if (killAt == steps) {
            EXPECT_EQ(FilesThatDiffer(after, converted), std::vector<std::string>{});
        } else {
            EXPECT_EQ(FilesThatDiffer(after, before), std::vector<std::string>{});
            EXPECT_TRUE(ConvertOldDataFiles());
            EXPECT_EQ(FilesThatDiffer(SnapshotFiles(root.string()), converted), std::vector<std::string>{});
        }
        EXPECT_TRUE(messages.shown.empty());
        putBack();
    }
}

// Current files read as older ones give decks of 8,224 cards and doubled card files: what is not
// of the older format is refused before anything is written.
TEST_F(Convert, FilesOfTheCurrentFormatAreRefusedAndLeftAsTheyWere) {
    // The second case has no decks or spreads, and empty files pass as older ones, so the cards
    // alone must cause the refusal. Their size cannot do it: 1,029 * 5,104 bytes is exactly 2,552
    // older cards of 2,058 bytes. The contents of the records have to be checked.
    struct Case {
        const char* what;
        int decks, cards, spreads;
    } cases[] = {
        {"a small set", 2, 60, 3},
        // 1,029 current cards fill 5,252,016 bytes, a whole number of older card records too.
        {"cards whose size fits the older records", 0, 1029, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string decks, cards, spreads;
        // The 8,224 cards named above come from padding: offset 927, the card count of an older
        // deck, lies within a text field of the current record, and two blanks read as one number
        // are 0x2020 = 8224.
        for (int i = 1; i <= c.decks; ++i)
            decks += EncodeToString(MakeDeck(static_cast<int16_t>(i), "Deck " + std::to_string(i), 30));
        for (int i = 1; i <= c.cards; ++i)
            cards += EncodeToString(MakeCard(static_cast<int16_t>(1 + i % 2), "Card " + std::to_string(i)));
        for (int i = 1; i <= c.spreads; ++i)
            spreads += EncodeToString(MakeSpread(static_cast<int16_t>(i), "Spread " + std::to_string(i), 3));
        WriteFileBytes(DecksFile, decks);
        WriteFileBytes(CardsFile, cards);
        WriteFileBytes(SpreadsFile, spreads);
        RefusedConversion();
    }
}

// One field of one older record set to what the older version never writes; the whole conversion
// is refused and every file stays as it was.
TEST_F(Convert, RecordsTheOlderVersionCannotHaveWrittenAreRefused) {
    const double notANumber = std::numeric_limits<double>::quiet_NaN();
    // Each case names a file, the length of its older records, the damaged record and the change.
    // Offsets in the changes count from the start of that record. Booleans are set through i16
    // because 1 and 2 are refused although they are not zero. The text with a zero byte inside is
    // given its length of 10, since the constructor would otherwise stop at that byte.
    struct Case {
        const char* what;
        const std::string* file;
        std::size_t length;
        int record; // from 1
        std::function<void(RecordBytes&)> change;
    } cases[] = {
        {"deck Boolean 1", &DecksFile, OldDeckRecord::Length, 2, [](RecordBytes& r) { r.i16(0, 1); }},
        {"deck card type in use 2", &DecksFile, OldDeckRecord::Length, 1,
         [](RecordBytes& r) { r.i16(1017, 2); }},
        {"deck of 101 cards", &DecksFile, OldDeckRecord::Length, 1, [](RecordBytes& r) { r.i16(927, 101); }},
        {"deck of -1 cards", &DecksFile, OldDeckRecord::Length, 2, [](RecordBytes& r) { r.i16(927, -1); }},
        {"deck id 0", &DecksFile, OldDeckRecord::Length, 2, [](RecordBytes& r) { r.i16(931, 0); }},
        {"deck date not a number", &DecksFile, OldDeckRecord::Length, 1,
         [=](RecordBytes& r) { r.date(192, notANumber); }},
        {"deck date after 9999", &DecksFile, OldDeckRecord::Length, 1,
         [](RecordBytes& r) { r.date(192, 3e6); }},
        {"deck name with a control byte", &DecksFile, OldDeckRecord::Length, 1,
         [](RecordBytes& r) { r.text(2, 30, "Tarot\x01"); }},
        {"deck comment going on after a zero byte", &DecksFile, OldDeckRecord::Length, 1,
         [](RecordBytes& r) { r.text(700, 200, std::string("Notes\0more", 10)); }},
        {"designer's web page with a control byte", &DecksFile, OldDeckRecord::Length, 2,
         [](RecordBytes& r) { r.text(142, 50, "www\x7f"); }},
        {"card type 4", &CardsFile, OldCardRecord::Length, 7, [](RecordBytes& r) { r.i16(0, 4); }},
        {"card of deck -2", &CardsFile, OldCardRecord::Length, 60, [](RecordBytes& r) { r.i16(2056, -2); }},
        {"card picture with an escape", &CardsFile, OldCardRecord::Length, 1,
         [](RecordBytes& r) { r.text(2044, 12, "CR\x1b"); }},
        {"spread of 11 linked decks", &SpreadsFile, OldSpreadRecord::Length, 1,
         [](RecordBytes& r) { r.i16(82, 11); }},
        {"spread Boolean 2", &SpreadsFile, OldSpreadRecord::Length, 3,
         [](RecordBytes& r) { r.i16(2249, 2); }},
        {"spread id 0", &SpreadsFile, OldSpreadRecord::Length, 2, [](RecordBytes& r) { r.i16(60, 0); }},
        {"question of a location in use", &SpreadsFile, OldSpreadRecord::Length, 2,
         [](RecordBytes& r) { r.text(OldSlot(3) + 780, 125, "Why\x02"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Written anew for each case, so that just one field in one file is wrong.
        WriteOldData();
        std::string bytes = ReadFileBytes(*c.file);
        RecordBytes r(0);
        // Record 7 of the cards starts at 2058 * 6 = 12348. The record is cut out, changed on its
        // own and put back with the same length, so the records behind it keep their places.
        std::size_t at = c.length * static_cast<std::size_t>(c.record - 1);
        r.b = bytes.substr(at, c.length);
        c.change(r);
        WriteFileBytes(*c.file, bytes.replace(at, c.length, r.b));
        std::string text = RefusedConversion();
        // The message must give the record's number, counted from 1, and the file's name, for
        // example "record 7 of 'Cards.crd'". This also shows that the refusal came from the
        // damaged record and not from another one.
        EXPECT_NE(text.find("record " + std::to_string(c.record) + " of '" +
                            fs::path(*c.file).filename().string() + "'"),
                  std::string::npos)
            << text;
    }

    // A part record at the end: the file is no whole number of older records.
    WriteOldData();
    // 60 whole cards and 100 bytes. The blanks belong to no complete record, so the message names
    // only the file.
    WriteFileBytes(CardsFile, ReadFileBytes(CardsFile) + std::string(100, ' '));
    EXPECT_NE(RefusedConversion().find("'Cards.crd' is not of the older format"), std::string::npos);
}

// What the older version did write is converted: fields never assigned (zero bytes), letters of
// the code page, line breaks and tabs, stale bytes in unused location slots, a location count
// beyond the 15 slots.
TEST_F(Convert, WhatTheOlderVersionWroteIsConverted) {
    WriteOldData();
    // Apart from the name and the id the deck is all zero bytes, so a zero date, zero counts and
    // empty texts must be accepted. The id has to be set, because a deck id of 0 is refused.
    RecordBytes bare(OldDeckRecord::Length);
    bare.text(2, 30, "Bare").i16(931, 3);
    WriteFileBytes(DecksFile, ReadFileBytes(DecksFile) + bare.b);
    RecordBytes card(OldCardRecord::Length);
    // Tab, carriage return and line feed pass, unlike the control bytes in the refused cases. The
    // card type stays 0 as never assigned, which is accepted too.
    card.text(2, 30, "Caf\xe9\tn\xb0 1").text(32, 500, "Line one\r\nLine two").i16(2056, 3);
    WriteFileBytes(CardsFile, ReadFileBytes(CardsFile) + card.b);
    RecordBytes spread(0);
    // A stored count above 15 is no ground for refusal; it is limited to 15, and all 15 slots are
    // converted.
    spread.b = OldSpreadBytes(11, "Wide", 40);
    RecordBytes stale(0);
    stale.b = OldSpreadBytes(12, "Stale", 2);
    // Slot 5 lies beyond the count of 2, so its control bytes are neither checked nor copied. In a
    // slot in use such bytes lead to a refusal.
    stale.text(OldSlot(5), 30, "\x01\x02\x03");
    WriteFileBytes(SpreadsFile, ReadFileBytes(SpreadsFile) + spread.b + stale.b);

    ASSERT_TRUE(ConvertOldDataFiles());

    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(ReadAll<DeckRecord>(DecksFile).size(), 3u);
    EXPECT_EQ(ReadAll<CardRecord>(CardsFile).size(), 61u);
    auto spreads = ReadAll<SpreadRecord>(SpreadsFile);
    ASSERT_EQ(spreads.size(), 5u);
    // The added spreads follow the three of WriteOldData, so index 3 is the one stored with a
    // count of 40.
    EXPECT_EQ(spreads[3].LocationCount, 15);
    EXPECT_EQ(ReadAll<LocationRecord>(LocationsFile).size(), 13u + 15u + 2u);
}
