// The six record layouts against records built byte by byte, the values of new records,
// fixed-width text and the Windows-1252 conversion.
#include "core/Win1252.h"
#include "core/mdlClock.h"
#include "core/mdlRecordFile.h"
#include "core/mdlTypes.h"
#include "core/mdlVariables.h"
#include "core/mdlWorkingDeck.h"
#include "RecordBytes.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

constexpr double kToday = 37891; // 27 Sep 2003, the test clock's day

// Offset of the first byte where a and b differ, -1 when equal.
long FirstDifference(const std::string& a, const std::string& b) {
    // The common prefix is compared first, so a mismatch there is reported at its own offset even
    // when the lengths differ as well.
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) return static_cast<long>(i);
    // With an equal prefix the shorter length is the answer: "abc" against "abcd" gives 3, the
    // first offset that only one of them has.
    return a.size() == b.size() ? -1 : static_cast<long>(std::min(a.size(), b.size()));
}

// Only the pointer goes to DecodeRecord, not a length, so bytes must hold at least a whole record
// of type R.
template <class R> R Decode(const std::string& bytes) {
    R r;
    DecodeRecord(reinterpret_cast<const unsigned char*>(bytes.data()), r);
    return r;
}

// Decoding the hand-built bytes gives the expected fields; encoding gives back the same bytes.
template <class R> void ExpectLayout(const RecordBytes& fixture, const R& expected) {
    // A fatal assertion: it leaves this helper before Decode can read past a fixture that is too
    // short. The calling test goes on after it.
    ASSERT_EQ(fixture.b.size(), R::Length);
    R decoded = Decode<R>(fixture.b);
    EXPECT_TRUE(decoded == expected);
    // The expected record starts from a default R, so fields the test never sets are compared too:
    // they must encode to the zero bytes that the fixture starts with.
    EXPECT_EQ(FirstDifference(EncodeToString(expected), fixture.b), -1);
    EXPECT_EQ(FirstDifference(EncodeToString(decoded), fixture.b), -1);
}

void FillDesigner(DesignerInfo& d) {
    d.DesignerName = "Ann Lee";
    d.DesignerEmail = "ann@example.org";
    d.DesignerWebPage = "www.example.org";
}
// The block is 40 + 40 + 50 = 130 bytes long. Put at 116 in a deck it ends where the date begins
// at 246; put at 124 in a spread it ends at 254.
void PutDesigner(RecordBytes& b, std::size_t at) {
    b.text(at, 40, "Ann Lee").text(at + 40, 40, "ann@example.org").text(at + 80, 50, "www.example.org");
}

} // namespace

