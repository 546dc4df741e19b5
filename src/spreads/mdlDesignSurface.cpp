/*
 * Works out where the location boxes stand, in twips, and keeps them in step with
 * CurrentSpread.LocationCount and SpreadLocations. LoadSurfacePositions copies the records'
 * positions into the boxes, moves and snapping change the boxes alone, and StoreSurfacePositions
 * has to run before those moves reach the records. Adding and removing change count, records and
 * boxes together. Boxes are numbered from 1, and a number outside 1..32 is ignored.
 */
#include "spreads/mdlDesignSurface.h"

#include "core/mdlTypes.h"
#include "core/mdlVariables.h"
#include "core/mdlWorkingDeck.h"

#include <algorithm>
#include <cmath>

namespace {

// Where a removed location's box waits until it is used again.
constexpr BoxPosition kParked{6480, 240};
// How far an added box stands from the surface's right edge.
constexpr int kAddMargin = 350;
constexpr int kStep = 120;
constexpr int kSnappedStep = 121;

// Limits instead of wrapping: 40000 becomes 32767, not a negative position.
int16_t To16(int v) {
    return static_cast<int16_t>(std::clamp(v, -32768, 32767));
}

// The largest multiple of spacing not above v, tried for lines 1..lines; v stays when no line
// lies above it.
int16_t SnapDown(int16_t v, int16_t spacing, int lines) {
    // With spacing 243, 500 lies between 486 and 729 and gives 486. A negative v is below the
    // first line and gives 0.
    for (int k = 1; k <= lines; ++k) {
        if (v == k * spacing) return v;
        if (v < k * spacing) return To16((k - 1) * spacing);
    }
    return v;
}

// The line strictly beyond v, so a box already on a line moves on: with spacing 203, 406 gives 609
// and 300 gives 406. A negative v gives 0.
int16_t NextLine(int16_t v, int16_t spacing) {
    if (spacing <= 0) return v;
    int k = v < 0 ? 0 : v / spacing + 1;
    return To16(k * spacing);
}

bool ValidBox(int i) {
    return i >= 1 && i <= DesignSurface::MaxLocations;
}

// Makes index n valid; element 0 is unused, hence n + 1 elements. The vector is never shrunk.
void EnsureLocations(int n) {
    if (static_cast<int>(SpreadLocations.size()) <= n)
        SpreadLocations.resize(static_cast<std::size_t>(n) + 1);
}

} // namespace

DesignSurface::DesignSurface(int width, int height)
    : Width(width), Height(height), GridRowHeight(GridSpacing(width, 39)),
      GridColumnWidth(GridSpacing(height, 29)) {}

// The default surface gives 9495 / 39 = 243.46, so 243, and 5895 / 29 = 203.28, so 203.
int16_t GridSpacing(int extent, int parts) {
    return To16(static_cast<int>(std::lround(static_cast<double>(extent) / parts)));
}

bool SnapToGrid(DesignSurface& s, int i) {
    if (!ValidBox(i)) return false;
    BoxPosition& b = s.Box[static_cast<std::size_t>(i)];
    BoxPosition before = b;
    // At the default spacings the lines reach 33 * 243 = 8019 down and 47 * 203 = 9541 across,
    // past the surface's 5895 and 9495.
    b.Top = SnapDown(b.Top, s.GridRowHeight, 33);
    b.Left = SnapDown(b.Left, s.GridColumnWidth, 47);
    return !(b == before);
}

void KeepInsideSurface(DesignSurface& s, int i) {
    if (!ValidBox(i)) return;
    BoxPosition& b = s.Box[static_cast<std::size_t>(i)];
    // On the default surface Left stays within 0..7800 and Top within 0..4920. The surface must be
    // at least as large as a box, or clamp's bounds would cross.
    b.Left = To16(std::clamp<int>(b.Left, 0, s.Width - DesignSurface::BoxWidth));
    b.Top = To16(std::clamp<int>(b.Top, 0, s.Height - DesignSurface::BoxHeight));
}

