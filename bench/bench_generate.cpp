// Writes a program folder of the given scale for the benchmark:
//   bench_generate <folder> <S|M|L> [--other-case]
// With --other-case the files in Cards/ differ in letter case from the names the records store,
// as designs made on Windows leave them.
#include "BenchScale.h"

#include "core/mdlSubRoutines.h"
#include "core/mdlTypes.h"
#include "core/mdlVariables.h"
#include "core/mdlWorkingDeck.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// One check after the write covers both failures, since a stream that did not open refuses the
// write too. Either one ends the run with exit code 1.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

// The number is padded to five digits so that names sort in number order: 42 under "Entry" gives
// "Entry 00042".
std::string Numbered(const char* prefix, int n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s %05d", prefix, n);
    return buf;
}

// Swaps the case of each letter and leaves digits and the dot alone, so "Ab01.bmp" becomes
// "aB01.BMP". The cast to unsigned char matters because isupper is undefined for negative char
// values.
std::string OtherCase(std::string s) {
    for (char& c : s)
        c = std::isupper(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c))
                                                        : static_cast<char>(std::toupper(c));
    return s;
}

// A new deck's values, as the deck designer starts one, under a name and an id.
DeckRecord Deck(int id, int cards) {
    // The starting values arrive through the global CurrentDeck, so both calls must come before
    // the copy. The changes below touch only the copy.
    NewWorkingDeck();
    StoreWorkingDeck();
    DeckRecord d = CurrentDeck;
    // Odd ids use reversed cards, and main writes a second picture for each card of those decks.
    // At scale S these are decks 1, 3 and 5.
    d.UseReversed = id % 2 == 1;
    d.DeckName = Numbered("Deck", id);
    d.DeckTitle = Numbered("The deck", id);
    d.ModifiedOn = 38000;
    d.DeckDescription = "A deck made for the benchmark.";
    d.NumCards = static_cast<int16_t>(cards);
    d.DeckVersion = 1;
    d.DeckID = static_cast<int16_t>(id);
    return d;
}

// Sets the fields that readings and diary entries share; the caller fills those that only one of
// them has.
template <class R> void FillEntry(R& e, int n, int spreadID, int deckID) {
    e.IssueRequested = true;
    e.ModifiedOn = 37000 + n % 3000;
    e.EntryName = Numbered("Entry", n);
    e.Issue = "What does the week hold?";
    e.SpreadID = static_cast<int16_t>(spreadID);
    e.SpreadVersion = 1;
    e.DeckID = static_cast<int16_t>(deckID);
    e.DeckVersion = 1;
    int locations = BenchLocationCount(spreadID);
    for (int i = 1; i <= 32; ++i) {
        // The first locations hold cards 1, 2, 3 and so on, and the rest hold 0. Spread 1 has 10 +
        // 7 = 17 locations, so slots 18 to 32 are 0. No location count exceeds 32, so every card
        // number exists in even the smallest deck of 78.
        e.LocationCards[i] = static_cast<int16_t>(i <= locations ? i : 0);
        e.LocationUpright[i] = i % 3 != 0;
    }
    e.Password.clearBlank();
    e.SaveCount = 1;
    e.Notes = "Notes of the entry.";
    e.CardTypesUsed[0] = true;
    e.CardTypesUsed[1] = true;
}