TEST(RecordLayout, DeckRecord) {
    RecordBytes b(1077);
    b.boolean(0, true).text(2, 50, "Moon Deck").boolean(52, true).text(54, 12, "readme.txt");
    b.text(66, 50, "The Moon");
    PutDesigner(b, 116);
    b.date(246, kToday).text(254, 500, "Line one\r\nLine two \x80");
    // 754..953 Comments never assigned: zero bytes.
    b.boolean(954, false).text(956, 25, "Secret").i16(981, 78).i16(983, 0x1234).i16(985, -2);
    // Four names of 20 bytes fill 987 to 1066. The fourth is written as blanks, not left at zero,
    // because the record below assigns it an empty string.
    b.text(987, 20, "Major Arcana").text(1007, 20, "Minor Arcana").text(1027, 20, "Court").blank(1047, 20);
    b.boolean(1067, true).boolean(1069, false).boolean(1071, true).boolean(1073, false).i16(1075, 0);

    DeckRecord d;
    d.UseReversed = true;
    d.DeckName = "Moon Deck";
    d.DisplayCardTitles = true;
    d.ExtraFile = "readme.txt";
    d.DeckTitle = "The Moon";
    FillDesigner(d.Designer);
    d.ModifiedOn = kToday;
    d.DeckDescription = "Line one\r\nLine two \x80";
    d.Password = "Secret";
    d.NumCards = 78;
    // Two different bytes show a swapped byte order: 0x1234 is stored as 34 12. The -2 in the next
    // field is stored as FE FF and checks the sign.
    d.DeckVersion = 0x1234;
    d.DeckID = -2;
    d.CardTypeName[0] = "Major Arcana";
    d.CardTypeName[1] = "Minor Arcana";
    d.CardTypeName[2] = "Court";
    // Assigning "" is not the same as leaving the field alone: assignment pads the width with
    // blanks, while an untouched field stays zero bytes, as Comments does here.
    d.CardTypeName[3] = "";
    // These indexes count from 0 and each flag takes two bytes, so the two set flags lie at 1067
    // and 1071.
    d.CardTypeUsed[0] = d.CardTypeUsed[2] = true;
    ExpectLayout(b, d);

    // The date is an IEEE double, little-endian, counting days from 30 Dec 1899.
    EXPECT_EQ(b.b.substr(246, 8), std::string("\x00\x00\x00\x00\x60\x80\xe2\x40", 8));
    EXPECT_EQ(CivilToDate(2003, 9, 27), kToday);
    // Text that was never assigned keeps its NULs in raw(), yet trimmed() must still read as
    // empty.
    EXPECT_EQ(Decode<DeckRecord>(b.b).Comments.raw(), std::string(200, '\0'));
    EXPECT_EQ(Decode<DeckRecord>(b.b).Comments.trimmed(), "");
}

TEST(RecordLayout, CardRecord) {
    RecordBytes b(5104);
    b.i16(0, 3).text(2, 50, "The Fool").text(52, 1500, "Beginnings").text(1552, 1500, "Folly");
    b.text(3052, 1000, "new; leap"); // 4052..5051 reversed keywords never assigned
    b.text(5052, 12, "CU00001.bmp").text(5064, 12, "C000000.bmp ").text(5076, 12, "MU00001.wav");
    b.blank(5088, 12).i16(5100, 7).i16(5102, 5);

    CardRecord c;
    c.CardType = 3;
    c.CardTitle = "The Fool";
    c.Description[SideUpright] = "Beginnings";
    c.Description[SideReversed] = "Folly";
    c.Keywords[SideUpright] = "new; leap";
    c.Picture[SideUpright] = "CU00001.bmp";
    // The default name has 11 characters, so it has to come out with one blank behind it to fill
    // the 12 bytes at 5064.
    c.Picture[SideReversed] = DefaultPictureName;
    c.Sound[SideUpright] = "MU00001.wav";
    c.Sound[SideReversed] = "";
    c.DeckID = 7;
    c.Reserved = 5;
    ExpectLayout(b, c);
}

TEST(RecordLayout, SpreadRecord) {
    RecordBytes b(2530);
    b.text(0, 50, "Celtic Cross").text(50, 50, "The Cross").i16(100, 12);
    // The ten linked deck slots run from 102 to 121: 3, 5 and eight times -1. Their count follows
    // at 122.
    b.i16(102, 3).i16(104, 5).i16s(106, 8, -1).i16(122, 2);
    PutDesigner(b, 124);
    // The fraction of a date is the time of day, so 37500.5 is noon; a codec that kept whole days
    // only would fail here.
    b.date(254, 37500.5).text(262, 1500, "Ten cards").boolean(1762, true).text(1764, 25, "pw");
    b.text(1789, 650, "notes").boolean(2439, true); // 2441..2500 ReservedText never assigned
    // Fields are packed without alignment, which puts these 16-bit values at odd offsets. The
    // 11-byte picture name fills its field exactly, with no blank before the next field at 2518.
    b.i16(2501, 10)
        .i16(2503, 4)
        .boolean(2505, false)
        .text(2507, 11, "S000012.jpg")
        .text(2518, 12, "extra.dat");

    SpreadRecord s;
    s.SpreadName = "Celtic Cross";
    s.SpreadTitle = "The Cross";
    s.SpreadID = 12;
    s.LinkedDeckIDs.fill(-1);
    // The array is indexed from 1: element 1 lies at 102 and element 2 at 104.
    s.LinkedDeckIDs[1] = 3;
    s.LinkedDeckIDs[2] = 5;
    s.LinkedDeckCount = 2;
    FillDesigner(s.Designer);
    s.ModifiedOn = 37500.5;
    s.SpreadDescription = "Ten cards";
    s.IsProtected = true;
    s.Password = "pw";
    s.Comments = "notes";
    s.AllowQuestion = true;
    s.LocationCount = 10;
    s.SpreadVersion = 4;
    s.StretchBackground = false;
    s.BackgroundPicture = "S000012.jpg";
    s.ExtraFile = "extra.dat";
    ExpectLayout(b, s);
}

