/*
 * Installs packages through the engine without the window and compares the resulting deck, card,
 * spread and location records and media files with what was packed. Most tests build designs, turn
 * them into package bytes with Pack, empty the installation and install those bytes over a chosen
 * starting state; others assemble the bytes entry by entry to get contents that Pack would not
 * give. The fixture's ui object plays the dialogs: it holds scripted answers and records what was
 * asked. The last tests unpack by hand and call the engine directly, so that a kill or a write
 * limit strikes only the install itself.
 */
#include "packages/PackageBytes.h"
#include "packages/PackageFixture.h"

#include "core/mdlStore.h"

#include <filesystem>
#include <map>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Keeps the records as they were packed, so a test can copy them, change just the fields that an
// install renumbers and compare whole records.
class InstallTest : public PackageTest {
  protected:
    // Deck "Tarot" (id 7, three cards with both pictures and an upright sound) and spread
    // "Cross" (id 4, three locations, a background), packed from this folder and then forgotten.
    std::string TarotAndCross(const std::string& attachment = "") {
        InstallDeck(7, "Tarot", 3, true);
        std::vector<CardRecord> cards = All<CardRecord>(CardsFile);
        cards[0].Sound[1] = "MCU00701.mp3";
        WriteFileBytes(fs::path(CardsFolder) / "MCU00701.mp3", "ID3 sound");
        // The card file is emptied and filled again because the first card has gained a sound
        // after InstallDeck wrote it.
        WriteFileBytes(CardsFile, "");
        for (const auto& c : cards)
            AddCard(c);
        InstallSpread(4, "Cross", 3, {7});
        SpreadRecord s = All<SpreadRecord>(SpreadsFile)[0];
        s.BackgroundPicture = "S000004.jpg";
        WriteFileBytes(fs::path(CardsFolder) / "S000004.jpg", "JPEG bytes");
        // Record numbers start at 1, so the spread at index 0 of the vector is record 1 of the
        // file.
        EXPECT_TRUE(WriteRecord(SpreadsFile, 1, s));
        packedCards = cards;
        packedSpread = s;
        // Packing reads the installed designs, so it has to come before EmptyInstallation wipes
        // them.
        std::string bytes = Pack({"Tarot"}, {"Cross"}, attachment);
        EmptyInstallation();
        return bytes;
    }
    std::vector<CardRecord> packedCards;
    SpreadRecord packedSpread;
};