// An entry must name a deck that its spread links. Spreads open to all decks take the highest id,
// others their first link: spread 1 with 5 decks gives 3 % 5 + 1 = 4.
int DeckOfSpread(int spreadID, int decks) {
    return BenchLinksAllDecks(spreadID) ? decks : BenchLinkedDeck(spreadID, 0, decks);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_generate <folder> <S|M|L> [--other-case]\n");
        return 2;
    }
    // The scale is checked before the folder is touched, so a mistyped one deletes nothing.
    auto scale = ScaleNamed(argv[2]);
    if (!scale) {
        std::fprintf(stderr, "unknown scale %s\n", argv[2]);
        return 2;
    }
    bool otherCase = argc > 3 && std::string(argv[3]) == "--other-case";
    std::error_code ec;
    // Everything already in the named folder is deleted, so no record or picture of an earlier
    // scale is left to be measured.
    fs::remove_all(argv[1], ec);
    fs::create_directories(argv[1]);
    // Has to come before the first use of CardsFolder, DecksFile and the other path globals below.
    SetProgramFolder(fs::absolute(argv[1]).string());
    for (const auto& d : {CardsFolder, TempFolder, PackagesFolder, AttachmentsFolder})
        fs::create_directories(d);
    WriteFile(CardsFolder + "C000000.bmp", "BM");

    std::string decks, cards;
    // Counts cards across all decks, so no two cards share a picture name. At scale L it reaches
    // 200 * 100 = 20000, which still fits the int16_t casts below.
    int n = 0;
    for (int id = 1; id <= scale->decks; ++id) {
        DeckRecord d = Deck(id, scale->cardsPerDeck);
        decks += EncodeToString(d);
        for (int i = 1; i <= scale->cardsPerDeck; ++i) {
            ++n;
            CardRecord c;
            InitCardRecord(c);
            c.DeckID = d.DeckID;
            c.CardType = static_cast<int16_t>(i <= 22 ? 0 : 1);
            c.CardTitle = Numbered("Card", i);
            c.Description[SideUpright] = "What the card means upright.";
            c.Description[SideReversed] = "What the card means reversed.";
            c.Keywords[SideUpright] = "keys";
            // The record keeps this spelling in both modes; with --other-case only the name on
            // disk changes.
            std::string up = UprightPictureName(static_cast<int16_t>(n)) + ".bmp";
            c.Picture[SideUpright] = up;
            WriteFile(CardsFolder + (otherCase ? OtherCase(up) : up), "BM");
            if (d.UseReversed) {
                std::string rev = ReversedPictureName(static_cast<int16_t>(n)) + ".bmp";
                c.Picture[SideReversed] = rev;
                WriteFile(CardsFolder + (otherCase ? OtherCase(rev) : rev), "BM");
            }
            cards += EncodeToString(c);
        }
    }
    // Records were appended in id order, so the last record of each file has the highest id, which
    // bench_run relies on when it picks the last deck.
    WriteFile(DecksFile, decks);
    WriteFile(CardsFile, cards);

    std::string spreads, locations;
    for (int id = 1; id <= scale->spreads; ++id) {
        SpreadRecord s;
        InitSpreadRecord(s);
        s.SpreadName = Numbered("Spread", id);
        s.SpreadTitle = Numbered("The spread", id);
        s.SpreadID = static_cast<int16_t>(id);
        s.SpreadDescription = "A spread made for the benchmark.";
        s.AllowQuestion = true;
        s.LocationCount = static_cast<int16_t>(BenchLocationCount(id));
        s.SpreadVersion = 1;
        if (BenchLinksAllDecks(id)) {
            s.LinkedDeckCount = -1;
        } else {
            // The ids go into slots 1 to 3 and wrap round the deck count. At scale S spread 1
            // links decks 4, 5 and 1.
            s.LinkedDeckCount = 3;
            for (int k = 0; k < 3; ++k)
                s.LinkedDeckIDs[k + 1] = static_cast<int16_t>(BenchLinkedDeck(id, k, scale->decks));
        }
        spreads += EncodeToString(s);
        for (int i = 1; i <= s.LocationCount; ++i) {
            LocationRecord l;
            InitLocationRecord(l);
            l.SpreadID = s.SpreadID;
            l.LocationNumber = static_cast<int16_t>(i);
            l.LocationTitle = Numbered("Place", i);
            l.LocationDescription = "What the place means.";
            // Places lie on a grid of five columns, filled row by row. Place 7 is in the second
            // column of the second row: Left 120 + 1800 = 1920, Top 120 + 1100 = 1220.
            l.Left = static_cast<int16_t>(120 + 1800 * ((i - 1) % 5));
            l.Top = static_cast<int16_t>(120 + 1100 * ((i - 1) / 5));
            locations += EncodeToString(l);
        }
    }
    WriteFile(SpreadsFile, spreads);
    WriteFile(LocationsFile, locations);

    std::string readings, diary;
    for (int i = 1; i <= scale->readings; ++i) {
        // Entries go through the spreads in turn and start again at 1. In each scale the entry
        // count is a multiple of the spread count, so the last entry falls on the last spread and,
        // through DeckOfSpread, on the last deck.
        int spread = (i - 1) % scale->spreads + 1;
        ReadingRecord r;
        FillEntry(r, i, spread, DeckOfSpread(spread, scale->decks));
        r.DealtCount = static_cast<int16_t>(BenchLocationCount(spread));
        for (int k = 1; k <= 100; ++k) {
            r.DeckCardShown[k] = false;
            // Slots past the deck's size hold 0: at scale S that is 79 to 100.
            r.ShuffledCards[k] = static_cast<int16_t>(k <= scale->cardsPerDeck ? k : 0);
            r.ShuffledUpright[k] = true;
        }
        readings += EncodeToString(r);
    }
    for (int i = 1; i <= scale->diaryEntries; ++i) {
        int spread = (i - 1) % scale->spreads + 1;
        DiaryRecord d;
        FillEntry(d, i, spread, DeckOfSpread(spread, scale->decks));
        d.FocusedLocation = 1;
        diary += EncodeToString(d);
    }
    WriteFile(ReadingsFile, readings);
    WriteFile(DiaryFile, diary);
    std::printf("%s: %s, %d decks x %d cards, %d spreads, %d readings, %d diary entries%s\n", argv[1],
                scale->name, scale->decks, scale->cardsPerDeck, scale->spreads, scale->readings,
                scale->diaryEntries, otherCase ? ", names in another letter case" : "");
    return 0;
}
