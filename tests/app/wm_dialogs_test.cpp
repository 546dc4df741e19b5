// The modal dialogs and the agreement window under a real window manager: no title bar of the
// window manager's on a dialog, so no minimise or maximise button and no caption cut short to
// make room for them; the dialog's own caption shows its title whole.
#include "WmSupport.h"
#include "FrameFixture.h"
#include "app/frmConvert.h"
#include "core/frmGetPassword.h"
#include "core/frmSetPassword.h"
#include "platform/QtMessageSeam.h"
#include "readings/frmDiaryCards.h"
#include "readings/frmNewDiary.h"
#include "readings/frmOpenDiary.h"
#include "readings/frmOpenReading.h"
#include "readings/frmSaveDiary.h"
#include "readings/frmSaveReading.h"
#include "readings/frmSelectSpread.h"
#include "readings/frmSelectSpreadforDiary.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <string>

namespace {

class DialogsUnderWindowManager : public FrameTest {
  protected:
    void SetUp() override {
        // Has to come before the base set-up: with no window manager the test does not go on, and
        // TearDown then has nothing to undo.
        REQUIRE_WINDOW_MANAGER();
        FrameTest::SetUp();
        MDIMainForm::instance()->showMaximized();
        WaitForWindowManager();
    }
    void TearDown() override {
        // GoogleTest calls TearDown even after a skipped SetUp, so the same condition is checked
        // here before anything is unloaded.
        if (!WindowManagerRunning()) return;
        frmDiaryCards::unloadForm();
        frmNewDiary::unloadForm();
        FrameTest::TearDown();
    }
    // A failed ASSERT leaves just this function, so Check still hides and unloads its dialog and
    // the next one starts afresh.
    static void ExpectOwnCaptionOnly(QDialog* d, const std::string& name) {
        std::vector<uint32_t> extents = FrameExtents(d);
        ASSERT_EQ(extents.size(), 4u) << name << ": the window manager set no frame extents";
        // Index 2 is the top edge of the frame; a title bar there would make it greater than 0.
        EXPECT_EQ(extents[2], 0u) << name << ": the window manager drew a title bar with its buttons";
        auto* caption = d->findChild<QLabel*>(QStringLiteral("dialogCaption"));
        ASSERT_NE(caption, nullptr) << name;
        EXPECT_EQ(caption->text(), d->windowTitle()) << name;
        // Compares the width of the text in pixels with the room inside the label's margins: a
        // caption of 180 pixels in a label with room for 170 would be cut.
        EXPECT_LE(caption->fontMetrics().horizontalAdvance(caption->text()), caption->contentsRect().width())
            << name << ": \"" << caption->text().toStdString() << "\" is cut";
        // The label's top in the dialog's own coordinates; a negative value would put the caption
        // above the visible edge.
        EXPECT_GE(caption->mapTo(d, QPoint(0, 0)).y(), 0) << name;
    }
    template <class D> void Check(const char* name) {
        D* d = D::instance();
        d->show();
        WaitForWindowManager();
        ExpectOwnCaptionOnly(d, name);
        d->hide();
        D::unloadForm();
        // Gives the window manager time to take the window away before the next dialog is shown.
        WaitForWindowManager(100);
    }
};

TEST_F(DialogsUnderWindowManager, ShowNoButtonsOfTheWindowManagerAndTheirWholeCaption) {
    Check<frmGetPassword>("frmGetPassword");
    Check<frmSetPassword>("frmSetPassword");
    Check<frmConvert>("frmConvert");
    Check<frmSelectSpread>("frmSelectSpread");
    Check<frmSelectSpreadforDiary>("frmSelectSpreadforDiary");
    Check<frmOpenReading>("frmOpenReading");
    Check<frmOpenDiary>("frmOpenDiary");
    Check<frmSaveReading>("frmSaveReading");
    Check<frmSaveDiary>("frmSaveDiary");
    // The diary window is open before the card chooser is checked and stays loaded until TearDown.
    ShowForm(frmNewDiary::instance());
    Check<frmDiaryCards>("frmDiaryCards");
}

TEST_F(DialogsUnderWindowManager, AMessageBoxShowsNoButtonsOfTheWindowManager) {
    QtMessageSeam seam;
    bool checked = false;
    // Ask blocks until the box is answered, so the check is queued first and runs inside the box's
    // event loop.
    QTimer::singleShot(0, [&] {
        WaitForWindowManager();
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        ExpectOwnCaptionOnly(box, "message box");
        checked = true;
        // Closes the box; without it Ask would not return.
        box->reject();
    });
    seam.Ask("Are you sure you want to EXIT Ambrelis?", MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No);
    // Guards against a pass in which the queued check never got to its end.
    EXPECT_TRUE(checked);
}

// The agreement window at start-up: the keyboard is on I Agree, so Enter agrees.
TEST_F(DialogsUnderWindowManager, TheAgreementStartsWithTheKeyboardOnIAgree) {
    ASSERT_TRUE(MDIMainForm::instance()->Form_Load(root.string()));
    frmAgreement* a = frmAgreement::loaded();
    ASSERT_NE(a, nullptr);
    // The window manager has to give the window the focus first, or the key press below would not
    // reach the button.
    ExpectChildWindowHasTheFocus(a, "start-up");
    EXPECT_EQ(QApplication::focusWidget(), a->cmdIAgree);
    // Nothing is installed yet: the first-run question, answered No.
    messages.answer(MsgAnswer::No);
    // The answer above is queued before this key, because agreeing brings up the question at once.
    PressKey(Qt::Key_Return);
    EXPECT_TRUE(WaitUntil([] { return MenuVisible(); }));
    EXPECT_FALSE(frmAgreement::isLoaded());
}

} // namespace