TEST_F(InstallTest, RoundTripGivesFreshIdsAndMediaNames) {
    std::string bytes = TarotAndCross();
    // Installed before: decks 1 and 3, and media numbers 0 and 1 taken (any letter case).
    AddDeck(MakeDeck(1, "One", 0));
    AddDeck(MakeDeck(3, "Three", 0));
    WriteFileBytes(fs::path(CardsFolder) / "CU00000.bmp", "x");
    WriteFileBytes(fs::path(CardsFolder) / "mcr00001.wav", "x");
    // The chooser answers with the id the new deck will get: 1 and 3 are in use, so the smallest
    // free one is 2.
    ui.links = {2};
    InstallPackage(bytes);

    auto decks = All<DeckRecord>(DecksFile);
    ASSERT_EQ(decks.size(), 3u);
    EXPECT_EQ(decks[2].DeckName.trimmed(), "Tarot");
    EXPECT_EQ(decks[2].DeckID, 2);
    auto cards = All<CardRecord>(CardsFile);
    ASSERT_EQ(cards.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Numbers 0 and 1 are taken, so the three cards get 2, 3 and 4. Both pictures and the
        // sound of a card share its number: the first has CU00002.bmp, CR00002.bmp and
        // MCU00002.WAV.
        std::string n = std::to_string(i + 2);
        CardRecord want = packedCards[static_cast<std::size_t>(i)];
        want.DeckID = 2;
        want.Picture[1] = "CU0000" + n + ".bmp";
        want.Picture[2] = "CR0000" + n + ".bmp";
        // The sound was packed with the extension .mp3 but is stored with .WAV, its bytes
        // unchanged.
        if (i == 0) want.Sound[1] = "MCU00002.WAV";
        EXPECT_EQ(cards[static_cast<std::size_t>(i)], want) << i;
        EXPECT_EQ(ReadFileBytes(CardsFolder + want.Picture[1].trimmed()).substr(0, 2), "BM");
        EXPECT_TRUE(InCards(want.Picture[2].trimmed()));
    }
    EXPECT_EQ(ReadFileBytes(CardsFolder + "MCU00002.WAV"), "ID3 sound");

    auto spreads = All<SpreadRecord>(SpreadsFile);
    ASSERT_EQ(spreads.size(), 1u);
    SpreadRecord want = packedSpread;
    want.SpreadID = 1;
    // The background takes its number from the spread's new id, 1, and keeps its extension.
    want.BackgroundPicture = "S000001.jpg";
    want.LinkedDeckCount = 1;
    want.LinkedDeckIDs[1] = 2;
    // Link slots run from 1 to 10, and the ones after the last linked deck hold -1.
    for (int k = 2; k <= 10; ++k)
        want.LinkedDeckIDs[k] = -1;
    EXPECT_EQ(spreads[0], want);
    EXPECT_EQ(ReadFileBytes(CardsFolder + "S000001.jpg"), "JPEG bytes");
    auto locations = All<LocationRecord>(LocationsFile);
    ASSERT_EQ(locations.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(locations[static_cast<std::size_t>(k)].SpreadID, 1);
        EXPECT_EQ(locations[static_cast<std::size_t>(k)].LocationNumber, k + 1);
        EXPECT_EQ(locations[static_cast<std::size_t>(k)].LocationTitle.trimmed(),
                  "Place " + std::to_string(k + 1));
    }
    EXPECT_EQ(engine.DecksInstalled, 1);
    EXPECT_EQ(engine.SpreadsInstalled, 1);
    EXPECT_EQ(ui.choosers, 1);
    EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
}

// Decks 1 and 3 are installed, so A gets 2. B would get 4 and keeps that number reserved although
// it is skipped, which leaves 5 for C.
TEST_F(InstallTest, DeckIdsAreTheSmallestFreeOnesAndSkippedDecksKeepTheirs) {
    for (auto [id, name] : {std::pair<int16_t, const char*>{11, "A"}, {12, "B"}, {13, "C"}})
        InstallDeck(id, name, 1);
    std::string bytes = Pack({"A", "B", "C"}, {});
    EmptyInstallation();
    AddDeck(MakeDeck(1, "One", 0));
    AddDeck(MakeDeck(3, "B", 0));
    InstallPackage(bytes); // B clashes and is skipped
    auto decks = All<DeckRecord>(DecksFile);
    ASSERT_EQ(decks.size(), 4u);
    EXPECT_EQ(decks[2].DeckID, 2);
    EXPECT_EQ(decks[3].DeckName.trimmed(), "C");
    EXPECT_EQ(decks[3].DeckID, 5);
    ASSERT_EQ(ui.clashes.size(), 1u);
    EXPECT_EQ(ui.clashes[0].design, 1);
    EXPECT_EQ(ui.clashes[0].name, "B");
    // The skipped deck's card and media are not installed.
    EXPECT_EQ(All<CardRecord>(CardsFile).size(), 2u);
    EXPECT_EQ(engine.DecksInstalled, 2);
}

// The answers are the codes of the clash dialog: 1 rename, 2 overwrite, 3 skip, 4 overwrite all, 5
// skip all.
struct ClashCase {
    // Becomes part of the test's name, so it must be unique within the suite and made of letters,
    // digits and underscores.
    const char* what;
    std::vector<int> answers;
    std::vector<std::string> deckNames; // names in Decks.dck afterwards, in order
    // Two names clash in every case, but an answer for all clashes is asked for only once.
    int dialogs;
};

class DeckClashTest : public InstallTest, public ::testing::WithParamInterface<ClashCase> {};

