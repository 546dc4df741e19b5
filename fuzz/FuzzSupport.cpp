/*
 * Turns one flat fuzzer input into a complete program folder on disk, so the program's own loading
 * code can run on arbitrary file contents. FuzzInput splits the bytes into parameters and file
 * images, and FuzzPrepareFolder writes those images into a temporary folder and points the
 * program's globals at it. Parameter bytes are consumed in order through a cursor, so the sequence
 * of reads decides what each byte means. FuzzPack writes the same layout the constructor parses,
 * and the sample builders supply small, mutually consistent records for seeds.
 */
#include "FuzzSupport.h"

#include "core/mdlMessages.h"
#include "core/mdlSubRoutines.h"
#include "core/FixedText.h"
#include "core/mdlTypes.h"
#include "core/mdlVariables.h"
#include "core/mdlWorkingDeck.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Answers box n with bit n of the pattern: set gives the first button, clear the last.
class PatternAnswers : public MessageSeam {
  public:
    uint8_t pattern = 0;
    int shown = 0;
    MsgAnswer Ask(const std::string&, MsgIcon, MsgButtons buttons, MsgAnswer) override {
        // The bits are used lowest first and repeat after eight boxes. With pattern 2, the first
        // Yes/No box gets No, the second Yes, and the ninth No again. OK-only boxes use up a bit
        // too.
        bool first = (pattern >> (shown++ % 8)) & 1;
        switch (buttons) {
        case MsgButtons::OK:
            return MsgAnswer::OK;
        case MsgButtons::OKCancel:
            return first ? MsgAnswer::OK : MsgAnswer::Cancel;
        case MsgButtons::YesNo:
            return first ? MsgAnswer::Yes : MsgAnswer::No;
        case MsgButtons::YesNoCancel:
            return first ? MsgAnswer::Yes : MsgAnswer::Cancel;
        }
        // Reached only if buttons holds a value outside the four cases.
        return MsgAnswer::OK;
    }
};

PatternAnswers g_answers;

// Never destroyed: the removal at exit is registered while the path is being built, so it runs
// after a static path's destructor would have freed it.
const fs::path& ProgramFolder() {
    // The initializer runs once, on the first call, so the whole process shares one folder.
    // mkdtemp replaces the X's in tmpl in place, which is why the path is built from tmpl
    // afterwards.
    static const fs::path* root = [] {
        std::string tmpl = (fs::temp_directory_path() / "ambrelis-fuzz-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) std::abort();
        auto* path = new fs::path(tmpl);
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(ProgramFolder(), ec);
        });
        return path;
    }();
    return *root;
}

void Write(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Low byte first: the bytes 34 12 (hex) give 0x1234. The caller must make sure two bytes can be
// read.
uint16_t Le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

} // namespace

// Layout: up to FuzzParamBytes of parameters, then sections made of a kind byte, a two-byte length
// and the contents. An input no longer than the parameter block has no sections, and no input is
// rejected.
FuzzInput::FuzzInput(const uint8_t* data, std::size_t size) {
    std::size_t n = size < FuzzParamBytes ? size : FuzzParamBytes;
    params_.assign(reinterpret_cast<const char*>(data), n);
    std::size_t at = n;
    // A section needs its whole three-byte header; one or two bytes left at the end are ignored.
    while (at + 3 <= size) {
        // The remainder maps every byte value to a valid kind, so files_ is not indexed out of
        // range.
        uint8_t kind = data[at] % static_cast<uint8_t>(FuzzFile::Count);
        std::size_t len = Le16(data + at + 1);
        at += 3;
        // A length running past the input is cut to what is left: 500 with 40 bytes remaining
        // takes 40.
        if (len > size - at) len = size - at;
        std::string bytes(reinterpret_cast<const char*>(data + at), len);
        at += len;
        if (kind == static_cast<uint8_t>(FuzzFile::CardsFolderFile)) {
            // The first NUL divides name from contents. Without one, the whole section is the name
            // and the file is empty.
            std::size_t nul = bytes.find('\0');
            std::string name = bytes.substr(0, nul);
            cardsFolder_.emplace_back(name, nul == std::string::npos ? std::string() : bytes.substr(nul + 1));
        } else {
            // A later section of the same kind replaces the earlier one, whereas Cards/ files
            // accumulate.
            files_[kind] = std::move(bytes);
        }
    }
}

// Once the parameters run out this gives 0 for each further call, so callers need no length check.
uint8_t FuzzInput::byte() {
    return at_ < params_.size() ? static_cast<uint8_t>(params_[at_++]) : 0;
}

int16_t FuzzInput::i16() {
    // Read in its own statement because the operands of | have no fixed evaluation order; the low
    // byte must come first.
    uint8_t lo = byte();
    return static_cast<int16_t>(static_cast<uint16_t>(lo | (byte() << 8)));
}

