/*
 * Starts the real main window on an emptied program folder and checks what the user meets, the
 * default picture, the converter and the agreement window, and then the ways the program can be
 * closed. Form_Load does the start-up and stays inside the converter's modal loop while that is
 * open, so tests that may meet the converter call CloseConverterWhenShown first. Messages and
 * program ends are read from records the tests share through the fixture.
 */
#include "app/MDIMainForm.h"
#include "app/frmAgreement.h"
#include "app/frmConvert.h"
#include "app/frmMainScreen.h"
#include "app/mdlStartup.h"
#include "core/mdlVariables.h"
#include "platform/MdiChild.h"
#include "FrameFixture.h"
#include "platform/SystemEnd.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QImage>
#include <QTimer>
#include <csignal>
#include <filesystem>

namespace fs = std::filesystem;

// The frame's start-up in a program folder that starts out empty.
class FrameStartup : public FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        for (const auto& e : fs::directory_iterator(root))
            fs::remove_all(e.path());
    }
    void TearDown() override {
        frmConvert::unloadForm();
        FrameTest::TearDown();
    }
    // Closes the converter once it is shown modally, remembering that it was.
    void CloseConverterWhenShown() {
        // The timer fires at the first turn of an event loop. If the converter opens, that turn is
        // inside its modal loop, and it gets closed; if not, the timer waits for a later turn and
        // finds nothing to close.
        QTimer::singleShot(0, [this] {
            if (auto* c = qobject_cast<frmConvert*>(QApplication::activeModalWidget())) {
                converterShown = true;
                // Taken while the converter is still open, to prove that the agreement window was
                // on screen before it.
                agreementShownBeforeConverter =
                    frmAgreement::isLoaded() && frmAgreement::loaded()->isVisible();
                // Rejecting is how the user cancels. The call goes through QDialog, where reject
                // is public, and still reaches an override.
                static_cast<QDialog*>(c)->reject();
            }
        });
    }
    bool converterShown = false;
    bool agreementShownBeforeConverter = false;
};

TEST_F(FrameStartup, FirstStartWritesALoadableDefaultPictureAndOffersTheConverter) {
    CloseConverterWhenShown();
    ASSERT_TRUE(MDIMainForm::instance()->Form_Load(root.string()));

    EXPECT_TRUE(converterShown);
    EXPECT_TRUE(agreementShownBeforeConverter);
    // Naming the format makes the load fail for anything but a real BMP file.
    QImage picture(QString::fromStdString((root / "Cards" / "C000000.bmp").string()), "BMP");
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(121, 153));
    EXPECT_TRUE(fs::is_empty(root / "Temp"));
    for (const char* f : {"Readings.red", "Diary.dry", "Spreads.spr", "Decks.dck", "Cards.crd"})
        EXPECT_TRUE(fs::is_regular_file(root / f)) << f;
    // A cancelled converter leaves no location file, so the next start offers it again.
    EXPECT_FALSE(fs::exists(root / "Location.loc"));
    ASSERT_TRUE(frmAgreement::isLoaded());
    EXPECT_TRUE(OuterWindow(frmAgreement::loaded())->isVisible());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(FrameStartup, PresentLocationFileSkipsTheConverterAndADamagedPictureIsRepaired) {
    fs::create_directories(root / "Cards");
    WriteFileBytes(root / "Location.loc", "");
    // Not a picture at all: loading it would give a size of 0 by 0, so the size below proves that
    // it was written again.
    WriteFileBytes(root / "Cards" / "C000000.bmp", "damaged");
    CloseConverterWhenShown();

    ASSERT_TRUE(MDIMainForm::instance()->Form_Load(root.string()));
    // Lets the waiting timer run now; without this turn converterShown would be false whether or
    // not a converter was open.
    QApplication::processEvents();

    EXPECT_FALSE(converterShown);
    EXPECT_EQ(QImage(QString::fromStdString((root / "Cards" / "C000000.bmp").string())).size(),
              QSize(121, 153));
    EXPECT_TRUE(frmAgreement::isLoaded());
}

