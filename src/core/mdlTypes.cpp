/*
 * Translates record structs to and from the fixed byte layout of their files, and gives records
 * their start values. Each layout is written once, as a Fields overload that hands the members in
 * file order to a visitor: Writer stores them, Reader loads them, and Sizer adds up their widths
 * at compile time. The EncodeRecord and DecodeRecord overloads are the way in from outside. The
 * initialisers change structs in memory only, so nothing reaches a file until the result is
 * encoded and written.
 */
#include "core/mdlTypes.h"

#include "core/mdlClock.h"
#include "core/mdlRecordFile.h"
#include "core/mdlVariables.h"

#include <cstring>

// The low byte comes first and the 16 bits are then taken as signed: 2C 01 gives 300, FF FF gives
// -1. There is no length check, so two readable bytes are a precondition.
int16_t DecodeInt16(const unsigned char* in) {
    return static_cast<int16_t>(static_cast<uint16_t>(in[0] | (in[1] << 8)));
}

// Shifts build the bit pattern, so neither the byte order nor the alignment of the host matters;
// 00 00 00 00 00 00 F0 3F gives 1.0.
double DecodeDate(const unsigned char* in) {
    uint64_t u = 0;
    for (int i = 0; i < 8; ++i)
        u |= static_cast<uint64_t>(in[i]) << (8 * i);
    double v;
    std::memcpy(&v, &u, 8);
    return v;
}

