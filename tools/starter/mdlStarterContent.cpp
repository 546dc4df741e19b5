/*
 * Turns the text tables in the .inc files into complete deck, card, spread and location records,
 * and writes them as record files. MakeStarterDesigns appends to the lists of one StarterDesigns,
 * and AddCard and AddSpread take their numbers from the current list lengths, so the order of the
 * calls decides ids and picture names. FaceMark serves the drawing code, and StarterFiles carries
 * the target paths. WriteStarterRecords encodes the finished lists without changing them.
 */
#include "mdlStarterContent.h"

#include "core/mdlRecordFile.h"
#include "core/mdlSubRoutines.h"

#include <algorithm>
#include <array>

namespace {
// The table rows fill these members by position, and all are of one type, so a changed order would
// still compile and put texts in the wrong fields.
struct CardText {
    const char* title;
    const char* uprightDescription;
    const char* uprightKeywords;
    const char* reversedDescription;
    const char* reversedKeywords;
};

// A row's position is the arcanum's number, from 0.
const CardText kMajor[] = {
#include "StarterMajor.inc"
};
// In the suit tables row 0 is the ace, so a card's rank is its row plus one.
const CardText kWands[] = {
#include "StarterWands.inc"
};
const CardText kCups[] = {
#include "StarterCups.inc"
};
const CardText kSwords[] = {
#include "StarterSwords.inc"
};
const CardText kPentacles[] = {
#include "StarterPentacles.inc"
};
// MakeStarterDesigns loops over a fixed 22 and 4 times 14 rows. These checks keep the loops inside
// the tables and the total at 22 + 56 = 78, the NumCards that the deck record states.
static_assert(std::size(kMajor) == 22);
static_assert(std::size(kWands) == 14 && std::size(kCups) == 14 && std::size(kSwords) == 14 &&
              std::size(kPentacles) == 14);

struct LocationText {
    const char* title;
    const char* description;
    const char* q1;
    const char* q2;
    const char* q3;
    int16_t left, top;
};
struct SpreadText {
    const char* name;
    const char* title;
    const char* description;
    std::vector<LocationText> locations;
};

const SpreadText kSpreads[] = {
#include "StarterSpreads.inc"
};

// 19 December 2026, the day these designs were made: the same bytes at every build.
constexpr double kMadeOn = 46375;
// Ties the cards to their deck: the deck record and every card record carry it.
constexpr int16_t kDeckID = 1;
const char* const kDesigner = "Ambrelis";

DesignerInfo Designer() {
    // Cleared first, so that the fields not set here hold defined values.
    DesignerInfo d;
    ClearDesignerInfo(d);
    d.DesignerName = kDesigner;
    return d;
}

DeckRecord MakeDeck() {
    DeckRecord d;
    d.UseReversed = true;
    d.DeckName = StarterDeckName;
    d.DisplayCardTitles = true;
    d.ExtraFile.clearBlank();
    d.DeckTitle = "The Ambrelis Tarot";
    d.Designer = Designer();
    d.ModifiedOn = kMadeOn;
    d.DeckDescription =
        "The starter deck of Ambrelis: the 78 cards of the tarot, 22 major arcana and four suits "
        "of 14 (Wands, Cups, Swords and Pentacles), each with its meaning upright and reversed. "
        "Every picture shows the card's number or rank, its suit and its name, with a mark at "
        "the top, so a reversed card shows at a glance.";
    d.Comments.clearBlank();
    d.IsProtected = false;
    d.Password.clearBlank();
    d.NumCards = StarterCardCount;
    d.DeckVersion = 1;
    d.DeckID = kDeckID;
    d.CardTypeName[0] = "Major Arcana";
    d.CardTypeName[1] = "Minor Arcana";
    d.CardTypeName[2].clearBlank();
    d.CardTypeName[3].clearBlank();
    d.CardTypeUsed[0] = d.CardTypeUsed[1] = true;
    d.CardTypeUsed[2] = d.CardTypeUsed[3] = false;
    d.Reserved = 0;
    return d;
}

void AddCard(StarterDesigns& out, const CardText& t, StarterFace face) {
    CardRecord c;
    InitCardRecord(c);
    c.Reserved = 0;
    // Counted before the card is appended: the first card has k = 1 and picture number 0, the last
    // k = 78 and picture number 77.
    int16_t k = static_cast<int16_t>(out.cards.size() + 1);
    c.CardType = face.suit < 0 ? 0 : 1;
    c.CardTitle = t.title;
    c.Description[SideUpright] = t.uprightDescription;
    c.Keywords[SideUpright] = t.uprightKeywords;
    c.Description[SideReversed] = t.reversedDescription;
    c.Keywords[SideReversed] = t.reversedKeywords;
    // Numbered from 0, as an install into an empty program folder numbers them.
    c.Picture[SideUpright] = UprightPictureName(static_cast<int16_t>(k - 1)) + ".jpg";
    c.Picture[SideReversed] = ReversedPictureName(static_cast<int16_t>(k - 1)) + ".jpg";
    c.DeckID = kDeckID;
    face.title = t.title;
    // Both lists grow together here, which keeps faces[i] the face of cards[i].
    out.cards.push_back(c);
    out.faces.push_back(face);
}

void AddSpread(StarterDesigns& out, const SpreadText& t) {
    SpreadRecord s;
    InitSpreadRecord(s);
    int16_t id = static_cast<int16_t>(out.spreads.size() + 1);
    s.SpreadName = t.name;
    s.SpreadTitle = t.title;
    s.SpreadID = id;
    s.LinkedDeckCount = -1; // every deck
    s.Designer = Designer();
    s.ModifiedOn = kMadeOn;
    s.SpreadDescription = t.description;
    s.Comments.clearBlank();
    s.AllowQuestion = true;
    s.ReservedText.clearBlank();
    // Must equal the number of location records appended below for this spread.
    s.LocationCount = static_cast<int16_t>(t.locations.size());
    s.SpreadVersion = 1;
    s.StretchBackground = true;
    s.BackgroundPicture = SpreadPictureBaseName(id) + ".jpg";
    s.ExtraFile.clearBlank();
    out.spreads.push_back(s);

    // Numbering starts over for each spread and is raised before use, so the first location is 1;
    // SpreadID tells equal numbers of different spreads apart.
    int16_t number = 0;
    for (const LocationText& lt : t.locations) {
        LocationRecord l;
        InitLocationRecord(l);
        l.LocationTitle = lt.title;
        l.SpreadID = id;
        l.LocationNumber = ++number;
        l.LocationDescription = lt.description;
        // The three questions go to indexes 1 to 3, not 0 to 2.
        l.Questions[1] = lt.q1;
        l.Questions[2] = lt.q2;
        l.Questions[3] = lt.q3;
        l.Left = lt.left;
        l.Top = lt.top;
        out.locations.push_back(l);
    }
}

// One string for each record, in list order, whatever the record type.
template <class R> std::vector<std::string> Encoded(const std::vector<R>& records) {
    std::vector<std::string> out;
    for (const R& r : records)
        out.push_back(EncodeToString(r));
    return out;
}
} // namespace

