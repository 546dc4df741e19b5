/*
 * Drives the two modal password prompts with Qt key and mouse events and checks their look, their
 * results and the messages they raise. The window tests build a form with instance() and inspect
 * it directly; the others queue a driver with WhenShown and then call AskPassword or
 * AskNewPassword, during which the driver runs and closes the prompt. The driver has to be queued
 * first, because the test's own code does not continue until the prompt is closed. Messages are
 * read from the fixture's shared list, and TearDown unloads both forms so that no form state
 * reaches the next test.
 */
#include "platform/DialogCaption.h"
#include "core/frmGetPassword.h"
#include "core/frmPasswordPrompts.h"
#include "core/frmSetPassword.h"
#include "platform/Twips.h"
#include "support/TestSupport.h"
#include "support/VisibleEdge.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Runs drive once the modal prompt is up; a prompt still open after a few seconds fails the
// test and is closed, so no test can hang.
template <class Dialog> void WhenShown(std::function<void(Dialog*)> drive) {
    // A zero timer fires only when an event loop runs, so drive waits until the call that opens
    // the prompt has started its loop.
    QTimer::singleShot(0, [drive] {
        QPointer<Dialog> d = Dialog::loaded();
        if (!d || !d->isVisible()) return ADD_FAILURE() << "prompt not shown";
        // The dialog is the timer's context object, so destroying it cancels this timeout. It is
        // set before drive, which makes it cover a driver that returns early.
        QTimer::singleShot(5000, d, [d] {
            if (d->isVisible()) {
                ADD_FAILURE() << "prompt left open";
                d->done(QDialog::Rejected);
            }
        });
        drive(d);
    });
}

// Gives a literal the 25-character form in which AskPassword takes the stored password.
FixedText<25> Stored(const char* text) {
    FixedText<25> t;
    t = text;
    return t;
}

// Both dimensions are given in twips and go through TwipsToPx, so the expected size follows the
// same scaling as the form. The size is read from what DialogClient returns, not from the dialog.
void ExpectPromptWindow(QDialog* d, const char* caption, int widthTwips, int heightTwips) {
    EXPECT_EQ(d->windowTitle(), caption);
    EXPECT_EQ(DialogClient(d)->size(), QSize(TwipsToPx(widthTwips), TwipsToPx(heightTwips)));
    EXPECT_TRUE(d->isModal());
    // The mask joins three hints, and a single one of them in the window's flags fails the check.
    EXPECT_FALSE(d->windowFlags() &
                 (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint | Qt::WindowSystemMenuHint));
    EXPECT_EQ(d->palette().color(QPalette::Window), QColor(0, 0, 0));
}

// A caption is shown whole, not cut at the label's edge.
void ExpectWholeCaption(QLabel* label) {
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width())
        << label->text().toStdString();
}

// The box must be empty on entry, because the whole text is compared after typing. It is left
// empty again for the checks that follow.
void ExpectPasswordBox(QLineEdit* box) {
    EXPECT_EQ(box->palette().color(QPalette::Text), QColor(255, 255, 255));
    QTest::keyClicks(box, "abcdefghijklmnopqrstuvwxyz"); // 26 characters
    // The 26th letter, z, is dropped at the limit of 25.
    EXPECT_EQ(box->text(), "abcdefghijklmnopqrstuvwxy");
    // Each kept character shows as one asterisk, so 25 are expected.
    EXPECT_EQ(box->displayText(), QString(25, '*'));
    box->clear();
}

// The box's edge stands out from the black dialog and its inside stays black.
void ExpectEdgedBlackBox(QLineEdit* box) {
    ExpectVisibleEdge(box);
    // The centre pixel stands for the inside, which works because ExpectPasswordBox has already
    // emptied the box.
    const QImage shot = box->grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(shot.width() / 2, shot.height() / 2)), QColor(Qt::black)) << "inside";
}

} // namespace

class PasswordPrompts : public ProgramFolderTest {
  protected:
    void TearDown() override {
        frmGetPassword::unloadForm();
        frmSetPassword::unloadForm();
        // Events still queued by the unloaded forms are delivered here, while the base fixture is
        // still in place.
        QApplication::processEvents();
        ProgramFolderTest::TearDown();
    }
};

