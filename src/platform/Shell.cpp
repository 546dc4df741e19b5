/*
 * Keeps one process-wide set of hooks and forwards calls to it; a hook left empty gives nullptr or
 * does nothing.
 */
#include "platform/Shell.h"

namespace {
ShellHooks& Hooks() {
    static ShellHooks hooks;
    return hooks;
}
} // namespace

void InstallShell(ShellHooks hooks) {
    Hooks() = std::move(hooks);
}

QWidget* FrameWindow() {
    return Hooks().frame ? Hooks().frame() : nullptr;
}

QMdiArea* FrameArea() {
    return Hooks().area ? Hooks().area() : nullptr;
}

void ShowMainMenu() {
    if (Hooks().showMainMenu) Hooks().showMainMenu();
}
