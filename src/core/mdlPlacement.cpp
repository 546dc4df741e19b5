/*
 * Computes window positions axis by axis: PlaceForm falls back to 50 where the frame lacks room,
 * while CenterOnScreen has no such floor.
 */
#include "core/mdlPlacement.h"

namespace {
double CenteredOr50(double frame, double size) {
    return frame > size + 50 ? (frame - size) / 2 : 50;
}
// With size 700, a frame of 1000 gives 100, and 900 or less gives 50.
double RightOr50(double frame, double size) {
    return frame > size + 200 ? frame - size - 200 : 50;
}
} // namespace

FormPos PlaceForm(Placement how, double fw, double fh, double w, double h) {
    switch (how) {
    case Placement::Center:
        return {CenteredOr50(fh, h), CenteredOr50(fw, w)};
    case Placement::TopCenter:
        return {50, CenteredOr50(fw, w)};
    case Placement::TopRight:
        return {50, RightOr50(fw, w)};
    case Placement::MiddleRight:
        return {fh > h + 150 ? (fh - h) / 2 : 50, RightOr50(fw, w)};
    case Placement::TopLeft:
        return {50, 50};
    }
    return {50, 50};
}

// A window larger than the screen gets negative coordinates.
FormPos CenterOnScreen(double sw, double sh, double w, double h) {
    return {(sh - h) / 2, (sw - w) / 2};
}