// Both packed names clash with installed decks that a spread links to, so each answer must leave
// names, cards, media and links in agreement.
TEST_P(DeckClashTest, EachAnswer) {
    InstallDeck(21, "Tarot", 2);
    InstallDeck(22, "Moon", 1);
    std::string bytes = Pack({"Moon", "Tarot"}, {});
    EmptyInstallation();
    InstallDeck(1, "Tarot", 1);
    InstallDeck(2, "Moon", 1);
    InstallSpread(1, "Cross", 1, {1, 2});
    ui.clashAnswers = {GetParam().answers.begin(), GetParam().answers.end()};
    // Names are used up only by a rename. In skip_then_rename the first clash takes none, so the
    // second gets "Moon (Copy)".
    ui.renames = {"Moon (Copy)", "Tarot (Copy)"};
    InstallPackage(bytes);
    std::vector<std::string> names;
    for (const auto& d : All<DeckRecord>(DecksFile))
        names.push_back(d.DeckName.trimmed());
    EXPECT_EQ(names, GetParam().deckNames);
    EXPECT_EQ(static_cast<int>(ui.clashes.size()), GetParam().dialogs);
    // Every deck of Decks.dck has exactly its own cards, and every card a deck.
    auto decks = All<DeckRecord>(DecksFile);
    for (const auto& c : All<CardRecord>(CardsFile)) {
        // Counting owners catches both errors: 0 means a card left behind by a replaced deck, 2
        // means two decks with the same id.
        int owners = 0;
        for (const auto& d : decks)
            owners += d.DeckID == c.DeckID;
        EXPECT_EQ(owners, 1) << c.CardTitle.trimmed();
        EXPECT_TRUE(InCards(c.Picture[1].trimmed())) << c.Picture[1].trimmed();
    }
    // The spread keeps working with whatever now carries each name.
    SpreadRecord s = All<SpreadRecord>(SpreadsFile)[0];
    // An overwritten deck comes back under a new id, so the links 1 and 2 written above must have
    // been moved along with it.
    for (int k = 1; k <= 2; ++k) {
        int found = 0;
        for (const auto& d : decks)
            found += d.DeckID == s.LinkedDeckIDs[k];
        EXPECT_EQ(found, 1) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, DeckClashTest,
    ::testing::Values(ClashCase{"rename", {1, 1}, {"Tarot", "Moon", "Moon (Copy)", "Tarot (Copy)"}, 2},
                      ClashCase{"overwrite", {2, 2}, {"Tarot", "Moon"}, 2},
                      ClashCase{"skip", {3, 3}, {"Tarot", "Moon"}, 2},
                      ClashCase{"overwrite_all", {4}, {"Tarot", "Moon"}, 1},
                      ClashCase{"skip_all", {5}, {"Tarot", "Moon"}, 1},
                      ClashCase{"skip_then_rename", {3, 1}, {"Tarot", "Moon", "Moon (Copy)"}, 2}),
    [](const auto& info) { return std::string(info.param.what); });

// The installed deck has more cards than the packed one, so any card of the old deck left over
// would show up in the count.
TEST_F(InstallTest, OverwriteReplacesCardsMediaAndLinks) {
    InstallDeck(21, "Tarot", 2);
    std::string bytes = Pack({"Tarot"}, {});
    EmptyInstallation();
    InstallDeck(1, "Tarot", 3);
    InstallSpread(1, "Cross", 1, {1});
    std::vector<std::string> oldMedia;
    for (const auto& c : All<CardRecord>(CardsFile))
        oldMedia.push_back(c.Picture[1].trimmed());
    ui.clashAnswers = {2};
    InstallPackage(bytes);
    auto decks = All<DeckRecord>(DecksFile);
    ASSERT_EQ(decks.size(), 1u);
    // The new deck is numbered while the old one still holds 1, so it becomes 2 rather than taking
    // over the old id.
    EXPECT_EQ(decks[0].DeckID, 2);
    auto cards = All<CardRecord>(CardsFile);
    ASSERT_EQ(cards.size(), 2u);
    for (const auto& c : cards)
        EXPECT_EQ(c.DeckID, 2);
    // The media of the replaced deck must go too, or the Cards folder would fill up with files
    // that no record names.
    for (const auto& m : oldMedia)
        EXPECT_FALSE(InCards(m)) << m;
    EXPECT_EQ(All<SpreadRecord>(SpreadsFile)[0].LinkedDeckIDs[1], 2);
    EXPECT_EQ(engine.DecksInstalled, 1);
}

// The installed deck is protected and has no cards, while the packed one is unprotected and has
// one. Both the flag and the card count therefore tell which of them survived.
TEST_F(InstallTest, ProtectedDesignIsOverwrittenOnlyWithItsPassword) {
    InstallDeck(21, "Tarot", 1);
    std::string bytes = Pack({"Tarot"}, {});
    for (const char* typed : {"wrong", "secret"}) {
        EmptyInstallation();
        DeckRecord d = MakeDeck(1, "Tarot", 0);
        d.IsProtected = true;
        d.Password = "secret";
        AddDeck(d);
        ui.clashAnswers = {2};
        ui.typedPassword = typed;
        InstallPackage(bytes);
        auto decks = All<DeckRecord>(DecksFile);
        ASSERT_EQ(decks.size(), 1u);
        EXPECT_EQ(decks[0].IsProtected, std::string(typed) == "wrong") << typed;
        EXPECT_EQ(All<CardRecord>(CardsFile).size(), std::string(typed) == "wrong" ? 0u : 1u);
    }
    // This records the password the dialog was given to check against, not the typed one, so both
    // passes show the same text.
    EXPECT_EQ(ui.passwordsAsked, (std::vector<std::string>{"secret", "secret"}));
}

// The first Twin installs without a question; the second then clashes with it and is answered with
// overwrite. Only card "b" remains, and the counter shows one deck, not two.
TEST_F(InstallTest, TwoDesignsOfOneNameInAPackageNeverGiveTwoRecords) {
    // Hand-built: the same deck twice under one name, with different ids.
    DeckRecord a = MakeDeck(1, "Twin", 1), b = MakeDeck(2, "Twin", 1);
    CardRecord ca = MakeCard(1, "a", 0, "pa.bmp"), cb = MakeCard(2, "b", 0, "pb.bmp");
    // A package is a plain run of named entries, and a record file inside it is its records one
    // after another.
    std::string bytes = PackageEntryBytes("Temp.dck", EncodeToString(a) + EncodeToString(b)) +
                        PackageEntryBytes("Temp.crd", EncodeToString(ca) + EncodeToString(cb)) +
                        PackageEntryBytes("pa.bmp", "A") + PackageEntryBytes("pb.bmp", "B");
    ui.clashAnswers = {2};
    InstallPackage(bytes);
    auto decks = All<DeckRecord>(DecksFile);
    ASSERT_EQ(decks.size(), 1u);
    auto cards = All<CardRecord>(CardsFile);
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].DeckID, decks[0].DeckID);
    EXPECT_EQ(cards[0].CardTitle.trimmed(), "b");
    EXPECT_EQ(engine.DecksInstalled, 1);
}

