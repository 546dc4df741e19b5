/*
 * Checks which spreads and decks are offered for a set-up, and what SelectSetup stores, refuses or
 * repairs once a choice is made. The tests write deck, card and spread records into the fixture's
 * program folder. They then either load a SetupCatalog and compare its answers, or copy a deck and
 * spread into CurrentDeck and CurrentSpread and call SelectSetup. Results are read from shared
 * globals such as DeckDesign and CardTypesUsed, from the record files and from the recorded
 * messages. Files are put in their final state before Load, and the answer to an expected question
 * is queued before SelectSetup.
 */
#include "core/mdlRecordFile.h"
#include "core/mdlStore.h"
#include "core/mdlSubRoutines.h"
#include "core/mdlVariables.h"
#include "readings/mdlSetup.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

class SetupTest : public ProgramFolderTest {};

namespace {

// Keeps the order UsableDecks gives, so comparing the result also checks the sorting. An unknown
// spread and a spread without usable decks both give an empty list.
std::vector<std::string> DeckNames(const SetupCatalog& c, const std::string& spread) {
    std::vector<std::string> out;
    const SpreadRecord* s = c.SpreadByName(spread);
    if (!s) return out;
    for (const auto& d : c.UsableDecks(*s))
        out.push_back(d.name);
    return out;
}

} // namespace

struct ListingCase {
    const char* what;
    // A function rather than data, because it must run after the program folder has been reset for
    // its case.
    std::function<void()> install;
    std::vector<std::string> spreads;
    // The decks offered for the first listed spread.
    std::vector<std::string> decks;
};

