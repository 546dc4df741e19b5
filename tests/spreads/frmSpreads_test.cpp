/*
 * Drives the spreads menu through its own widgets and checks what its labels, its buttons and the
 * record files hold afterwards. Spreads are put in the files first and the menu is opened after
 * that, since its list is expected to show them at once. Where a click opens another window,
 * Settle() runs before the test asks which forms are loaded. Questions and passwords have their
 * reply set ahead of the click that needs it.
 */
#include "SpreadWindowsTest.h"

#include "core/mdlRecordFile.h"
#include "support/VisibleEdge.h"

#include <QKeyEvent>

namespace fs = std::filesystem;

namespace {

class SpreadsMenu : public SpreadWindowsTest {};

TEST_F(SpreadsMenu, ListsSortedAndSummarisesTheSelection) {
    InstallSpread(1, "celtic", 3, {2, 3, 4});
    InstallSpread(2, "Arrow", 2, {-1});
    SpreadRecord s = MakeSpread(3, "Yes", 1, {});
    s.AllowQuestion = true;
    AddSpread(s);
    frmSpreads* m = OpenMenu();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->windowTitle(), "Spreads' Menu");
    // The order ignores case: by character codes "Yes" would come before "celtic".
    EXPECT_EQ(Rows(m->lstSpreads), (QStringList{"Arrow", "celtic", "Yes"}));
    EXPECT_EQ(m->lstSpreads->currentRow(), 0);
    EXPECT_EQ(m->lblDecksField->text(), "All");
    EXPECT_EQ(m->lblCardsField->text(), "2");
    EXPECT_EQ(m->lblDesignDateField->text(), "27-Sep-2003");
    ClickRow(m->lstSpreads, 1);
    EXPECT_EQ(m->lblTitleField->text(), "celtic title");
    EXPECT_EQ(m->lblDecksField->text(), "3");
    EXPECT_EQ(CurrentSpread.SpreadID, 1);
    // Locations count from 1, so celtic's three need four entries, entry 0 being spare.
    EXPECT_EQ(SpreadLocations.size(), 4u);
    ClickRow(m->lstSpreads, 2);
    EXPECT_EQ(m->lblQueryField->text(), "Y");
    EXPECT_EQ(m->GetIndexOf(" celtic "), 1);
    // Spaces around a name are ignored but case is not: "Celtic" matches nothing and falls back to
    // row 0, not to celtic's row 1.
    EXPECT_EQ(m->GetIndexOf("Celtic"), 0);
    for (QPushButton* b : {m->cmdInfo, m->cmdEdit, m->cmdDelete, m->cmdManager})
        EXPECT_TRUE(b->isEnabled());
}

TEST_F(SpreadsMenu, DeletingMovesTheSelectionAndTheLastEmptiesTheFields) {
    InstallSpread(1, "A", 1, {});
    InstallSpread(2, "B", 2, {});
    InstallSpread(3, "C", 1, {});
    frmSpreads* m = OpenMenu();
    messages.answer(MsgAnswer::Yes);
    Click(m->cmdDelete);
    EXPECT_EQ(Rows(m->lstSpreads), (QStringList{"B", "C"}));
    EXPECT_EQ(m->lstSpreads->currentRow(), 0);
    EXPECT_EQ(m->lblTitleField->text(), "B title");
    // The Delete key in the list, and No, which changes nothing.
    messages.answer(MsgAnswer::No);
    QTest::keyClick(m->lstSpreads, Qt::Key_Delete);
    EXPECT_EQ(CountSpreadRecords(SpreadsFile), 2);
    ClickRow(m->lstSpreads, 1);
    messages.answer(MsgAnswer::Yes);
    Click(m->cmdDelete);
    // C was the last row; with it gone the selection falls back to row 0, which is B.
    EXPECT_EQ(m->lstSpreads->currentRow(), 0);
    messages.answer(MsgAnswer::Yes);
    Click(m->cmdDelete);
    EXPECT_EQ(m->lstSpreads->count(), 0);
    ExpectVisibleEdge(m->lstSpreads);
    EXPECT_TRUE(m->lblTitleField->text().isEmpty());
    EXPECT_TRUE(m->lblDecksField->text().isEmpty());
    for (QPushButton* b : {m->cmdInfo, m->cmdEdit, m->cmdDelete, m->cmdManager})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_EQ(CountLocationRecords(LocationsFile), 0);
    // With no rows left there is no first row to fall back to, so the answer is -1.
    EXPECT_EQ(m->GetIndexOf("A"), -1);
}

TEST_F(SpreadsMenu, AProtectedSpreadNeedsItsPasswordToBeEditedOrDeleted) {
    SpreadRecord s = MakeSpread(1, "Locked", 1, {});
    s.IsProtected = true;
    s.Password = "moon";
    AddSpread(s);
    frmSpreads* m = OpenMenu();
    // Differs from the password in case alone, and is refused.
    AnswerPassword("Moon");
    Click(m->cmdEdit);
    EXPECT_EQ(messages.shown.back().text, "Incorrect password. Access Denied.");
    EXPECT_FALSE(frmDesignSpread::isLoaded());
    AnswerPassword("sun");
    Click(m->cmdDelete);
    EXPECT_EQ(CountSpreadRecords(SpreadsFile), 1);
    // Edit's refusal is one of the two, so Delete stops at its own refusal and does not go on to
    // ask for confirmation.
    EXPECT_EQ(messages.shown.size(), 2u);
    // View needs none.
    Click(m->cmdInfo);
    Settle();
    EXPECT_TRUE(frmSpreadInfo::isLoaded());
    EXPECT_FALSE(frmSpreads::isLoaded());
    frmSpreadInfo::unloadForm();
    Settle();
    // Opening the viewer unloaded the menu, so m must be fetched again.
    m = OpenMenu();
    AnswerPassword("moon");
    Click(m->cmdEdit);
    Settle();
    EXPECT_TRUE(frmDesignSpread::isLoaded());
}

TEST_F(SpreadsMenu, CloseAndEscReturnToTheMainMenu) {
    frmSpreads* m = OpenMenu();
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(MenuVisible());
    EXPECT_FALSE(m->cmdEdit->isEnabled());
    Click(m->cmdClose);
    Settle();
    EXPECT_FALSE(frmSpreads::isLoaded());
    EXPECT_TRUE(MenuVisible());
    m = OpenMenu();
    QTest::keyClick(m->lstSpreads, Qt::Key_Escape);
    Settle();
    EXPECT_FALSE(frmSpreads::isLoaded());
    EXPECT_TRUE(MenuVisible());
}

TEST_F(SpreadsMenu, EnterInTheListEditsAndTheDesignerReselectsOnClose) {
    InstallSpread(1, "A", 1, {});
    InstallSpread(2, "B", 2, {});
    frmSpreads* m = OpenMenu();
    ClickRow(m->lstSpreads, 1);
    QTest::keyClick(m->lstSpreads, Qt::Key_Return);
    Settle();
    frmDesignSpread* d = frmDesignSpread::loaded();
    ASSERT_NE(d, nullptr);
    // The name is what the designer remembers, not the row number 1.
    EXPECT_EQ(d->LastListSelection, "B");
    Click(d->cmdBack);
    Settle();
    ASSERT_TRUE(frmSpreads::isLoaded());
    EXPECT_EQ(frmSpreads::loaded()->lstSpreads->currentRow(), 1);
}

} // namespace