// Takes a field from a record in the input, so a lookup can hit an entry that exists. A parameter
// byte picks the zero-based record, which must lie wholly in the file: with 100-byte records and
// 250 bytes, 1 works but 2 would need 300. Otherwise a second parameter byte becomes a
// one-character key.
std::string FuzzInput::keyText(FuzzFile kind, std::size_t length, std::size_t offset, std::size_t width) {
    const std::string& f = file(kind);
    std::size_t n = byte();
    if ((n + 1) * length <= f.size()) return f.substr(n * length + offset, width);
    return std::string(1, static_cast<char>(byte()));
}

// Same record choice as keyText, falling back to two more parameter bytes. The offset must leave
// two bytes inside the record.
int16_t FuzzInput::keyInt(FuzzFile kind, std::size_t length, std::size_t offset) {
    const std::string& f = file(kind);
    std::size_t n = byte();
    if ((n + 1) * length <= f.size()) {
        const auto* p = reinterpret_cast<const uint8_t*>(f.data() + n * length + offset);
        return static_cast<int16_t>(Le16(p));
    }
    return i16();
}

std::string FuzzPack(std::string params, const std::vector<std::pair<FuzzFile, std::string>>& files) {
    // Padding or cutting to the fixed size puts the first section exactly where the constructor
    // starts looking.
    params.resize(FuzzParamBytes, '\0');
    for (const auto& [kind, bytes] : files) {
        // The length field has two bytes, so longer contents are cut to 65535. A length of 300 is
        // stored as 2C 01 (hex).
        std::size_t len = bytes.size() > 0xFFFF ? 0xFFFF : bytes.size();
        params += static_cast<char>(kind);
        params += static_cast<char>(len & 0xFF);
        params += static_cast<char>(len >> 8);
        params.append(bytes, 0, len);
    }
    return params;
}

// The name must hold no NUL, or the parser would split it there.
std::string FuzzCardsFile(std::string_view name, std::string_view bytes) {
    return std::string(name) + '\0' + std::string(bytes);
}

// Must run before the code under test for each input: it removes the previous input's files and
// resets the globals.
void FuzzPrepareFolder(FuzzInput& in, bool withLocationFile) {
    const fs::path& root = ProgramFolder();
    std::error_code ec;
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        fs::remove_all(it->path(), ec);
    ResetGlobals();
    SetProgramFolder(root.string());
    for (const auto& d : {CardsFolder, TempFolder, PackagesFolder, AttachmentsFolder})
        fs::create_directories(d, ec);
    // Must stay in the order of the FuzzFile values 0 to 5, since k indexes both this array and
    // the input's files.
    const std::string* paths[] = {&DecksFile,     &CardsFile,    &SpreadsFile,
                                  &LocationsFile, &ReadingsFile, &DiaryFile};
    for (std::size_t k = 0; k < 6; ++k) {
        if (k == static_cast<std::size_t>(FuzzFile::Locations) && !withLocationFile) continue;
        Write(*paths[k], in.file(static_cast<FuzzFile>(k)));
    }
    // Only plain names become files, as the program itself would allow.
    for (const auto& [name, bytes] : in.cardsFolder())
        if (IsPlainFileName(name)) Write(CardsFolder + Trim(name), bytes);
    // Takes the next unread parameter byte, so reading parameters before this call shifts which
    // byte sets the answers. With none left the pattern is 0, the last button everywhere.
    g_answers.pattern = in.byte();
    g_answers.shown = 0;
    SetMessageSeam(&g_answers);
}

int FuzzMessagesShown() {
    return g_answers.shown;
}

// libFuzzer calls this once before fuzzing. With the variable set, the seeds are written and the
// process exits without fuzzing.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* dir = std::getenv("AMBRELIS_FUZZ_SEEDS");
    if (!dir) return 0;
    fs::create_directories(dir);
    int n = 0;
    for (const auto& seed : FuzzSeeds())
        Write((fs::path(dir) / ("seed-" + std::to_string(++n))).string(), seed);
    std::exit(0);
}