TEST_F(SetupTest, ListsSpreadsWithLocationsAndUsableDecks) {
    const std::vector<ListingCase> cases = {
        {"no locations",
         [] {
             InstallDeck(1, "Deck", 10);
             // Zero locations keep the spread off the list although its linked deck has ten cards.
             InstallSpread(1, "Empty", 0, {1});
         },
         {},
         {}},
        {"linked decks all too small",
         [] {
             InstallDeck(1, "Small", 2);
             InstallDeck(2, "Tiny", 1);
             InstallSpread(1, "Cross", 3, {1, 2});
         },
         {},
         {}},
        {"only the linked decks that are large enough, sorted",
         [] {
             InstallDeck(1, "zeta", 3);
             InstallDeck(2, "Alpha", 3);
             InstallDeck(3, "Small", 2);
             InstallDeck(4, "Unlinked", 9);
             // Three locations rule out Small with its 2 cards, and Unlinked stays out despite its
             // 9. The links are given as 1, 3, 2, so the expected order comes from the names and
             // not from the links.
             InstallSpread(1, "Cross", 3, {1, 3, 2});
         },
         {"Cross"},
         {"Alpha", "zeta"}},
        {"a linked id that names no deck",
         [] {
             InstallDeck(1, "Deck", 3);
             InstallSpread(1, "Cross", 3, {9});
         },
         {},
         {}},
        {"all decks: any usable deck lists the spread",
         [] {
             InstallDeck(1, "Small", 1);
             InstallDeck(2, "Big", 5);
             // A link of -1 stands for all decks. Open needs 4 cards, which Big has with 5; beta
             // needs 9, which neither deck has, so it is not listed.
             InstallSpread(1, "Open", 4, {-1});
             InstallSpread(2, "beta", 9, {-1});
         },
         {"Open"},
         {"Big"}},
        {"reversed pictures present",
         [] {
             InstallDeck(1, "Rev", 3, true);
             InstallSpread(1, "Cross", 3, {1});
         },
         {"Cross"},
         {"Rev"}},
        {"a reversed picture missing",
         [] {
             InstallDeck(1, "Rev", 3, true);
             InstallDeck(2, "Plain", 3);
             // Picture 102 is deck 1, card 2. One lost reversed picture makes the whole deck
             // unusable, though its three cards would fill the spread; Plain has no reversed
             // pictures to check and keeps the spread listed.
             fs::remove(fs::path(CardsFolder) / (ReversedPictureName(102) + ".bmp"));
             InstallSpread(1, "Cross", 3, {1, 2});
         },
         {"Cross"},
         {"Plain"}},
        {"a reversed picture left at the default",
         [] {
             // Built record by record, so that the cards carry no reversed picture name of their
             // own. The deck has two cards for two locations, so a shortage of cards cannot be
             // what excludes it.
             AddDeck(MakeDeck(1, "Rev", 2, true));
             AddCard(MakeCard(1, "A"));
             AddCard(MakeCard(1, "B"));
             InstallSpread(1, "Cross", 2, {1});
         },
         {},
         {}},
        {"spreads sorted case-insensitively",
         [] {
             InstallDeck(1, "Deck", 3);
             // Installed in the reverse of the expected order. A plain byte comparison would put
             // Bridge before aces, as capitals come before small letters.
             InstallSpread(1, "celtic", 1, {1});
             InstallSpread(2, "Bridge", 1, {1});
             InstallSpread(3, "aces", 1, {1});
         },
         {"aces", "Bridge", "celtic"},
         {"Deck"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework has already called SetUp for the test, so each round first tears that down
        // and then sets up again. This gives every case an empty folder and leaves the final
        // TearDown its matching SetUp.
        TearDown();
        SetUp();
        c.install();
        SetupCatalog catalog;
        ASSERT_TRUE(catalog.Load());
        auto spreads = catalog.UsableSpreadNames();
        EXPECT_EQ(spreads, c.spreads);
        // Cases that expect no spread have no first entry to look up, and front() on an empty
        // vector is undefined.
        if (!spreads.empty()) {
            EXPECT_EQ(DeckNames(catalog, spreads.front()), c.decks);
        }
    }
}

TEST_F(SetupTest, CatalogAgreesWithTheStoreAndReadsTheCardsFileOnce) {
    InstallDeck(1, "Rev", 4, true);
    InstallDeck(2, "Broken", 4, true);
    // Picture 203 is deck 2, card 3, so deck 2 has enough cards but lacks one reversed picture.
    fs::remove(fs::path(CardsFolder) / (ReversedPictureName(203) + ".bmp"));
    InstallSpread(1, "Cross", 4, {1, 2});
    SetupCatalog catalog;
    ASSERT_TRUE(catalog.Load());
    // Id 3 names no deck. The needs of 1, 4 and 5 lie below, at and above the four cards of each
    // installed deck.
    for (int16_t id : {1, 2, 3})
        for (int16_t needed : {1, 4, 5})
            EXPECT_EQ(catalog.DeckIsUsable(id, needed), DeckIsUsable(id, needed));
    // Once loaded, the catalog answers without the cards file.
    fs::remove(CardsFile);
    // A usable deck is asked about as well, since an answer of false alone could also come from a
    // failed read.
    EXPECT_TRUE(catalog.DeckIsUsable(1, 4));
    EXPECT_FALSE(catalog.DeckIsUsable(2, 4));
}

// The catalog checks the pictures of every deck through one listing of Cards/; each deck is found
// usable or not as the store's own check of that deck alone finds it.
TEST_F(SetupTest, CatalogFindsPicturesAsTheStoreDoesCardByCard) {
    const fs::path cards(CardsFolder);
    // Picture numbers are deck times 100 plus card: deck 2, card 2 gives 202. The sum is computed
    // as int, hence the cast back.
    auto rev = [&](int16_t deck, int card) {
        return cards / (ReversedPictureName(static_cast<int16_t>(deck * 100 + card)) + ".bmp");
    };
    // Lowers the file name alone; the folder part must stay as it is or the path would lead
    // elsewhere.
    auto recase = [](const fs::path& p) { return p.parent_path() / LowerAscii(p.filename().string()); };
    // Each case becomes a deck of its own in one shared Cards folder, so a single catalog load has
    // to tell them all apart.
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> change; // of the deck's second reversed picture
        bool usable;
    } cases[] = {
        {"as saved", [](const fs::path&) {}, true},
        {"in another letter case", [&](const fs::path& p) { fs::rename(p, recase(p)); }, true},
        {"missing", [](const fs::path& p) { fs::remove(p); }, false},
        {"a folder of that name",
         [](const fs::path& p) {
             fs::remove(p);
             fs::create_directory(p);
         },
         false},
        {"a folder of that name and a file in another case",
         [&](const fs::path& p) {
             // The picture moves to its lower-case name first, which frees the exact name for the
             // folder. The folder must not hide the file that still matches when case is ignored.
             // This needs a file system that tells the two names apart.
             fs::rename(p, recase(p));
             fs::create_directory(p);
         },
         true},
        {"a link to a picture",
         [&](const fs::path& p) {
             fs::rename(p, p.string() + ".real");
             fs::create_symlink(p.string() + ".real", p);
         },
         true},
        {"a link to nothing",
         [](const fs::path& p) {
             fs::remove(p);
             // The name still appears in a listing of the folder, so finding the name is not
             // enough: the link has to lead to a file.
             fs::create_symlink(p.string() + ".nowhere", p);
         },
         false},
    };
    std::vector<int16_t> ids;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        int16_t id = static_cast<int16_t>(i + 1);
        InstallDeck(id, cases[i].what, 3, true);
        // The change follows InstallDeck because it renames or removes a picture that must already
        // exist.
        cases[i].change(rev(id, 2));
        ids.push_back(id);
    }
    InstallSpread(1, "All", 3, {-1});
    SetupCatalog catalog;
    ASSERT_TRUE(catalog.Load());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(DeckIsUsable(ids[i], 3), cases[i].usable);
        EXPECT_EQ(catalog.DeckIsUsable(ids[i], 3), cases[i].usable);
    }
    // Four of the seven cases are usable: as saved, other letter case, folder beside a file, and
    // link to a picture.
    EXPECT_EQ(catalog.UsableDecks(*catalog.SpreadByName("All")).size(), 4u);
}

