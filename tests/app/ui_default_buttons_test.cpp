// The default button of every dialog: the safe one, the one Enter presses where the focus is on no
// other button; a focused button takes Enter itself.
#include "FrameFixture.h"
#include "app/frmConvert.h"
#include "core/frmGetPassword.h"
#include "core/frmSetPassword.h"
#include "core/mdlVariables.h"
#include "decks/frmDeckCardProperties.h"
#include "decks/frmDeckCardPropertiesInfo.h"
#include "decks/frmGetImageFile.h"
#include "decks/frmGetSoundFile.h"
#include "decks/frmSaveDeck.h"
#include "packages/frmCreatePackageSummary.h"
#include "packages/frmDesignExists.h"
#include "packages/frmPackageInfo.h"
#include "packages/frmPackageSummary.h"
#include "readings/frmDiaryCards.h"
#include "readings/frmNewDiary.h"
#include "readings/frmOpenDiary.h"
#include "readings/frmOpenReading.h"
#include "readings/frmSaveDiary.h"
#include "readings/frmSaveReading.h"
#include "readings/frmSelectSpread.h"
#include "readings/frmSelectSpreadforDiary.h"
#include "spreads/frmDeckChooser.h"
#include "spreads/frmGetSpreadBackground.h"
#include "spreads/frmSaveSpread.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class DefaultButtons : public FrameTest {
  protected:
    // These two forms are unloaded before the base fixture takes down what it set up, the card
    // chooser ahead of the diary window.
    void TearDown() override {
        frmDiaryCards::unloadForm();
        frmNewDiary::unloadForm();
        FrameTest::TearDown();
    }
    // The captions of the dialog's buttons drawn as its default while it is shown.
    static std::string Defaults(QDialog* d) {
        // The captions are joined, so two buttons drawn as default would give a text such as "&OK,
        // &Skip" and fail the comparison. Hidden buttons are left out, so the dialog has to be on
        // screen when this is called.
        QStringList texts;
        for (QPushButton* b : d->findChildren<QPushButton*>())
            if (b->isDefault() && b->isVisible()) texts << b->text();
        return texts.join(QStringLiteral(", ")).toStdString();
    }
};

// For dialogs that keep one shared instance. The deleter ignores its pointer and calls the class's
// unloadForm, because the class manages the instance and deleting it here would go behind its
// back.
template <class D> std::function<std::unique_ptr<QDialog, void (*)(QDialog*)>()> Single() {
    return [] {
        return std::unique_ptr<QDialog, void (*)(QDialog*)>(D::instance(), [](QDialog*) { D::unloadForm(); });
    };
}
// For dialogs the caller creates and owns. The arguments are copied into the function, since the
// dialog is built later, when the table entry is opened. The type returned matches Single's, so
// one table can hold both kinds.
template <class D, class... A> std::function<std::unique_ptr<QDialog, void (*)(QDialog*)>()> Own(A... args) {
    return [args...] {
        return std::unique_ptr<QDialog, void (*)(QDialog*)>(new D(args...), [](QDialog* d) { delete d; });
    };
}

TEST_F(DefaultButtons, EveryDialogDrawsItsSafeButtonAsTheDefault) {
    struct Case {
        const char* name;
        // Building the table creates no dialog; that happens when open is called, one case at a
        // time.
        std::function<std::unique_ptr<QDialog, void (*)(QDialog*)>()> open;
        const char* expected;
    };
    const std::vector<Case> cases{
        {"converter", Single<frmConvert>(), "&Cancel"},
        {"password", Single<frmGetPassword>(), "&OK"},
        {"set password", Single<frmSetPassword>(), "&OK"},
        {"deck properties", Single<frmDeckCardProperties>(), "&Close"},
        {"deck properties (viewer)", Single<frmDeckCardPropertiesInfo>(), "&Close"},
        {"picture picker", Single<frmGetImageFile>(), "&Select"},
        {"sound picker", Single<frmGetSoundFile>(), "&Select"},
        {"Save Deck", Single<frmSaveDeck>(), "&Save"},
        {"package created", Own<frmCreatePackageSummary>(), "&Close"},
        {"design clash", Own<frmDesignExists>(2, std::string("Cross")), "&Skip"},
        {"package info", Own<frmPackageInfo>(), "&Close"},
        {"install summary", Own<frmPackageSummary>(), "&Close"},
        {"card chooser", Single<frmDiaryCards>(), "&Select"},
        {"open diary", Single<frmOpenDiary>(), "&Open"},
        {"open reading", Single<frmOpenReading>(), "&Open"},
        {"save diary", Single<frmSaveDiary>(), "&Save"},
        {"save reading", Single<frmSaveReading>(), "&Save"},
        {"reading set-up", Single<frmSelectSpread>(), "&Select"},
        {"diary set-up", Single<frmSelectSpreadforDiary>(), "&Select"},
        {"deck chooser", Single<frmDeckChooser>(), "&Continue"},
        {"background", Single<frmGetSpreadBackground>(), "&OK"},
        {"Save Spread", Single<frmSaveSpread>(), "&Save"},
    };
    for (const Case& c : cases) {
        auto d = c.open();
        d->show();
        // Qt can settle the default button and the focus as a dialog is shown, so the pending
        // events are run before the captions are read.
        QApplication::processEvents();
        EXPECT_EQ(Defaults(d.get()), c.expected) << c.name;
        d->hide();
    }
}

// The install summary closes on Enter, wherever in it the focus is.
TEST_F(DefaultButtons, EnterClosesTheInstallSummary) {
    frmPackageSummary d;
    // exec blocks in its own event loop, so the key press is queued beforehand. It goes to the
    // focused widget if that lies in the dialog, and otherwise to txtAttachment.
    QTimer::singleShot(0, [&d] {
        QWidget* f = QApplication::focusWidget();
        QTest::keyClick(f && d.isAncestorOf(f) ? f : static_cast<QWidget*>(d.txtAttachment), Qt::Key_Return);
    });
    QTimer::singleShot(500, [&d] { d.reject(); });
    // A rejected dialog would return Rejected, so Accepted shows that Enter closed it.
    EXPECT_EQ(d.exec(), QDialog::Accepted);
}

// The design clash dialog: Enter keeps the installed design (Skip); in the name box it is OK, run once.
TEST_F(DefaultButtons, EnterInTheClashDialogSkipsAndInTheNameBoxIsOKOnce) {
    frmDesignExists d(2, "Cross");
    d.show();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), d.cmdSkip);
    // Rename opens the name box and moves the default from Skip to OK.
    QTest::mouseClick(d.cmdRename, Qt::LeftButton);
    EXPECT_EQ(Defaults(&d), "&OK");
    // A blank name is refused with a message and leaves the dialog open, so the messages count how
    // often OK ran. Return in a line edit can reach OK twice, through the edit's own signal and
    // through the default button.
    d.txtDesignName->setText(QStringLiteral("   "));
    QTest::keyClick(d.txtDesignName, Qt::Key_Return);
    EXPECT_EQ(messages.shown.size(), 1u) << "one OK";
    // Cancel leaves the renaming but not the dialog, and Skip must be the default again.
    QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    EXPECT_EQ(Defaults(&d), "&Skip");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // 3 is the choice that Skip leaves behind.
    EXPECT_EQ(InstallConflictChoice, 3);
    EXPECT_FALSE(d.isVisible());
}

} // namespace
