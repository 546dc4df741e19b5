// File names taken from records become paths only as plain names inside their folder.
#include "core/mdlSubRoutines.h"
#include "core/mdlVariables.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

class StoredNames : public ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        WriteFileBytes(Cards("CU00001.bmp"), "exact");
        WriteFileBytes(Cards("Mixed.WAV"), "mixed");
        WriteFileBytes(Cards("A.bmp"), "upper");
        WriteFileBytes(Cards("a.bmp"), "lower");
        fs::create_directory(Cards("Dir.bmp"));
        fs::create_directory(Cards("dir.gif"));
        WriteFileBytes(Cards("DIR.GIF.txt"), "not the same name");
    }
    std::string Cards(const std::string& name) const { return (fs::path(CardsFolder) / name).string(); }
};

TEST_F(StoredNames, ExactNameFirstThenAnyLetterCaseRegularFilesOnly) {
    struct Case {
        std::string stored;
        std::string found; // empty: none
    } cases[] = {
        {"CU00001.bmp", "CU00001.bmp"},
        {"CU00001.bmp ", "CU00001.bmp"},
        {" cu00001.BMP", "CU00001.bmp"},
        {"mixed.wav", "Mixed.WAV"},
        {"A.bmp", "A.bmp"},
        {"a.bmp", "a.bmp"},
        {"Dir.bmp", ""},
        {"DIR.GIF", ""},
        {"missing.bmp", ""},
    };
    for (const auto& c : cases) {
        auto p = ResolveStoredName(CardsFolder, c.stored);
        if (c.found.empty()) {
            EXPECT_FALSE(p.has_value()) << c.stored;
            EXPECT_FALSE(StoredFileExists(CardsFolder, c.stored)) << c.stored;
        } else {
            ASSERT_TRUE(p.has_value()) << c.stored;
            EXPECT_EQ(fs::path(*p), fs::path(Cards(c.found))) << c.stored;
            EXPECT_TRUE(StoredFileExists(CardsFolder, c.stored)) << c.stored;
        }
    }
}

TEST_F(StoredNames, NamesThatAreNoPlainNamesAreRefused) {
    WriteFileBytes(Cards("a\\b"), "backslash");
    WriteFileBytes(root / "outside.bmp", "outside");
    const std::string refused[] = {"",
                                   "   ",
                                   ".",
                                   "..",
                                   " .. ",
                                   "../outside.bmp",
                                   "./CU00001.bmp",
                                   "a/b",
                                   "a\\b",
                                   "c:x",
                                   "/etc/passwd",
                                   std::string("CU00001.bmp\0x", 13)};
    for (const auto& name : refused) {
        EXPECT_FALSE(IsPlainFileName(name)) << name;
        EXPECT_FALSE(ResolveStoredName(CardsFolder, name).has_value()) << name;
        DeleteStoredFile(CardsFolder, name);
    }
    EXPECT_TRUE(fs::exists(Cards("a\\b")));
    EXPECT_TRUE(fs::exists(root / "outside.bmp"));
    EXPECT_TRUE(fs::exists(Cards("CU00001.bmp")));
    EXPECT_TRUE(IsPlainFileName(std::string("C000000.bmp\0", 12))); // NUL padding counts as blanks
}

TEST_F(StoredNames, DeleteStoredFileDeletesTheResolvedFileOnly) {
    DeleteStoredFile(CardsFolder, "MIXED.wav ");
    DeleteStoredFile(CardsFolder, "Dir.bmp");
    DeleteStoredFile(CardsFolder, "missing.bmp");
    EXPECT_FALSE(fs::exists(Cards("Mixed.WAV")));
    EXPECT_TRUE(fs::is_directory(Cards("Dir.bmp")));
    DeleteStoredFile(CardsFolder, "a.bmp");
    EXPECT_FALSE(fs::exists(Cards("a.bmp")));
    EXPECT_TRUE(fs::exists(Cards("A.bmp")));
}
