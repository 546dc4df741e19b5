/*
 * Checks the arithmetic of the design surface without opening a window: grid spacing, snapping,
 * moves by key, clamping, and adding or removing locations. Box positions live in the
 * DesignSurface, while the location count and texts live in the globals CurrentSpread and
 * SpreadLocations, so a test that adds or removes has to look at both. Boxes and locations share
 * one numbering that starts at 1.
 */
#include "spreads/mdlDesignSurface.h"

#include "core/mdlVariables.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// The globals are reset before and after each test, so a location count or text set by one cannot
// reach the next.
class Surface : public ::testing::Test {
  protected:
    void SetUp() override { ResetGlobals(); }
    void TearDown() override { ResetGlobals(); }
    DesignSurface s{9495, 5895};
};

// Only the width differs between the two surfaces. Going from 9495 to 9615 raises the row height
// from 243 to 247 and leaves the column width at 203, so the width sets the rows and the height
// sets the columns.
TEST_F(Surface, GridSpacingsComeFromTheOtherSide) {
    EXPECT_EQ(s.GridRowHeight, 243);
    EXPECT_EQ(s.GridColumnWidth, 203);
    DesignSurface viewer(9615, 5895);
    EXPECT_EQ(viewer.GridRowHeight, 247);
    EXPECT_EQ(viewer.GridColumnWidth, 203);
}

// A box goes to the nearest line at or before it, never forward: 7570 becomes 7511, which is 37
// columns of 203, and 485 becomes 243 because the next line is at 486. The return value tells
// whether the box moved.
TEST_F(Surface, SnapMovesDownToTheLinesAndMarksOnlyARealMove) {
    struct Case {
        int16_t left, top, wantLeft, wantTop;
        bool moved;
    };
    const Case cases[] = {
        {7570, 120, 7511, 0, true}, // a new box
        {7511, 0, 7511, 0, false},  // already on the lines, top row included
        {203, 243, 203, 243, false},     {202, 485, 0, 243, true},
        {-50, -10, 0, 0, true},          // off the surface: onto the first lines
        {9600, 8100, 9600, 8100, false}, // past the last lines the loop tries
    };
    for (const Case& c : cases) {
        PlaceBox(s, 1, c.left, c.top);
        EXPECT_EQ(SnapToGrid(s, 1), c.moved) << c.left << "," << c.top;
        EXPECT_EQ(s.Box[1], (BoxPosition{c.wantLeft, c.wantTop})) << c.left << "," << c.top;
    }
}

// Without snapping a step is 120, cut off at 7800 across and 4920 down, so 7750 ends at 7800 and
// not 7870. With snapping a step is one grid line, and a step that would pass the limit is not
// taken: from 4860 the next row is 5103, so the box stays.
TEST_F(Surface, ShiftArrowsStepAndStopAtTheEdges) {
    struct Case {
        bool snap;
        int16_t left, top;
        MoveKey key;
        int16_t wantLeft, wantTop;
    };
    const Case cases[] = {
        {false, 1000, 1000, MoveKey::Right, 1120, 1000},
        {false, 7750, 1000, MoveKey::Right, 7800, 1000},
        {false, 60, 1000, MoveKey::Left, 0, 1000},
        {false, 1000, 4900, MoveKey::Down, 1000, 4920},
        {false, 1000, 100, MoveKey::Up, 1000, 0},
        {true, 406, 486, MoveKey::Up, 406, 243},
        {true, 406, 486, MoveKey::Down, 406, 729},
        {true, 406, 4860, MoveKey::Down, 406, 4860},
        {true, 406, 486, MoveKey::Right, 609, 486},
        {true, 406, 486, MoveKey::Left, 203, 486},
        {true, 7511, 486, MoveKey::Right, 7714, 486},
        {true, 7714, 486, MoveKey::Right, 7714, 486}, // the last column that fits
        {true, 7570, 120, MoveKey::Down, 7511, 243},  // off the grid: onto the next row, then snapped
    };
    for (const Case& c : cases) {
        s.SnapOn = c.snap;
        PlaceBox(s, 3, c.left, c.top);
        MoveBoxByKey(s, 3, c.key);
        EXPECT_EQ(s.Box[3], (BoxPosition{c.wantLeft, c.wantTop}))
            << c.snap << " " << c.left << "," << c.top << " key " << static_cast<int>(c.key);
    }
}