// Spread 1 is still there when the new id is chosen, so the packed spread becomes 2. Its
// background follows as S000002.bmp, and its two locations replace the old three.
TEST_F(InstallTest, SpreadOverwriteLeavesOneRecordWithNewIdLocationsAndBackground) {
    InstallSpread(9, "Cross", 2, {-1});
    SpreadRecord s = All<SpreadRecord>(SpreadsFile)[0];
    s.BackgroundPicture = "S000009.bmp";
    WriteFileBytes(fs::path(CardsFolder) / "S000009.bmp", "new");
    ASSERT_TRUE(WriteRecord(SpreadsFile, 1, s));
    std::string bytes = Pack({}, {"Cross"});
    EmptyInstallation();
    InstallSpread(1, "Cross", 3, {});
    SpreadRecord old = All<SpreadRecord>(SpreadsFile)[0];
    old.BackgroundPicture = "S000001.bmp";
    WriteFileBytes(fs::path(CardsFolder) / "S000001.bmp", "old");
    ASSERT_TRUE(WriteRecord(SpreadsFile, 1, old));
    ui.clashAnswers = {2};
    // Choosing all decks is what turns the stored link count into -1.
    ui.allDecks = true;
    InstallPackage(bytes);
    auto spreads = All<SpreadRecord>(SpreadsFile);
    ASSERT_EQ(spreads.size(), 1u);
    EXPECT_EQ(spreads[0].SpreadID, 2);
    EXPECT_EQ(spreads[0].LinkedDeckCount, -1);
    EXPECT_EQ(spreads[0].BackgroundPicture.trimmed(), "S000002.bmp");
    EXPECT_EQ(ReadFileBytes(CardsFolder + "S000002.bmp"), "new");
    EXPECT_FALSE(InCards("S000001.bmp"));
    auto locations = All<LocationRecord>(LocationsFile);
    ASSERT_EQ(locations.size(), 2u);
    for (const auto& l : locations)
        EXPECT_EQ(l.SpreadID, 2);
}

