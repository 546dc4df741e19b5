#pragma once
// The six record types, byte for byte as they lie in the record files.
#include "core/FixedText.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Per-side arrays of a card: 1 upright, 2 reversed.
constexpr int SideUpright = 1;
constexpr int SideReversed = 2;

struct DesignerInfo {
    FixedText<40> DesignerName;
    FixedText<40> DesignerEmail;
    FixedText<50> DesignerWebPage;
    bool operator==(const DesignerInfo&) const = default;
};

struct DeckRecord {
    static constexpr std::size_t Length = 1077;
    bool UseReversed = false;
    FixedText<50> DeckName;
    bool DisplayCardTitles = false;
    FixedText<12> ExtraFile;
    FixedText<50> DeckTitle;
    DesignerInfo Designer;
    double ModifiedOn = 0;
    FixedText<500> DeckDescription;
    FixedText<200> Comments;
    bool IsProtected = false;
    FixedText<25> Password;
    int16_t NumCards = 0;
    int16_t DeckVersion = 0;
    int16_t DeckID = 0;
    VbArray<FixedText<20>, 0, 3> CardTypeName;
    VbArray<bool, 0, 3> CardTypeUsed;
    int16_t Reserved = 0;
    bool operator==(const DeckRecord&) const = default;
};

struct CardRecord {
    static constexpr std::size_t Length = 5104;
    int16_t CardType = 0;
    FixedText<50> CardTitle;
    VbArray<FixedText<1500>, 1, 2> Description;
    VbArray<FixedText<1000>, 1, 2> Keywords;
    VbArray<FixedText<12>, 1, 2> Picture;
    VbArray<FixedText<12>, 1, 2> Sound;
    int16_t DeckID = 0;
    int16_t Reserved = 0;
    bool operator==(const CardRecord&) const = default;
};

struct SpreadRecord {
    static constexpr std::size_t Length = 2530;
    FixedText<50> SpreadName;
    FixedText<50> SpreadTitle;
    int16_t SpreadID = 0;
    VbArray<int16_t, 1, 10> LinkedDeckIDs;
    int16_t LinkedDeckCount = 0;
    DesignerInfo Designer;
    double ModifiedOn = 0;
    FixedText<1500> SpreadDescription;
    bool IsProtected = false;
    FixedText<25> Password;
    FixedText<650> Comments;
    bool AllowQuestion = false;
    FixedText<60> ReservedText;
    int16_t LocationCount = 0;
    int16_t SpreadVersion = 0;
    bool StretchBackground = false;
    FixedText<11> BackgroundPicture;
    FixedText<12> ExtraFile;
    bool operator==(const SpreadRecord&) const = default;
};

struct LocationRecord {
    static constexpr std::size_t Length = 1095;
    FixedText<50> LocationTitle;
    int16_t SpreadID = 0;
    int16_t LocationNumber = 0;
    FixedText<650> LocationDescription;
    VbArray<FixedText<125>, 1, 3> Questions;
    int16_t Left = 0;
    int16_t Top = 0;
    FixedText<12> ExtraFile;
    bool operator==(const LocationRecord&) const = default;
};

// The first 350 bytes of a reading and of a diary entry.
struct EntryHeader {
    bool IssueRequested = false;
    double ModifiedOn = 0;
    FixedText<50> EntryName;
    FixedText<125> Issue;
    int16_t SpreadID = 0;
    int16_t SpreadVersion = 0;
    int16_t DeckID = 0;
    int16_t DeckVersion = 0;
    VbArray<int16_t, 1, 32> LocationCards;
    VbArray<bool, 1, 32> LocationUpright;
    bool IsProtected = false;
    FixedText<25> Password;
    int16_t SaveCount = 0;
    bool operator==(const EntryHeader&) const = default;
};

