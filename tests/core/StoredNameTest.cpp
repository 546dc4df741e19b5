// File names taken from records become paths only as plain names inside their folder.
#include "core/mdlSubRoutines.h"
#include "core/mdlVariables.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

// Fills the card folder with names that collide on purpose: A.bmp and a.bmp differ only in case,
// and two directories carry picture names. This needs a file system that tells letter case apart;
// elsewhere the second write would land in the first file.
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

// An exact match wins, which is what keeps A.bmp and a.bmp apart; only without one is letter case
// ignored. " cu00001.BMP" loses its blank, has no exact match and then finds CU00001.bmp.
// Directories count as not found either way: Dir.bmp matches exactly, DIR.GIF only by folding.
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
    // On POSIX a backslash is an ordinary character, so this file really exists under that name.
    // Its refusal below must therefore come from the name check and not from a missing file.
    WriteFileBytes(Cards("a\\b"), "backslash");
    WriteFileBytes(root / "outside.bmp", "outside");
    // The last entry passes its length, 13, because a plain literal would end at the NUL and
    // become the valid name CU00001.bmp.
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

// Deletion resolves names the same way as look-up: "MIXED.wav " is trimmed and folded to
// Mixed.WAV, a directory stays, a missing name does nothing, and a.bmp takes the exact file and
// leaves A.bmp.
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

// Through a listing the fallback gives the file it gives without one: among names that differ
// only in case, the first regular file the folder lists; only A to Z fold (other bytes, UTF-8 or
// Windows-1252, must match as they are).
TEST_F(StoredNames, AListingGivesTheSameFileAsAPlainLookUp) {
    for (const char* n :
         {"Both.BMP", "both.bmp", "BOTH.bmp", "DUP.bmp", "\xC9t\xC9.bmp", "\xC3\x89t\xC3\xA9.bmp"})
        WriteFileBytes(Cards(n), n);
    // Fits "Dup.bmp" as well as DUP.bmp does, so the look-up must pass over the directory
    // whichever of the two is listed first.
    fs::create_directory(Cards("dup.BMP"));
    // The order of a directory listing is unspecified, so the expected file for "first" is worked
    // out at run time from the same folder.
    auto firstRegularLike = [&](const std::string& stored) {
        for (const auto& e : fs::directory_iterator(CardsFolder))
            if (CompareTextNoCase(e.path().filename().string(), stored) == 0 && e.is_regular_file())
                return e.path().filename().string();
        return std::string();
    };
    struct Case {
        std::string stored;
        std::string found; // "first": the first regular one listed; empty: none
    } cases[] = {
        {"both.bmp", "both.bmp"},       {"bOTH.Bmp", "first"},
        {"Dup.bmp", "DUP.bmp"},         {"\xC9T\xC9.BMP", "\xC9t\xC9.bmp"},
        {"\xE9t\xE9.bmp", ""},          {"\xC3\x89T\xC3\xA9.BMP", "\xC3\x89t\xC3\xA9.bmp"},
        {"\xC3\xA9t\xC3\xA9.bmp", ""},  {"dir.gif", ""},
        {"cu00001.bmp", "CU00001.bmp"}, {"cu00001.bm", ""},
    };
    for (int pass = 0; pass < 2; ++pass) {
        std::optional<StoredNameListing> listing;
        // The listing is not passed to the look-up; its existence alone tells the second pass from
        // the first, so it must live until the pass ends.
        if (pass == 1) listing.emplace();
        for (const auto& c : cases) {
            SCOPED_TRACE(c.stored + (pass ? " (listing)" : ""));
            std::string want = c.found == "first" ? firstRegularLike(c.stored) : c.found;
            // Without this check a "first" case with no match would turn into an expected miss and
            // pass for the wrong reason.
            ASSERT_FALSE(want.empty() && c.found == "first");
            auto p = ResolveStoredName(CardsFolder, c.stored);
            if (want.empty()) {
                EXPECT_FALSE(p.has_value());
            } else {
                ASSERT_TRUE(p.has_value());
                EXPECT_EQ(fs::path(*p), fs::path(Cards(want)));
            }
        }
    }
}

// A folder of many pictures: every name is found in another letter case through one listing, and
// names close to them are not.
TEST_F(StoredNames, AListingOfManyNamesFindsEachInAnotherLetterCase) {
    const int count = 3000;
    // Stem and extension are both stored in the opposite case of what is asked for, cr00001.BMP
    // against CR00001.bmp, so no look-up can succeed by exact match.
    for (int n = 1; n <= count; ++n)
        WriteFileBytes(Cards(LowerAscii(ReversedPictureName(static_cast<int16_t>(n))) + ".BMP"), "r");
    StoredNameListing listing;
    for (int n = 1; n <= count; ++n) {
        std::string stored = ReversedPictureName(static_cast<int16_t>(n)) + ".bmp";
        auto p = ResolveStoredName(CardsFolder, stored);
        ASSERT_TRUE(p.has_value()) << stored;
        EXPECT_EQ(fs::path(*p).filename(), LowerAscii(stored).substr(0, 7) + ".BMP");
    }
    // Numbers 0 and 3001 lie just outside the written range, CR0001 lacks a digit, .bmpx has a
    // letter too many, and CU00002 differs in its prefix.
    for (const char* missing : {"CR00000.bmp", "CR03001.bmp", "CR0001.bmp", "CR00001.bmpx", "CU00002.bmp"})
        EXPECT_FALSE(StoredFileExists(CardsFolder, missing)) << missing;
}