TEST_F(SetupTest, CardTypeRowsFollowTheDeckTypesInUse) {
    DeckRecord d = MakeDeck(1, "Deck", 0);
    d.CardTypeName[0] = "Major";
    d.CardTypeUsed[0] = true;
    d.CardTypeUsed[1] = false;
    d.CardTypeName[2] = "Cups";
    d.CardTypeUsed[2] = true;
    // A used type with a blank name still gets its row, with an empty name.
    d.CardTypeName[3].clearBlank();
    d.CardTypeUsed[3] = true;
    auto rows = CardTypeRows(d);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "Major");
    // Unused type 1 gets no row, so row 1 holds type 2. Code that needs the type must read it from
    // the row and not take the row's position.
    EXPECT_EQ(rows[1].type, 2);
    EXPECT_EQ(rows[2].name, "");
    EXPECT_EQ(rows[2].type, 3);
    for (const auto& r : rows)
        EXPECT_TRUE(r.ticked);
}

namespace {

// A deck of 3 cards of type 0 and 5 of type 2, both types named "Cups".
void InstallTwinTypeDeck() {
    DeckRecord d = MakeDeck(1, "Twins", 8);
    d.CardTypeName[0] = "Cups";
    d.CardTypeName[1].clearBlank();
    // With type 1 switched off, the two rows named Cups stand next to each other as types 0 and 2.
    d.CardTypeUsed[1] = false;
    d.CardTypeName[2] = "Cups";
    d.CardTypeUsed[2] = true;
    AddDeck(d);
    for (int i = 1; i <= 8; ++i)
        AddCard(MakeCard(1, "Card " + std::to_string(i), i <= 3 ? 0 : 2));
}

// FindDeckByID leaves the record it finds in DeckScanBuffer, so the copy has to follow the lookup
// directly. On a failed lookup the assertion leaves this helper alone: CurrentDeck keeps its old
// value and the calling test runs on, marked as failed.
void ChooseDeck(int16_t id) {
    ASSERT_GT(FindDeckByID(id), 0);
    CurrentDeck = DeckScanBuffer;
}
void ChooseSpread(const std::string& name) {
    ASSERT_GT(FindSpreadByName(name), 0);
    CurrentSpread = SpreadScanBuffer;
}

// Ticks go by row position, not by type number, and rows beyond the end of the ticks keep the tick
// they came with. For the twin deck, {false, true} unticks type 0 and ticks type 2.
SetupChoice Ticked(std::vector<CardTypeRow> rows, std::vector<bool> ticks, bool duplicates = false) {
    for (std::size_t i = 0; i < rows.size() && i < ticks.size(); ++i)
        rows[i].ticked = ticks[i];
    SetupChoice c;
    c.rows = std::move(rows);
    c.allowDuplicates = duplicates;
    return c;
}

} // namespace

