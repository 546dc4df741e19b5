#pragma once
// The spread design surface as a model: the location boxes' positions in twips, the grid they
// snap to, and the moves, additions and removals the designer makes on it. The widget that
// shows the surface only derives its pixel geometry from these positions.
#include <array>
#include <cstdint>

struct BoxPosition {
    int16_t Left = 6480;
    int16_t Top = 240;
    bool operator==(const BoxPosition&) const = default;
};

enum class MoveKey { Left, Right, Up, Down };

struct DesignSurface {
    static constexpr int MaxLocations = 32;
    static constexpr int BoxWidth = 1695;
    static constexpr int BoxHeight = 975;

    // The surface's own place inside the window and its size.
    int SurfaceLeft = 120;
    int SurfaceTop = 120;
    int Width = 9495;
    int Height = 5895;
    // Rows come from the width and columns from the height, as the designs were laid out.
    int16_t GridRowHeight = 243;
    int16_t GridColumnWidth = 203;
    bool SnapOn = false;
    // Boxes 1..32 (index 0 unused).
    std::array<BoxPosition, MaxLocations + 1> Box{};

    DesignSurface() = default;
    DesignSurface(int width, int height);
};

// The whole number of twips nearest to extent / parts.
int16_t GridSpacing(int extent, int parts);

// Moves box i down onto the grid; true when it moved.
bool SnapToGrid(DesignSurface& s, int i);
// Keeps box i inside the surface.
void KeepInsideSurface(DesignSurface& s, int i);
// A Shift+arrow move of box i, snapping while snapping is on.
void MoveBoxByKey(DesignSurface& s, int i, MoveKey key);
// Turns snapping on or off; turning it on snaps boxes 1..count. True when a box moved.
bool SetSnap(DesignSurface& s, bool on, int count);
// A box at (left, top) in twips; positions far outside the surface are kept within 16 bits.
void PlaceBox(DesignSurface& s, int i, int left, int top);

// Adds a location to CurrentSpread (a zero-filled record in SpreadLocations) and places its
// box at the surface's top right; false when the spread already has 32 locations.
bool AddSurfaceLocation(DesignSurface& s);
// Removes location `current` (1..count): later locations move down one number and keep their
// places on the surface; the last box is parked.
bool RemoveSurfaceLocation(DesignSurface& s, int current);
// The boxes take the positions of SpreadLocations 1..count; the rest are parked.
void LoadSurfacePositions(DesignSurface& s);
// SpreadLocations 1..count take the boxes' positions.
void StoreSurfacePositions(const DesignSurface& s);