struct ReadingRecord : EntryHeader {
    static constexpr std::size_t Length = 3466;
    FixedText<2500> Notes;
    int16_t DealtCount = 0;
    VbArray<bool, 1, 100> DeckCardShown;
    VbArray<bool, 0, 3> CardTypesUsed;
    bool UseReversed = false;
    bool AllowDuplicates = false;
    VbArray<int16_t, 1, 100> ShuffledCards;
    VbArray<bool, 1, 100> ShuffledUpright;
    int16_t Reserved = 0;
    bool operator==(const ReadingRecord&) const = default;
};

struct DiaryRecord : EntryHeader {
    static constexpr std::size_t Length = 2866;
    int16_t FocusedLocation = 0;
    FixedText<2500> Notes;
    VbArray<bool, 0, 3> CardTypesUsed;
    bool UseReversed = false;
    bool AllowDuplicates = false;
    int16_t Reserved = 0;
    bool operator==(const DiaryRecord&) const = default;
};

// Where the keys lie in a record's bytes, so that scans test them without decoding the record.
namespace KeyAt {
constexpr std::size_t DeckName = 2, DeckID = 985;
constexpr std::size_t CardPicture = 5052, CardDeckID = 5100; // Picture(side) at CardPicture + 12 * (side - 1)
constexpr std::size_t CardSound = 5076;                      // Sound(side) likewise
constexpr std::size_t SpreadName = 0, SpreadID = 100;
constexpr std::size_t LocationSpreadID = 50, LocationNumber = 52;
constexpr std::size_t EntryModifiedOn = 2, EntryName = 10; // readings and diary entries alike
} // namespace KeyAt

// A text field as it lies in a record's bytes.
inline std::string_view StoredText(const unsigned char* record, std::size_t at, std::size_t width) {
    return {reinterpret_cast<const char*>(record) + at, width};
}

// The name of the shared default card picture as stored, with its blank in the twelfth place.
inline constexpr const char* DefaultPictureName = "C000000.bmp ";

// Byte codec: out/in must hold R::Length bytes.
void EncodeRecord(const DesignerInfo& r, unsigned char* out);
void EncodeRecord(const DeckRecord& r, unsigned char* out);
void EncodeRecord(const CardRecord& r, unsigned char* out);
void EncodeRecord(const SpreadRecord& r, unsigned char* out);
void EncodeRecord(const LocationRecord& r, unsigned char* out);
void EncodeRecord(const ReadingRecord& r, unsigned char* out);
void EncodeRecord(const DiaryRecord& r, unsigned char* out);
void DecodeRecord(const unsigned char* in, DeckRecord& r);
void DecodeRecord(const unsigned char* in, CardRecord& r);
void DecodeRecord(const unsigned char* in, SpreadRecord& r);
void DecodeRecord(const unsigned char* in, LocationRecord& r);
void DecodeRecord(const unsigned char* in, ReadingRecord& r);
void DecodeRecord(const unsigned char* in, DiaryRecord& r);

// A 16-bit integer and an 8-byte date, little-endian as the files store them (older ones too).
int16_t DecodeInt16(const unsigned char* in);
double DecodeDate(const unsigned char* in);

template <class R> std::string EncodeToString(const R& r) {
    std::string s(R::Length, '\0');
    EncodeRecord(r, reinterpret_cast<unsigned char*>(s.data()));
    return s;
}

// Initialisers: the values a new record of each kind starts with.
void InitCardRecord(CardRecord& r);
void InitSpreadRecord(SpreadRecord& r);
void InitLocationRecord(LocationRecord& r);
void ClearDesignerInfo(DesignerInfo& d);
void ClearCurrentSpread();
void ClearCurrentReading();
void ClearCurrentDiary();

// Record counts of a file of each kind (whole records only).
int16_t CountDeckRecords(const std::string& path);
int16_t CountCardRecords(const std::string& path);
int16_t CountSpreadRecords(const std::string& path);
int16_t CountLocationRecords(const std::string& path);
int16_t CountReadingRecords(const std::string& path);
int16_t CountDiaryRecords(const std::string& path);