// PlaceBox limits values to the 16-bit range instead of letting them wrap, so a far drag keeps its
// direction and KeepInsideSurface can bring it to the proper edge.
TEST_F(Surface, KeepInsideClampsAFarDrag) {
    PlaceBox(s, 2, 40000, -40000);
    EXPECT_EQ(s.Box[2], (BoxPosition{32767, -32768}));
    KeepInsideSurface(s, 2);
    EXPECT_EQ(s.Box[2], (BoxPosition{7800, 0}));
}

// SetSnap returns true when a box was moved. Box 2 moves the first time, nothing is left to move
// the second time, and switching off moves nothing.
TEST_F(Surface, SnapOnSnapsEveryBoxOnce) {
    CurrentSpread.LocationCount = 2;
    PlaceBox(s, 1, 7511, 243);
    PlaceBox(s, 2, 7570, 120);
    EXPECT_TRUE(SetSnap(s, true, 2));
    EXPECT_EQ(s.Box[2], (BoxPosition{7511, 0}));
    EXPECT_FALSE(SetSnap(s, true, 2));
    EXPECT_FALSE(SetSnap(s, false, 2));
    EXPECT_FALSE(s.SnapOn);
}

TEST_F(Surface, AddPlacesAZeroLocationAtTheTopRightUpToThirtyTwo) {
    // An array left longer by an earlier spread must not lend its texts.
    SpreadLocations.assign(6, MakeLocation(9, 1, "Old"));
    CurrentSpread.LocationCount = 2;
    s.SnapOn = true;
    ASSERT_TRUE(AddSurfaceLocation(s));
    EXPECT_EQ(CurrentSpread.LocationCount, 3);
    EXPECT_EQ(SpreadLocations[3], LocationRecord{});
    EXPECT_EQ(s.Box[3], (BoxPosition{7570, 120})); // not snapped
    // At 32 locations the call is refused and the count stays as it is.
    CurrentSpread.LocationCount = 32;
    EXPECT_FALSE(AddSurfaceLocation(s));
    EXPECT_EQ(CurrentSpread.LocationCount, 32);
}

// Locations 3 and 4 move down to 2 and 3 together with their boxes. The freed box 4 goes to the
// parking place 6480, 240 and its record is blanked, but the array keeps its five entries.
TEST_F(Surface, RemoveShiftsLaterLocationsAndParksTheLastBox) {
    CurrentSpread.LocationCount = 4;
    SpreadLocations.assign(5, LocationRecord{});
    for (int i = 1; i <= 4; ++i) {
        SpreadLocations[static_cast<std::size_t>(i)] =
            MakeLocation(1, static_cast<int16_t>(i), "L" + std::to_string(i));
        PlaceBox(s, i, 100 * i, 200 * i);
    }
    ASSERT_TRUE(RemoveSurfaceLocation(s, 2));
    EXPECT_EQ(CurrentSpread.LocationCount, 3);
    EXPECT_EQ(SpreadLocations[2].LocationTitle.trimmed(), "L3");
    EXPECT_EQ(SpreadLocations[3].LocationTitle.trimmed(), "L4");
    EXPECT_EQ(s.Box[2], (BoxPosition{300, 600}));
    EXPECT_EQ(s.Box[3], (BoxPosition{400, 800}));
    EXPECT_EQ(s.Box[4], (BoxPosition{6480, 240}));
    EXPECT_TRUE(SpreadLocations[4].LocationTitle.trimmed().empty());
    EXPECT_EQ(SpreadLocations.size(), 5u);

    CurrentSpread.LocationCount = 0;
    EXPECT_FALSE(RemoveSurfaceLocation(s, 1));
}

// Loading also parks the boxes beyond the location count, here box 3. Storing copies the positions
// back into Left and Top.
TEST_F(Surface, PositionsTravelBetweenTheRecordsAndTheBoxes) {
    CurrentSpread.LocationCount = 2;
    SpreadLocations = {LocationRecord{}, MakeLocation(1, 1, "A", 10, 20), MakeLocation(1, 2, "B", 30, 40)};
    LoadSurfacePositions(s);
    EXPECT_EQ(s.Box[2], (BoxPosition{30, 40}));
    EXPECT_EQ(s.Box[3], (BoxPosition{6480, 240}));
    PlaceBox(s, 1, 1215, 486);
    StoreSurfacePositions(s);
    EXPECT_EQ(SpreadLocations[1].Left, 1215);
    EXPECT_EQ(SpreadLocations[1].Top, 486);
}

} // namespace
