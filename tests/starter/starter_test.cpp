// The starter designs, generated into a program folder and read back through the program's own
// store, set-up catalog and deal engine.
#include "StarterArt.h"
#include "core/mdlRecordFile.h"
#include "core/mdlStore.h"
#include "core/mdlVariables.h"
#include "core/mdlWorkingDeck.h"
#include "starter/StarterChecks.h"
#include "support/TestSupport.h"

#include <QImage>
#include <set>

namespace fs = std::filesystem;

namespace {
// The reading window's spread page and its location boxes, in twips.
constexpr int kSurfaceWidth = 9615, kSurfaceHeight = 5895, kBoxWidth = 1695, kBoxHeight = 975;

// Stored names can carry padding, so the name is trimmed before it is joined to the folder. A
// missing or undecodable file gives a null image of size 0 x 0, which the callers' size checks
// catch.
QImage Picture(const std::string& stored) {
    return QImage(QString::fromStdString(CardsFolder + Trim(stored)));
}

// N is the size of the field. A text that fills it exactly is refused as well, since it can't be
// told from one that was cut: with N = 30, 29 characters pass and 30 fail.
template <std::size_t N> bool Fits(const FixedText<N>& t) {
    std::string s = t.trimmed();
    return !s.empty() && s.size() < N; // written whole, with room to spare: nothing was cut
}

class StarterDesignsTest : public ProgramFolderTest {
  protected:
    // The base class must run first, as it creates the folder and the empty record files. The
    // locations file is then taken away, so the writer starts with one file absent and the others
    // empty. Deck record 1 goes into the global CurrentDeck, which the tests read directly.
    void SetUp() override {
        ProgramFolderTest::SetUp();
        fs::remove(LocationsFile);
        ASSERT_TRUE(WriteStarterDesigns(ProgramFolderFiles(root.string())));
        ASSERT_TRUE(messages.shown.empty());
        ASSERT_TRUE(ReadAllRecords(SpreadsFile, spreads));
        ASSERT_TRUE(ReadRecord(DecksFile, 1, CurrentDeck));
    }
    std::vector<SpreadRecord> spreads;
};
} // namespace

TEST_F(StarterDesignsTest, OneDeckOf78CardsEachWithTextsAndBothPictures) {
    EXPECT_EQ(CountDeckRecords(DecksFile), 1);
    EXPECT_EQ(CountCardRecords(CardsFile), StarterCardCount);
    EXPECT_EQ(CurrentDeck.DeckName.trimmed(), StarterDeckName);
    EXPECT_TRUE(CurrentDeck.UseReversed);
    EXPECT_TRUE(CurrentDeck.DisplayCardTitles);
    EXPECT_EQ(CurrentDeck.CardTypeName[0].trimmed(), "Major Arcana");
    EXPECT_EQ(CurrentDeck.CardTypeName[1].trimmed(), "Minor Arcana");

    bool removed = false;
    ASSERT_TRUE(LoadWorkingDeck(removed));
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(DeckDesign.NumCards, StarterCardCount);
    // The two card types must account for the whole deck: 22 + 56 = 78, so no card can carry
    // another type.
    EXPECT_EQ(CountDeckCardsOfType(DeckDesign, 0), 22);
    EXPECT_EQ(CountDeckCardsOfType(DeckDesign, 1), 56);
    EXPECT_TRUE(DeckHasReversedPictures(CurrentDeck.DeckID, DeckDesign.NumCards));

    std::set<std::string> titles, pictures;
    for (int k = 1; k <= DeckDesign.NumCards; ++k) {
        const CardRecord& c = *DeckCard(k);
        SCOPED_TRACE(c.CardTitle.trimmed());
        // insert reports false in second when the value is already there, so a repeated title
        // fails at the card that repeats it.
        EXPECT_TRUE(titles.insert(c.CardTitle.trimmed()).second);
        EXPECT_TRUE(Fits(c.CardTitle));
        for (int side : {SideUpright, SideReversed}) {
            EXPECT_TRUE(Fits(c.Description[side]));
            EXPECT_TRUE(Fits(c.Keywords[side]));
            EXPECT_TRUE(IsBlankText(c.Sound[side].trimmed()));
        }
        QImage up = Picture(c.Picture[SideUpright].raw()), down = Picture(c.Picture[SideReversed].raw());
        ASSERT_EQ(up.size(), QSize(StarterCardWidth, StarterCardHeight));
        ASSERT_EQ(down.size(), up.size());
        // The reversed side is the card turned over (JPEG leaves the pixels only nearly equal).
        QImage turned = up.mirrored(true, true);
        // Counts sampled points, one in every fifth row and column, whose grey values differ by
        // more than 40 of 255. Up to 29 such points are put down to JPEG noise; a picture that was
        // not turned would be expected to give many more.
        int far = 0;
        for (int y = 0; y < up.height(); y += 5)
            for (int x = 0; x < up.width(); x += 5)
                far += std::abs(qGray(turned.pixel(x, y)) - qGray(down.pixel(x, y))) > 40;
        EXPECT_LT(far, 30);
        // The set holds file contents, not names, so two cards sharing one image under different
        // file names fail too.
        EXPECT_TRUE(pictures.insert(ReadFileBytes(CardsFolder + c.Picture[SideUpright].trimmed())).second);
    }
    for (const char* t :
         {"The Fool", "The World", "Ace of Wands", "Ten of Cups", "Knight of Swords", "King of Pentacles"})
        EXPECT_TRUE(titles.count(t)) << t;
    // Card numbers start at 1, and these two checks pin both ends of the deck's order.
    EXPECT_EQ(DeckCard(1)->CardTitle.trimmed(), "The Fool");
    EXPECT_EQ(DeckCard(StarterCardCount)->CardTitle.trimmed(), "King of Pentacles");
}

