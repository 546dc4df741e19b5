/*
 * Exercises the file, folder and drive lists against a small folder tree made afresh for each
 * test. The file list is checked for filtering, order and clicks, the folder list for its rows and
 * for opening a folder by key. The drive test replaces the machine's volumes with two invented
 * ones, so a drive that is not ready can be chosen anywhere.
 */
#include "platform/FileLists.h"

#include "support/TestSupport.h"

#include <QSignalSpy>
#include <QTest>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

class FileListsTest : public ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        art = root / "Art";
        fs::create_directories(art / "Deck");
        fs::create_directories(art / "alpha");
        // Mixed letter case in names and extensions lets one listing prove both the case-blind
        // filter and the case-blind order; notes.txt must be filtered out.
        for (const char* f : {"moon.JPG", "Sun.gif", "notes.txt", "b.bmp", "A.Bmp"})
            WriteFileBytes(art / f, "x");
        folder = QString::fromStdString(art.string());
    }
    void TearDown() override {
        // The volume source is set outside the fixture object, so it is cleared here or the next
        // test would inherit it.
        SetVolumeSourceForTests({});
        ProgramFolderTest::TearDown();
    }
    static QStringList Rows(QListWidget* list) {
        QStringList rows;
        for (int i = 0; i < list->count(); ++i)
            rows << list->item(i)->text().trimmed();
        return rows;
    }
    fs::path art;
    QString folder;
};

TEST_F(FileListsTest, TheFileListMatchesItsPatternsLetterCaseAsideInNameOrder) {
    FileListBox files;
    files.setPattern("*.bmp;*.jpg;*.gif");
    files.setPath(folder);
    EXPECT_EQ(Rows(&files), (QStringList{"A.Bmp", "b.bmp", "moon.JPG", "Sun.gif"}));
    EXPECT_EQ(files.listIndex(), -1);
    EXPECT_TRUE(files.fileName().isEmpty());

    QSignalSpy clicks(&files, &FileListBox::fileClicked);
    EXPECT_TRUE(files.setListIndex(2));
    EXPECT_EQ(files.fileName(), "moon.JPG");
    EXPECT_EQ(clicks.count(), 1);
    // Four rows have the indexes 0 to 3, so 4 is refused and the earlier choice stays.
    EXPECT_FALSE(files.setListIndex(4));
    EXPECT_EQ(files.listIndex(), 2);

    files.show();
    QTest::mouseClick(files.viewport(), Qt::LeftButton, {}, files.visualItemRect(files.item(0)).center());
    EXPECT_EQ(files.fileName(), "A.Bmp");
    EXPECT_EQ(clicks.count(), 2);

    // A new pattern refilters the current folder without another setPath.
    files.setPattern("*.mp3;*.wav");
    EXPECT_EQ(files.count(), 0);
}

TEST_F(FileListsTest, TheFolderListShowsTheChainThenTheSubfoldersAndOpensOnEnter) {
    DirListBox dirs;
    ASSERT_TRUE(dirs.setPath(folder));
    QStringList rows = Rows(&dirs);
    ASSERT_GE(rows.size(), 4);
    EXPECT_EQ(rows.first(), "/");
    EXPECT_EQ(rows.mid(rows.size() - 3), (QStringList{"Art", "alpha", "Deck"}));
    EXPECT_EQ(dirs.highlighted(), folder);

    QSignalSpy changes(&dirs, &DirListBox::pathChanged);
    dirs.setCurrentRow(dirs.count() - 1);
    QTest::keyClick(&dirs, Qt::Key_Return);
    EXPECT_EQ(dirs.path(), folder + "/Deck");
    EXPECT_EQ(changes.count(), 1);

    EXPECT_FALSE(dirs.setPath(folder + "/missing"));
    EXPECT_EQ(dirs.path(), folder + "/Deck");
}

TEST_F(FileListsTest, ADriveThatIsNotReadyIsReportedAndTheListsGoBack) {
    QString media = QString::fromStdString((root / "cd").string());
    fs::create_directories(root / "cd");
    SetVolumeSourceForTests([media] { return QList<Volume>{{"/", "", true}, {media, "CD", false}}; });
    // Both volumes are a prefix of this path; the longer root wins over "/".
    EXPECT_EQ(DriveOf(media + "/x/y"), media);
    EXPECT_EQ(DriveOf(folder), "/");

    DriveListBox drives;
    DirListBox dirs;
    ASSERT_EQ(drives.count(), 2);
    ASSERT_TRUE(dirs.setPath(folder));
    // Done before the spy exists, so that the spy counts just the move to the unready drive.
    drives.setDrive(folder);
    QSignalSpy changes(&drives, &DriveListBox::driveChanged);
    drives.setDrive(media);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_FALSE(FollowDriveChange(&drives, &dirs, folder));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "This device is currently unavailable!");
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::Critical);
    EXPECT_EQ(drives.drive(), "/");
    EXPECT_EQ(dirs.path(), folder);
    // Going back to "/" raises no second driveChanged, which would otherwise start the handling
    // again.
    EXPECT_EQ(changes.count(), 1);
}

} // namespace
