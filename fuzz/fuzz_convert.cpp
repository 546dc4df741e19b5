// The converter of older data files, whole and with each of its steps failing.
#include "FuzzSupport.h"

#include "core/mdlConvert.h"
#include "core/mdlTypes.h"
#include "core/mdlVariables.h"

#include <cstring>

namespace {

// Returns exactly width bytes: shorter text is padded with spaces, longer text is cut. "Old deck"
// at width 30 gives its 8 characters and 22 spaces.
std::string OldText(std::string_view s, std::size_t width) {
    std::string t(width, ' ');
    std::memcpy(t.data(), s.data(), s.size() < width ? s.size() : width);
    return t;
}

// Stores the low 16 bits of v, low byte first: 200 becomes C8 00 and -1 becomes FF FF. Both at and
// at + 1 must already lie inside b, because the string is not grown here.
void Put16(std::string& b, std::size_t at, int v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

} // namespace

// Records as the older version wrote them, so that the conversion runs; Booleans are -1 or 0.
std::vector<std::string> FuzzSeeds() {
    std::string deck(OldDeckRecord::Length, ' ');
    for (std::size_t at : {0, 900, 1013, 1015, 1017, 1019})
        Put16(deck, at, 0);
    deck.replace(2, 30, OldText("Old deck", 30));
    Put16(deck, 927, 2);
    Put16(deck, 931, 1);
    std::string cards;
    for (int i = 0; i < 2; ++i) {
        std::string c(OldCardRecord::Length, ' ');
        Put16(c, 0, 1);
        c.replace(2032, 12, OldText("CU00001.bmp", 12));
        Put16(c, 2056, 1);
        cards += c;
    }
    std::string spread(OldSpreadRecord::Length, ' ');
    spread.replace(0, 30, OldText("Old spread", 30));
    Put16(spread, 60, 1);
    Put16(spread, 82, -1);
    Put16(spread, 2311, 3);
    for (std::size_t at : {1722, 2249, 15950})
        Put16(spread, at, -1);
    for (int i = 0; i < 15; ++i) {
        Put16(spread, 2313 + 909 * i + 905, 100 * i);
        Put16(spread, 2313 + 909 * i + 907, 200);
    }
    std::vector<std::pair<FuzzFile, std::string>> files = {{FuzzFile::Decks, deck},
                                                           {FuzzFile::Cards, cards},
                                                           {FuzzFile::Spreads, spread},
                                                           {FuzzFile::Readings, ""}};
    return {FuzzPack(std::string(16, '\0'), files), FuzzPack(std::string("\3", 1), files),
            FuzzPack(std::string("\x0b", 1), files)};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    // Older data has no location file.
    FuzzPrepareFolder(in, false);
    // 0 runs the whole conversion; n fails its n-th step, so every way back is tried too.
    int failAt = in.byte() % 16;
    int step = 0;
    // The counter is raised before the comparison, so the first step is number 1 and a failAt of 0
    // never matches.
    SetConvertFailureForTests([&](const std::string&) { return ++step == failAt; });
    ConvertOldDataFiles();
    // The hook refers to the locals step and failAt, so it must be replaced before this call
    // returns.
    SetConvertFailureForTests({});
    // The records of each older kind decoded straight from the input, trailing bytes and all.
    for (auto [kind, length] : {std::pair{FuzzFile::Decks, OldDeckRecord::Length},
                                std::pair{FuzzFile::Cards, OldCardRecord::Length},
                                std::pair{FuzzFile::Spreads, OldSpreadRecord::Length}}) {
        const std::string& f = in.file(kind);
        // Only whole records are decoded; a tail shorter than length is left alone.
        for (std::size_t at = 0; at + length <= f.size(); at += length) {
            const auto* p = reinterpret_cast<const unsigned char*>(f.data() + at);
            if (kind == FuzzFile::Decks) {
                OldDeckRecord r;
                DecodeOldRecord(p, r);
                ConvertDeckRecord(r);
            } else if (kind == FuzzFile::Cards) {
                OldCardRecord r;
                DecodeOldRecord(p, r);
                ConvertCardRecord(r);
            } else {
                OldSpreadRecord r;
                DecodeOldRecord(p, r);
                ConvertSpreadRecord(r);
                // Locations are taken from index 1, and the same i is passed on as the location's
                // number. A count of zero or less converts none.
                for (int16_t i = 1; i <= OldLocationsInUse(r); ++i)
                    ConvertLocationRecord(r.Locations[i], r.SpreadID, i);
            }
        }
    }
    return 0;
}
