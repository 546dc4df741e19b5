#pragma once
// The few calls that windows below the shell make into it. The shell installs them at start-up,
// so no subsystem depends on the frame or the main menu.
#include <functional>

class QMdiArea;
class QWidget;

struct ShellHooks {
    std::function<QWidget*()> frame;    // the frame: parent of every dialog
    std::function<QMdiArea*()> area;    // the frame's multiple-document area
    std::function<void()> showMainMenu; // shows the main menu again
};

void InstallShell(ShellHooks hooks);
// The frame window; nullptr before the shell is installed.
QWidget* FrameWindow();
// The frame's multiple-document area; nullptr before the shell is installed.
QMdiArea* FrameArea();
// Shows the main menu again; does nothing before the shell is installed.
void ShowMainMenu();
