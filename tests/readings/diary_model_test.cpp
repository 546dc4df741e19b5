#include "core/mdlVariables.h"
#include "readings/mdlDiaryModel.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <map>

namespace {

class RecordingView : public DiaryModelView {
  public:
    void ShowLocationCard(int i) override { ++shown[i]; }
    void FocusCardButton(int i) override { focused.push_back(i); }
    std::map<int, int> shown;
    std::vector<int> focused;
};

class DiaryModelTest : public ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        ClearCurrentDiary();
        // Cards 1..6: A B C D of type 0, E F of type 1.
        const char* titles[] = {"A", "B", "C", "D", "E", "F"};
        DeckDesign.NumCards = 6;
        DeckDesign.Cards.assign(7, CardRecord{});
        for (int k = 1; k <= 6; ++k)
            DeckDesign.Cards[static_cast<std::size_t>(k)] = MakeCard(1, titles[k - 1], k <= 4 ? 0 : 1);
        CardTypesUsed[0] = true;
        CardTypesUsed[1] = true;
    }

    // What the chooser does: focus, write CurrentDiary, then the window brings the box up to date.
    void Choose(int i, int16_t k, bool reversed = false) {
        model.GiveFocusToCard(i);
        CurrentDiary.LocationCards[i] = k;
        CurrentDiary.LocationUpright[i] = !reversed;
        model.ApplyChooserResult(i);
    }

    std::vector<int16_t> Cards(int i) const {
        std::vector<int16_t> out;
        for (const auto& e : model.List(i))
            out.push_back(e.card);
        return out;
    }

    // With duplicates off every list offers " [Select]" first and then each card of the used
    // types exactly once, except the cards other locations show.
    void ExpectListsConsistent() {
        for (int i = 1; i <= model.LocationCount(); ++i) {
            SCOPED_TRACE(testing::Message() << "location " << i);
            const auto& list = model.List(i);
            ASSERT_FALSE(list.empty());
            EXPECT_EQ(list[0], (DiaryListEntry{" [Select]", 0}));
            for (int k = 1; k <= DeckDesign.NumCards; ++k) {
                bool usedType = CardTypesUsed[DeckDesign.Cards[static_cast<std::size_t>(k)].CardType];
                bool elsewhere = false;
                for (int j = 1; j <= model.LocationCount(); ++j)
                    if (j != i && model.GetSelectedCardIndex(j) == k) elsewhere = true;
                auto n = std::count_if(list.begin(), list.end(),
                                       [&](const DiaryListEntry& e) { return e.card == k; });
                EXPECT_EQ(n, usedType && (AllowDuplicateCards || !elsewhere) ? 1 : 0) << "card " << k;
            }
            EXPECT_EQ(model.GetSelectedCardIndex(i), CurrentDiary.LocationCards[i]);
        }
    }

    bool changed = false;
    bool loading = false;
    RecordingView view;
    DiaryModel model{changed, loading, &view};
};

} // namespace

