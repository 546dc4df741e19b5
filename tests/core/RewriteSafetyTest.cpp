// Writes and rewrites of record files on a failing disk, cut off part-way, and of files that are
// links, private or not regular files at all.
#include "RecordBytes.h"

#include "core/mdlRecordFile.h"
#include "core/mdlStore.h"
#include "core/mdlVariables.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

DiaryRecord Entry(const std::string& name, char fill) {
    DiaryRecord r;
    r.EntryName = name;
    r.Notes = std::string(2500, fill);
    return r;
}

fs::perms Mode(const fs::path& p) {
    return fs::status(p).permissions();
}

class RewriteSafety : public ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        for (auto [name, fill] : {std::pair{"One", 'a'}, {"Two", 'b'}, {"Three", 'c'}})
            ASSERT_TRUE(AppendRecord(DiaryFile, Entry(name, fill)));
    }
};

} // namespace

TEST_F(RewriteSafety, AWriteThatFailsPartWayLeavesTheFileExactlyAsItWas) {
    const std::string before = ReadFileBytes(DiaryFile);
    const std::size_t len = DiaryRecord::Length;
    struct Case {
        const char* what;
        int record;
        std::size_t limit; // bytes any file may reach
    } cases[] = {
        {"replace the second record", 2, len + 100},
        {"replace the last record", 3, 2 * len + 1000},
        {"append a fourth", 4, 3 * len + 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.shown.clear();
        bool written = true;
        WithFileSizeLimit(c.limit, [&] { written = WriteRecord(DiaryFile, c.record, Entry("New", 'z')); });
        EXPECT_FALSE(written);
        EXPECT_EQ(ReadFileBytes(DiaryFile), before);
        EXPECT_FALSE(fs::exists(root / "Diaries.tmp"));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].icon, MsgIcon::Critical);
        EXPECT_NE(messages.shown[0].text.find("Nothing was changed."), std::string::npos)
            << messages.shown[0].text;
    }
    // Without the limit the same writes land.
    ASSERT_TRUE(WriteRecord(DiaryFile, 2, Entry("New", 'z')));
    DiaryRecord r;
    ASSERT_TRUE(ReadRecord(DiaryFile, 2, r));
    EXPECT_EQ(r.EntryName.trimmed(), "New");
    EXPECT_EQ(CountDiaryRecords(DiaryFile), 3);
}

TEST_F(RewriteSafety, AFailedAppendPutsBackATrailingPartRecord) {
    WriteFileBytes(DiaryFile, ReadFileBytes(DiaryFile) + "partial");
    const std::string before = ReadFileBytes(DiaryFile);
    bool written = true;
    WithFileSizeLimit(before.size() + 10, [&] { written = WriteRecord(DiaryFile, 4, Entry("New", 'z')); });
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadFileBytes(DiaryFile), before);
}