TEST_F(FrameStartup, BackupOfTheDeckFileEndsTheProgramWithTheMessage) {
    WriteFileBytes(root / "Decks.dck.bkp", "old");
    CloseConverterWhenShown();

    EXPECT_FALSE(MDIMainForm::instance()->Form_Load(root.string()));
    QApplication::processEvents();

    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(converterShown);
    ASSERT_EQ(messages.shown.size(), 1u);
    // Searching backwards from position 0 can only match at the start, so this compares the
    // beginning of the message and leaves the contact open.
    EXPECT_EQ(
        messages.shown[0].text.rfind("Unable to convert to new database format as existing backups exist.  "
                                     "Please reinstall in a new directory or contact ",
                                     0),
        0u);
}

TEST_F(FrameStartup, UsersCloseAsksAndNoKeepsTheFrameOpen) {
    WriteFileBytes(root / "Location.loc", "");
    ASSERT_TRUE(MDIMainForm::instance()->Form_Load(root.string()));
    // Start-up empties Temp, so the file has to be written after it.
    WriteFileBytes(fs::path(TempFolder) / "work.tmp", "w");

    // The window system's close of the frame is the user's close box.
    using Mode = MDIMainForm::UnloadMode;
    messages.answer(MsgAnswer::No);
    // False means that the frame must not close.
    EXPECT_FALSE(MDIMainForm::instance()->Form_QueryUnload(Mode::ControlMenu));
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(MDIMainForm::instance()->isVisible());
    EXPECT_TRUE(fs::exists(fs::path(TempFolder) / "work.tmp"));

    messages.answer(MsgAnswer::Yes);
    // The end of the program is counted, not carried out, so the test goes on and can look at
    // Temp.
    MDIMainForm::instance()->Form_QueryUnload(Mode::ControlMenu);
    EXPECT_EQ(ended, 1);
    // Ending at once leaves Temp/ as it is.
    EXPECT_TRUE(fs::exists(fs::path(TempFolder) / "work.tmp"));

    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, "Are you sure you want to EXIT Ambrelis?");
    EXPECT_EQ(messages.shown[0].defaultButton, MsgAnswer::No);
}

TEST_F(FrameStartup, SystemCloseAsksNothingAndEmptiesTemp) {
    WriteFileBytes(root / "Location.loc", "");
    ASSERT_TRUE(MDIMainForm::instance()->Form_Load(root.string()));
    WriteFileBytes(fs::path(TempFolder) / "work.tmp", "w");

    // A close that does not come from the window system reaches the frame's close event as
    // a plain (not spontaneous) event.
    QCloseEvent e;
    // sendEvent marks the event as not spontaneous, which is how the frame tells this close from
    // the user's.
    QApplication::sendEvent(MDIMainForm::instance(), &e);
    EXPECT_TRUE(e.isAccepted());

    EXPECT_TRUE(messages.shown.empty());
    // The close runs its normal course with the event accepted, without ending the program on the
    // spot as a user's Yes does.
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(fs::is_directory(TempFolder));
    // The files go but the folder itself stays.
    EXPECT_TRUE(fs::is_empty(TempFolder));
}

TEST_F(FrameStartup, TerminationSignalIsHandledOnTheEventLoop) {
    int calls = 0;
    CallOnSystemEnd([&] { ++calls; });
    std::raise(SIGTERM);
    // The callback is expected from the event loop, not from within raise, so events are processed
    // until it comes. The limit of 100 rounds turns a lost signal into a failed check instead of a
    // hang.
    for (int i = 0; i < 100 && calls == 0; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(calls, 1);
    // The callback refers to a local variable, so it must be cleared before the test returns.
    CallOnSystemEnd({});
    // Puts the default action back, so that these signals end the test process again.
    for (int sig : {SIGTERM, SIGHUP, SIGINT})
        std::signal(sig, SIG_DFL);
}