TEST_F(SetupTest, TypeRowsWithTheSameNameCountAndDealTheirOwnType) {
    InstallTwinTypeDeck();
    InstallSpread(1, "Five", 5, {1});
    ChooseDeck(1);
    ChooseSpread("Five");
    // Only the second "Cups" row (type 2, five cards) is ticked.
    SetupChoice c = Ticked(CardTypeRows(CurrentDeck), {false, true});
    ASSERT_EQ(c.rows[1].type, 2);
    EXPECT_EQ(SelectSetup(SetupTarget::Diary, c), SelectOutcome::Selected);
    EXPECT_TRUE(messages.shown.empty());
    // Exactly enough for the five locations. Matching by the name Cups would count all 8 cards,
    // and stopping at the first row of that name would count 3.
    EXPECT_EQ(CountTickedCards(DeckDesign, c.rows), 5);
    EXPECT_FALSE(CardTypesUsed[0]);
    EXPECT_TRUE(CardTypesUsed[2]);
    EXPECT_TRUE(CurrentDiary.CardTypesUsed[2]);
    EXPECT_FALSE(CurrentDiary.CardTypesUsed[0]);
}

// Card counts for types 0 and 1, the ticks for their rows, and whether the choice fills a spread
// of ten locations.
struct CountCase {
    int16_t major, minor;
    bool tickMajor, tickMinor, duplicates;
    bool passes;
};

TEST_F(SetupTest, TickedTypesMustHoldOneCardPerLocation) {
    // Only ticked types count towards the ten: 5+4 gives 9 and fails, 5+5 gives 10 and passes, and
    // a ticked minor type of 5 fails beside an unticked 10. Allowing duplicates does not lower the
    // number needed.
    const std::vector<CountCase> cases = {
        {5, 4, true, true, false, false},   {5, 4, true, true, true, false},
        {5, 5, true, true, false, true},    {5, 5, true, true, true, true},
        {10, 5, true, false, false, true},  {10, 5, false, true, true, false},
        {10, 5, false, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.major << "+" << c.minor << " ticks " << c.tickMajor
                                        << c.tickMinor << " dup " << c.duplicates);
        TearDown();
        SetUp();
        messages.shown.clear();
        AddDeck(MakeDeck(1, "Deck", static_cast<int16_t>(c.major + c.minor)));
        // The first cards, up to the major count, get type 0 and the rest type 1; with 5+4, cards
        // 6 to 9 are type 1.
        for (int i = 1; i <= c.major + c.minor; ++i)
            AddCard(MakeCard(1, "C" + std::to_string(i), i <= c.major ? 0 : 1));
        InstallSpread(1, "Ten", 10, {1});
        ChooseDeck(1);
        ChooseSpread("Ten");
        SetupChoice choice = Ticked(CardTypeRows(CurrentDeck), {c.tickMajor, c.tickMinor}, c.duplicates);
        SelectOutcome got = SelectSetup(SetupTarget::Reading, choice);
        EXPECT_EQ(got, c.passes ? SelectOutcome::Selected : SelectOutcome::TooFewCards);
        if (c.passes) {
            EXPECT_TRUE(messages.shown.empty());
        } else {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, "The card types you have selected are not enough to run this "
                                              "spread.\rPlease check more type(s) or change the deck.");
            EXPECT_EQ(messages.shown[0].icon, MsgIcon::Information);
            EXPECT_EQ(messages.shown[0].buttons, MsgButtons::OK);
            // Nothing of the choice is stored.
            EXPECT_FALSE(AllowDuplicatesDefault);
        }
    }
}

