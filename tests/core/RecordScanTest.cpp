// Record scans through one open and one reused buffer, keys tested on the record bytes, and the
// folder listing a resolving action takes once.
#include "core/mdlRecordFile.h"
#include "core/mdlStore.h"
#include "core/mdlSubRoutines.h"
#include "core/mdlVariables.h"
#include "core/mdlWorkingDeck.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// count records of the given length, each filled with a letter of its own, and tail bytes after them.
std::string NumberedRecords(int count, std::size_t length, std::size_t tail = 0) {
    std::string all;
    for (int n = 1; n <= count; ++n)
        all += std::string(length, static_cast<char>('A' + n % 26));
    return all + std::string(tail, '#');
}

} // namespace

class RecordScans : public ProgramFolderTest {};

TEST_F(RecordScans, EveryWholeRecordWhateverTheChunkAndTrailingBytes) {
    const std::size_t length = 7;
    struct Case {
        int records;
        std::size_t tail;
        std::size_t chunk; // a chunk end inside a record, shorter than one, or a whole multiple
    } cases[] = {{5, 0, 10}, {5, 3, 10}, {5, 6, 4}, {5, 0, 7}, {5, 2, 14}, {1, 0, 1}, {0, 5, 10}, {0, 0, 10}};
    for (const auto& c : cases) {
        std::string bytes = NumberedRecords(c.records, length, c.tail);
        WriteFileBytes(DecksFile, bytes);
        std::vector<std::string> seen;
        std::vector<int> numbers;
        EXPECT_TRUE(ScanRecords(
            DecksFile, length,
            [&](const unsigned char* r, int n) {
                seen.emplace_back(reinterpret_cast<const char*>(r), length);
                numbers.push_back(n);
                return true;
            },
            c.chunk));
        ASSERT_EQ(seen.size(), static_cast<std::size_t>(c.records)) << c.chunk << " " << c.tail;
        for (int n = 1; n <= c.records; ++n) {
            EXPECT_EQ(seen[static_cast<std::size_t>(n - 1)], bytes.substr((n - 1) * length, length));
            EXPECT_EQ(numbers[static_cast<std::size_t>(n - 1)], n);
        }
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(RecordScans, StopsWhereTheCallerSaysAndReportsAFileItCannotOpen) {
    WriteFileBytes(DecksFile, NumberedRecords(4, 7));
    int seen = 0;
    EXPECT_TRUE(ScanRecords(
        DecksFile, 7, [&](const unsigned char*, int n) { return ++seen, n < 2; }, 3));
    EXPECT_EQ(seen, 2);
    EXPECT_FALSE(ScanRecords(root.string() + "/missing", 7, [](const unsigned char*, int) { return true; }));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("Unable to read the file 'missing'"), std::string::npos);
}

TEST_F(RecordScans, KeysLieWhereTheCodecPutsThem) {
    DeckRecord d;
    d.DeckName = "Deck name";
    d.DeckID = 0x1234;
    CardRecord c;
    c.Picture[SideUpright] = "CU00001.bmp";
    c.Picture[SideReversed] = "CR00001.bmp";
    c.DeckID = 0x2345;
    SpreadRecord s;
    s.SpreadName = "Spread name";
    s.SpreadID = 0x3456;
    LocationRecord l;
    l.SpreadID = 0x4567;
    l.LocationNumber = 0x0102;
    ReadingRecord r;
    r.EntryName = "Reading name";
    r.ModifiedOn = 37891.0;
    DiaryRecord y;
    y.EntryName = "Diary name";
    y.ModifiedOn = 37892.0;
    auto at = [](const std::string& bytes) { return reinterpret_cast<const unsigned char*>(bytes.data()); };
    std::string db = EncodeToString(d), cb = EncodeToString(c), sb = EncodeToString(s),
                lb = EncodeToString(l), rb = EncodeToString(r), yb = EncodeToString(y);
    EXPECT_EQ(TrimView(StoredText(at(db), KeyAt::DeckName, 50)), "Deck name");
    EXPECT_EQ(DecodeInt16(at(db) + KeyAt::DeckID), 0x1234);
    EXPECT_EQ(StoredText(at(cb), KeyAt::CardPicture, 12), "CU00001.bmp ");
    EXPECT_EQ(StoredText(at(cb), KeyAt::CardPicture + 12, 12), "CR00001.bmp ");
    EXPECT_EQ(DecodeInt16(at(cb) + KeyAt::CardDeckID), 0x2345);
    EXPECT_EQ(TrimView(StoredText(at(sb), KeyAt::SpreadName, 50)), "Spread name");
    EXPECT_EQ(DecodeInt16(at(sb) + KeyAt::SpreadID), 0x3456);
    EXPECT_EQ(DecodeInt16(at(lb) + KeyAt::LocationSpreadID), 0x4567);
    EXPECT_EQ(DecodeInt16(at(lb) + KeyAt::LocationNumber), 0x0102);
    EXPECT_EQ(TrimView(StoredText(at(rb), KeyAt::EntryName, 50)), "Reading name");
    EXPECT_EQ(DecodeDate(at(rb) + KeyAt::EntryModifiedOn), 37891.0);
    EXPECT_EQ(TrimView(StoredText(at(yb), KeyAt::EntryName, 50)), "Diary name");
    EXPECT_EQ(DecodeDate(at(yb) + KeyAt::EntryModifiedOn), 37892.0);
}

// A key in the first and in the last record, and a file whose last record is cut short.
TEST_F(RecordScans, LookupsFindTheFirstAndTheLastRecordAndNothingInAPartRecord) {
    for (int16_t id = 1; id <= 5; ++id)
        AddDeck(MakeDeck(id, "Deck " + std::to_string(id), 0));
    std::string cut = EncodeToString(MakeDeck(9, "Cut", 0)).substr(0, 1000);
    WriteFileBytes(DecksFile, ReadFileBytes(DecksFile) + cut);
    struct Case {
        std::string name;
        int16_t id;
        int16_t record;
    } cases[] = {{"Deck 1", 1, 1}, {" Deck 5 ", 5, 5}, {"Cut", 9, -1}, {"deck 1", 0, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(FindDeckByName(c.name), c.record) << c.name;
        if (c.record > 0) {
            EXPECT_EQ(DeckScanBuffer.DeckID, c.id);
            EXPECT_EQ(FindDeckByID(c.id), c.record);
            EXPECT_EQ(GetDeckNameByID(c.id), DeckScanBuffer.DeckName.raw());
        }
    }
    EXPECT_EQ(FindDeckByID(9), -1);
    EXPECT_EQ(NewDeckID(), 6);
}

class StoredNameListings : public ProgramFolderTest {
  protected:
    std::string Cards(const std::string& name) const { return (fs::path(CardsFolder) / name).string(); }
};

TEST_F(StoredNameListings, TheFallbackListsAFolderOnceWhileAListingLivesAndAfreshAfterIt) {
    WriteFileBytes(Cards("cu00001.BMP"), "one");
    {
        StoredNameListing action;
        EXPECT_EQ(ResolveStoredName(CardsFolder, "CU00001.bmp"), Cards("cu00001.BMP"));
        // Taken once: a file in another letter case that comes later is not in the listing...
        WriteFileBytes(Cards("cu00002.BMP"), "two");
        EXPECT_FALSE(StoredFileExists(CardsFolder, "CU00002.bmp"));
        {
            StoredNameListing nested; // shares the outer listing
            EXPECT_FALSE(StoredFileExists(CardsFolder, "CU00002.bmp"));
        }
        // ...while the exact name is always looked at, and a file gone is never given.
        EXPECT_TRUE(StoredFileExists(CardsFolder, "cu00002.BMP"));
        fs::remove(Cards("cu00001.BMP"));
        EXPECT_FALSE(StoredFileExists(CardsFolder, "CU00001.bmp"));
    }
    // Dropped with the action: the next one lists the folder again.
    EXPECT_TRUE(StoredFileExists(CardsFolder, "CU00002.bmp"));
    StoredNameListing next;
    EXPECT_EQ(ResolveStoredName(CardsFolder, "Cu00002.Bmp"), Cards("cu00002.BMP"));
}

// A deck load resolves every picture through one listing: names in another letter case are found,
// and nothing is repaired.
TEST_F(StoredNameListings, ADeckLoadFindsPicturesInAnotherLetterCase) {
    WritePicture(fs::path(CardsFolder) / "C000000.bmp");
    AddDeck(MakeDeck(3, "Cased", 3, true));
    for (int i = 1; i <= 3; ++i) {
        std::string up = "CU0000" + std::to_string(i) + ".bmp", rev = "CR0000" + std::to_string(i) + ".bmp";
        WriteFileBytes(Cards(LowerAscii(up).substr(0, 7) + ".BMP"), "u");
        WriteFileBytes(Cards(LowerAscii(rev).substr(0, 7) + ".BMP"), "r");
        AddCard(MakeCard(3, "Card " + std::to_string(i), 0, up, rev));
    }
    std::string before = ReadFileBytes(CardsFile);
    ASSERT_TRUE(ReadRecord(DecksFile, 1, CurrentDeck));
    bool removed = true;
    EXPECT_TRUE(LoadWorkingDeck(removed));
    EXPECT_FALSE(removed);
    EXPECT_EQ(DeckDesign.Cards[2].Picture[SideReversed].trimmed(), "CR00002.bmp");
    EXPECT_EQ(ReadFileBytes(CardsFile), before);
    EXPECT_TRUE(DeckIsUsable(3, 3));
}
// Rewrites copy the records they keep as contiguous ranges of the data file: the result is the
// kept records byte for byte, in order, without a trailing part record.
TEST_F(RecordScans, RewritesKeepRecordsByteForByteAndDropAPartRecord) {
    auto entry = [](const std::string& name, int16_t saves) {
        ReadingRecord r;
        r.EntryName = name;
        r.Notes = "notes of " + name;
        r.SaveCount = saves;
        return EncodeToString(r);
    };
    const std::string names[] = {"A", "B", "A", "C", "D", "A"};
    std::vector<std::string> records;
    for (int i = 0; i < 6; ++i)
        records.push_back(entry(names[i], static_cast<int16_t>(i)));
    auto join = [&](std::initializer_list<int> picks) {
        std::string all;
        for (int i : picks)
            all += records[static_cast<std::size_t>(i)];
        return all;
    };
    const std::string tail(100, 'x');
    WriteFileBytes(ReadingsFile, join({0, 1, 2, 3, 4, 5}) + tail);
    ASSERT_TRUE(DeleteReading(" A "));
    EXPECT_EQ(ReadFileBytes(ReadingsFile), join({1, 3, 4}));

    WriteFileBytes(ReadingsFile, join({0, 1, 2, 3, 4, 5}) + tail);
    std::string first = entry("New first", 9), fourth = entry("New fourth", 9), last = entry("New last", 9);
    ASSERT_TRUE(
        ReplaceRecordBytes(ReadingsFile, ReadingRecord::Length, {{1, first}, {4, fourth}, {6, last}}));
    // Written in place: the part record stays where it lies until a rewrite drops it.
    EXPECT_EQ(ReadFileBytes(ReadingsFile), first + join({1, 2}) + fourth + join({4}) + last + tail);
    EXPECT_FALSE(ReplaceRecordBytes(ReadingsFile, ReadingRecord::Length, {{7, first}}));
    EXPECT_TRUE(DeleteReading("Nobody"));
    EXPECT_EQ(ReadFileBytes(ReadingsFile), first + join({1, 2}) + fourth + join({4}) + last);
}

TEST_F(RecordScans, SavedLocationsFollowTheOtherSpreadsCopiedAsTheyLie) {
    auto place = [](int16_t spread, int16_t number) {
        return EncodeToString(MakeLocation(spread, number, "Place of " + std::to_string(spread)));
    };
    const std::string first = place(1, 1), mine = place(2, 1), second = place(1, 2), third = place(3, 1);
    WriteFileBytes(LocationsFile, first + mine + second + third + "part");
    SpreadLocations.assign(3, LocationRecord{});
    SpreadLocations[1] = MakeLocation(0, 0, "First");
    SpreadLocations[2] = MakeLocation(0, 0, "Second");
    ASSERT_TRUE(SaveSpreadLocations(4, 2));
    const std::string saved = EncodeToString(SpreadLocations[1]) + EncodeToString(SpreadLocations[2]);
    EXPECT_EQ(ReadFileBytes(LocationsFile), first + mine + second + third + saved);
    ASSERT_TRUE(DeleteSpreadLocations(2));
    EXPECT_EQ(ReadFileBytes(LocationsFile), first + second + third + saved);
}