TEST_F(PasswordPrompts, GetPasswordWindow) {
    auto* d = frmGetPassword::instance();
    ExpectPromptWindow(d, "Confirm Password", 3150, 1335);
    EXPECT_EQ(d->lblPassword->text(), "Password:");
    EXPECT_EQ(d->lblPassword->palette().color(QPalette::WindowText), QColor(255, 255, 0));
    ExpectWholeCaption(d->lblPassword);
    EXPECT_EQ(d->cmdCancel->text(), "&Cancel");
    EXPECT_EQ(d->cmdOK->text(), "&OK");
    for (auto* b : {d->cmdCancel, d->cmdOK})
        EXPECT_EQ(b->size(), QSize(TwipsToPx(975), TwipsToPx(375)));
    // Cancel stands to the left of OK here, the reverse of the order in the Set Password window.
    EXPECT_LT(d->cmdCancel->x(), d->cmdOK->x());
    ExpectPasswordBox(d->txtPassword);
    // Moving the focus to the button makes the box prove its edge without being the focused
    // control.
    d->cmdOK->setFocus();
    ExpectEdgedBlackBox(d->txtPassword);
}

TEST_F(PasswordPrompts, SetPasswordWindow) {
    auto* d = frmSetPassword::instance();
    ExpectPromptWindow(d, "Set Password", 4080, 1545);
    EXPECT_EQ(d->lblPassword->text(), "Enter Password:");
    EXPECT_EQ(d->lblLabels->text(), "Confirm Password:");
    for (auto* l : {d->lblPassword, d->lblLabels}) {
        EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(255, 255, 0));
        ExpectWholeCaption(l);
    }
    EXPECT_EQ(d->cmdOK->text(), "&OK");
    EXPECT_EQ(d->cmdCancel->text(), "&Cancel");
    EXPECT_LT(d->cmdOK->x(), d->cmdCancel->x());
    ExpectPasswordBox(d->txtPassword1);
    ExpectPasswordBox(d->txtPassword2);
    // The focus is kept off the box under test: it sits in the first box while the second is
    // drawn, then moves to OK for the first.
    d->txtPassword1->setFocus();
    ExpectEdgedBlackBox(d->txtPassword2);
    d->cmdOK->setFocus();
    ExpectEdgedBlackBox(d->txtPassword1);
}

TEST_F(PasswordPrompts, AskPasswordGrantsOnlyTheStoredPassword) {
    enum class Close { Enter, OK, Cancel };
    // A message is expected only when a wrong, non-blank entry is submitted; blank entries and
    // Cancel are refused silently. Blanks after the password do not count, so "Secret   " is
    // granted, while a leading blank, as in " Secret", or another case, as in "secret", is
    // refused.
    struct Case {
        const char* typed;
        Close close;
        bool granted;
        bool message;
    } cases[] = {
        {"Secret", Close::Enter, true, false}, {"Secret   ", Close::OK, true, false},
        {"secret", Close::Enter, false, true}, {" Secret", Close::OK, false, true},
        {"Secre", Close::Enter, false, true},  {"   ", Close::OK, false, false},
        {"", Close::Enter, false, false},      {"Secret", Close::Cancel, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The cases share one fixture, so an earlier case's message would otherwise be counted
        // again.
        messages.shown.clear();
        // Capturing c by reference is enough, because AskPassword below runs the driver within the
        // same loop pass.
        WhenShown<frmGetPassword>([&c](frmGetPassword* d) {
            EXPECT_TRUE(d->txtPassword->text().isEmpty()); // every prompt starts empty
            QTest::keyClicks(d->txtPassword, c.typed);
            if (c.close == Close::Enter) QTest::keyClick(d->txtPassword, Qt::Key_Return);
            if (c.close == Close::OK) QTest::mouseClick(d->cmdOK, Qt::LeftButton);
            if (c.close == Close::Cancel) {
                // Esc has no action here; Cancel does.
                QTest::keyClick(d->txtPassword, Qt::Key_Escape);
                EXPECT_TRUE(d->isVisible());
                QTest::mouseClick(d->cmdCancel, Qt::LeftButton);
            }
        });
        EXPECT_EQ(AskPassword(Stored("Secret")), c.granted);
        // The prompt unloads itself however it was closed, which lets the next case start with a
        // new form.
        EXPECT_FALSE(frmGetPassword::isLoaded());
        if (c.message) {
            // The size is asserted before the indexing, so a missing message ends the test instead
            // of reading past the list.
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, "Incorrect password. Access Denied.");
            EXPECT_EQ(messages.shown[0].icon, MsgIcon::Critical);
        } else {
            EXPECT_TRUE(messages.shown.empty());
        }
    }
}

