// Keys released in the deck designer's card list under a real window manager: a key pressed in
// a message box over the designer comes up in the list.
#include "MenuUnderWindowManager.h"
#include "WmSupport.h"
#include "core/mdlVariables.h"
#include "decks/frmAddCard.h"
#include "decks/frmDecks.h"
#include "decks/frmDesignDeck.h"
#include "platform/MdiChild.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>

namespace {

class DeckKeysUnderWindowManager : public MenuUnderWindowManager<ProgramFolderTest> {
  protected:
    void SetUp() override {
        MenuUnderWindowManager::SetUp();
        if (IsSkipped()) return;
        WritePicture(std::filesystem::path(CardsFolder) / "C000000.bmp", 121, 153);
        InstallDeck(1, "Moon", 3);
    }
    void UnloadWindows() override {
        frmAddCard::unloadForm();
        frmDesignDeck::unloadForm();
        frmDecks::unloadForm();
    }
    static void ClickRow(QListWidget* list, int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }
};

// Delete released in the card list asks; Enter answers No on its press, and its release in the
// list, which never had that press, opens no card editor.
TEST_F(DeckKeysUnderWindowManager, EnterThatAnswersTheDeleteQuestionDoesNotEditTheCard) {
    frmMainScreen::instance()->lblButton_Click(5);
    WaitForWindowManager();
    frmDecks* menu = frmDecks::loaded();
    ASSERT_NE(menu, nullptr);
    ClickRow(menu->lstDecks, 0);
    ClickCenter(menu->cmdEdit);
    ASSERT_TRUE(WaitUntil([] { return frmDesignDeck::loaded() != nullptr; }));
    frmDesignDeck* d = frmDesignDeck::loaded();
    ASSERT_GE(d->lstCards->count(), 2);
    ClickRow(d->lstCards, 1);
    ExpectChildWindowHasTheFocus(d, "card chosen");
    ASSERT_EQ(QApplication::focusWidget(), d->lstCards);

    EXPECT_EQ(AskAndAnswerByKeys(d, Qt::Key_Delete, Qt::Key_Return), 0);
    EXPECT_EQ(frmAddCard::loaded(), nullptr);
    EXPECT_EQ(d->lstCards->count(), 3);
}

} // namespace