TEST_F(StarterDesignsTest, FourSpreadsForAllDecksWithDescribedLocationsInsideTheSurface) {
    struct Expected {
        const char* name;
        int16_t locations;
    };
    // Compared index by index with the records as read, so the spreads must be stored in this
    // order, not merely be present.
    const Expected expected[] = {{"Celtic Cross", 10}, {"Horseshoe", 7}, {"One Card", 1}, {"Three Cards", 3}};
    ASSERT_EQ(spreads.size(), std::size(expected));
    for (std::size_t i = 0; i < spreads.size(); ++i) {
        const SpreadRecord& s = spreads[i];
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(s.SpreadName.trimmed(), expected[i].name);
        EXPECT_EQ(s.LocationCount, expected[i].locations);
        // A count of -1 stands for all decks instead of a list of linked ones.
        EXPECT_EQ(s.LinkedDeckCount, -1);
        EXPECT_TRUE(Fits(s.SpreadTitle) && Fits(s.SpreadDescription));
        QImage background = Picture(s.BackgroundPicture.raw());
        // 15 twips make one pixel at 96 dpi, so the picture must be 9615 / 15 = 641 by 5895 / 15 =
        // 393 pixels.
        EXPECT_EQ(background.size(), QSize(kSurfaceWidth / 15, kSurfaceHeight / 15));

        // Refills the shared SpreadLocations buffer, which is read from index 1, so each spread
        // has to be checked before the next one is loaded.
        LoadSpreadLocations(s.SpreadID, s.LocationCount);
        for (int n = 1; n <= s.LocationCount; ++n) {
            const LocationRecord& l = SpreadLocations[static_cast<std::size_t>(n)];
            EXPECT_EQ(l.LocationNumber, n);
            EXPECT_TRUE(Fits(l.LocationTitle) && Fits(l.LocationDescription) && Fits(l.Questions[1])) << n;
            // Inside the spread designer's surface, which is the smaller one.
            EXPECT_TRUE(l.Left >= 0 && l.Left <= 7800 && l.Top >= 0 && l.Top <= 4920) << n;
            // Compares each pair once, with m always below n. Two boxes are apart when one starts
            // at or beyond the other's far edge on either axis, so touching is allowed: Left 0 and
            // Left 1695 pass, Left 0 and Left 1694 need a gap in Top.
            for (int m = 1; m < n; ++m) {
                const LocationRecord& o = SpreadLocations[static_cast<std::size_t>(m)];
                bool apart = l.Left >= o.Left + kBoxWidth || o.Left >= l.Left + kBoxWidth ||
                             l.Top >= o.Top + kBoxHeight || o.Top >= l.Top + kBoxHeight;
                EXPECT_TRUE(apart) << "locations " << m << " and " << n << " overlap";
            }
        }
    }
}

TEST_F(StarterDesignsTest, SetUpOffersEverySpreadWithTheDeckAndEachCanBeDealt) {
    ExpectEverySpreadDealtWithTheDeck();
}

// The same designs at every build: the package changes only when its sources do.
TEST_F(StarterDesignsTest, EveryRunWritesTheSameBytes) {
    // SetUp has already made the first run, so its bytes are kept here to compare with a second
    // run into another folder. That folder lies under root and goes away with it in TearDown.
    std::string cards = ReadFileBytes(CardsFile), locations = ReadFileBytes(LocationsFile);
    std::string picture = ReadFileBytes(CardsFolder + "CU00017.jpg");
    fs::path again = root / "again";
    ASSERT_TRUE(WriteStarterDesigns(ProgramFolderFiles(again.string())));
    EXPECT_EQ(ReadFileBytes(again / "Cards.crd"), cards);
    EXPECT_EQ(ReadFileBytes(again / "Location.loc"), locations);
    EXPECT_EQ(ReadFileBytes(again / "Cards" / "CU00017.jpg"), picture);
    // No temporary file may stay behind once the records are written.
    EXPECT_FALSE(fs::exists(again / "Cards.crd.tmp"));
}

TEST(StarterFaces, MarksOfNumbersAndRanks) {
    struct Case {
        StarterFace face;
        const char* mark;
    };
    // With -1 as the last value the number is shown in Roman numerals, except 0, which stays "0".
    // From 0 upwards that value selects rank marks instead: 1 gives "A" rather than "I", 10 stays
    // in digits, and 11, 12 and 14 become letters.
    for (const Case& c :
         {Case{{"", 0, -1}, "0"}, Case{{"", 4, -1}, "IV"}, Case{{"", 9, -1}, "IX"},
          Case{{"", 18, -1}, "XVIII"}, Case{{"", 21, -1}, "XXI"}, Case{{"", 1, 0}, "A"},
          Case{{"", 10, 1}, "10"}, Case{{"", 11, 2}, "P"}, Case{{"", 12, 3}, "Kn"}, Case{{"", 14, 0}, "K"}})
        EXPECT_EQ(FaceMark(c.face), c.mark);
}