TEST_F(PasswordPrompts, SetPasswordAsksAgainUntilBothEntriesAgree) {
    // The checks sit inside the driver because a mismatch keeps the prompt open: AskNewPassword
    // returns only after the second, matching pair.
    WhenShown<frmSetPassword>([this](frmSetPassword* d) {
        QTest::keyClicks(d->txtPassword1, "Magic");
        QTest::keyClick(d->txtPassword1, Qt::Key_Return); // to the second box
        EXPECT_EQ(d->focusWidget(), d->txtPassword2);
        // Differs from the first entry only in the case of its first letter, so the comparison has
        // to be exact.
        QTest::keyClicks(d->txtPassword2, "magic");
        QTest::mouseClick(d->cmdOK, Qt::LeftButton);

        // A failed ASSERT leaves only this lambda; the prompt then stays open until the timeout in
        // WhenShown closes it.
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, "The two passwords do not match.");
        EXPECT_EQ(messages.shown[0].icon, MsgIcon::Information);
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(d->txtPassword1->text().isEmpty());
        EXPECT_TRUE(d->txtPassword2->text().isEmpty());
        EXPECT_EQ(d->focusWidget(), d->txtPassword1);

        QTest::keyClicks(d->txtPassword1, "Magic ");
        QTest::keyClicks(d->txtPassword2, "Magic ");
        QTest::keyClick(d->txtPassword2, Qt::Key_Return); // as OK
    });
    // The trailing blank typed in both boxes is part of the new password and comes back with it.
    EXPECT_EQ(AskNewPassword("old"), "Magic ");
    EXPECT_FALSE(frmSetPassword::isLoaded());
}

TEST_F(PasswordPrompts, SetPasswordResults) {
    // OK with both boxes empty sets an empty password.
    WhenShown<frmSetPassword>([](frmSetPassword* d) { QTest::mouseClick(d->cmdOK, Qt::LeftButton); });
    // An empty result differs from "old", so accepting empty boxes is not mistaken for cancelling.
    EXPECT_EQ(AskNewPassword("old"), "");

    // 26 characters typed keep 25.
    WhenShown<frmSetPassword>([](frmSetPassword* d) {
        EXPECT_TRUE(d->txtPassword1->text().isEmpty() && d->txtPassword2->text().isEmpty());
        QTest::keyClicks(d->txtPassword1, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        QTest::keyClicks(d->txtPassword2, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        QTest::mouseClick(d->cmdOK, Qt::LeftButton);
    });
    EXPECT_EQ(AskNewPassword("old"), "ABCDEFGHIJKLMNOPQRSTUVWXY");
    // The flag is static and is read after the prompt has closed. It is still true when the next
    // prompt opens, so Cancel has to work in spite of it.
    EXPECT_TRUE(frmSetPassword::PasswordSet);

    // Cancel, and Esc released anywhere, keep the current password after an earlier prompt set one.
    WhenShown<frmSetPassword>([](frmSetPassword* d) {
        QTest::keyClicks(d->txtPassword1, "New");
        QTest::keyClicks(d->txtPassword2, "New");
        QTest::mouseClick(d->cmdCancel, Qt::LeftButton);
    });
    EXPECT_EQ(AskNewPassword("current"), "current");
    WhenShown<frmSetPassword>([](frmSetPassword* d) {
        QTest::keyClicks(d->txtPassword1, "New");
        QTest::keyClicks(d->txtPassword2, "New");
        QTest::keyPress(d->cmdOK, Qt::Key_Escape);
        EXPECT_TRUE(d->isVisible()); // the release counts, not the press
        QTest::keyRelease(d->cmdOK, Qt::Key_Escape);
    });
    EXPECT_EQ(AskNewPassword("current"), "current");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PasswordPrompts, ClickOnConfirmLabelCentresTheDialogAgain) {
    auto* d = frmSetPassword::instance();
    // The position right after loading is the centred one and serves as the reference.
    const QPoint centred = d->pos();
    // The offset makes sure that a click without effect cannot pass.
    d->move(centred + QPoint(120, 80));
    QTest::mouseClick(d->lblLabels, Qt::LeftButton);
    EXPECT_EQ(d->pos(), centred);
}