TEST_F(RewriteSafety, RewritesKeepTheDataFilesPermissions) {
    fs::permissions(DiaryFile, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(WriteRecord(DiaryFile, 1, Entry("Changed", 'y')));
    EXPECT_EQ(Mode(DiaryFile), fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(DeleteDiary("Two"));
    EXPECT_EQ(Mode(DiaryFile), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(CountDiaryRecords(DiaryFile), 2);

    fs::permissions(DiaryFile, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(DeleteDiary("Three"));
    EXPECT_EQ(Mode(DiaryFile), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(RewriteSafety, ADataFileThatIsALinkIsUpdatedAtItsTarget) {
    fs::create_directories(root / "elsewhere");
    fs::path target = root / "elsewhere" / "diary.dat";
    fs::rename(DiaryFile, target);
    fs::create_symlink(target, DiaryFile);

    ASSERT_TRUE(WriteRecord(DiaryFile, 2, Entry("Changed", 'y')));
    ASSERT_TRUE(DeleteDiary("One"));
    ASSERT_TRUE(WriteRecord(DiaryFile, 3, Entry("Added", 'x')));

    EXPECT_TRUE(fs::is_symlink(DiaryFile));
    EXPECT_EQ(fs::read_symlink(DiaryFile), target);
    std::vector<DiaryRecord> all;
    ASSERT_TRUE(ReadAllRecords(target.string(), all));
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].EntryName.trimmed(), "Changed");
    EXPECT_EQ(all[1].EntryName.trimmed(), "Three");
    EXPECT_EQ(all[2].EntryName.trimmed(), "Added");
    EXPECT_FALSE(fs::exists(root / "Diaries.tmp"));
    EXPECT_FALSE(fs::exists(root / "elsewhere" / "Diaries.tmp"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(RewriteSafety, ARecordFileThatIsAPipeOrADeviceIsReportedAndNeverHangs) {
    struct Case {
        const char* what;
        std::function<void()> make;
        std::function<bool()> stillThere;
    } cases[] = {
        {"a named pipe", [] { ASSERT_EQ(::mkfifo(DiaryFile.c_str(), 0644), 0); },
         [] { return fs::is_fifo(DiaryFile); }},
        // Endless to read: a read of the whole file would never end.
        {"a link to a device", [] { fs::create_symlink("/dev/zero", DiaryFile); },
         [] { return fs::is_symlink(DiaryFile) && fs::is_character_file("/dev/zero"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(DiaryFile);
        c.make();
        // Each call that touches the file must return with one message instead of waiting; the
        // child reports the calls that misbehaved, one bit each.
        int status = RunInChild([&] {
            int bad = 0;
            auto check = [&](int bit, bool result) {
                if (result || messages.shown.size() != 1) bad |= bit;
                messages.shown.clear();
            };
            DiaryRecord r;
            std::vector<DiaryRecord> all;
            check(1, ReadRecord(DiaryFile, 1, r));
            check(2, ReadAllRecords(DiaryFile, all));
            check(4, DeleteDiary("One"));
            check(8, WriteRecord(DiaryFile, 1, Entry("New", 'z')));
            if (FindDiaryByName("One") != -1) bad |= 16;
            ::_exit(bad);
        });
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(c.stillThere());
        EXPECT_FALSE(fs::exists(root / "Diaries.tmp"));
    }
}

TEST_F(RewriteSafety, TheDecksTemporaryFileLiesBesideTheDecksFile) {
    AddDeck(MakeDeck(1, "Kept", 0));
    AddDeck(MakeDeck(2, "Gone", 0));
    // Temp/ is another file system, or gone: the rewrite must not need it.
    fs::remove_all(TempFolder);
    std::string stepFolder;
    SetRewriteStepForTests([&](const std::string& step) {
        if (step == "rename Decks.dck" && fs::exists(root / "Decks.tmp")) stepFolder = "program folder";
    });
    bool deleted = DeleteDeck(2);
    SetRewriteStepForTests({});
    EXPECT_TRUE(deleted);
    EXPECT_EQ(stepFolder, "program folder");
    EXPECT_EQ(CountDeckRecords(DecksFile), 1);
    EXPECT_EQ(FindDeckByName("Gone"), -1);
    EXPECT_TRUE(messages.shown.empty());
}

namespace {

// Records replaced in place behind an undo journal: a run cut off at any step leaves a file that
// the next start puts back whole, and a journal that is not whole never touches the data.
class InPlaceWrite : public RewriteSafety {
  protected:
    void SetUp() override {
        RewriteSafety::SetUp();
        before = ReadFileBytes(DiaryFile);
        journal = UndoPathFor(DiaryFile);
    }
    void TearDown() override {
        SetRewriteStepForTests({});
        RewriteSafety::TearDown();
    }
    // The file with record n (from 1) replaced by bytes.
    std::string With(int n, const std::string& bytes) const {
        std::string all = before;
        all.replace(static_cast<std::size_t>(n - 1) * DiaryRecord::Length, DiaryRecord::Length, bytes);
        return all;
    }
    std::string before, journal;
};

} // namespace

TEST_F(InPlaceWrite, ARunCutOffAtAnyStepIsPutBackWholeAtTheNextStart) {
    const std::string newTwo = EncodeToString(Entry("New", 'z'));
    const std::size_t half = DiaryRecord::Length / 2;
    struct Case {
        const char* what;
        const char* step;  // the step the run ends at
        std::size_t bytes; // new bytes written at that step before the end
    } cases[] = {
        {"once the journal is on disk", "write Diary.dry", 0},
        {"half-way through the record", "write Diary.dry", half},
        {"all but the last byte written", "write Diary.dry", DiaryRecord::Length - 1},
        {"written and synced, the journal still there", "written Diary.dry", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFileBytes(DiaryFile, before);
        int status = RunInChild([&] {
            SetRewriteStepForTests([&](const std::string& step) {
                if (step != c.step) return;
                // The journal is private (old diary text) and whole before the first new byte.
                struct stat st {};
                if (::stat(journal.c_str(), &st) != 0 || (st.st_mode & 0777) != 0600) ::_exit(3);
                if (c.bytes > 0) {
                    int fd = ::open(DiaryFile.c_str(), O_WRONLY);
                    if (::pwrite(fd, newTwo.data(), c.bytes, DiaryRecord::Length) !=
                        static_cast<ssize_t>(c.bytes))
                        ::_exit(4);
                    ::close(fd);
                }
                ::_exit(7);
            });
            WriteRecord(DiaryFile, 2, Entry("New", 'z'));
            ::_exit(0);
        });
        ASSERT_EQ(status, 7);
        EXPECT_TRUE(fs::exists(journal));
        EXPECT_TRUE(UndoInterruptedWrites({DiaryFile}));
        EXPECT_EQ(ReadFileBytes(DiaryFile), before);
        EXPECT_FALSE(fs::exists(journal));
        EXPECT_TRUE(messages.shown.empty());
    }
    // A run that ends leaves the new record and no journal.
    ASSERT_TRUE(WriteRecord(DiaryFile, 2, Entry("New", 'z')));
    EXPECT_EQ(ReadFileBytes(DiaryFile), With(2, newTwo));
    EXPECT_FALSE(fs::exists(journal));
    EXPECT_TRUE(UndoInterruptedWrites({DiaryFile}));
    EXPECT_EQ(ReadFileBytes(DiaryFile), With(2, newTwo));
}

TEST_F(InPlaceWrite, AJournalThatIsNotWholeOrNotForThisFileLeavesTheDataAsItIs) {
    // A real journal of record 3, taken from a run stopped before its write.
    RunInChild([&] {
        SetRewriteStepForTests([](const std::string& step) {
            if (step == "write Diary.dry") ::_exit(7);
        });
        WriteRecord(DiaryFile, 3, Entry("New", 'z'));
    });
    const std::string whole = ReadFileBytes(journal);
    ASSERT_GT(whole.size(), DiaryRecord::Length);
    // What the data file holds meanwhile: a half-new third record.
    const std::string halfNew = With(3, std::string(DiaryRecord::Length, 'q'));
    std::string badSum = whole;
    badSum[whole.size() / 2] ^= 1;
    std::string badMagic = whole;
    badMagic[0] = 'X';
    struct Case {
        const char* what;
        std::string journalBytes;
        std::string data;       // the data file beside it
        std::string expected;   // the data file after the undo
        bool renamedIn = false; // the data file was replaced by another since, as a rewrite does
    } cases[] = {
        {"torn: cut short by a byte", whole.substr(0, whole.size() - 1), halfNew, halfNew},
        {"torn: only the header", whole.substr(0, 32), halfNew, halfNew},
        {"empty", "", halfNew, halfNew},
        {"a byte of the old record changed", badSum, halfNew, halfNew},
        {"another program's file", badMagic, halfNew, halfNew},
        {"for a file of another size", whole, halfNew + "extra", halfNew + "extra"},
        {"whole and for this file", whole, halfNew, before},
        // Last: the journal's file is gone for the rest of the cases.
        {"for the file a rewrite has replaced since", whole, halfNew, halfNew, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.renamedIn) {
            WriteFileBytes(root / "other", c.data);
            fs::rename(root / "other", DiaryFile);
        } else {
            WriteFileBytes(DiaryFile, c.data);
        }
        WriteFileBytes(journal, c.journalBytes);
        EXPECT_TRUE(UndoInterruptedWrites({DiaryFile}));
        EXPECT_EQ(ReadFileBytes(DiaryFile), c.expected);
        EXPECT_FALSE(fs::exists(journal));
    }
    // A folder in the journal's place is not ours to remove.
    fs::create_directory(journal);
    EXPECT_TRUE(UndoInterruptedWrites({DiaryFile}));
    EXPECT_TRUE(fs::is_directory(journal));
    fs::remove(journal);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(InPlaceWrite, ALeftJournalIsPutBackBeforeTheNextWriteOfItsFile) {
    RunInChild([&] {
        SetRewriteStepForTests([&](const std::string& step) {
            if (step != "write Diary.dry") return;
            int fd = ::open(DiaryFile.c_str(), O_WRONLY);
            (void)!::pwrite(fd, "garbage", 7, 2 * DiaryRecord::Length);
            ::close(fd);
            ::_exit(7);
        });
        WriteRecord(DiaryFile, 3, Entry("New", 'z'));
    });
    ASSERT_NE(ReadFileBytes(DiaryFile), before);
    // No start in between: the save of another record must not bury the third one's old bytes.
    const std::string newOne = EncodeToString(Entry("First", 'y'));
    ASSERT_TRUE(WriteRecord(DiaryFile, 1, Entry("First", 'y')));
    EXPECT_EQ(ReadFileBytes(DiaryFile), With(1, newOne));
    EXPECT_FALSE(fs::exists(journal));
}

TEST_F(InPlaceWrite, AJournalThatCannotBeWrittenLeavesTheFileUnwritten) {
    bool written = true;
    WithFileSizeLimit(100, [&] { written = WriteRecord(DiaryFile, 1, Entry("New", 'z')); });
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadFileBytes(DiaryFile), before);
    EXPECT_FALSE(fs::exists(journal));
    ASSERT_EQ(messages.shown.size(), 1u);
    const std::string& text = messages.shown[0].text;
    EXPECT_EQ(text.rfind("Unable to write to the file 'Diary.dry'.\r", 0), 0u) << text;
    EXPECT_NE(text.find("Nothing was changed."), std::string::npos) << text;
}
