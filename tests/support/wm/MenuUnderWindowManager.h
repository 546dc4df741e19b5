#pragma once
// The maximised frame with the main menu on it under a real window manager, over Base's program
// folder (a ProgramFolderTest or one derived from it).
#include "WmSupport.h"
#include "app/MDIMainForm.h"
#include "app/frmMainScreen.h"
#include "platform/MdiChild.h"

template <class Base> class MenuUnderWindowManager : public Base {
  protected:
    void SetUp() override {
        REQUIRE_WINDOW_MANAGER();
        Base::SetUp();
        MDIMainForm::instance()->showMaximized();
        WaitForWindowManager();
        ShowForm(frmMainScreen::instance());
    }
    void TearDown() override {
        if (!WindowManagerRunning()) return;
        UnloadWindows();
        frmMainScreen::unloadForm();
        WaitForWindowManager(100);
        Base::TearDown();
    }
    // The windows the test may have left open.
    virtual void UnloadWindows() = 0;
};
