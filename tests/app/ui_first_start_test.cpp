// The first start of a new user: I Agree, Yes, Install, then Readings New offers the starter designs.
#include "FrameFixture.h"
#include "core/mdlVariables.h"
#include "packages/frmInstallPackage.h"
#include "packages/frmPackageSummary.h"
#include "platform/FileLists.h"
#include "readings/frmNewReading.h"
#include "readings/frmSelectSpread.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

namespace fs = std::filesystem;

namespace {
// Gives the rows in the order shown, so comparing the result checks the sorting as well as the
// names.
QStringList Texts(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

class FirstStart : public FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        // The package must be in place before the frame loads. The copy needs the Packages folder
        // to exist, so the base set-up runs first.
        fs::copy_file(fs::path(AMBRELIS_BUILT_PROGRAM_FOLDER) / "Packages" / StarterPackageName,
                      root / "Packages" / StarterPackageName);
        // Opens no window here, only sets the count, so the install goes on without a choice of
        // deck.
        frmInstallPackage::ShowDeckChooser = [] { CurrentSpread.LinkedDeckCount = -1; };
        // Answers each modal window as it comes: the install summary, then the reading set-up.
        QObject::connect(&modals, &QTimer::timeout, [this] {
            // A click that opens a modal window does not return until that window closes, so only
            // a timer running in the window's own event loop can answer it. Ticks with no modal
            // window, or with another one, do nothing.
            QWidget* m = QApplication::activeModalWidget();
            if (auto* s = qobject_cast<frmPackageSummary*>(m)) {
                // The texts are taken before the click, which closes the window.
                summary = {s->txtDecksCount->text(), s->txtSpreadsCount->text()};
                QTest::mouseClick(s->cmdCancel, Qt::LeftButton);
            } else if (m && m == frmSelectSpread::loaded()) {
                frmSelectSpread* d = frmSelectSpread::loaded();
                spreads = Texts(d->lstSpreads);
                decks = Texts(d->lstDecks);
                QTest::mouseClick(d->cmdCancel, Qt::LeftButton);
            }
        });
        modals.start(20);
    }
    void TearDown() override {
        // Stopped first, so that no tick reaches a form while the forms are being unloaded.
        modals.stop();
        frmInstallPackage::ShowDeckChooser = {};
        frmSelectSpread::unloadForm();
        frmNewReading::unloadForm();
        frmInstallPackage::unloadForm();
        FrameTest::TearDown();
    }
    QTimer modals;
    // Filled by the timer only; a window that never opened leaves its lists empty and the checks
    // fail.
    QStringList summary, spreads, decks;
};
} // namespace

TEST_F(FirstStart, IAgreeYesInstallThenReadingsNewOffersTheStarterSpreadsAndDeck) {
    ASSERT_TRUE(MDIMainForm::instance()->Form_Load(root.string()));
    ASSERT_TRUE(frmAgreement::isLoaded());
    // Set before the click, because the question is asked and answered within it.
    messages.answer(MsgAnswer::Yes);
    QTest::mouseClick(frmAgreement::loaded()->cmdIAgree, Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "You don't have any designs installed. Do you want install any now?");

    frmInstallPackage* install = frmInstallPackage::loaded();
    ASSERT_NE(install, nullptr);
    EXPECT_EQ(install->filSelection->fileName(), StarterPackageName);
    // The button is ready without any choice by the test, as the starter package is already
    // selected.
    ASSERT_TRUE(install->cmdInstall->isEnabled());
    QTest::mouseClick(install->cmdInstall, Qt::LeftButton);
    // One deck and four spreads, the same numbers as the names offered in the reading set-up
    // below.
    EXPECT_EQ(summary, (QStringList{"1", "4"}));
    EXPECT_FALSE(frmInstallPackage::isLoaded());
    ASSERT_TRUE(MenuVisible());

    QLabel* readingsNew = frmMainScreen::loaded()->lblButton[1];
    // Returns once the timer has closed the set-up window, so both lists are filled by the next
    // line.
    QTest::mouseClick(readingsNew, Qt::LeftButton, {}, readingsNew->rect().center());
    EXPECT_EQ(spreads, (QStringList{"Celtic Cross", "Horseshoe", "One Card", "Three Cards"}));
    EXPECT_EQ(decks, (QStringList{"Ambrelis Tarot"}));
    // Still the one question from the start: with designs installed, Readings New asks nothing
    // more.
    EXPECT_EQ(messages.shown.size(), 1u);
}