TEST_F(InstallTest, ChooserComesOnceWithItsBoxTickedElseForEverySpread) {
    InstallSpread(1, "A", 1, {});
    InstallSpread(2, "B", 1, {});
    std::string bytes = Pack({}, {"A", "B"});
    for (bool same : {true, false}) {
        EmptyInstallation();
        // The counter belongs to the fixture and would otherwise add up over both passes.
        ui.choosers = 0;
        ui.sameForAll = same;
        // The ids are stored just as the chooser returns them, so the second link slot of every
        // spread must hold 6, also for a spread that showed no chooser of its own.
        ui.links = {5, 6};
        InstallPackage(bytes);
        EXPECT_EQ(ui.choosers, same ? 1 : 2);
        for (const auto& s : All<SpreadRecord>(SpreadsFile)) {
            EXPECT_EQ(s.LinkedDeckCount, 2);
            EXPECT_EQ(s.LinkedDeckIDs[2], 6);
        }
    }
}

// The two location records are those of the installed spread; a skipped one must not add its own a
// second time.
TEST_F(InstallTest, SkippedSpreadShowsNoChooserAndWritesNothing) {
    InstallSpread(1, "A", 2, {});
    std::string bytes = Pack({}, {"A"});
    ui.clashAnswers = {3};
    InstallPackage(bytes); // over the same installation: A clashes
    EXPECT_EQ(ui.choosers, 0);
    EXPECT_EQ(All<SpreadRecord>(SpreadsFile).size(), 1u);
    EXPECT_EQ(All<LocationRecord>(LocationsFile).size(), 2u);
    EXPECT_EQ(engine.SpreadsInstalled, 0);
}

// The card names four media files and the package holds none. Pictures fall back to the default
// picture, sounds to blank, and a single message names the missing files.
TEST_F(InstallTest, MissingMediaStoreDefaultsAndAreListedOnce) {
    DeckRecord d = MakeDeck(1, "Gap", 1, true);
    CardRecord c = MakeCard(1, "c", 0, "gone.bmp", "also.bmp");
    c.Sound[1] = "quiet.wav";
    c.Sound[2] = "..\\evil.wav";
    InstallPackage(PackageEntryBytes("Temp.dck", EncodeToString(d)) +
                   PackageEntryBytes("Temp.crd", EncodeToString(c)));
    auto cards = All<CardRecord>(CardsFile);
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_TRUE(IsDefaultPicture(cards[0].Picture[1].raw()));
    EXPECT_TRUE(IsDefaultPicture(cards[0].Picture[2].raw()));
    EXPECT_TRUE(IsBlankText(cards[0].Sound[1].raw()));
    EXPECT_TRUE(IsBlankText(cards[0].Sound[2].raw()));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("gone.bmp"), std::string::npos);
    EXPECT_NE(messages.shown[0].text.find("evil.wav"), std::string::npos);
    // The default picture is only a mark in the record, so no file is written for it.
    EXPECT_TRUE(fs::is_empty(CardsFolder));
}

struct Incompatible {
    const char* what;
    std::string bytes;
};

// Every deck made here has id 1; the case with duplicate ids relies on that by packing two of
// them.
DeckRecord DeckWith(int16_t numCards) {
    return MakeDeck(1, "Bad", numCards);
}