TEST_F(DiaryModelTest, InitializeOffersEveryCardAndFocusesTheLastLocation) {
    CardTypesUsed[1] = false;
    CurrentDiary.LocationCards[2] = 3;
    model.Initialize(3);
    EXPECT_EQ(Cards(1), (std::vector<int16_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(model.List(2)[3], (DiaryListEntry{"C", 3}));
    EXPECT_EQ(model.FocusedLocation(), 3);
    EXPECT_EQ(view.focused, (std::vector<int>{2, 3}));
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(model.Caption(i), " [Select]");
        EXPECT_EQ(CurrentDiary.LocationCards[i], 0);
    }
    EXPECT_TRUE(model.ButtonShown(2));
    EXPECT_TRUE(model.ButtonShown(3));
    EXPECT_FALSE(changed);
    EXPECT_FALSE(model.Initializing);
    // A second layout does not double the lists.
    model.Initialize(3);
    EXPECT_EQ(model.List(1).size(), 5u);
}

TEST_F(DiaryModelTest, WithoutDuplicatesAChosenCardLeavesTheOtherLists) {
    AllowDuplicateCards = false;
    model.Initialize(4);
    Choose(1, 1); // A
    EXPECT_TRUE(changed);
    EXPECT_EQ(CurrentDiary.LocationCards[1], 1);
    EXPECT_EQ(model.Caption(1), "A");
    for (int j = 2; j <= 4; ++j)
        EXPECT_EQ(model.FindCardEntry(j, 1), -1);
    ExpectListsConsistent();

    Choose(1, 2); // A -> B: A comes back at the end of the others, B leaves them
    for (int j = 2; j <= 4; ++j) {
        EXPECT_EQ(model.List(j).back(), (DiaryListEntry{"A", 1}));
        EXPECT_EQ(model.FindCardEntry(j, 2), -1);
    }
    ExpectListsConsistent();

    Choose(3, 1); // A later at location 3
    EXPECT_EQ(CurrentDiary.LocationCards[3], 1);
    EXPECT_EQ(model.FindCardEntry(1, 1), -1);
    ExpectListsConsistent();

    Choose(1, 0); // back to " [Select]": B is offered again everywhere
    EXPECT_EQ(CurrentDiary.LocationCards[1], 0);
    EXPECT_EQ(model.Caption(1), " [Select]");
    for (int j = 2; j <= 4; ++j)
        EXPECT_GE(model.FindCardEntry(j, 2), 0);
    ExpectListsConsistent();
}

TEST_F(DiaryModelTest, WithDuplicatesEveryListKeepsEveryCard) {
    AllowDuplicateCards = true;
    model.Initialize(3);
    Choose(1, 4);
    Choose(2, 4);
    Choose(3, 5);
    Choose(3, 4);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(Cards(i), (std::vector<int16_t>{0, 1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(CurrentDiary.LocationCards[i], 4);
    }
    ExpectListsConsistent();
}

TEST_F(DiaryModelTest, TwoCardsWithOneTitleStayTwoCards) {
    AllowDuplicateCards = false;
    DeckDesign.Cards[2].CardTitle = "A"; // cards 1 and 2 are both "A"
    model.Initialize(2);
    Choose(1, 2);
    EXPECT_EQ(CurrentDiary.LocationCards[1], 2);
    // The other "A" is still offered to location 2, the chosen one is not.
    EXPECT_GE(model.FindCardEntry(2, 1), 0);
    EXPECT_EQ(model.FindCardEntry(2, 2), -1);
    ExpectListsConsistent();
}

TEST_F(DiaryModelTest, ReversedTicksFollowTheChooserAndTheEntry) {
    model.Initialize(2);
    Choose(1, 3, true);
    EXPECT_TRUE(model.Reversed(1));
    EXPECT_FALSE(CurrentDiary.LocationUpright[1]);
    EXPECT_EQ(CurrentDiary.LocationCards[1], 3);
    int shownBefore = view.shown[1];
    changed = false;
    Choose(1, 3, false); // only the orientation changes
    EXPECT_FALSE(model.Reversed(1));
    EXPECT_TRUE(CurrentDiary.LocationUpright[1]);
    EXPECT_GT(view.shown[1], shownBefore);
    EXPECT_TRUE(changed);
    // Nothing changed: no update at all.
    changed = false;
    shownBefore = view.shown[1];
    Choose(1, 3, false);
    EXPECT_FALSE(changed);
    EXPECT_EQ(view.shown[1], shownBefore);

    // A new layout takes the orientations of the entry, beyond the spread too.
    ClearCurrentDiary();
    CurrentDiary.LocationUpright[2] = false;
    CurrentDiary.LocationUpright[30] = false;
    model.Initialize(2);
    EXPECT_TRUE(model.Reversed(2));
    EXPECT_TRUE(model.Reversed(30));
    EXPECT_FALSE(model.Reversed(1));
}

TEST_F(DiaryModelTest, FillingAStoredEntryShowsEveryCardAndRepairsWhatTheDeckLacks) {
    AllowDuplicateCards = false;
    CardTypesUsed[1] = false; // card 5 (type 1) is in no list
    CurrentDiary.LocationCards[1] = 2;
    CurrentDiary.LocationCards[2] = 5;
    CurrentDiary.LocationCards[3] = 99; // not a card of this deck
    CurrentDiary.LocationCards[4] = 2;  // the same card twice, duplicates off
    CurrentDiary.LocationUpright[1] = false;
    CurrentDiary.FocusedLocation = 2;
    loading = true;
    model.Initialize(4);
    // Laying out while loading keeps the stored cards.
    EXPECT_EQ(CurrentDiary.LocationCards[1], 2);
    EXPECT_EQ(CurrentDiary.LocationCards[2], 5);
    for (int i = 1; i <= 4; ++i)
        model.FillLocation(i);
    loading = false;

    EXPECT_EQ(model.Caption(1), "B");
    EXPECT_TRUE(model.Reversed(1));
    EXPECT_EQ(model.Caption(2), "E");
    EXPECT_EQ(model.GetSelectedCardIndex(2), 5);
    EXPECT_EQ(model.Caption(3), " [Select]");
    EXPECT_EQ(CurrentDiary.LocationCards[3], 0);
    EXPECT_EQ(model.Caption(4), "B");
    EXPECT_EQ(model.GetSelectedCardIndex(4), 2);
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(model.ButtonShown(i));
    // The cards shown stay out of location 3's list.
    EXPECT_EQ(model.FindCardEntry(3, 2), -1);
    EXPECT_EQ(model.FindCardEntry(3, 5), -1);
}

TEST_F(DiaryModelTest, WhileLoadingOnlyTheFillStepChangesTheEntry) {
    model.Initialize(2);
    loading = true;
    CurrentDiary.LocationCards[1] = 3;
    model.SetCurrentEntry(1, model.FindCardEntry(1, 1));
    EXPECT_EQ(CurrentDiary.LocationCards[1], 3);
    EXPECT_TRUE(changed);
}

TEST_F(DiaryModelTest, FocusRemembersWhatTheLocationShowed) {
    AllowDuplicateCards = false;
    model.Initialize(3);
    Choose(1, 1);
    model.GiveFocusToCard(2);
    EXPECT_EQ(model.PreviousCardName, " [Select]");
    model.GiveFocusToCard(1);
    EXPECT_EQ(model.PreviousCardName, "A");
    EXPECT_EQ(model.PreviousCard, 1);
    EXPECT_EQ(model.FocusedLocation(), 1);
    // Locations beyond the spread never take the focus.
    model.GiveFocusToCard(4);
    model.GiveFocusToCard(0);
    EXPECT_EQ(model.FocusedLocation(), 1);
}

TEST_F(DiaryModelTest, ListLookups) {
    model.Initialize(1);
    EXPECT_EQ(model.getIndexOfNONE(1), 0);
    EXPECT_EQ(model.FindListEntry(1, "C"), 3);
    EXPECT_EQ(model.FindListEntry(1, "c"), -2);
    EXPECT_EQ(model.FindListEntry(1, " [Select]"), 0);
    EXPECT_EQ(model.getIndexOfNONE(5), 0);
    EXPECT_EQ(model.FindListEntry(5, " [Select]"), -2);
}

TEST_F(DiaryModelTest, ASpreadWithoutLocationsHasNothingToFocus) {
    model.Initialize(0);
    EXPECT_TRUE(view.focused.empty());
    model.GiveFocusToCard(1);
    EXPECT_TRUE(view.focused.empty());
}
