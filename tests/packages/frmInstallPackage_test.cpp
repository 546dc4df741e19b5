/*
 * Drives the package install window and its dialogs through real clicks and key presses, then
 * checks both what they show and what ends up in the data files. Each window test writes package
 * files into the packages folder, opens the shared window, selects a row and presses a button.
 * Dialogs that open during a click are answered by a handler registered with WhileModal
 * beforehand, and StopModal ends that handling. The message texts and answers pass through the
 * fixture's messages object, so a test scripts an answer before the action that asks for it.
 */
#include "packages/PackageUiFixture.h"

#include "core/mdlStore.h"
#include "packages/frmDesignExists.h"
#include "packages/frmInstallPackage.h"
#include "packages/frmPackageInfo.h"
#include "packages/frmPackageSummary.h"
#include "platform/FileLists.h"
#include "spreads/frmDeckChooser.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The window is a single shared instance, so each test has to unload it; otherwise the next one
// would start with the earlier selection and state.
class InstallWindowTest : public PackageUiTest {
  protected:
    void SetUp() override {
        PackageUiTest::SetUp();
        WritePicture(fs::path(CardsFolder) / "C000000.bmp", 20, 30);
    }
    void TearDown() override {
        // The form goes first, while the folders and message hooks of the base fixture are still
        // in place.
        frmInstallPackage::unloadForm();
        PackageUiTest::TearDown();
    }
    // Returns what loaded() reports once pending events have run, not the instance that was passed
    // to ShowForm.
    frmInstallPackage* Open() {
        ShowForm(frmInstallPackage::instance());
        Settle();
        return frmInstallPackage::loaded();
    }
};

// Opens the writing end of a pipe when a reader still waits on it after a few seconds, so that a
// reader that blocks fails its test instead of hanging it.
class PipeGuard {
  public:
    // The thread starts inside the initializer list and uses the mutex, the condition variable and
    // both flags at once, so thread_ has to stay the last member declared.
    explicit PipeGuard(const fs::path& pipe)
        : thread_([this, pipe] {
              std::unique_lock<std::mutex> lock(mutex_);
              // The predicate is checked before waiting too, so a guard destroyed before the
              // thread gets here still ends at once; five seconds pass only when the reader is
              // stuck.
              if (done_.wait_for(lock, std::chrono::seconds(5), [this] { return finished_; })) return;
              fired = true;
              // With O_NONBLOCK, opening a pipe for writing fails when nobody reads it, so the
              // guard itself cannot hang. Opening and closing it releases a blocked reader, which
              // then sees end of file.
              int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
              if (fd >= 0) ::close(fd);
          }) {}
    // Setting the flag under the lock prevents a missed wake-up, and joining here keeps the thread
    // from outliving the members it uses.
    ~PipeGuard() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            finished_ = true;
        }
        done_.notify_all();
        thread_.join();
    }
    std::atomic<bool> fired{false};

  private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread thread_;
};

