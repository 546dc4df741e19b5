/*
 * Checks writing and reading of packages against bytes laid out by hand, so a mistake shared by
 * writer and reader cannot hide. Tests that pack fill src(), call CreatePackageFile and read pkg()
 * back; tests that read hand raw bytes to Unpack, which stores them at pkg() and extracts into
 * TempFolder. The outcome is judged from three places: the returned bool, the messages recorded in
 * messages.shown, and the files found on disk. HostilePackageTest runs one body over a table of
 * malformed packages. Cases that may hang or must die midway run in a child process.
 */
#include "packages/PackageBytes.h"

#include "core/mdlDesignCommit.h"
#include "core/mdlVariables.h"
#include "packages/mdlPackages.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class ContainerTest : public ProgramFolderTest {
  protected:
    // Not made by the fixture: a test that packs creates it first. ExpectNothingOutsideTemp would
    // report it as stray, since its name has no dot.
    fs::path src() { return root / "src"; }
    std::string pkg() { return (root / "Packages" / "a.pck").string(); }

    // Every file of a folder with its bytes.
    static std::map<std::string, std::string> Files(const fs::path& dir) {
        // A map sorts by name, so two folders compare equal whatever order the directory lists
        // them in. The iterator does not descend, so subfolders and their contents are left out.
        std::map<std::string, std::string> out;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.is_regular_file()) out[e.path().filename().string()] = ReadFileBytes(e.path());
        return out;
    }
    std::map<std::string, std::string> TempFiles() { return Files(TempFolder); }
    // Nothing of the program folder outside Temp/ beyond what SetUp made.
    void ExpectNothingOutsideTemp() {
        for (const auto& e : fs::recursive_directory_iterator(root)) {
            std::string rel = fs::relative(e.path(), root).string();
            // rfind with position 0 can match at the start alone, which makes these prefix tests.
            // Packages is skipped because Unpack writes its input there.
            if (rel.rfind("Temp", 0) == 0 || rel.rfind("Packages", 0) == 0 || rel.rfind("Cards", 0) == 0)
                continue;
            // A dot anywhere in the relative path lets an entry pass; a dotless one such as "evil"
            // is reported.
            EXPECT_TRUE(rel.find('.') != std::string::npos) << "stray " << rel;
        }
        // The loop passes over Cards, so it is checked here on its own.
        EXPECT_TRUE(fs::is_empty(CardsFolder));
        // One level above root, where the recursive walk does not reach;
        // AbsolutePathNameLandsInTemp aims at exactly this path.
        EXPECT_FALSE(fs::exists(root.parent_path() / "evil"));
    }
    bool Unpack(const std::string& bytes) {
        WriteFileBytes(pkg(), bytes);
        return ExtractPackageFile(pkg(), TempFolder);
    }
};

TEST_F(ContainerTest, FolderRoundTripsWithNamesLengthsAndBytes) {
    fs::create_directories(src() / "sub");
    WriteFileBytes(src() / "Temp.dck", std::string(1077, 'd'));
    WriteFileBytes(src() / "empty.txt", "");
    // The explicit length 5 keeps the bytes after the zero byte; without it the string would end
    // after "a".
    WriteFileBytes(src() / "ATT - my notes.txt", std::string("a\0b\r\n", 5));
    WriteFileBytes(src() / "sub" / "inner.txt", "not packed");
    WriteFileBytes(src() / ".hidden", "not packed");
    ASSERT_TRUE(CreatePackageFile(src().string(), pkg()));

    // The package holds exactly the three files, each under the folder path plus its name.
    std::string bytes = ReadFileBytes(pkg());
    // Entry order is left open: each entry is searched for by its bytes, and the sum of the
    // lengths then rules out anything extra. An entry costs 6 bytes plus its name and data, so
    // empty.txt adds 6 plus the length of its full path.
    std::size_t expected = 0;
    for (const auto& [name, data] : Files(src())) {
        if (name == ".hidden") continue;
        std::string full = src().string() + "/" + name;
        EXPECT_NE(bytes.find(PackageEntryBytes(full, data)), std::string::npos) << name;
        expected += PackageEntryBytes(full, data).size();
    }
    EXPECT_EQ(bytes.size(), expected);

    ASSERT_TRUE(ExtractPackageFile(pkg(), TempFolder));
    auto files = Files(src());
    // The hidden file was never packed, so it cannot come back. The packed names carry the whole
    // source path, yet the unpacked ones must equal the bare names.
    files.erase(".hidden");
    EXPECT_EQ(TempFiles(), files);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ContainerTest, EmptyFolderGivesEmptyPackageThatUnpacksNothing) {
    fs::create_directories(src());
    // A package has no header or trailer of its own, so no files means zero bytes, and zero bytes
    // is a valid package to read.
    ASSERT_TRUE(CreatePackageFile(src().string(), pkg()));
    EXPECT_EQ(ReadFileBytes(pkg()), "");
    EXPECT_TRUE(ExtractPackageFile(pkg(), TempFolder));
    EXPECT_TRUE(TempFiles().empty());
}

