#pragma once
// Window tests that need a real X display with a window manager (the faults they catch do not
// show under the offscreen platform). Without one they skip.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QPushButton;

// A window manager runs on the display the tests use.
bool WindowManagerRunning();
// The decorations the window manager has put around a top-level window: left, right, top, bottom.
std::vector<uint32_t> FrameExtents(QWidget* window);
// Lets the window manager and the program settle (mapping, focus, placement).
void WaitForWindowManager(int ms = 400);
// Lets events run until done() holds or ms have passed: the window manager hands over activation
// in its own time, more slowly on a loaded machine.
bool WaitUntil(const std::function<bool()>& done, int ms = 3000);

// Runs act on the window find() gives once it is on screen, from the event loop (so also inside a
// modal dialog's loop that a key or click opens later, as a button's access key does); nothing when
// none shows within ms.
void WhenShown(const std::function<QWidget*()>& find, const std::function<void(QWidget*)>& act,
               int ms = 3000);
// A left click in the middle of the widget, as the user clicks it.
void ClickCenter(QWidget* w);
// A key as the user presses it: to the control with the keyboard focus, or to the frame when no
// control has it.
void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A key pressed and released as the user does: each half goes to the control that has the focus at
// its time (the press may close one window and show the next, which then gets the release).
void KeyDown(Qt::Key key);
void KeyUp(Qt::Key key);
void PressAndRelease(Qt::Key key);

// The user presses and releases asks, which asks a question in a message box over window, and
// answers it by pressing answer there; the box goes on that press, so the release of answer comes
// up in window. The count of modal windows that came up after that release (each rejected at
// once, so that a test expecting none cannot hang in one).
int AskAndAnswerByKeys(QWidget* window, Qt::Key asks, Qt::Key answer);
// Opens a window by a click on b, as the user does; gives b, which the click has given the focus.
std::function<QWidget*()> ClickOn(QPushButton* b);

// One way the user opens and closes a side panel.
struct PanelUse {
    std::string name;
    // Opens the panel; gives the control of the opening window that has its keyboard then.
    std::function<QWidget*()> open;
    // The panel while it is loaded, else nullptr.
    std::function<QWidget*()> loaded;
    // The panel's own Close button; used when byEsc is false.
    std::function<QPushButton*(QWidget*)> closeButton;
    bool byEsc = true;
};
// The panel opens with the keyboard; once it closed by Esc or its Close, owner's window and the
// control that opened the panel have the keyboard again.
void ExpectPanelGivesTheKeyboardBack(QWidget* owner, const PanelUse& use);
// Alt+key opens the modal dialog that loaded() gives; the user leaves it with its cancel button.
void ExpectAccessKeyOpens(Qt::Key key, const std::function<QWidget*()>& loaded,
                          const std::function<QPushButton*(QWidget*)>& cancel);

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