TEST(RecordLayout, LocationRecord) {
    RecordBytes b(1095);
    b.text(0, 50, "Past").i16(50, 12).i16(52, 3).text(54, 650, "What was");
    // The three questions are 125 bytes apart and indexed from 1 below. Top is negative to check
    // the sign: -240 is 0xFF10, stored as 10 FF. The 12 bytes from 1083 on stay zero.
    b.text(704, 125, "Q one").blank(829, 125).text(954, 125, "Q three").i16(1079, 6480).i16(1081, -240);

    LocationRecord l;
    l.LocationTitle = "Past";
    l.SpreadID = 12;
    l.LocationNumber = 3;
    l.LocationDescription = "What was";
    l.Questions[1] = "Q one";
    l.Questions[2] = "";
    l.Questions[3] = "Q three";
    l.Left = 6480;
    l.Top = -240;
    ExpectLayout(b, l);
}

namespace {
// Readings and diary entries share these first 350 bytes. Location n has its card at 193 + 2 * (n
// - 1) and its upright flag at 257 + 2 * (n - 1), so location 32 lies 62 bytes after location 1.
// Setting the first and the last slot pins both ends of each array.
void PutHeader(RecordBytes& b) {
    b.boolean(0, true).date(2, kToday).text(10, 50, "Morning").text(60, 125, "Will it rain?");
    b.i16(185, 12).i16(187, 4).i16(189, 7).i16(191, 2);
    b.i16(193, 5).i16(195, 78).i16(193 + 62, 1);
    b.boolean(257, true).boolean(257 + 62, true);
    b.boolean(321, false).blank(323, 25).i16(348, 3);
}
// Must stay in step with PutHeader: a value changed in one of them has to change in the other, or
// both the reading and the diary test fail.
void FillHeader(EntryHeader& h) {
    h.IssueRequested = true;
    h.ModifiedOn = kToday;
    h.EntryName = "Morning";
    h.Issue = "Will it rain?";
    h.SpreadID = 12;
    h.SpreadVersion = 4;
    h.DeckID = 7;
    h.DeckVersion = 2;
    h.LocationCards[1] = 5;
    h.LocationCards[2] = 78;
    h.LocationCards[32] = 1;
    h.LocationUpright[1] = true;
    h.LocationUpright[32] = true;
    h.Password = "";
    h.SaveCount = 3;
}
} // namespace

