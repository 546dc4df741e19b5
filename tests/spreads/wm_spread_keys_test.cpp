// Keys that close a spread window under a real window manager: the press of Esc closes the window
// and shows the spreads menu, which then gets the release.
#include "MenuUnderWindowManager.h"
#include "WmSupport.h"
#include "core/mdlVariables.h"
#include "platform/MdiChild.h"
#include "platform/Shell.h"
#include "spreads/frmDeckChooser.h"
#include "spreads/SpreadSurface.h"
#include "spreads/frmDesignSpread.h"
#include "spreads/frmLocationAttributes.h"
#include "spreads/frmSpreadInfo.h"
#include "spreads/frmSpreads.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <functional>
#include <vector>

namespace {

class SpreadKeysUnderWindowManager : public MenuUnderWindowManager<ProgramFolderTest> {
  protected:
    void SetUp() override {
        MenuUnderWindowManager::SetUp();
        if (IsSkipped()) return;
        WritePicture(std::filesystem::path(CardsFolder) / "C000000.bmp", 121, 153);
        InstallDeck(1, "Moon", 6);
        InstallSpread(1, "Ask", 3, {1});
        InstallSpread(2, "Birth", 2, {1});
    }
    void UnloadWindows() override {
        frmLocationAttributes::unloadForm();
        frmDesignSpread::unloadForm();
        frmSpreadInfo::unloadForm();
        frmDeckChooser::unloadForm();
        frmSpreads::unloadForm();
    }
};

// Esc closes the viewer, the unchanged designer and the deck chooser and shows the menu; the
// release of that Esc leaves the menu open, on the entry it shows after that window.
TEST_F(SpreadKeysUnderWindowManager, OneEscClosesOneWindow) {
    struct Case {
        const char* name;
        std::function<QPushButton*(frmSpreads*)> button;
        std::function<QWidget*()> loaded;
        int rowAfter;
    };
    const std::vector<Case> cases{
        {"viewer", [](frmSpreads* m) { return m->cmdInfo; }, [] { return frmSpreadInfo::loaded(); }, 1},
        {"designer", [](frmSpreads* m) { return m->cmdEdit; }, [] { return frmDesignSpread::loaded(); }, 1},
        // The menu opens on its first entry after the deck chooser.
        {"deck chooser", [](frmSpreads* m) { return m->cmdManager; }, [] { return frmDeckChooser::loaded(); },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmMainScreen::instance()->lblButton_Click(6);
        WaitForWindowManager();
        frmSpreads* m = frmSpreads::loaded();
        ASSERT_NE(m, nullptr);
        QTest::mouseClick(m->lstSpreads->viewport(), Qt::LeftButton, {},
                          m->lstSpreads->visualItemRect(m->lstSpreads->item(1)).center());
        ASSERT_EQ(m->lstSpreads->currentRow(), 1);
        ClickCenter(c.button(m));
        ASSERT_TRUE(WaitUntil([&] {
            QWidget* w = c.loaded();
            QWidget* f = QApplication::focusWidget();
            return w && f && w->isAncestorOf(f);
        })) << "the window has the keyboard";

        PressAndRelease(Qt::Key_Escape);
        EXPECT_EQ(c.loaded(), nullptr);
        m = frmSpreads::loaded();
        EXPECT_TRUE(m && OuterWindow(m)->isVisible()) << "the menu is open";
        EXPECT_FALSE(OuterWindow(frmMainScreen::instance())->isVisible());
        if (m) {
            EXPECT_EQ(m->lstSpreads->currentRow(), c.rowAfter);
        }
        frmSpreads::unloadForm();
        ShowForm(frmMainScreen::instance());
        WaitForWindowManager(200);
    }
}

// Delete released on a location box asks; Enter answers Yes on its press, and its release on the
// box that then has the focus, which never had that press, opens no location panel.
TEST_F(SpreadKeysUnderWindowManager, EnterThatAnswersTheRemoveQuestionOpensNoLocationPanel) {
    frmMainScreen::instance()->lblButton_Click(6);
    WaitForWindowManager();
    frmSpreads* m = frmSpreads::loaded();
    ASSERT_NE(m, nullptr);
    ClickCenter(m->cmdEdit);
    ASSERT_TRUE(WaitUntil([] { return frmDesignSpread::loaded() != nullptr; }));
    frmDesignSpread* d = frmDesignSpread::loaded();
    ClickCenter(d->cmdSpread);
    LocationBox* box = d->picDesignLocations->picLocation[2];
    ClickCenter(box->lblCardNumber);
    ExpectChildWindowHasTheFocus(d, "box chosen");
    ASSERT_EQ(CurrentLocation, 2);

    EXPECT_EQ(AskAndAnswerByKeys(d, Qt::Key_Delete, Qt::Key_Return), 0);
    EXPECT_EQ(CurrentSpread.LocationCount, 2);
    EXPECT_EQ(frmLocationAttributes::loaded(), nullptr);
}

} // namespace
