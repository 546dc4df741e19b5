/*
 * Drives the package creation window with real clicks and checks the package it writes, the
 * messages it shows and what it leaves in Temp. A test installs decks and spreads, calls Open,
 * ticks rows and clicks Create or Cancel. Clicks that open a modal window do not return until it
 * closes, so WhileModal has to be armed first and StopModal called afterwards. Entries then
 * unpacks the finished package into Temp, which makes any check that Temp is empty belong before
 * it.
 */
#include "packages/PackageUiFixture.h"

#include "core/frmSetPassword.h"
#include "packages/frmCreatePackage.h"
#include "packages/frmCreatePackageSummary.h"
#include "platform/FileLists.h"
#include "support/VisibleEdge.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>

namespace fs = std::filesystem;

namespace {

class CreateWindowTest : public PackageUiTest {
  protected:
    // The window is unloaded first, so that the Settle in the base class still delivers its
    // deferred deletion.
    void TearDown() override {
        frmCreatePackage::unloadForm();
        PackageUiTest::TearDown();
    }
    // Ticks an entry by clicking its check box.
    static void Tick(QListWidget* list, const QString& text) { ClickRow(list, RowOf(list, text), 8); }
    static QStringList TickedRows(const QListWidget* list) {
        QStringList out;
        for (int r = 0; r < list->count(); ++r)
            if (list->item(r)->checkState() == Qt::Checked) out << list->item(r)->text();
        return out;
    }
    frmCreatePackage* Open() {
        // The returned pointer is good until the window unloads; after that the tests ask
        // isLoaded() instead.
        ShowForm(frmCreatePackage::instance());
        Settle();
        return frmCreatePackage::loaded();
    }
    // The package's entries by bare name.
    static std::map<std::string, std::string> Entries(const std::string& path) {
        // Unpacking goes through the program's own Temp, so leftovers would be counted as entries.
        // It is emptied again at the end for the same reason.
        ClearTempFolder();
        EXPECT_TRUE(ExtractPackageFile(path, TempFolder));
        std::map<std::string, std::string> out;
        for (const auto& e : fs::directory_iterator(TempFolder))
            out[e.path().filename().string()] = ReadFileBytes(e.path());
        ClearTempFolder();
        return out;
    }
};

TEST_F(CreateWindowTest, PacksATickedSpreadWithItsDecksAttachmentAndPassword) {
    InstallDeck(1, "Alpha", 2);
    InstallDeck(2, "Beta", 1);
    InstallDeck(3, "Gamma", 1);
    // Gamma belongs to no chosen spread and must stay out of the package; it shows that a
    // selection is packed, not everything installed.
    InstallSpread(5, "Cross", 2, {2, 1});
    WriteFileBytes(root / "guide.txt", "read me");
    std::string decksBefore = ReadFileBytes(DecksFile);

    frmCreatePackage* w = Open();
    EXPECT_EQ(w->txtFilename->text(), QStringLiteral("Ambrelis Package - 1.pck"));
    EXPECT_FALSE(w->cmdCreate->isEnabled());
    Tick(w->lstAvailableSpreads, QStringLiteral("Cross"));
    // Ticking the spread has ticked the decks it needs as well, without a click in the deck list.
    EXPECT_EQ(TickedRows(w->lstAvailableDecks),
              (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")}));
    EXPECT_TRUE(w->cmdCreate->isEnabled());

    // One answer serves both windows that follow, telling them apart by type. It is polled every
    // 20 ms and holds references to locals, so it must be stopped before they go out of scope.
    WhileModal([&](QWidget* m) {
        if (auto* d = qobject_cast<QFileDialog*>(m)) {
            // Typed into the dialog's own name box, as a user would.
            d->setDirectory(QString::fromStdString(root.string()));
            auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            // A failed ASSERT returns from the lambda, not from the test.
            ASSERT_NE(name, nullptr);
            name->setText(QStringLiteral("guide.txt"));
            QTest::keyClick(name, Qt::Key_Return);
        } else if (auto* p = qobject_cast<frmSetPassword*>(m)) {
            p->txtPassword1->setText(QStringLiteral("sesame"));
            p->txtPassword2->setText(QStringLiteral("sesame"));
            Click(p->cmdOK);
        }
    });
    Click(w->cmdAttach);
    EXPECT_EQ(w->txtAttachment->text().toStdString(), (root / "guide.txt").string());
    EXPECT_FALSE(w->cmdAttach->isEnabled());
    EXPECT_TRUE(w->cmdDeAttach->isEnabled());
    ClickTick(w->chkPassword);
    EXPECT_TRUE(w->chkPassword->isChecked());
    // Stopped so that the summary meets its own answer alone.
    StopModal();

    // Copied while the summary is up, because it is closed before the checks run.
    QString summaryCaption, attachment, decks, spreads;
    WhileModal([&](QWidget* m) {
        if (auto* s = qobject_cast<frmCreatePackageSummary*>(m)) {
            summaryCaption = s->windowTitle();
            attachment = s->txtAttachment->text();
            decks = s->txtDecksCount->text();
            spreads = s->txtSpreadsCount->text();
            // Cancel closes the summary without undoing the package, which is read back below.
            Click(s->cmdCancel);
        }
    });
    Click(w->cmdCreate);
    StopModal();
    Settle();
    EXPECT_EQ(summaryCaption, QStringLiteral("Package Summary - Ambrelis Package - 1.pck"));
    EXPECT_EQ(attachment, QStringLiteral("guide.txt"));
    EXPECT_EQ(decks, QStringLiteral("2"));
    EXPECT_EQ(spreads, QStringLiteral("1"));
    EXPECT_FALSE(frmCreatePackage::isLoaded());
    // Checked before Entries, which fills and clears the same folder.
    EXPECT_TRUE(fs::is_empty(TempFolder));

    auto entries = Entries(PackagesFolder + "Ambrelis Package - 1.pck");
    std::vector<std::string> names;
    for (const auto& [n, b] : entries)
        names.push_back(n);
    // In the map's sorted order. Alpha's two cards and Beta's one give three pictures; Gamma's is
    // absent.
    EXPECT_EQ(names, (std::vector<std::string>{"ATT - guide.txt", "CU00101.bmp", "CU00102.bmp", "CU00201.bmp",
                                               "Temp.crd", "Temp.dck", "Temp.loc", "Temp.spr"}));
    EXPECT_EQ(entries["ATT - guide.txt"], "read me");
    // Records as stored, but for the password fields.
    std::vector<DeckRecord> installed = All<DeckRecord>(DecksFile);
    // Records lie back to back with nothing between them: Alpha starts at 0 and Beta at
    // DeckRecord::Length.
    ASSERT_EQ(entries["Temp.dck"].size(), 2 * DeckRecord::Length);
    for (int i = 0; i < 2; ++i) {
        DeckRecord packed;
        DecodeRecord(reinterpret_cast<const unsigned char*>(entries["Temp.dck"].data()) +
                         i * DeckRecord::Length,
                     packed);
        // The expected record is the installed one with two fields changed, so any other
        // difference fails the comparison.
        DeckRecord want = installed[static_cast<std::size_t>(i)];
        want.IsProtected = true;
        want.Password = "sesame";
        EXPECT_EQ(packed, want);
    }
    // Alpha's 2 cards and Beta's 1 are the first 3 records of the installed file; Gamma's card
    // comes after them and is cut off.
    EXPECT_EQ(entries["Temp.crd"], ReadFileBytes(CardsFile).substr(0, 3 * CardRecord::Length));
    // The whole file matches because Cross is the sole spread installed.
    EXPECT_EQ(entries["Temp.loc"], ReadFileBytes(LocationsFile));
    // The password goes into the packed copy; the installed decks must not become protected.
    EXPECT_EQ(ReadFileBytes(DecksFile), decksBefore);
}

TEST_F(CreateWindowTest, RefusesTempAndBadNamesAndAsksBeforeOverwriting) {
    InstallDeck(1, "Alpha", 1);
    frmCreatePackage* w = Open();
    Tick(w->lstAvailableDecks, QStringLiteral("Alpha"));

    // Temp and the folders under it are refused as a target.
    fs::create_directories(TempFolder + "inner");
    w->dirSelection->setPath(QString::fromStdString(TempFolder + "inner"));
    // back() on an empty list is undefined, so this has to stop the test first.
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().text,
              "This folder and its subfolders are solely for the use of Ambrelis. "
              "Please select a different folder.");
    EXPECT_NE(w->dirSelection->path().toStdString() + "/", TempFolder + "inner/");

    for (const char* bad : {"a/b", "what?"}) {
        w->txtFilename->setText(QString::fromLatin1(bad));
        Click(w->cmdCreate);
        EXPECT_EQ(messages.shown.back().text,
                  "Invalid FileName!\rA valid filename cannot contain \\, /, :, *, ?, <, > or |.");
        EXPECT_TRUE(frmCreatePackage::isLoaded());
    }
    WriteFileBytes(PackagesFolder + "Mine.pck", "old");
    // Typed without an extension, yet it must be found to clash with Mine.pck.
    w->txtFilename->setText(QStringLiteral("Mine"));
    // Refusing leaves the old bytes and the open window as they were, although Yes is the default
    // button.
    messages.answer(MsgAnswer::No);
    Click(w->cmdCreate);
    EXPECT_EQ(messages.shown.back().text, "Package already exists. Overwrite?");
    EXPECT_EQ(messages.shown.back().defaultButton, MsgAnswer::Yes);
    EXPECT_EQ(ReadFileBytes(PackagesFolder + "Mine.pck"), "old");
    EXPECT_TRUE(frmCreatePackage::isLoaded());
    // The box still shows every choice, and Cancel asks first.
    EXPECT_EQ(TickedRows(w->lstAvailableDecks), QStringList{QStringLiteral("Alpha")});
    messages.answer(MsgAnswer::Yes);
    Click(w->cmdCancel);
    EXPECT_EQ(messages.shown.back().text, "Are you sure you want to cancel creating this package?");
    Settle();
    EXPECT_FALSE(frmCreatePackage::isLoaded());
    // is_empty throws for a missing path, so this also shows that closing the window left the
    // folder in place.
    EXPECT_TRUE(fs::is_empty(TempFolder / fs::path("inner")));
}

// A ticked deck that cannot be read gives one message, no package and no summary; the window
// closes as after any failed write.
TEST_F(CreateWindowTest, UnreadableDecksGiveNoPackageAndNoSummary) {
    InstallDeck(1, "Alpha", 1);
    frmCreatePackage* w = Open();
    Tick(w->lstAvailableDecks, QStringLiteral("Alpha"));
    // Moved away after the tick, so the list was filled from a good file and the failure comes
    // when Create reads it again. A directory under the same name exists but cannot be read as
    // records.
    fs::rename(DecksFile, root / "Decks.away");
    fs::create_directory(DecksFile);
    bool summary = false;
    WhileModal([&](QWidget* m) {
        if (auto* s = qobject_cast<frmCreatePackageSummary*>(m)) {
            summary = true;
            // Not expected to run; it closes a summary that appears by mistake, which would
            // otherwise block the click for ever.
            Click(s->cmdCancel);
        }
    });
    Click(w->cmdCreate);
    StopModal();
    Settle();
    EXPECT_FALSE(summary);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "Unable to open the file 'Decks.dck'.\rIt is not a regular file. Nothing was changed.");
    EXPECT_FALSE(fs::exists(PackagesFolder + "Ambrelis Package - 1.pck"));
    // A failed run must not leave a copied attachment folder behind either.
    EXPECT_TRUE(fs::is_empty(PackagesFolder + "Attachments"));
    EXPECT_TRUE(fs::is_empty(TempFolder));
    EXPECT_FALSE(frmCreatePackage::isLoaded());
}

// Yes to "Package already exists. Overwrite?" replaces the old package only with a whole new one:
// on a full disk the old one stays and the message says so.
TEST_F(CreateWindowTest, AFailedOverwriteKeepsTheOldPackage) {
    InstallDeck(1, "Alpha", 3);
    WriteFileBytes(PackagesFolder + "Mine.pck", "old");
    frmCreatePackage* w = Open();
    Tick(w->lstAvailableDecks, QStringLiteral("Alpha"));
    w->txtFilename->setText(QStringLiteral("Mine"));
    messages.answer(MsgAnswer::Yes);
    // The limit stands in for a full disk and covers the click alone. The message names Mine.pck,
    // so it was the package that outgrew 16000 bytes, not one of the files gathered for it.
    WithFileSizeLimit(16000, [&] { Click(w->cmdCreate); });
    Settle();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, "Package already exists. Overwrite?");
    EXPECT_EQ(messages.shown[1].text,
              "Unable to create package.  Error27: File too large\rThe file 'Mine.pck' "
              "could not be written. Nothing was changed.");
    EXPECT_EQ(ReadFileBytes(PackagesFolder + "Mine.pck"), "old");
    // Mine.pck and the Attachments folder; a scratch file left by the failed write would be a
    // third.
    EXPECT_EQ(std::distance(fs::directory_iterator(PackagesFolder), fs::directory_iterator()), 2);
    EXPECT_FALSE(frmCreatePackage::isLoaded());
}

// The read-only attachment box shows its edge on the black window.
TEST_F(CreateWindowTest, TheAttachmentBoxShowsItsEdge) {
    ExpectVisibleEdge(Open()->txtAttachment);
}

TEST_F(CreateWindowTest, CancelledPasswordLeavesTheBoxUnticked) {
    frmCreatePackage* w = Open();
    WhileModal([&](QWidget* m) {
        if (auto* p = qobject_cast<frmSetPassword*>(m)) Click(p->cmdCancel);
    });
    ClickTick(w->chkPassword);
    StopModal();
    // The click alone would tick the box, so giving up the password has to take the tick back.
    EXPECT_FALSE(w->chkPassword->isChecked());
    Click(w->cmdCancel); // nothing chosen: no question
    EXPECT_TRUE(messages.shown.empty());
}

} // namespace