namespace {

// A new deck's values, as the deck designer starts one, under a name and an id.
DeckRecord SampleDeck(int16_t id, const char* name, int16_t numCards, bool reversed) {
    NewWorkingDeck();
    StoreWorkingDeck();
    // A copy of the global, so building a second deck does not alter this one.
    DeckRecord d = CurrentDeck;
    d.UseReversed = reversed;
    d.DeckName = name;
    d.DeckTitle = name;
    d.NumCards = numCards;
    d.DeckVersion = 1;
    d.DeckID = id;
    return d;
}

CardRecord SampleCard(int16_t deckID, int n, int16_t type, const std::string& up, const std::string& rev) {
    CardRecord c;
    InitCardRecord(c);
    c.DeckID = deckID;
    c.CardType = type;
    c.CardTitle = "Card " + std::to_string(n);
    c.Picture[SideUpright] = up;
    c.Picture[SideReversed] = rev;
    c.Sound[SideUpright] = "M" + up.substr(1, 7) + ".wav";
    return c;
}

SpreadRecord SampleSpread(int16_t id, const char* name, int16_t locations, int16_t linkedDeck) {
    SpreadRecord s;
    InitSpreadRecord(s);
    s.SpreadName = name;
    s.SpreadTitle = name;
    s.SpreadID = id;
    s.LocationCount = locations;
    s.SpreadVersion = 1;
    s.AllowQuestion = true;
    s.BackgroundPicture = "S000001.bmp";
    // A negative linkedDeck makes a spread that works with every deck; otherwise one link is
    // stored, at index 1.
    if (linkedDeck < 0) {
        s.LinkedDeckCount = -1;
    } else {
        s.LinkedDeckCount = 1;
        s.LinkedDeckIDs[1] = linkedDeck;
    }
    return s;
}

// Fills the fields that readings and diary entries have in common; the caller sets IsProtected and
// the fields of one kind.
template <class R> void SampleEntry(R& e, const char* name, int16_t spreadID, int16_t deckID) {
    e.EntryName = name;
    e.Issue = "What comes?";
    e.ModifiedOn = 37891;
    e.SpreadID = spreadID;
    e.SpreadVersion = 1;
    e.DeckID = deckID;
    e.DeckVersion = 1;
    for (int i = 1; i <= 32; ++i)
        e.LocationUpright[i] = true;
    e.LocationCards[1] = 1;
    e.LocationCards[2] = 2;
    e.Password = "secret";
    e.CardTypesUsed[0] = true;
    e.CardTypesUsed[1] = true;
}

} // namespace

std::vector<std::pair<FuzzFile, std::string>> FuzzSampleFiles() {
    std::string decks =
        EncodeToString(SampleDeck(1, "Tarot", 3, true)) + EncodeToString(SampleDeck(2, "Small", 2, false));
    std::string cards;
    std::vector<std::pair<FuzzFile, std::string>> files;
    for (int i = 1; i <= 3; ++i) {
        std::string up = UprightPictureName(static_cast<int16_t>(i)) + ".bmp";
        std::string rev = ReversedPictureName(static_cast<int16_t>(i)) + ".bmp";
        // The types come out as 1, 0, 1, so both types enabled in SampleEntry occur.
        cards += EncodeToString(SampleCard(1, i, static_cast<int16_t>(i % 2), up, rev));
        files.emplace_back(FuzzFile::CardsFolderFile, FuzzCardsFile(up));
        // One reversed picture in another letter case, as designs made on Windows leave them.
        files.emplace_back(FuzzFile::CardsFolderFile, FuzzCardsFile(i == 2 ? "cr00002.BMP" : rev));
    }
    cards += EncodeToString(SampleCard(2, 1, 0, "CU00004.bmp", DefaultPictureName));
    cards += EncodeToString(SampleCard(2, 2, 1, "CU00005.bmp", DefaultPictureName));
    files.emplace_back(FuzzFile::CardsFolderFile, FuzzCardsFile("CU00004.bmp"));
    files.emplace_back(FuzzFile::CardsFolderFile, FuzzCardsFile("C000000.bmp"));
    files.emplace_back(FuzzFile::CardsFolderFile, FuzzCardsFile("S000001.bmp"));

    std::string spreads =
        EncodeToString(SampleSpread(1, "Cross", 3, 1)) + EncodeToString(SampleSpread(2, "All", 2, -1));
    std::string locations;
    // The bound 4 - s gives spread 1 three locations and spread 2 two, matching the counts passed
    // to SampleSpread.
    for (int16_t s = 1; s <= 2; ++s)
        for (int16_t i = 1; i <= 4 - s; ++i) {
            LocationRecord l;
            InitLocationRecord(l);
            l.SpreadID = s;
            l.LocationNumber = i;
            l.LocationTitle = "Place " + std::to_string(i);
            locations += EncodeToString(l);
        }
    ReadingRecord r1, r2;
    SampleEntry(r1, "Morning", 1, 1);
    SampleEntry(r2, "Evening", 2, 2);
    // Matches the two cards SampleEntry places in locations 1 and 2; the third stays in the deck
    // and is the only one marked in DeckCardShown.
    r1.DealtCount = 2;
    for (int i = 1; i <= 3; ++i) {
        r1.ShuffledCards[i] = static_cast<int16_t>(i);
        r1.DeckCardShown[i] = i == 3;
        r1.ShuffledUpright[i] = true;
    }
    r2.IsProtected = true;
    DiaryRecord d1, d2;
    SampleEntry(d1, "Morning", 1, 1);
    SampleEntry(d2, "Evening", 2, 2);
    d1.FocusedLocation = 1;
    d2.IsProtected = true;
    files.insert(files.begin(), {{FuzzFile::Decks, decks},
                                 {FuzzFile::Cards, cards},
                                 {FuzzFile::Spreads, spreads},
                                 {FuzzFile::Locations, locations},
                                 {FuzzFile::Readings, EncodeToString(r1) + EncodeToString(r2)},
                                 {FuzzFile::Diary, EncodeToString(d1) + EncodeToString(d2)}});
    return files;
}