TEST_F(SetupTest, SelectStoresTheDealOptionsAndTheEntryFields) {
    InstallDeck(1, "Deck", 6, true);
    InstallSpread(1, "Cross", 3, {1});
    SpreadRecord s;
    // The spread is read back, given its question flag and rewritten at the same position before
    // ChooseSpread copies it.
    ASSERT_TRUE(ReadRecord(SpreadsFile, 1, s));
    s.AllowQuestion = true;
    ASSERT_TRUE(WriteRecord(SpreadsFile, 1, s));
    for (SetupTarget target : {SetupTarget::Reading, SetupTarget::Diary}) {
        ClearCurrentReading();
        ClearCurrentDiary();
        // Both entries start with an old issue, so the reading round can show that its own is
        // cleared while the diary's stays.
        CurrentReading.Issue = "old issue";
        CurrentDiary.Issue = "old issue";
        ChooseDeck(1);
        ChooseSpread("Cross");
        SetupChoice c = Ticked(CardTypeRows(CurrentDeck), {true, false}, true);
        c.useReversed = true;
        ASSERT_EQ(SelectSetup(target, c), SelectOutcome::Selected);
        EXPECT_TRUE(UseReversedCards);
        EXPECT_TRUE(AllowDuplicateCards);
        EXPECT_TRUE(AllowDuplicatesDefault);
        EXPECT_TRUE(CardTypesUsed[0]);
        EXPECT_FALSE(CardTypesUsed[1]);
        EXPECT_EQ(DeckDesign.NumCards, 6);
        EXPECT_EQ(DeckDesign.DeckID, 1);
        if (target == SetupTarget::Reading) {
            EXPECT_TRUE(CurrentReading.IssueRequested);
            EXPECT_EQ(CurrentReading.Issue.trimmed(), "");
            EXPECT_TRUE(CurrentReading.UseReversed);
            EXPECT_TRUE(CurrentReading.AllowDuplicates);
            // The reading takes its card types when it is saved or dealt again.
            EXPECT_FALSE(CurrentReading.CardTypesUsed[0]);
            EXPECT_EQ(CurrentDiary.Issue.trimmed(), "old issue");
        } else {
            EXPECT_TRUE(CurrentDiary.IssueRequested);
            EXPECT_EQ(CurrentDiary.Issue.trimmed(), "");
            EXPECT_TRUE(CurrentDiary.UseReversed);
            EXPECT_TRUE(CurrentDiary.AllowDuplicates);
            // Unlike a reading, a diary entry takes its card types as soon as the set-up is
            // selected.
            EXPECT_TRUE(CurrentDiary.CardTypesUsed[0]);
            EXPECT_FALSE(CurrentDiary.CardTypesUsed[1]);
        }
    }
    // Unticking duplicates in a later set-up becomes the next default.
    SetupChoice c = Ticked(CardTypeRows(CurrentDeck), {true, true}, false);
    ASSERT_EQ(SelectSetup(SetupTarget::Reading, c), SelectOutcome::Selected);
    EXPECT_FALSE(AllowDuplicatesDefault);
    // This choice leaves useReversed unset, so the true value left by the loop above must be
    // overwritten.
    EXPECT_FALSE(UseReversedCards);
}

namespace {

// Deck 7 claims 5 cards but has 3 in the cards file.
void InstallDeckMissingCards() {
    AddDeck(MakeDeck(7, "Holey", 5));
    for (int i = 1; i <= 3; ++i)
        AddCard(MakeCard(7, "H" + std::to_string(i)));
}

} // namespace

TEST_F(SetupTest, DeckRemovedForMissingCardsIsUnlinkedFromEverySpread) {
    InstallDeck(3, "Three", 5);
    InstallDeck(9, "Nine", 5);
    InstallDeckMissingCards();
    // Deck 7 stands between two others, so removing it has to close a gap and not just cut off the
    // end.
    InstallSpread(1, "A", 2, {3, 7, 9});
    InstallSpread(2, "B", 2, {7});
    InstallSpread(3, "All", 2, {-1});
    InstallSpread(4, "Other", 2, {3});
    std::string allBefore, otherBefore;
    {
        std::vector<std::string> raw;
        ASSERT_TRUE(ReadAllRecordBytes(SpreadsFile, SpreadRecord::Length, raw));
        // The raw list counts from 0, so entry 2 is spread 3. Whole records are kept to show that
        // spreads without a link to deck 7 are not altered in any byte.
        allBefore = raw[2];
        otherBefore = raw[3];
    }
    ChooseDeck(7);
    ChooseSpread("A");
    messages.answer(MsgAnswer::Yes);
    EXPECT_EQ(SelectSetup(SetupTarget::Reading, Ticked(CardTypeRows(CurrentDeck), {true, true})),
              SelectOutcome::DeckRemoved);
    EXPECT_LT(FindDeckByID(7), 0);

    std::vector<SpreadRecord> spreads;
    ASSERT_TRUE(ReadAllRecords(SpreadsFile, spreads));
    ASSERT_EQ(spreads.size(), 4u);
    EXPECT_EQ(spreads[0].LinkedDeckCount, 2);
    // Link slots count from 1. The links 3, 7, 9 become 3, 9, and the slots behind them are filled
    // with -1.
    EXPECT_EQ(spreads[0].LinkedDeckIDs[1], 3);
    EXPECT_EQ(spreads[0].LinkedDeckIDs[2], 9);
    for (int i = 3; i <= 10; ++i)
        EXPECT_EQ(spreads[0].LinkedDeckIDs[i], -1);
    EXPECT_EQ(spreads[1].LinkedDeckCount, 0);
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(spreads[1].LinkedDeckIDs[i], -1);
    std::vector<std::string> raw;
    ASSERT_TRUE(ReadAllRecordBytes(SpreadsFile, SpreadRecord::Length, raw));
    EXPECT_EQ(raw[2], allBefore);
    EXPECT_EQ(raw[3], otherBefore);
    // The spread being set up lost the link too.
    EXPECT_EQ(CurrentSpread.LinkedDeckCount, 2);

    // A new deck that takes the freed id is linked to nothing by accident.
    InstallDeck(7, "Newcomer", 5);
    SetupCatalog catalog;
    ASSERT_TRUE(catalog.Load());
    // Newcomer has enough cards for A, so it would show up here if a link to id 7 had survived.
    EXPECT_EQ(DeckNames(catalog, "A"), (std::vector<std::string>{"Nine", "Three"}));
    // B stays unlisted: with a link count of 0, its slots of -1 are not taken as a link to all
    // decks.
    EXPECT_EQ(catalog.UsableSpreadNames(), (std::vector<std::string>{"A", "All", "Other"}));
}

