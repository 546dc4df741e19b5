#include "core/mdlPlacement.h"

#include <gtest/gtest.h>

namespace {
struct Case {
    Placement how;
    double frameWidth, frameHeight, width, height;
    double top, left;
};
} // namespace

TEST(Placement, PlaceFormForFrameSizes) {
    const Case cases[] = {
        // Centred when the frame exceeds the window by more than 50; the halves are not rounded.
        {Placement::Center, 10000, 8000, 3001, 2001, 2999.5, 3499.5},
        {Placement::Center, 10000, 8000, 9949, 7949, 25.5, 25.5},
        {Placement::Center, 10000, 8000, 9950, 7950, 50, 50},
        {Placement::Center, 10000, 8000, 12000, 9000, 50, 50},
        {Placement::TopCenter, 10000, 8000, 3000, 7000, 50, 3500},
        {Placement::TopCenter, 10000, 8000, 9960, 7000, 50, 50},
        // 200 from the frame's right edge when there is room for it.
        {Placement::TopRight, 10000, 8000, 3000, 2000, 50, 6800},
        {Placement::TopRight, 10000, 8000, 9799, 2000, 50, 1},
        {Placement::TopRight, 10000, 8000, 9800, 2000, 50, 50},
        // The vertical test of the middle right needs 150 to spare.
        {Placement::MiddleRight, 10000, 8000, 3000, 7849, 75.5, 6800},
        {Placement::MiddleRight, 10000, 8000, 3000, 7850, 50, 6800},
        {Placement::TopLeft, 10000, 8000, 3000, 2000, 50, 50},
        {Placement::TopLeft, 100, 100, 3000, 2000, 50, 50},
    };
    for (const Case& c : cases) {
        FormPos p = PlaceForm(c.how, c.frameWidth, c.frameHeight, c.width, c.height);
        EXPECT_DOUBLE_EQ(p.top, c.top) << static_cast<int>(c.how) << " " << c.width << "x" << c.height;
        EXPECT_DOUBLE_EQ(p.left, c.left) << static_cast<int>(c.how) << " " << c.width << "x" << c.height;
    }
}

TEST(Placement, CenterOnScreenHasNoMinimum) {
    FormPos p = CenterOnScreen(19200, 14400, 6975, 3150);
    EXPECT_DOUBLE_EQ(p.top, 5625);
    EXPECT_DOUBLE_EQ(p.left, 6112.5);
    p = CenterOnScreen(6000, 3000, 7000, 4000);
    EXPECT_DOUBLE_EQ(p.top, -500);
    EXPECT_DOUBLE_EQ(p.left, -500);
}