namespace {

// One walk over the fields of a record serves encoding, decoding and the size check.
struct Writer {
    unsigned char* p;
    std::size_t n = 0;
    void operator()(const int16_t& v) {
        auto u = static_cast<uint16_t>(v);
        p[n++] = static_cast<unsigned char>(u & 0xFF);
        p[n++] = static_cast<unsigned char>(u >> 8);
    }
    // A boolean takes two bytes, FF FF for true and 00 00 for false. The cast picks the int16_t
    // overload; a plain int would match the three scalar overloads equally well and not compile.
    void operator()(const bool& v) { (*this)(static_cast<int16_t>(v ? -1 : 0)); }
    void operator()(const double& v) {
        uint64_t u;
        std::memcpy(&u, &v, 8);
        for (int i = 0; i < 8; ++i)
            p[n++] = static_cast<unsigned char>(u >> (8 * i));
    }
    template <std::size_t N> void operator()(const FixedText<N>& t) {
        std::memcpy(p + n, t.bytes.data(), N);
        n += N;
    }
};

struct Reader {
    const unsigned char* p;
    std::size_t n = 0;
    void operator()(int16_t& v) {
        v = DecodeInt16(p + n);
        n += 2;
    }
    void operator()(bool& v) {
        int16_t x;
        (*this)(x);
        // Any nonzero value reads as true, so a stored 1 is written back as -1 when the record is
        // next encoded.
        v = x != 0;
    }
    void operator()(double& v) {
        v = DecodeDate(p + n);
        n += 8;
    }
    template <std::size_t N> void operator()(FixedText<N>& t) {
        std::memcpy(t.bytes.data(), p + n, N);
        n += N;
    }
};

// The bounds come from the array's type, so arrays numbered from 0 and from 1 both go out whole
// and in order. This overload takes the mutable arrays that Reader fills, the next one the const
// arrays of Writer and Sizer.
template <class IO, class T, int Lo, int Hi> constexpr void Each(IO& io, VbArray<T, Lo, Hi>& a) {
    for (int i = Lo; i <= Hi; ++i)
        io(a[i]);
}
template <class IO, class T, int Lo, int Hi> constexpr void Each(IO& io, const VbArray<T, Lo, Hi>& a) {
    for (int i = Lo; i <= Hi; ++i)
        io(a[i]);
}

template <class IO, class D>
constexpr void Fields(IO& io, D& d) requires std::is_same_v<std::remove_const_t<D>, DesignerInfo> {
    io(d.DesignerName);
    io(d.DesignerEmail);
    io(d.DesignerWebPage);
}

// The order of these calls is the file format, so moving one makes existing files unreadable.
// DeckID, for example, must begin at byte 985, because KeyAt::DeckID finds it there without
// decoding.
template <class IO, class R>
constexpr void Fields(IO& io, R& r) requires std::is_same_v<std::remove_const_t<R>, DeckRecord> {
    io(r.UseReversed);
    io(r.DeckName);
    io(r.DisplayCardTitles);
    io(r.ExtraFile);
    io(r.DeckTitle);
    Fields(io, r.Designer);
    io(r.ModifiedOn);
    io(r.DeckDescription);
    io(r.Comments);
    io(r.IsProtected);
    io(r.Password);
    io(r.NumCards);
    io(r.DeckVersion);
    io(r.DeckID);
    Each(io, r.CardTypeName);
    Each(io, r.CardTypeUsed);
    io(r.Reserved);
}

template <class IO, class R>
constexpr void Fields(IO& io, R& r) requires std::is_same_v<std::remove_const_t<R>, CardRecord> {
    io(r.CardType);
    io(r.CardTitle);
    Each(io, r.Description);
    Each(io, r.Keywords);
    // Both sides of a kind lie together: pictures at 5052 and 5064, sounds at 5076 and 5088, then
    // DeckID at 5100, as KeyAt expects.
    Each(io, r.Picture);
    Each(io, r.Sound);
    io(r.DeckID);
    io(r.Reserved);
}

template <class IO, class R>
constexpr void Fields(IO& io, R& r) requires std::is_same_v<std::remove_const_t<R>, SpreadRecord> {
    io(r.SpreadName);
    io(r.SpreadTitle);
    io(r.SpreadID);
    Each(io, r.LinkedDeckIDs);
    io(r.LinkedDeckCount);
    Fields(io, r.Designer);
    io(r.ModifiedOn);
    io(r.SpreadDescription);
    io(r.IsProtected);
    io(r.Password);
    io(r.Comments);
    io(r.AllowQuestion);
    io(r.ReservedText);
    io(r.LocationCount);
    io(r.SpreadVersion);
    io(r.StretchBackground);
    io(r.BackgroundPicture);
    io(r.ExtraFile);
}

template <class IO, class R>
constexpr void Fields(IO& io, R& r) requires std::is_same_v<std::remove_const_t<R>, LocationRecord> {
    io(r.LocationTitle);
    io(r.SpreadID);
    io(r.LocationNumber);
    io(r.LocationDescription);
    Each(io, r.Questions);
    io(r.Left);
    io(r.Top);
    io(r.ExtraFile);
}

// Readings and diary entries share this walk so that both open with the same 350 bytes. ModifiedOn
// at 2 and EntryName at 10 can therefore be found in either kind by the same KeyAt offsets.
template <class IO, class R> constexpr void HeaderFields(IO& io, R& r) {
    io(r.IssueRequested);
    io(r.ModifiedOn);
    io(r.EntryName);
    io(r.Issue);
    io(r.SpreadID);
    io(r.SpreadVersion);
    io(r.DeckID);
    io(r.DeckVersion);
    Each(io, r.LocationCards);
    Each(io, r.LocationUpright);
    io(r.IsProtected);
    io(r.Password);
    io(r.SaveCount);
}

template <class IO, class R>
constexpr void Fields(IO& io, R& r) requires std::is_same_v<std::remove_const_t<R>, ReadingRecord> {
    HeaderFields(io, r);
    io(r.Notes);
    io(r.DealtCount);
    Each(io, r.DeckCardShown);
    Each(io, r.CardTypesUsed);
    io(r.UseReversed);
    io(r.AllowDuplicates);
    Each(io, r.ShuffledCards);
    Each(io, r.ShuffledUpright);
    io(r.Reserved);
}

template <class IO, class R>
constexpr void Fields(IO& io, R& r) requires std::is_same_v<std::remove_const_t<R>, DiaryRecord> {
    HeaderFields(io, r);
    // Lies between the header and the notes, so diary notes start at byte 352 but reading notes at
    // 350.
    io(r.FocusedLocation);
    io(r.Notes);
    Each(io, r.CardTypesUsed);
    io(r.UseReversed);
    io(r.AllowDuplicates);
    io(r.Reserved);
}

template <class R> void Encode(const R& r, unsigned char* out) {
    Writer w{out};
    Fields(w, r);
    assert(w.n == R::Length);
}

template <class R> void Decode(const unsigned char* in, R& r) {
    Reader rd{in};
    Fields(rd, r);
    assert(rd.n == R::Length);
}

// Compile-time guard that each layout adds up to its record length.
struct Sizer {
    std::size_t n = 0;
    constexpr void operator()(const int16_t&) { n += 2; }
    constexpr void operator()(const bool&) { n += 2; }
    constexpr void operator()(const double&) { n += 8; }
    template <std::size_t N> constexpr void operator()(const FixedText<N>&) { n += N; }
};
template <class R> constexpr std::size_t LayoutSize() {
    Sizer s;
    const R r{};
    Fields(s, r);
    return s.n;
}

// A field left out of a layout or given another width stops the build here. Only the sums are
// compared; the order of the fields has to be kept by hand.
static_assert(LayoutSize<DesignerInfo>() == 130);
static_assert(LayoutSize<DeckRecord>() == DeckRecord::Length);
static_assert(LayoutSize<CardRecord>() == CardRecord::Length);
static_assert(LayoutSize<SpreadRecord>() == SpreadRecord::Length);
static_assert(LayoutSize<LocationRecord>() == LocationRecord::Length);
static_assert(LayoutSize<ReadingRecord>() == ReadingRecord::Length);
static_assert(LayoutSize<DiaryRecord>() == DiaryRecord::Length);

} // namespace