// Backslashes, slashes and a mix of both are cut down to the last component. Two entries end in
// zero.bin, and the second replaces the first. The single byte E9 becomes the two bytes C3 A9 on
// disk.
TEST_F(ContainerTest, HandBuiltPackageUnpacksByFinalComponent) {
    // "Caf\xE9" is Windows-1252; on disk the name is UTF-8.
    std::string bytes = PackageEntryBytes("C:\\Program Files\\Ambrelis\\Temp\\Temp.dck", "deck") +
                        PackageEntryBytes("zero.bin", "") +
                        PackageEntryBytes("/home/x/ATT - Caf\xE9 list.txt", "menu") +
                        PackageEntryBytes("D:\\a/b\\zero.bin", "later wins");
    EXPECT_TRUE(Unpack(bytes));
    std::map<std::string, std::string> want = {
        {"Temp.dck", "deck"}, {"zero.bin", "later wins"}, {"ATT - Caf\xC3\xA9 list.txt", "menu"}};
    EXPECT_EQ(TempFiles(), want);
}

TEST_F(ContainerTest, ZeroByteFileIsItsHeadAlone) {
    fs::create_directories(src());
    WriteFileBytes(src() / "z", "");
    // The trailing slash must not be doubled in the stored name, which is expected with a single
    // one before "z".
    ASSERT_TRUE(CreatePackageFile(src().string() + "/", pkg()));
    EXPECT_EQ(ReadFileBytes(pkg()), PackageEntryBytes(src().string() + "/z", ""));
}

// One malformed package. The label becomes part of the test's name, so it must be unique and hold
// just letters, digits and underscores.
struct Hostile {
    const char* what;
    std::string bytes;
};

class HostilePackageTest : public ContainerTest, public ::testing::WithParamInterface<Hostile> {};

TEST_P(HostilePackageTest, FailsCleanlyAndWritesNothingOutsideTemp) {
    EXPECT_FALSE(Unpack(GetParam().bytes));
    // Exactly one message, however far the reader got before it failed.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Unable to open package");
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::Critical);
    ExpectNothingOutsideTemp();
    // A cut entry leaves no partial file of its own.
    for (const auto& [name, data] : TempFiles())
        EXPECT_EQ(name, "ok.txt");
}

// A whole entry of 16 bytes (2 + 6 + 4 + 4) put before some of the bad ones, so that the failure
// comes after a file has been accepted. That file may stay in Temp.
const std::string kOk = PackageEntryBytes("ok.txt", "fine");