StarterDesigns MakeStarterDesigns() {
    StarterDesigns out;
    out.deck = MakeDeck();
    // The empty title is filled in by AddCard from the table row.
    for (int n = 0; n < 22; ++n)
        AddCard(out, kMajor[n], {{}, n, -1});
    const std::array<const CardText*, 4> suits{kWands, kCups, kSwords, kPentacles};
    // Suits follow the major arcana in blocks of 14. The three of cups, suit 1 and rank 3, lands
    // at position 22 + 14 + 2 = 38 and so gets picture number 38.
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 1; rank <= 14; ++rank)
            AddCard(out, suits[static_cast<std::size_t>(suit)][rank - 1], {{}, rank, suit});
    // Ids in the order of the sorted spread list, the order packing stages them in, so the designs
    // come back the same from an install into an empty program folder.
    std::vector<const SpreadText*> spreads;
    for (const SpreadText& t : kSpreads)
        spreads.push_back(&t);
    // Sorts pointers because the table is const. It must come before AddSpread, which gives out
    // ids by call order.
    std::sort(spreads.begin(), spreads.end(),
              [](const SpreadText* a, const SpreadText* b) { return TextLessNoCase(a->name, b->name); });
    for (const SpreadText* t : spreads)
        AddSpread(out, *t);
    return out;
}

// Takes the largest part that still fits, again and again: 14 gives X and leaves 4, which gives
// IV. The pairs for 9 and 4 must stand before 5 and 1, or 9 would become VIIII. With no part above
// 10, it suits numbers up to 39.
std::string RomanNumeral(int n) {
    if (n <= 0) return "0";
    static const std::pair<int, const char*> parts[] = {{10, "X"}, {9, "IX"}, {5, "V"}, {4, "IV"}, {1, "I"}};
    std::string out;
    for (auto [value, letters] : parts)
        for (; n >= value; n -= value)
            out += letters;
    return out;
}

std::string FaceMark(const StarterFace& face) {
    // The major arcana leave first; otherwise number 1 would be marked A and 11 P.
    if (face.suit < 0) return RomanNumeral(face.number);
    static const char* const courts[] = {"P", "Kn", "Q", "K"};
    if (face.number == 1) return "A";
    // Ranks 11 to 14 map to indexes 0 to 3; a higher rank would read past the array.
    if (face.number >= 11) return courts[face.number - 11];
    return std::to_string(face.number);
}

StarterFiles ProgramFolderFiles(const std::string& programFolder) {
    std::string f = programFolder;
    AddBackslash(f);
    // The order is that of StarterFiles: decks, cards, spreads, locations, media. The media path
    // keeps its closing slash.
    return {f + "Decks.dck", f + "Cards.crd", f + "Spreads.spr", f + "Location.loc", f + "Cards/"};
}

StarterFiles StagingFiles(const std::string& folder) {
    std::string f = folder;
    AddBackslash(f);
    return {f + "Temp.dck", f + "Temp.crd", f + "Temp.spr", f + "Temp.loc", f};
}

bool WriteStarterRecords(const StarterDesigns& designs, const StarterFiles& files) {
    // The lists are encoded in full before CommitRewrites is called, and the four files go to it
    // in one call. The single deck is wrapped in a vector to pass through Encoded like the rest.
    return CommitRewrites(
        {{files.decks, files.decks + ".tmp", Encoded(std::vector<DeckRecord>{designs.deck})},
         {files.cards, files.cards + ".tmp", Encoded(designs.cards)},
         {files.spreads, files.spreads + ".tmp", Encoded(designs.spreads)},
         {files.locations, files.locations + ".tmp", Encoded(designs.locations)}});
}