static_assert(sizeof(double) == 8);

// DesignerInfo has no Length, so this calls Fields directly instead of going through Encode; out
// needs 130 bytes.
void EncodeRecord(const DesignerInfo& r, unsigned char* out) {
    Writer w{out};
    Fields(w, r);
}
void EncodeRecord(const DeckRecord& r, unsigned char* out) {
    Encode(r, out);
}
void EncodeRecord(const CardRecord& r, unsigned char* out) {
    Encode(r, out);
}
void EncodeRecord(const SpreadRecord& r, unsigned char* out) {
    Encode(r, out);
}
void EncodeRecord(const LocationRecord& r, unsigned char* out) {
    Encode(r, out);
}
void EncodeRecord(const ReadingRecord& r, unsigned char* out) {
    Encode(r, out);
}
void EncodeRecord(const DiaryRecord& r, unsigned char* out) {
    Encode(r, out);
}
void DecodeRecord(const unsigned char* in, DeckRecord& r) {
    Decode(in, r);
}
void DecodeRecord(const unsigned char* in, CardRecord& r) {
    Decode(in, r);
}
void DecodeRecord(const unsigned char* in, SpreadRecord& r) {
    Decode(in, r);
}
void DecodeRecord(const unsigned char* in, LocationRecord& r) {
    Decode(in, r);
}
void DecodeRecord(const unsigned char* in, ReadingRecord& r) {
    Decode(in, r);
}
void DecodeRecord(const unsigned char* in, DiaryRecord& r) {
    Decode(in, r);
}

// ---- initialisers ----

void ClearDesignerInfo(DesignerInfo& d) {
    d.DesignerName.clearBlank();
    d.DesignerEmail.clearBlank();
    d.DesignerWebPage.clearBlank();
}

// Both sides start with the shared default picture, and the deck id starts at -1 rather than at
// the struct's own default of 0.
void InitCardRecord(CardRecord& r) {
    r.CardType = 0;
    r.CardTitle.clearBlank();
    for (int s = SideUpright; s <= SideReversed; ++s) {
        r.Description[s].clearBlank();
        r.Keywords[s].clearBlank();
        r.Picture[s] = DefaultPictureName;
        r.Sound[s].clearBlank();
    }
    r.DeckID = -1;
}

