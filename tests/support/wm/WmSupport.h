#pragma once
// Window tests that need a real X display with a window manager (the faults they catch do not
// show under the offscreen platform). Without one they skip.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

// A window manager runs on the display the tests use.
bool WindowManagerRunning();
// The decorations the window manager has put around a top-level window: left, right, top, bottom.
std::vector<uint32_t> FrameExtents(QWidget* window);
// Lets the window manager and the program settle (mapping, focus, placement).
void WaitForWindowManager(int ms = 400);
// Lets events run until done() holds or ms have passed: the window manager hands over activation
// in its own time, more slowly on a loaded machine.
bool WaitUntil(const std::function<bool()>& done, int ms = 3000);

// A left click in the middle of the widget, as the user clicks it.
void ClickCenter(QWidget* w);
// A modal dialog has come up and the user works in it: the window manager has given it the
// focus, as a click on it would.
void UseDialog(QWidget* dialog);
// The form's child window is the frame's active one and a visible control of the form has the
// keyboard focus (waiting first for the window manager's hand-over of activation).
void ExpectChildWindowHasTheFocus(QWidget* form, const char* when);

#define REQUIRE_WINDOW_MANAGER()                                                                             \
    do {                                                                                                     \
        if (!WindowManagerRunning()) GTEST_SKIP() << "needs an X display with a window manager";             \
    } while (false)
