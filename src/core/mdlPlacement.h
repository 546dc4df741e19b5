#pragma once
// Where the placement routines put a window, in twips, from the frame's and the window's sizes.
enum class Placement { Center, TopCenter, TopRight, MiddleRight, TopLeft };

struct FormPos {
    double top = 0;
    double left = 0;
};

FormPos PlaceForm(Placement how, double frameWidth, double frameHeight, double width, double height);
FormPos CenterOnScreen(double screenWidth, double screenHeight, double width, double height);