void InitSpreadRecord(SpreadRecord& r) {
    r.SpreadName.clearBlank();
    r.SpreadTitle.clearBlank();
    r.SpreadID = -1;
    r.LinkedDeckIDs.fill(-1);
    r.LinkedDeckCount = 0;
    ClearDesignerInfo(r.Designer);
    r.ModifiedOn = TodayDate();
    r.SpreadDescription.clearBlank();
    r.IsProtected = false;
    r.Password.clearBlank();
    r.Comments.clearBlank();
    r.AllowQuestion = false;
    r.ReservedText.clearBlank();
    r.LocationCount = 0;
    r.SpreadVersion = 0;
    r.StretchBackground = true;
    r.BackgroundPicture.clearBlank();
}

void InitLocationRecord(LocationRecord& r) {
    r.LocationTitle.clearBlank();
    // SaveSpreadLocations sets the real spread id and number later; LoadSpreadLocationsFromFile
    // passes over a record whose number is still 0.
    r.SpreadID = 0;
    r.LocationNumber = 0;
    r.LocationDescription.clearBlank();
    for (int q = 1; q <= 3; ++q)
        r.Questions[q].clearBlank();
    r.Left = 6480;
    r.Top = 240;
    r.ExtraFile.clearBlank();
}

// Resets the spread record only; SpreadLocations keeps its contents until it is loaded or cleared
// separately.
void ClearCurrentSpread() {
    InitSpreadRecord(CurrentSpread);
}

namespace {
// Takes the common base, so readings and diary entries start with the same header. ModifiedOn
// starts at 0 here, not at today's date as in a new spread.
void ClearEntryHeader(EntryHeader& h) {
    h.IssueRequested = false;
    h.ModifiedOn = 0;
    h.EntryName.clearBlank();
    h.Issue.clearBlank();
    h.SpreadID = -1;
    h.SpreadVersion = 0;
    h.DeckID = -1;
    h.DeckVersion = 0;
    h.LocationCards.fill(0);
    h.LocationUpright.fill(true);
    h.IsProtected = false;
    h.Password.clearBlank();
    h.SaveCount = 0;
}
} // namespace

void ClearCurrentReading() {
    ReadingRecord& r = CurrentReading;
    ClearEntryHeader(r);
    r.Notes.clearBlank();
    r.DealtCount = 0;
    r.DeckCardShown.fill(true);
    // This is the record's own array; the global CardTypesUsed with the deal options is left
    // alone.
    r.CardTypesUsed.fill(false);
    r.UseReversed = false;
    r.AllowDuplicates = false;
    r.ShuffledCards.fill(0);
    r.ShuffledUpright.fill(true);
}

void ClearCurrentDiary() {
    DiaryRecord& r = CurrentDiary;
    ClearEntryHeader(r);
    r.FocusedLocation = 1;
    r.Notes.clearBlank();
    r.CardTypesUsed.fill(false);
    r.UseReversed = false;
    r.AllowDuplicates = false;
}

// ---- counts ----

int16_t CountDeckRecords(const std::string& path) {
    // Only the length passed on ties the path to a record kind, so each of these functions must be
    // given a file of its own kind.
    return CountRecordsOfLength(path, DeckRecord::Length);
}
int16_t CountCardRecords(const std::string& path) {
    return CountRecordsOfLength(path, CardRecord::Length);
}
int16_t CountSpreadRecords(const std::string& path) {
    return CountRecordsOfLength(path, SpreadRecord::Length);
}
int16_t CountLocationRecords(const std::string& path) {
    return CountRecordsOfLength(path, LocationRecord::Length);
}
int16_t CountReadingRecords(const std::string& path) {
    return CountRecordsOfLength(path, ReadingRecord::Length);
}
int16_t CountDiaryRecords(const std::string& path) {
    return CountRecordsOfLength(path, DiaryRecord::Length);
}