void MoveBoxByKey(DesignSurface& s, int i, MoveKey key) {
    if (!ValidBox(i)) return;
    BoxPosition& b = s.Box[static_cast<std::size_t>(i)];
    int step = s.SnapOn ? kSnappedStep : kStep;
    switch (key) {
    case MoveKey::Left:
        b.Left = To16(b.Left - step);
        break;
    case MoveKey::Up:
        b.Top = To16(b.Top - step);
        break;
    case MoveKey::Right:
        // A plain step would be undone by the snap below: 406 + 121 = 527 falls back to 406. Going
        // left needs no such care, as 406 - 121 = 285 snaps to 203.
        b.Left = s.SnapOn ? NextLine(b.Left, s.GridColumnWidth) : To16(b.Left + step);
        break;
    case MoveKey::Down:
        b.Top = s.SnapOn ? NextLine(b.Top, s.GridRowHeight) : To16(b.Top + step);
        break;
    }
    // Limiting comes first because snapping only lowers a position that is inside: 7800 becomes
    // 7714. The other way round, a box could end up off the grid at the edge.
    KeepInsideSurface(s, i);
    if (s.SnapOn) SnapToGrid(s, i);
}

bool SetSnap(DesignSurface& s, bool on, int count) {
    s.SnapOn = on;
    if (!on) return false;
    bool moved = false;
    // SnapToGrid stands before the ||, so it still runs for the boxes after the first that moved.
    for (int i = 1; i <= std::min(count, DesignSurface::MaxLocations); ++i)
        moved = SnapToGrid(s, i) || moved;
    return moved;
}

void PlaceBox(DesignSurface& s, int i, int left, int top) {
    if (!ValidBox(i)) return;
    s.Box[static_cast<std::size_t>(i)] = {To16(left), To16(top)};
}

bool AddSurfaceLocation(DesignSurface& s) {
    int n = CurrentSpread.LocationCount + 1;
    if (n > DesignSurface::MaxLocations) return false;
    EnsureLocations(n);
    // All zero, whatever the element held before: a new location starts with no texts.
    SpreadLocations[static_cast<std::size_t>(n)] = LocationRecord{};
    CurrentSpread.LocationCount = static_cast<int16_t>(n);
    // On the default surface Left is 120 + 9495 - 1695 - 350 = 7570.
    PlaceBox(s, n, s.SurfaceLeft + s.Width - DesignSurface::BoxWidth - kAddMargin, s.SurfaceTop);
    return true;
}

bool RemoveSurfaceLocation(DesignSurface& s, int current) {
    int count = ClampLocationCount(CurrentSpread.LocationCount);
    if (count < 1 || current < 1 || current > count) return false;
    EnsureLocations(count);
    // Copied in ascending order so that nothing is overwritten before it is read: removing 2 of 4
    // moves 3 to 2, then 4 to 3, and number 4 is cleared.
    for (int i = current; i < count; ++i) {
        s.Box[static_cast<std::size_t>(i)] = s.Box[static_cast<std::size_t>(i + 1)];
        SpreadLocations[static_cast<std::size_t>(i)] = SpreadLocations[static_cast<std::size_t>(i + 1)];
    }
    ClearLocation(count);
    s.Box[static_cast<std::size_t>(count)] = kParked;
    CurrentSpread.LocationCount = static_cast<int16_t>(count - 1);
    return true;
}

void LoadSurfacePositions(DesignSurface& s) {
    int count = ClampLocationCount(CurrentSpread.LocationCount);
    EnsureLocations(count);
    // Runs over all 32 boxes, so those left from a longer spread are parked again.
    for (int i = 1; i <= DesignSurface::MaxLocations; ++i) {
        const auto at = static_cast<std::size_t>(i);
        s.Box[at] = i <= count ? BoxPosition{SpreadLocations[at].Left, SpreadLocations[at].Top} : kParked;
    }
}

void StoreSurfacePositions(const DesignSurface& s) {
    int count = ClampLocationCount(CurrentSpread.LocationCount);
    EnsureLocations(count);
    for (int i = 1; i <= count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        SpreadLocations[at].Left = s.Box[at].Left;
        SpreadLocations[at].Top = s.Box[at].Top;
    }
}