// The first nine cases have unusable names, the rest bad lengths or cuts. The cuts count from the
// entry's start: 6 bytes of "longname" are the name length and "long"; 4 bytes of "n" leave one of
// the four length bytes; 15 bytes of "cut.bin" are a head of 13 and two of ten data bytes. The
// length -5 is followed by five bytes, so dropping the sign would make it fit.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostilePackageTest,
    ::testing::Values(Hostile{"dotdot_slash", PackageEntryBytes("../", "x")},
                      Hostile{"trailing_slash", kOk + PackageEntryBytes("evil/", "x")},
                      Hostile{"trailing_backslash", PackageEntryBytes("evil\\", "x")},
                      Hostile{"dotdot", PackageEntryBytes("..", "x")},
                      Hostile{"dot", PackageEntryBytes("C:\\Temp\\.", "x")},
                      Hostile{"empty", PackageEntryBytes("", "x")},
                      Hostile{"nul", PackageEntryBytes(std::string("a\0b", 3), "x")},
                      Hostile{"control", PackageEntryBytes("a\nb", "x")},
                      Hostile{"colon", PackageEntryBytes("C:evil", "x")},
                      Hostile{"length_past_end", kOk + PackageHeadBytes("big.bin", 1 << 30) + "abc"},
                      Hostile{"negative_length", PackageHeadBytes("neg.bin", -5) + "abcde"},
                      Hostile{"cut_head", kOk + std::string("\x05", 1)},
                      Hostile{"cut_in_name", kOk + PackageEntryBytes("longname", "x").substr(0, 6)},
                      Hostile{"cut_in_length", kOk + PackageEntryBytes("n", "x").substr(0, 4)},
                      Hostile{"cut_in_data", kOk + PackageEntryBytes("cut.bin", "0123456789").substr(0, 15)}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ContainerTest, AbsolutePathNameLandsInTemp) {
    EXPECT_TRUE(Unpack(PackageEntryBytes((root.parent_path() / "evil").string(), "x")));
    EXPECT_EQ(TempFiles().count("evil"), 1u);
    ExpectNothingOutsideTemp();
}

TEST_F(ContainerTest, LinkInTempIsReplacedNotFollowed) {
    fs::path outside = root / "outside.txt";
    WriteFileBytes(outside, "keep");
    // Writing through this link would change outside.txt, so the reader has to remove the link and
    // create a new file.
    fs::create_symlink(outside, fs::path(TempFolder) / "x.txt");
    EXPECT_TRUE(Unpack(PackageEntryBytes("x.txt", "new")));
    EXPECT_EQ(ReadFileBytes(outside), "keep");
    EXPECT_FALSE(fs::is_symlink(fs::path(TempFolder) / "x.txt"));
    EXPECT_EQ(ReadFileBytes(fs::path(TempFolder) / "x.txt"), "new");
}

// A pipe in a package's place would make the reader wait for a writer for ever; a device may act
// on being opened. Each is refused at once; the child is killed should the reader wait after all.
TEST_F(ContainerTest, APackageThatIsNoRegularFileIsRefusedWithoutWaiting) {
    const fs::path dir = root / "Packages";
    // Opening a pipe for reading blocks until some process opens it for writing, and none does
    // here.
    ASSERT_EQ(::mkfifo((dir / "pipe.pck").c_str(), 0644), 0);
    fs::create_symlink(dir / "pipe.pck", dir / "link.pck");
    fs::create_symlink("/dev/zero", dir / "device.pck");
    fs::create_directory(dir / "folder.pck");
    fs::create_symlink(dir / "folder.pck", dir / "folder-link.pck");
    fs::create_symlink(dir / "nowhere.pck", dir / "dangling.pck");
    for (const char* name :
         {"pipe.pck", "link.pck", "device.pck", "folder.pck", "folder-link.pck", "dangling.pck"}) {
        SCOPED_TRACE(name);
        // The child reports through its exit code: 0 for a refusal with exactly one message, 3
        // otherwise, while -1 marks the time limit of 5. Messages added in the child do not reach
        // this process, so the count of 1 holds on each pass.
        int status = RunInChild(
            [&] {
                bool ok = ExtractPackageFile((dir / name).string(), TempFolder);
                bool reported =
                    messages.shown.size() == 1 && messages.shown[0].text == "Unable to open package";
                ::_exit(!ok && reported ? 0 : 3);
            },
            5);
        EXPECT_EQ(status, 0) << (status == -1 ? "the reader waited" : "not refused");
        EXPECT_TRUE(fs::is_empty(TempFolder));
    }
}