// The picture name matches the shared p.bmp entry, so in these cases the card type is at fault and
// not a missing picture.
CardRecord CardOfType(int16_t type) {
    return MakeCard(1, "c", type, "p.bmp");
}

SpreadRecord SpreadWith(int16_t locations, int16_t linked) {
    SpreadRecord s = MakeSpread(1, "Bad", locations);
    s.LinkedDeckCount = linked;
    return s;
}

class IncompatibleTest : public InstallTest, public ::testing::WithParamInterface<Incompatible> {};

// The installed designs are named differently from the packed "Bad" ones, so a clash cannot be
// what stops the install. The check must refuse the package before any dialog opens and before a
// record or media file is written.
TEST_P(IncompatibleTest, InstallsNothing) {
    InstallDeck(1, "Kept", 1);
    InstallSpread(1, "Kept", 1, {1});
    std::map<std::string, std::string> before;
    for (const auto& f : {DecksFile, CardsFile, SpreadsFile, LocationsFile})
        before[f] = ReadFileBytes(f);
    auto cardsBefore = std::distance(fs::directory_iterator(CardsFolder), fs::directory_iterator());
    InstallPackage(GetParam().bytes);
    for (const auto& [f, b] : before)
        EXPECT_EQ(ReadFileBytes(f), b) << f;
    EXPECT_EQ(std::distance(fs::directory_iterator(CardsFolder), fs::directory_iterator()), cardsBefore);
    ASSERT_FALSE(messages.shown.empty());
    // Only the last message is compared, so others may come before it.
    EXPECT_EQ(messages.shown.back().text, "Unable to install: Incompatible Ambrelis Package.");
    EXPECT_EQ(ui.choosers, 0);
    EXPECT_TRUE(ui.clashes.empty());
}

std::string E(const char* name, const std::string& data) {
    return PackageEntryBytes(name, data);
}

const std::string kPic = E("p.bmp", "BM");

// Each case breaks one rule. The link counts 11 and -2 lie just outside what a spread can hold,
// which is up to ten decks, or -1 for any deck. In the cut cases the length of a record file is
// not a whole number of records, for example one record plus the 3 bytes "xyz".
INSTANTIATE_TEST_SUITE_P(
    Cases, IncompatibleTest,
    ::testing::Values(
        Incompatible{"num_cards_101", E("Temp.dck", EncodeToString(DeckWith(101)))},
        Incompatible{"num_cards_negative", E("Temp.dck", EncodeToString(DeckWith(-1)))},
        Incompatible{"card_type_4", E("Temp.dck", EncodeToString(DeckWith(1))) +
                                        E("Temp.crd", EncodeToString(CardOfType(4))) + kPic},
        Incompatible{"card_type_negative", E("Temp.dck", EncodeToString(DeckWith(1))) +
                                               E("Temp.crd", EncodeToString(CardOfType(-1))) + kPic},
        Incompatible{"location_count_33", E("Temp.spr", EncodeToString(SpreadWith(33, 0))) + E("Temp.loc", "")},
        Incompatible{"linked_count_11", E("Temp.spr", EncodeToString(SpreadWith(1, 11))) + E("Temp.loc", "")},
        Incompatible{"linked_count_minus_2", E("Temp.spr", EncodeToString(SpreadWith(1, -2))) + E("Temp.loc", "")},
        Incompatible{"location_number_40",
                     E("Temp.spr", EncodeToString(SpreadWith(1, 0))) +
                         E("Temp.loc", EncodeToString(MakeLocation(1, 40, "x")))},
        Incompatible{"deck_file_cut", E("Temp.dck", EncodeToString(DeckWith(1)).substr(0, 1000))},
        Incompatible{"card_file_cut", E("Temp.dck", EncodeToString(DeckWith(1))) +
                                          E("Temp.crd", EncodeToString(CardOfType(0)) + "xyz") + kPic},
        Incompatible{"spread_file_cut", E("Temp.spr", EncodeToString(SpreadWith(1, 0)) + "x")},
        Incompatible{"duplicate_deck_ids", E("Temp.dck", EncodeToString(DeckWith(0)) + EncodeToString(DeckWith(0)))},
        Incompatible{"too_many_cards_for_one_deck", [] {
                         // Builds 101 cards that all belong to deck 1, one more than the 100 the
                         // deck declares.
                         std::string crd;
                         for (int i = 0; i < 101; ++i)
                             crd += EncodeToString(CardOfType(0));
                         return E("Temp.dck", EncodeToString(DeckWith(100))) + E("Temp.crd", crd) + kPic;
                     }()}),
    [](const auto& info) { return std::string(info.param.what); });