TEST(RecordLayout, ReadingRecord) {
    RecordBytes b(3466);
    PutHeader(b);
    // Shown flags are indexed from 1, so card 100 lies at 2852 + 2 * 99 = 3050, the last slot
    // before the card type flags at 3052.
    b.text(350, 2500, "first\r\nsecond").i16(2850, 2).boolean(2852 + 198, true);
    b.boolean(3052, true).boolean(3058, true).boolean(3060, true).boolean(3062, false);
    // Each card slot holds its own number and the upright flags alternate, so an array shifted by
    // one slot cannot pass.
    for (int i = 1; i <= 100; ++i) {
        b.i16(3064 + 2 * static_cast<std::size_t>(i - 1), i);
        b.boolean(3264 + 2 * static_cast<std::size_t>(i - 1), i % 2 == 1);
    }

    ReadingRecord r;
    FillHeader(r);
    r.Notes = "first\r\nsecond";
    r.DealtCount = 2;
    r.DeckCardShown[100] = true;
    r.CardTypesUsed[0] = r.CardTypesUsed[3] = true;
    r.UseReversed = true;
    for (int i = 1; i <= 100; ++i) {
        r.ShuffledCards[i] = static_cast<int16_t>(i);
        r.ShuffledUpright[i] = i % 2 == 1;
    }
    ExpectLayout(b, r);
}

TEST(RecordLayout, DiaryRecord) {
    RecordBytes b(2866);
    PutHeader(b);
    // Four card type flags start at 2852 and are indexed from 0, so index 1 is at 2854. The flag
    // at 2860 is a separate field, and AllowDuplicates follows it at 2862.
    b.i16(350, 2).text(352, 2500, "diary notes").boolean(2854, true).boolean(2860, false).boolean(2862, true);

    DiaryRecord r;
    FillHeader(r);
    r.FocusedLocation = 2;
    r.Notes = "diary notes";
    r.CardTypesUsed[1] = true;
    r.AllowDuplicates = true;
    ExpectLayout(b, r);
}

// ---- the values a new record starts with ----

namespace {
// Every byte 0x55: the fields an initialiser keeps show up as 0x55 afterwards.
template <class R> R Garbage() {
    // A 16-bit number decoded from this filler is 0x5555, and text is a run of the letter U, so
    // neither can be mistaken for an initial 0, -1 or blank.
    return Decode<R>(std::string(R::Length, '\x55'));
}
} // namespace

TEST(NewRecords, InitCardRecord) {
    CardRecord c = Garbage<CardRecord>();
    InitCardRecord(c);
    RecordBytes e(5104);
    // The 5050 blanks cover the title (50), two descriptions (3000) and two keyword fields (2000).
    // Both pictures get the default name rather than blanks.
    e.i16(0, 0).blank(2, 5050).text(5052, 12, "C000000.bmp ").text(5064, 12, "C000000.bmp ");
    e.blank(5076, 24).i16(5100, -1).i16(5102, 0x5555); // Reserved kept
    EXPECT_EQ(FirstDifference(EncodeToString(c), e.b), -1);
}

TEST(NewRecords, InitLocationRecord) {
    LocationRecord l = Garbage<LocationRecord>();
    InitLocationRecord(l);
    RecordBytes e(1095);
    // The 1025 blanks are the description (650) and three questions (375). The last 12 bytes
    // become blanks as well, not zeros.
    e.blank(0, 50).i16(50, 0).i16(52, 0).blank(54, 1025).i16(1079, 6480).i16(1081, 240).blank(1083, 12);
    EXPECT_EQ(FirstDifference(EncodeToString(l), e.b), -1);
}

class NewSpreadRecords : public ProgramFolderTest {};

TEST_F(NewSpreadRecords, InitSpreadRecordAndClearCurrentSpreadKeepExtraFile) {
    RecordBytes e(2530);
    // "None" is -1 for the spread's own ID and the ten linked decks, but 0 for the count at 122.
    // The 130 blanks from 124 are the designer block.
    e.blank(0, 100).i16(100, -1).i16s(102, 10, -1).i16(122, 0).blank(124, 130).date(254, kToday);
    e.blank(262, 1500).boolean(1762, false).blank(1764, 675).boolean(2439, false).blank(2441, 60);
    e.i16(2501, 0).i16(2503, 0).boolean(2505, true).blank(2507, 11);
    e.b.replace(2518, 12, std::string(12, '\x55')); // ExtraFile kept

    SpreadRecord s = Garbage<SpreadRecord>();
    InitSpreadRecord(s);
    EXPECT_EQ(FirstDifference(EncodeToString(s), e.b), -1);

    // The global is filled with junk too, so that clearing it must reach the same bytes as the
    // initialiser above, whatever it held before.
    CurrentSpread = Garbage<SpreadRecord>();
    ClearCurrentSpread();
    EXPECT_EQ(FirstDifference(EncodeToString(CurrentSpread), e.b), -1);
}

