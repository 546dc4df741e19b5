#pragma once
// Fixture for the side panels: a fresh program folder and the frame shown and active, since keys
// reach a child window only while the frame is the active window.
#include "app/MDIMainForm.h"
#include "support/TestSupport.h"

#include <QTest>

class SidePanelTest : public ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        MDIMainForm::instance()->resize(1200, 900);
        MDIMainForm::instance()->show();
        MDIMainForm::instance()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(MDIMainForm::instance()));
    }
};