// Media are looked up by the last part of their name, with slashes and backslashes both ending a
// folder: "../../x.bmp" finds the entry x.bmp. The stored file gets a fresh numbered name, so
// nothing of the packed path reaches the disk.
TEST_F(InstallTest, HostileMediaNamesStayInsideCards) {
    DeckRecord d = MakeDeck(1, "Evil", 1, true);
    CardRecord c = MakeCard(1, "c", 0, "../../x.bmp", "C:\\y/ok.bmp");
    SpreadRecord s = MakeSpread(1, "Evil", 0);
    s.BackgroundPicture = "../bg.bmp";
    InstallPackage(E("Temp.dck", EncodeToString(d)) + E("Temp.crd", EncodeToString(c)) + E("x.bmp", "X") +
                   E("ok.bmp", "OK") + E("bg.bmp", "BG") + E("Temp.spr", EncodeToString(s)) +
                   E("Temp.loc", ""));
    auto card = All<CardRecord>(CardsFile).at(0);
    EXPECT_EQ(card.Picture[1].trimmed(), "CU00000.bmp");
    EXPECT_EQ(ReadFileBytes(CardsFolder + "CU00000.bmp"), "X");
    EXPECT_EQ(ReadFileBytes(CardsFolder + "CR00000.bmp"), "OK");
    EXPECT_EQ(ReadFileBytes(CardsFolder + "S000001.bmp"), "BG");
    // CardsFolder ends with a separator, so its parent_path() is the Cards folder itself. Files
    // may thus lie directly in root, in Cards or in Packages, and nowhere else.
    for (const auto& e : fs::recursive_directory_iterator(root))
        EXPECT_TRUE(e.is_directory() || e.path().parent_path() == root ||
                    e.path().parent_path() == fs::path(CardsFolder).parent_path() ||
                    e.path().parent_path().filename() == "Packages")
            << e.path();
}

// The chosen name "mine" has no extension, so the .txt of the packed file is added. In the second
// pass, cancelling the save dialog ends the whole install, not just the attachment.
TEST_F(InstallTest, AttachmentIsSavedWithItsExtensionAndCancelEndsTheInstall) {
    WriteFileBytes(root / "Read me.txt", "hello");
    std::string bytes = TarotAndCross((root / "Read me.txt").string());
    ui.attachmentChoice = (root / "Packages" / "Attachments" / "mine").string();
    InstallPackage(bytes);
    EXPECT_EQ(ui.proposedAttachment, AttachmentsFolder + "Read me.txt");
    EXPECT_EQ(ui.attachmentExtension, ".txt");
    EXPECT_TRUE(engine.AttachmentAdded);
    EXPECT_EQ(engine.AttachmentFileName, AttachmentsFolder + "mine.txt");
    EXPECT_EQ(ReadFileBytes(AttachmentsFolder + "mine.txt"), "hello");

    EmptyInstallation();
    ui.cancelAttachment = true;
    InstallPackage(bytes);
    EXPECT_FALSE(engine.AttachmentAdded);
    EXPECT_TRUE(All<DeckRecord>(DecksFile).empty());
    EXPECT_TRUE(All<SpreadRecord>(SpreadsFile).empty());
}

