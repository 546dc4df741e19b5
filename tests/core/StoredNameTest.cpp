// File names taken from records become paths only as plain names inside their folder.
#include "core/mdlSubRoutines.h"
#include "core/mdlVariables.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Many names answered from one listing get what each gets from its own look-up: case twins, a
// folder named like a picture (beside a twin that is a file, or alone), links to files, folders
// and nothing, a pipe, a missing file, names that are no plain names, padding, bytes beyond A to Z.
TEST_F(StoredNames, OneListingAnswersEachNameAsItsOwnLookUpDoes) {
    fs::create_directory(Cards("Twin.bmp"));
    WriteFileBytes(Cards("twin.BMP"), "the file of the twins");
    WriteFileBytes(root / "outside.bmp", "outside");
    fs::create_symlink(Cards("CU00001.bmp"), Cards("Link.bmp"));
    fs::create_symlink(root / "outside.bmp", Cards("Away.bmp"));
    fs::create_symlink(Cards("Link.bmp"), Cards("LinkToLink.bmp"));
    fs::create_symlink(Cards("nowhere.bmp"), Cards("Dangling.bmp"));
    fs::create_symlink(Cards("Dir.bmp"), Cards("DirLink.bmp"));
    ASSERT_EQ(::mkfifo(Cards("Pipe.bmp").c_str(), 0600), 0);
    WriteFileBytes(Cards("\xC9t\xC9.bmp"), "1252");
    WriteFileBytes(Cards("Gone.bmp"), "gone");
    fs::remove(Cards("Gone.bmp"));
    struct Case {
        std::string stored;
        bool exists;
    } cases[] = {
        {"CU00001.bmp", true},     {" cu00001.BMP ", true}, {"Mixed.wav", true},
        {"A.bmp", true},           {"a.BMP", true},         {"Twin.bmp", true},
        {"TWIN.bmp", true},        {"Dir.bmp", false},      {"dir.BMP", false},
        {"DIR.GIF", false},        {"Link.bmp", true},      {"lInK.bmp", true},
        {"Away.bmp", true},        {"linktolink.bmp", true}, {"Dangling.bmp", false},
        {"DANGLING.bmp", false},   {"DirLink.bmp", false},  {"Pipe.bmp", false},
        {"missing.bmp", false},    {"Gone.bmp", false},     {"CU00001.bm", false},
        {"", false},               {"   ", false},          {"../outside.bmp", false},
        {"a/b", false},            {"\xC9T\xC9.BMP", true}, {"\xE9t\xE9.bmp", false},
        {"CU00001.bmp", true}, // a name asked twice
    };
    std::vector<std::string> names;
    for (const auto& c : cases)
        names.push_back(c.stored);
    std::vector<bool> exist = StoredFilesExist(CardsFolder, names);
    ASSERT_EQ(exist.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(StoredFileExists(CardsFolder, names[i]), cases[i].exists);
        EXPECT_EQ(exist[i], cases[i].exists);
    }
    EXPECT_EQ(StoredFilesExist(CardsFolder, {}), std::vector<bool>{});
    EXPECT_EQ(StoredFilesExist((root / "nowhere").string(), {"CU00001.bmp", "a.bmp"}),
              (std::vector<bool>{false, false}));
}

// The listing is taken when the names are asked, never one an action took before: a case twin
// made since is found and a file gone since is not.
TEST_F(StoredNames, ManyNamesAreAnsweredFromAListingTakenNow) {
    StoredNameListing action;
    EXPECT_FALSE(StoredFileExists(CardsFolder, "LATE.bmp")); // the action's listing is taken
    WriteFileBytes(Cards("late.BMP"), "late");
    fs::remove(Cards("Mixed.WAV"));
    EXPECT_EQ(StoredFilesExist(CardsFolder, {"LATE.bmp", "mixed.wav", "Mixed.WAV", "a.bmp"}),
              (std::vector<bool>{true, false, false, true}));
}

// A folder that cannot be listed but lets names be looked up answers those names, and one that
// can be listed but not searched answers none: as each name is answered alone.
TEST_F(StoredNames, AFolderThatCannotBeListedOrSearchedAnswersAsALookUpDoes) {
    const std::vector<std::string> names = {"CU00001.bmp", "cu00001.BMP", "Dir.bmp", "missing.bmp"};
    struct Case {
        fs::perms mode;
        std::vector<bool> expected;
    } cases[] = {
        {fs::perms::owner_write | fs::perms::owner_exec, {true, false, false, false}},
        {fs::perms::owner_read | fs::perms::owner_write, {false, false, false, false}},
    };
    for (const auto& c : cases) {
        fs::permissions(CardsFolder, c.mode);
        int status = RunInChild([&] {
            if (!DropFileOverrideCapabilities()) _exit(3);
            std::vector<bool> alone;
            for (const auto& n : names)
                alone.push_back(StoredFileExists(CardsFolder, n));
            if (alone != c.expected) _exit(4);
            if (StoredFilesExist(CardsFolder, names) != c.expected) _exit(5);
        });
        fs::permissions(CardsFolder, fs::perms::owner_all);
        EXPECT_EQ(status, 0) << static_cast<int>(c.mode);
    }
}