TEST_F(InstallWindowTest, InstallsAPackageWithOneClashRenamedThroughTheDialog) {
    InstallDeck(7, "Tarot", 3, true);
    InstallSpread(4, "Cross", 3, {7});
    WriteFileBytes(PackagesFolder + "Road.pck", Pack({"Tarot"}, {"Cross"}));
    EmptyInstallation();
    WritePicture(fs::path(CardsFolder) / "C000000.bmp", 20, 30);
    // Only the deck name is taken again, so the clash dialog is expected for Tarot and not for
    // Cross.
    InstallDeck(1, "Tarot", 1);

    frmInstallPackage* w = Open();
    EXPECT_FALSE(w->cmdInstall->isEnabled());
    EXPECT_FALSE(w->cmdDelete->isEnabled());
    EXPECT_FALSE(w->cmdInfo->isEnabled());
    int row = RowOf(w->filSelection, QStringLiteral("Road.pck"));
    ASSERT_GE(row, 0);
    ClickRow(w->filSelection, row);
    EXPECT_TRUE(w->cmdInstall->isEnabled());

    QString caption, chooserCaption, headline, decks, spreads;
    // Registered before the click because the dialogs run inside it. The clash dialog can reach
    // the handler more than once, and the visibility test makes sure Rename is pressed only while
    // the choice panel is showing.
    WhileModal([&](QWidget* m) {
        if (auto* d = qobject_cast<frmDesignExists*>(m)) {
            caption = d->windowTitle();
            if (d->picDoWhat->isVisible()) {
                Click(d->cmdRename);
                EXPECT_EQ(d->txtDesignName->text(), QStringLiteral("Tarot (Copy)"));
                Click(d->cmdOK);
            }
        } else if (auto* c = qobject_cast<frmDeckChooser*>(m)) {
            chooserCaption = c->windowTitle();
            ClickTick(c->chkAnyDeck);
            Click(c->cmdClose);
        } else if (auto* s = qobject_cast<frmPackageSummary*>(m)) {
            headline = s->Label1->text();
            decks = s->txtDecksCount->text();
            spreads = s->txtSpreadsCount->text();
            Click(s->cmdCancel);
        }
    });
    Click(w->cmdInstall);
    StopModal();
    Settle();
    EXPECT_EQ(caption, QStringLiteral("Deck 'Tarot' exists."));
    EXPECT_EQ(chooserCaption, QStringLiteral("Choose decks to work with spread: Cross"));
    // Ticking the any-deck box is stored as a count of -1 instead of a list of ids.
    EXPECT_EQ(All<SpreadRecord>(SpreadsFile).at(0).LinkedDeckCount, -1);
    EXPECT_EQ(headline, QStringLiteral("The package was successfully installed."));
    EXPECT_EQ(decks, QStringLiteral("1"));
    EXPECT_EQ(spreads, QStringLiteral("1"));
    // A successful install unloads the window, so w is not used from here on.
    EXPECT_FALSE(frmInstallPackage::isLoaded());
    EXPECT_TRUE(fs::is_empty(TempFolder));

    // The installed deck and spread deal a reading.
    auto decksNow = All<DeckRecord>(DecksFile);
    ASSERT_EQ(decksNow.size(), 2u);
    EXPECT_EQ(decksNow[1].DeckName.trimmed(), "Tarot (Copy)");
    EXPECT_TRUE(SpreadHasUsableDeck("Cross"));
    EXPECT_TRUE(DeckIsUsable(decksNow[1].DeckID, 3));
}

TEST_F(InstallWindowTest, InfoShowsTheContentsAndDeleteAsksFirst) {
    InstallSpread(4, "Cross", 1, {});
    WriteFileBytes(PackagesFolder + "Spreads.pck", Pack({}, {"Cross"}));
    frmInstallPackage* w = Open();
    ClickRow(w->filSelection, RowOf(w->filSelection, QStringLiteral("Spreads.pck")));
    QStringList spreadRows;
    int deckRows = -1;
    QString attachment = QStringLiteral("unset");
    WhileModal([&](QWidget* m) {
        if (auto* i = qobject_cast<frmPackageInfo*>(m)) {
            for (int r = 0; r < i->lstSpreads->count(); ++r)
                spreadRows << i->lstSpreads->item(r)->text();
            deckRows = i->lstDecks->count();
            attachment = i->txtAttachment->text();
            Click(i->cmdCancel);
        }
    });
    Click(w->cmdInfo);
    StopModal();
    EXPECT_EQ(spreadRows, QStringList{QStringLiteral("Cross")});
    EXPECT_EQ(deckRows, 0);
    EXPECT_EQ(attachment, QString());
    EXPECT_TRUE(frmInstallPackage::FilesExtracted);

    // The Delete key and the button lead to the same question: the first is answered No and keeps
    // the file, the second Yes and removes it.
    messages.answer(MsgAnswer::No);
    QTest::keyClick(w->filSelection, Qt::Key_Delete);
    EXPECT_TRUE(fs::exists(PackagesFolder + "Spreads.pck"));
    messages.answer(MsgAnswer::Yes);
    Click(w->cmdDelete);
    EXPECT_FALSE(fs::exists(PackagesFolder + "Spreads.pck"));
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, "Are you sure you want to delete package 'Spreads.pck' ?");
    EXPECT_EQ(messages.shown[0].defaultButton, MsgAnswer::No);
    EXPECT_FALSE(w->cmdInstall->isEnabled());
}