TEST_F(SetupTest, DeckKeptAtTheMissingCardsQuestionStaysLinked) {
    InstallDeckMissingCards();
    InstallSpread(1, "B", 2, {7});
    // The whole file is compared, so any rewrite that changes a spread would show, not just a lost
    // link.
    std::string before = ReadFileBytes(SpreadsFile);
    ChooseDeck(7);
    ChooseSpread("B");
    messages.answer(MsgAnswer::No);
    EXPECT_EQ(SelectSetup(SetupTarget::Diary, Ticked(CardTypeRows(CurrentDeck), {true, true})),
              SelectOutcome::LoadFailed);
    EXPECT_GT(FindDeckByID(7), 0);
    EXPECT_EQ(ReadFileBytes(SpreadsFile), before);
    EXPECT_FALSE(AllowDuplicatesDefault);
}

TEST_F(SetupTest, ASpreadStatingMoreLocationsThanBoxesIsNotListed) {
    // Forty cards cover both spreads, so the number of cards cannot be why the one with 33
    // locations is refused. The limit lies between 32 and 33.
    InstallDeck(1, "Big", 40);
    InstallSpread(1, "Full", 32, {1});
    InstallSpread(2, "Damaged", 33, {-1});
    SetupCatalog catalog;
    ASSERT_TRUE(catalog.Load());
    for (const char* name : {"Full", "Damaged"}) {
        ASSERT_GT(FindSpreadByName(name), 0);
        EXPECT_EQ(catalog.SpreadHasUsableDeck(SpreadScanBuffer), SpreadHasUsableDeck(name)) << name;
    }
    // Agreement between the two checks would also hold if both were wrong, so the expected answers
    // are stated too.
    EXPECT_TRUE(SpreadHasUsableDeck("Full"));
    EXPECT_FALSE(SpreadHasUsableDeck("Damaged"));
}

TEST_F(SetupTest, ADeckStatingACardCountOutsideTheCardListIsNotOffered) {
    InstallDeck(1, "Sound", 3);
    InstallDeck(2, "Damaged", 3);
    InstallSpread(1, "Pair", 2, {-1});
    DeckRecord d;
    ASSERT_TRUE(ReadRecord(DecksFile, 2, d));
    // One count above and one below the accepted range. The record is rewritten before a new
    // catalog loads it.
    for (int16_t count : {int16_t(101), int16_t(-3)}) {
        SCOPED_TRACE(count);
        d.NumCards = count;
        ASSERT_TRUE(WriteRecord(DecksFile, 2, d));
        SetupCatalog catalog;
        ASSERT_TRUE(catalog.Load());
        EXPECT_EQ(DeckNames(catalog, "Pair"), (std::vector<std::string>{"Sound"}));
        // A need of 0 separates the range check from the comparison with the need: 101 is more
        // than 0, yet the deck must still be refused.
        EXPECT_FALSE(catalog.DeckIsUsable(2, 0));
    }
}
