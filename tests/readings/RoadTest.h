#pragma once
// Whole activities driven from the main menu, as a user goes through them.
#include "app/MDIMainForm.h"
#include "app/frmMainScreen.h"
#include "core/mdlVariables.h"
#include "platform/MdiChild.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>

inline void Click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// Runs f as soon as the modal loop that the next call opens takes events.
inline void WhenModal(std::function<void()> f) {
    QTimer::singleShot(0, std::move(f));
}

inline void Settle() {
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The frame is active again once a modal dialog over it has gone, as a window manager makes it;
// only then do clicks inside the frame move the activation between its windows.
inline void FrameActiveAgain() {
    Settle();
    MDIMainForm::instance()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(MDIMainForm::instance()));
}

// A shown, active frame with the main menu on it and the default card picture in Cards/.
class RoadTest : public ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        WritePicture(std::filesystem::path(CardsFolder) / "C000000.bmp", 121, 153);
        MDIMainForm::instance()->resize(1280, 1000);
        MDIMainForm::instance()->show();
        MDIMainForm::instance()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(MDIMainForm::instance()));
        ShowForm(frmMainScreen::instance());
    }
    void TearDown() override {
        frmMainScreen::unloadForm();
        Settle();
        ProgramFolderTest::TearDown();
    }
    static bool MenuVisible() { return OuterWindow(frmMainScreen::instance())->isVisible(); }
};
