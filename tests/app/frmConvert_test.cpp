/*
 * Runs the converter dialog against a program folder with files of the older format, and checks
 * what each way out of it leaves on disk. exec() blocks until the dialog closes, so a test first
 * queues its clicks with WhenShown and then calls exec(), whose event loop runs them. Comparing
 * snapshots of the folder taken before and after shows whether a cancelled, failed or refused
 * conversion left the files as they were.
 */
#include "platform/DialogCaption.h"
#include "core/RecordBytes.h"

#include "app/frmConvert.h"
#include "core/mdlConvert.h"
#include "core/mdlVariables.h"
#include "platform/Twips.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

// Runs drive once the converter is up; closes it after a few seconds so no test can hang.
void WhenShown(std::function<void(frmConvert*)> drive) {
    // The zero timer fires only when events are processed, here inside exec(), so WhenShown has to
    // be called before exec(). The window is looked up when the timer fires, as it may not exist
    // yet when the timer is set.
    QTimer::singleShot(0, [drive] {
        QPointer<frmConvert> d = frmConvert::loaded();
        if (!d || !d->isVisible()) return ADD_FAILURE() << "converter not shown";
        // With d as its context the timer is dropped when the window is destroyed. It is set
        // before drive runs because drive may close and unload the window.
        QTimer::singleShot(5000, d, [d] {
            if (!d->isVisible()) return;
            ADD_FAILURE() << "converter left open";
            d->done(QDialog::Rejected);
        });
        drive(d);
    });
}

} // namespace

class ConverterWindow : public ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        // The older data set has no locations file and a conversion creates one, so its presence
        // afterwards tells that a conversion ran.
        fs::remove(LocationsFile);
        RecordBytes deck(OldDeckRecord::Length);
        deck.text(2, 30, "Old deck").i16(931, 1);
        WriteFileBytes(DecksFile, deck.b);
        WriteFileBytes(ReadingsFile, std::string(ReadingRecord::Length, 'r'));
    }
    void TearDown() override {
        frmConvert::unloadForm();
        QApplication::processEvents();
        ProgramFolderTest::TearDown();
    }
};

TEST_F(ConverterWindow, ShowsTheQuestionAndItsTwoButtons) {
    auto* d = frmConvert::instance();
    EXPECT_EQ(d->windowTitle(), "Ambrelis Converter");
    EXPECT_EQ(DialogClient(d)->size(), QSize(TwipsToPx(6285), TwipsToPx(1785)));
    EXPECT_TRUE(d->isModal());
    EXPECT_FALSE(d->windowFlags() &
                 (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint | Qt::WindowSystemMenuHint));
    EXPECT_EQ(d->palette().color(QPalette::Window), QColor(0, 0, 0));
    EXPECT_EQ(d->Label1->text(),
              "Ambrelis detected an older database version.  Would you like to convert the old "
              "files to a new compatible version?  (Note that a *.bkp copies will be created of "
              "the old database files.)");
    EXPECT_EQ(d->Label1->palette().color(QPalette::WindowText), QColor(255, 255, 255));
    EXPECT_EQ(d->cmdClose->text(), "&Cancel");
    EXPECT_EQ(d->cmdClose->geometry(), TwipsRect(3480, 1200, 1215, 375));
    EXPECT_EQ(d->cmdConvert->text(), "Con&vert");
    EXPECT_EQ(d->cmdConvert->geometry(), TwipsRect(4800, 1200, 1215, 375));
}

TEST_F(ConverterWindow, CancelChangesNothing) {
    const auto before = SnapshotFiles(root.string());
    WhenShown([](frmConvert* d) {
        QTest::keyClick(d, Qt::Key_Escape); // Esc has no action
        EXPECT_TRUE(d->isVisible());
        QTest::mouseClick(d->cmdClose, Qt::LeftButton);
    });
    frmConvert::instance()->exec();
    EXPECT_FALSE(frmConvert::isLoaded());
    EXPECT_EQ(SnapshotFiles(root.string()), before);
    EXPECT_FALSE(fs::exists(LocationsFile));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ConverterWindow, ConvertConvertsAndUnloads) {
    // Read before the conversion replaces the file, to compare with the .bkp copy at the end.
    const std::string oldDecks = ReadFileBytes(DecksFile);
    WhenShown([](frmConvert* d) { QTest::mouseClick(d->cmdConvert, Qt::LeftButton); });
    EXPECT_EQ(frmConvert::instance()->exec(), QDialog::Accepted);
    EXPECT_FALSE(frmConvert::isLoaded());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(fs::is_regular_file(LocationsFile));
    // The single record of OldDeckRecord::Length has become a single record of the current length.
    EXPECT_EQ(fs::file_size(DecksFile), DeckRecord::Length);
    EXPECT_EQ(ReadFileBytes(DecksFile + ".bkp"), oldDecks);
}

TEST_F(ConverterWindow, AFailedConversionIsReportedAndUnloads) {
    const auto before = SnapshotFiles(root.string());
    // The hook receives the name of a step and makes it fail by returning true; here that is just
    // the replacement of Cards.crd.
    SetConvertFailureForTests([](const std::string& step) { return step == "replace Cards.crd"; });
    WhenShown([](frmConvert* d) { QTest::mouseClick(d->cmdConvert, Qt::LeftButton); });
    // Start-up tells a failure from Cancel by the result.
    EXPECT_EQ(frmConvert::instance()->exec(), frmConvert::Failed);
    // Cleared before the checks, because a failing ASSERT leaves the test at once and the hook
    // would stay set for later tests.
    SetConvertFailureForTests({});
    EXPECT_FALSE(frmConvert::isLoaded());
    EXPECT_EQ(SnapshotFiles(root.string()), before);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::Critical);
}

// Files that are not of the older format (current ones, say) are never converted, whoever asks.
TEST_F(ConverterWindow, ConvertRefusesFilesThatAreNotOfTheOlderFormat) {
    // SetUp removed the locations file, so these current files lack it too: its absence alone must
    // not make them count as the older format.
    WriteFileBytes(DecksFile, EncodeToString(MakeDeck(1, "Current deck", 2)));
    WriteFileBytes(CardsFile, EncodeToString(MakeCard(1, "One")) + EncodeToString(MakeCard(1, "Two")));
    const auto before = SnapshotFiles(root.string());
    WhenShown([](frmConvert* d) { QTest::mouseClick(d->cmdConvert, Qt::LeftButton); });
    EXPECT_EQ(frmConvert::instance()->exec(), frmConvert::Failed);
    EXPECT_FALSE(frmConvert::isLoaded());
    EXPECT_EQ(SnapshotFiles(root.string()), before);
    EXPECT_FALSE(fs::exists(LocationsFile));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::Critical);
    EXPECT_NE(messages.shown[0].text.find("'Decks.dck' is not of the older format"), std::string::npos)
        << messages.shown[0].text;
}