TEST_F(ContainerTest, MissingPackageIsReported) {
    EXPECT_FALSE(ExtractPackageFile((root / "none.pck").string(), TempFolder));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Unable to open package");
}

TEST_F(ContainerTest, FileOf2GiBIsRefusedBeforeAnythingIsWritten) {
    fs::create_directories(src());
    WriteFileBytes(src() / "small", "x");
    { std::ofstream big(src() / "big", std::ios::binary); }
    // 2147483648 bytes, one more than a signed 32-bit length can state. The 64-bit operand keeps
    // the shift from overflowing int.
    fs::resize_file(src() / "big", uint64_t(1) << 31); // sparse: no disk used
    WriteFileBytes(pkg(), "older package");
    EXPECT_FALSE(CreatePackageFile(src().string(), pkg()));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text.rfind("Unable to create package.  Error", 0), 0u)
        << messages.shown[0].text;
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::Critical);
    // The old file stays untouched and no scratch file is left beside it.
    EXPECT_EQ(ReadFileBytes(pkg()), "older package");
    // The two entries are a.pck and one that was there before the test; a forgotten scratch file
    // would make three.
    EXPECT_EQ(std::distance(fs::directory_iterator(root / "Packages"), fs::directory_iterator()), 2);
}

TEST_F(ContainerTest, UnwritableTargetFolderFailsWithNoPackage) {
    fs::create_directories(src());
    WriteFileBytes(src() / "a", "x");
    // The missing folder is not created on the user's behalf, as the last check shows.
    EXPECT_FALSE(CreatePackageFile(src().string(), (root / "nowhere" / "a.pck").string()));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_FALSE(fs::exists(root / "nowhere"));
}

// A package being made grows under a scratch name beside its final name, wherever the user puts
// it; killed before it takes its name, the scratch file goes at the next start, and nothing else
// beside it does.
TEST_F(ContainerTest, AScratchFileThatAKillLeftGoesAtTheNextStart) {
    // A sibling of root, not a folder in it, so the test removes it itself at the end.
    fs::path elsewhere = root.string() + "-elsewhere";
    fs::create_directories(elsewhere);
    WriteFileBytes(elsewhere / ".package-mine", "the user's");
    WriteFileBytes(fs::path(TempFolder) / "Temp.dck", std::string(100, 'd'));
    const std::string target = (elsewhere / "made.pck").string();
    int status = RunInChild([&] {
        // The hook is set in the child alone, so the later CreatePackageFile in this process runs
        // through. _exit skips destructors and exit handlers, as a kill would, and 7 proves that
        // the rename step was reached.
        SetRewriteStepForTests([](const std::string& step) {
            if (step == "rename made.pck") ::_exit(7);
        });
        CreatePackageFile(TempFolder, target);
    });
    ASSERT_EQ(status, 7);
    // The user's file and the scratch file. The user's name starts with ".package-" too, so
    // recovery must not go by the name's beginning.
    EXPECT_EQ(Files(elsewhere).size(), 2u);
    RecoverInterruptedChanges();
    EXPECT_EQ(Files(elsewhere), (std::map<std::string, std::string>{{".package-mine", "the user's"}}));
    EXPECT_FALSE(fs::exists(root / "Scratch.run"));
    // A package made whole leaves no note behind either.
    ASSERT_TRUE(CreatePackageFile(TempFolder, target));
    EXPECT_FALSE(fs::exists(root / "Scratch.run"));
    EXPECT_EQ(Files(elsewhere).size(), 2u);
    fs::remove_all(elsewhere);
}

} // namespace
