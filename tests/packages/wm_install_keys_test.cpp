// Keys released in the install window's file list under a real window manager: a key pressed in
// a message box over the window comes up in the list.
#include "MenuUnderWindowManager.h"
#include "WmSupport.h"
#include "packages/PackageFixture.h"
#include "packages/frmInstallPackage.h"
#include "packages/frmPackageSummary.h"
#include "platform/FileLists.h"
#include "platform/MdiChild.h"

#include <QApplication>
#include <QTest>
#include <filesystem>

namespace {

class InstallKeysUnderWindowManager : public MenuUnderWindowManager<PackageTest> {
  protected:
    void UnloadWindows() override { frmInstallPackage::unloadForm(); }
};

// Delete released in the file list asks; Enter answers No on its press, and its release in the
// list, which never had that press, installs nothing.
TEST_F(InstallKeysUnderWindowManager, EnterThatAnswersTheDeleteQuestionDoesNotInstall) {
    InstallSpread(4, "Cross", 1, {});
    WriteFileBytes(PackagesFolder + "Spreads.pck", Pack({}, {"Cross"}));
    // An install would then ask only what the guard below can answer.
    EmptyInstallation();
    frmMainScreen::instance()->lblButton_Click(7);
    WaitForWindowManager();
    frmInstallPackage* w = frmInstallPackage::loaded();
    ASSERT_NE(w, nullptr);
    FileListBox* files = w->filSelection;
    int row = -1;
    for (int r = 0; r < files->count(); ++r)
        if (files->item(r)->text() == QStringLiteral("Spreads.pck")) row = r;
    ASSERT_GE(row, 0);
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {},
                      files->visualItemRect(files->item(row)).center());
    ExpectChildWindowHasTheFocus(w, "package chosen");
    ASSERT_EQ(QApplication::focusWidget(), files);

    EXPECT_EQ(AskAndAnswerByKeys(w, Qt::Key_Delete, Qt::Key_Return), 0) << "no install began";
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(std::filesystem::exists(PackagesFolder + "Spreads.pck"));
    EXPECT_TRUE(frmInstallPackage::isLoaded());
    EXPECT_EQ(CountSpreadRecords(SpreadsFile), 0);
}

} // namespace