// Only the spread part fails, yet the deck part must be undone as well: records, media and the
// counter all return to where they were.
TEST_F(InstallTest, FailedSpreadCommitPutsEveryFileBack) {
    std::string bytes = TarotAndCross();
    InstallDeck(1, "Other", 1);
    std::map<std::string, std::string> before;
    for (const auto& f : {DecksFile, CardsFile, SpreadsFile, LocationsFile})
        before[f] = ReadFileBytes(f);
    auto media = std::distance(fs::directory_iterator(CardsFolder), fs::directory_iterator());
    // The location file's temporary name is taken by a folder, so the spreads cannot be written.
    fs::create_directories(TempPathFor(LocationsFile) + "/x");
    // The failure may lead to a question that has no scripted answer here, and that alone must not
    // fail the test.
    messages.failOnUnscriptedQuestion = false;
    InstallPackage(bytes);
    fs::remove_all(TempPathFor(LocationsFile));
    for (const auto& [f, b] : before)
        EXPECT_EQ(ReadFileBytes(f), b) << f;
    EXPECT_EQ(std::distance(fs::directory_iterator(CardsFolder), fs::directory_iterator()), media);
    EXPECT_EQ(engine.DecksInstalled, 0);
    EXPECT_FALSE(messages.shown.empty());
}

TEST_F(InstallTest, SpreadsOnlyPackageInstallsNoDeck) {
    InstallSpread(1, "A", 1, {});
    std::string bytes = Pack({}, {"A"});
    EmptyInstallation();
    InstallPackage(bytes);
    EXPECT_EQ(engine.DecksInstalled, 0);
    EXPECT_EQ(engine.SpreadsInstalled, 1);
    EXPECT_TRUE(All<DeckRecord>(DecksFile).empty());
}

// Unpacks the package into Temp/ as the install window does, outside the program folder's files.
void UnpackForInstall(const std::string& bytes, PackageInstall& engine) {
    ClearTempFolder();
    // The process id keeps test processes that run at the same time from sharing one file.
    fs::path path = fs::temp_directory_path() / ("ambrelis-unpack-" + std::to_string(::getpid()) + ".pck");
    WriteFileBytes(path, bytes);
    ASSERT_TRUE(ExtractPackageFile(path.string(), TempFolder));
    fs::remove(path);
    engine.AttachmentExists = false;
    engine.DecksInstalled = 0;
    engine.SpreadsInstalled = 0;
    SetInstallConflictChoice(0);
    engine.ResetInstallState();
}

// An install killed at any step (a media copy, a rename, the removal of what it replaced) is, after
// the next start, not done at all or done whole: never half a package.
TEST_F(InstallTest, AnInstallKilledAtAnyStepIsAllOldOrAllNewAfterTheNextStart) {
    std::string bytes = TarotAndCross();
    struct Case {
        const char* what;
        std::deque<int> clashAnswers; // 2: overwrite
    } cases[] = {{"beside other designs", {}}, {"over the same designs", {2, 2}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EmptyInstallation();
        InstallDeck(1, "Other", 2, true);
        InstallSpread(1, "Line", 2, {1});
        // To clash with the same designs, the package is first installed once in the normal way.
        // The two scripted answers then overwrite the deck and the spread.
        if (!c.clashAnswers.empty()) {
            InstallPackage(bytes);
            ASSERT_EQ(engine.DecksInstalled, 1);
        }
        UnpackForInstall(bytes, engine);
        ui.clashAnswers = c.clashAnswers;
        // Unpacking stays outside the lambda, so only the steps of the install itself are counted
        // and interrupted.
        int steps = ExpectAllOldOrAllNewAfterAKillAtEachStep([&] { engine.Install(); });
        // Staging, the copies of six pictures and a sound, the background, the journal, the renames.
        EXPECT_GE(steps, 12);
    }
}

// A limit on file size stands in for the full disk: writes beyond it fail with the system's "File
// too large", and the message must pass that reason on.
TEST_F(InstallTest, AFullDiskStopsTheInstallAndSaysWhy) {
    std::string bytes = TarotAndCross();
    InstallDeck(1, "Other", 1);
    const auto before = DesignFolderSnapshot();
    UnpackForInstall(bytes, engine);
    // The limit covers only the install, since unpacking under it could fail before there was
    // anything to test.
    WithFileSizeLimit(5, [&] { engine.Install(); });
    EXPECT_EQ(DesignFolderSnapshot(), before);
    EXPECT_EQ(engine.DecksInstalled, 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("File too large. Nothing was changed."), std::string::npos)
        << messages.shown[0].text;
}

} // namespace