TEST(NewRecords, ClearDesignerInfoBlanksAllThree) {
    DeckRecord d = Garbage<DeckRecord>();
    ClearDesignerInfo(d.Designer);
    // Only the 130 designer bytes at 116 are looked at; the rest of the record is still junk.
    EXPECT_EQ(EncodeToString(d).substr(116, 130), std::string(130, ' '));
}

namespace {
// A cleared entry: no issue, no date, no spread or deck, every location empty and upright.
void PutClearedHeader(RecordBytes& e) {
    // The 175 blanks are the name (50) and the issue (125). Spread and deck IDs become -1, their
    // versions 0.
    e.boolean(0, false).date(2, 0).blank(10, 175).i16(185, -1).i16(187, 0).i16(189, -1).i16(191, 0);
    e.i16s(193, 32, 0).booleans(257, 32, true).boolean(321, false).blank(323, 25).i16(348, 0);
}
} // namespace

TEST(NewRecords, ClearCurrentReadingKeepsReserved) {
    CurrentReading = Garbage<ReadingRecord>();
    ClearCurrentReading();
    RecordBytes e(3466);
    PutClearedHeader(e);
    // The 100 shown flags are expected true, while the four card type flags after them are
    // expected false.
    e.blank(350, 2500).i16(2850, 0).booleans(2852, 100, true).booleans(3052, 4, false);
    e.boolean(3060, false)
        .boolean(3062, false)
        .i16s(3064, 100, 0)
        .booleans(3264, 100, true)
        .i16(3464, 0x5555);
    EXPECT_EQ(FirstDifference(EncodeToString(CurrentReading), e.b), -1);
}

TEST(NewRecords, ClearCurrentDiaryFocusesLocationOneAndKeepsReserved) {
    CurrentDiary = Garbage<DiaryRecord>();
    ClearCurrentDiary();
    RecordBytes e(2866);
    PutClearedHeader(e);
    e.i16(350, 1).blank(352, 2500).booleans(2852, 4, false).boolean(2860, false).boolean(2862, false);
    e.i16(2864, 0x5555);
    EXPECT_EQ(FirstDifference(EncodeToString(CurrentDiary), e.b), -1);
}

TEST_F(NewSpreadRecords, NewWorkingDeckGivesTheNewDeckValues) {
    DeckRecord old = Garbage<DeckRecord>();
    CurrentDeck = old;
    bool removed = false;
    messages.answer(MsgAnswer::No);
    LoadWorkingDeck(removed); // fills DeckDesign with junk and 100 empty cards it cannot find
    // Junk is put into the card types by hand, so the names and flags expected below can only come
    // from NewWorkingDeck.
    DeckDesign.CardTypeName = old.CardTypeName;
    DeckDesign.CardTypeUsed = old.CardTypeUsed;
    NewWorkingDeck();
    // Cards count from 1, so an empty deck still has the unused element 0. That is why one element
    // goes with a card count of 0 at 981.
    ASSERT_EQ(DeckDesign.Cards.size(), 1u);
    EXPECT_TRUE(DeckDesign.Cards[0] == CardRecord{});

    // Filled with junk again, so a field that StoreWorkingDeck leaves out shows up in the
    // comparison.
    CurrentDeck = old;
    StoreWorkingDeck();
    RecordBytes e(1077);
    // The 192 blanks are the extra file (12), the title (50) and the designer block (130); the 700
    // are the description (500) and the comments (200).
    e.boolean(0, false).blank(2, 50).boolean(52, true).blank(54, 192).date(246, kToday).blank(254, 700);
    e.boolean(954, false).blank(956, 25).i16(981, 0).i16(983, 0).i16(985, -1);
    e.text(987, 20, "Major Arcana").text(1007, 20, "Minor Arcana").blank(1027, 40);
    // Only the two named card types are in use. The last two bytes must be 0 although CurrentDeck
    // held 0x5555 there.
    e.boolean(1067, true).boolean(1069, true).boolean(1071, false).boolean(1073, false).i16(1075, 0);
    EXPECT_EQ(FirstDifference(EncodeToString(CurrentDeck), e.b), -1);
}

