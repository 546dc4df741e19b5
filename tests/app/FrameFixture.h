#pragma once
// Window tests of the frame, the agreement window and the main menu: a shown frame, a program
// folder, and the end of the program replaced by a counter.
#include "app/MDIMainForm.h"
#include "app/frmAgreement.h"
#include "app/frmMainScreen.h"
#include "app/mdlStartup.h"
#include "platform/MdiChild.h"
#include "support/TestSupport.h"

#include <QApplication>

class FrameTest : public ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        SetEndProgramForTests([this](int status) {
            ++ended;
            endStatus = status;
        });
        MDIMainForm::instance()->resize(1200, 900);
        MDIMainForm::instance()->show();
    }
    void TearDown() override {
        frmAgreement::unloadForm();
        frmMainScreen::unloadForm();
        QApplication::processEvents();
        SetEndProgramForTests({});
        ProgramFolderTest::TearDown();
    }
    static bool MenuVisible() {
        return frmMainScreen::isLoaded() && OuterWindow(frmMainScreen::loaded())->isVisible();
    }
    int ended = 0;
    int endStatus = -1;
};