TEST_F(InstallWindowTest, ListsOnlyPackagesThatAreRegularFilesAndNeverWaitsOnAPipe) {
    InstallSpread(4, "Cross", 1, {});
    WriteFileBytes(PackagesFolder + "Spreads.pck", Pack({}, {"Cross"}));
    const fs::path pipe = root / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    fs::create_symlink(pipe, PackagesFolder + "link.pck");
    fs::create_symlink("/dev/zero", PackagesFolder + "device.pck");
    fs::create_symlink(root / "nowhere.pck", PackagesFolder + "dangling.pck");
    fs::create_symlink(PackagesFolder + "Spreads.pck", PackagesFolder + "other.pck");
    fs::create_directory_symlink(CardsFolder, PackagesFolder + "cards-link");
    frmInstallPackage* w = Open();
    std::vector<std::string> listed;
    for (int r = 0; r < w->filSelection->count(); ++r)
        listed.push_back(w->filSelection->item(r)->text().toStdString());
    // The order ignores letter case: in plain byte order "Spreads.pck" would come before
    // "other.pck".
    EXPECT_EQ(listed, (std::vector<std::string>{"other.pck", "Spreads.pck"}));
    // Nor is a link that names no folder listed among the folders; a link to a folder is.
    std::vector<std::string> folders;
    for (int r = 0; r < w->dirSelection->count(); ++r)
        folders.push_back(w->dirSelection->item(r)->text().trimmed().toStdString());
    ASSERT_GE(folders.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(folders.end() - 2, folders.end()),
              (std::vector<std::string>{"Attachments", "cards-link"}));

    // A package swapped for a link to the pipe after it was listed is refused, not waited on.
    ClickRow(w->filSelection, RowOf(w->filSelection, QStringLiteral("Spreads.pck")));
    // The swap comes after the selection, so the row still names a package while the path behind
    // it now leads to the pipe.
    fs::remove(PackagesFolder + "Spreads.pck");
    fs::create_symlink(pipe, PackagesFolder + "Spreads.pck");
    WhileModal([](QWidget* m) { m->close(); });
    for (QPushButton* b : {w->cmdInfo, w->cmdInstall}) {
        SCOPED_TRACE(b->text().toStdString());
        messages.shown.clear();
        {
            // The inner block destroys the guard right after the click, so a click that returns
            // promptly does not cost the five-second wait.
            PipeGuard guard(pipe);
            Click(b);
            EXPECT_FALSE(guard.fired);
        }
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, "Unable to open package");
        // Fatal on purpose, since the next pass clicks a button of this same window.
        ASSERT_TRUE(frmInstallPackage::isLoaded());
    }
    EXPECT_EQ(All<SpreadRecord>(SpreadsFile).size(), 1u);
}

TEST_F(InstallWindowTest, DamagedPackageKeepsTheWindowOpen) {
    // The braces build the string from single characters, so the zero byte is kept instead of
    // ending the text.
    WriteFileBytes(PackagesFolder + "Bad.pck", std::string{'\x05', '\0', 'a', 'b'});
    frmInstallPackage* w = Open();
    ClickRow(w->filSelection, RowOf(w->filSelection, QStringLiteral("Bad.pck")));
    Click(w->cmdInstall);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Unable to open package");
    EXPECT_TRUE(frmInstallPackage::isLoaded());
    EXPECT_TRUE(All<DeckRecord>(DecksFile).empty());
}

TEST_F(InstallWindowTest, ClashDialogRefusesEmptyAndTakenNamesAndIgnoresEscape) {
    frmDesignExists d(2, "Three Cards");
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Spread 'Three Cards' exists."));
    d.show();
    QTest::keyClick(&d, Qt::Key_Escape);
    d.close();
    EXPECT_TRUE(d.isVisible());
    Click(d.cmdRename);
    d.txtDesignName->setText(QStringLiteral("   "));
    QTest::keyClick(d.txtDesignName, Qt::Key_Return);
    EXPECT_EQ(messages.shown.back().text, "You must enter a design name.");
    Click(d.cmdCancel);
    EXPECT_TRUE(d.picDoWhat->isVisible());
    EXPECT_EQ(d.txtDesignName->text(), QString());
    Click(d.cmdSkipAll);
    // The choice is left in a global, where 5 means skip this and all later clashes.
    EXPECT_EQ(InstallConflictChoice, 5);
    EXPECT_FALSE(d.isVisible());

    // The proposed name is cut to 30 characters in total: 23 from the old name plus the 7 of "
    // (Copy)".
    frmDesignExists longName(1, std::string(41, 'x'));
    Click(longName.cmdRename);
    EXPECT_EQ(longName.txtDesignName->text(), QString(23, QLatin1Char('x')) + QStringLiteral(" (Copy)"));
}

} // namespace