// ---- fixed-width text ----

TEST(FixedTextField, CutAtWidthPaddedWithBlanksAndTrimmedBack) {
    std::string sixty;
    for (int i = 0; i < 60; ++i)
        sixty += static_cast<char>('A' + i % 26);
    FixedText<50> t;
    t = sixty;
    EXPECT_EQ(t.raw(), sixty.substr(0, 50));
    EXPECT_EQ(t.trimmed(), sixty.substr(0, 50));

    // The shorter text must also wipe out the 50 letters left from before: its 12 characters are
    // followed by 38 blanks. Leading blanks stay in raw() and go only in trimmed().
    t = "  Two words ";
    EXPECT_EQ(t.raw(), "  Two words " + std::string(38, ' '));
    EXPECT_EQ(t.trimmed(), "Two words");
}

// Tabs and line ends count as text and survive. Inputs with NULs are given an explicit length,
// since a plain literal would end at the first one.
TEST(FixedTextField, TrimRemovesBlanksAndNulsOnly) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"  a b  ", "a b"}, {std::string("\0\0a \0", 5), "a"}, {"\ta\r\n", "\ta\r\n"}, {"", ""},
        {"     ", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Trim(c.in), c.out) << c.in;
    EXPECT_TRUE(IsBlankText(std::string("  \0 ", 4)));
    EXPECT_FALSE(IsBlankText(" \r "));
}

// ---- Windows-1252 ----

TEST(Win1252Text, EveryByteRoundTripsThroughUtf8) {
    // NUL is left out. The range does include 0x81, 0x8D, 0x8F, 0x90 and 0x9D, which have no
    // character in Windows-1252 but must still come back unchanged.
    std::string all;
    for (int c = 1; c <= 255; ++c)
        all += static_cast<char>(c);
    EXPECT_EQ(Utf8ToWin1252(Win1252ToUtf8(all)), all);
}

// Bytes 0x80 to 0x9F are where Windows-1252 differs from Latin-1, so most samples come from there;
// 0xE9 stands for the part where byte and code point are equal.
TEST(Win1252Text, HighRangeMapsToItsCharacters) {
    struct Case {
        char byte;
        const char* utf8;
    } cases[] = {
        {'\x80', "\u20AC"}, {'\x85', "\u2026"}, {'\x8A', "\u0160"}, {'\x91', "\u2018"},
        {'\x96', "\u2013"}, {'\x99', "\u2122"}, {'\x9F', "\u0178"}, {'\xE9', "\u00E9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Win1252ToUtf8(std::string(1, c.byte)), c.utf8);
        EXPECT_EQ(Utf8ToWin1252(c.utf8), std::string(1, c.byte));
    }
}

TEST(Win1252Text, UnrepresentableCharactersBecomeQuestionMarks) {
    struct Case {
        const char* utf8;
        const char* cp1252;
    } cases[] = {
        {"a\u0100b", "a?b"},     // Latin A with macron
        {"\u6F22\u5B57", "??"},  // CJK
        {"x\U0001F600y", "x?y"}, // outside the BMP
        {"\xFF!", "?!"},         // not UTF-8 at all
        {"caf\u00E9 \u20AC5", "caf\xE9 \x80"
                              "5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8ToWin1252(c.utf8), c.cp1252) << c.utf8;
}
