/*
 * Checks the helpers for dates, text order, media names, paths and the Temp folder against fixed
 * expected values. Helpers that only compute a result run over tables of cases, while those that
 * look at or change files run in fixtures built on ProgramFolderTest, which supplies the program
 * folder as root. The path and install-choice helpers store their results in globals, so their
 * tests end with ResetGlobals. TempFolderLink adds a second folder beside root, so that a delete
 * which wrongly follows a link shows up as a lost file.
 */
#include "core/mdlClock.h"
#include "core/mdlSubRoutines.h"
#include "core/mdlVariables.h"
#include "support/TestSupport.h"

#include <cmath>
#include <filesystem>

namespace fs = std::filesystem;

TEST(Dates, SortableAndDisplayFormats) {
    struct Case {
        int y, m, d;
        const char* sortable;
        const char* display;
    };
    for (const Case& c :
         {Case{2003, 9, 27, "2003/09/27", "27-Sep-2003"}, Case{2000, 1, 1, "2000/01/01", "01-Jan-2000"},
          Case{2004, 2, 29, "2004/02/29", "29-Feb-2004"}, Case{1999, 12, 31, "1999/12/31", "31-Dec-1999"},
          Case{1899, 12, 30, "1899/12/30", "30-Dec-1899"}}) {
        double date = CivilToDate(c.y, c.m, c.d);
        EXPECT_EQ(FormatSortableDate(date), c.sortable);
        EXPECT_EQ(FormatDisplayDate(date), c.display);
        // The time of day does not change the date.
        EXPECT_EQ(FormatDisplayDate(date + 0.75), c.display);
    }
}

// Text order equals date order only because month and day are padded: "2003/09/27" sorts before
// "2003/10/02" at the first digit of the month, whereas an unpadded "9" would sort after "10".
TEST(Dates, SortableDatesSortInDateOrder) {
    EXPECT_LT(FormatSortableDate(CivilToDate(2003, 9, 27)), FormatSortableDate(CivilToDate(2003, 10, 2)));
    EXPECT_LT(FormatSortableDate(CivilToDate(1999, 12, 31)), FormatSortableDate(CivilToDate(2000, 1, 1)));
}

TEST(Dates, SortableFormatPadsEveryPart) {
    EXPECT_EQ(FormatSortableDate(CivilToDate(100, 1, 1)), "0100/01/01");
    // This day lies before day zero, so its number is negative. Adding half a day stays on 31
    // December only if the fraction is dropped by rounding down; cutting toward zero would give
    // 1000/01/01.
    EXPECT_EQ(FormatSortableDate(CivilToDate(999, 12, 31) + 0.5), "0999/12/31");
    EXPECT_EQ(FormatSortableDate(CivilToDate(2010, 10, 10)), "2010/10/10");
}

// The one no-case order: A to Z compare as a to z, every other byte by its value, wherever in the
// texts (before, at or after the eighth byte) the difference lies.
TEST(TextOrder, CompareTextNoCase) {
    // The "_" and "[" rows fix the direction of the folding: their bytes 95 and 91 lie between "Z"
    // (90) and "a" (97), so they come before letters only when letters compare as lower case. The
    // \xC9 and \xE9 row shows that bytes above ASCII are not folded. The last row has a zero byte
    // inside the text, which must count as a byte below the blank and not end the comparison.
    struct Case {
        std::string a, b;
        int sign;
    } cases[] = {
        {"", "", 0},
        {"a", "", 1},
        {"ABCDEFGH", "abcdefgh", 0},
        {"abcdefgh", "abcdefgi", -1},
        {"abcdefghI", "ABCDEFGHj", -1},
        {"abcdefgh", "abcdefgh1", -1},
        {"0123456789abcdefX", "0123456789ABCDEFy", -1},
        {"0123456789abcdefgh", "0123456789ABCDEFGH", 0},
        {"2003/09/27 - Beta", "2003/09/27 - alpha", 1},
        {"_", "A", -1},
        {"[", "a", -1},
        {"Zebra", "apple", 1},
        {"\xC9t\xC9", "\xE9t\xE9", -1},
        {std::string("ann\0lee0", 9), "ann lee0", -1},
    };
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    for (const auto& c : cases) {
        EXPECT_EQ(sign(CompareTextNoCase(c.a, c.b)), c.sign) << c.a << " / " << c.b;
        // Swapping the arguments must flip the sign, as a sort needs a consistent order.
        EXPECT_EQ(sign(CompareTextNoCase(c.b, c.a)), -c.sign) << c.b << " / " << c.a;
        EXPECT_EQ(TextLessNoCase(c.a, c.b), c.sign < 0) << c.a << " / " << c.b;
        // Plain comparison of the lowered texts must agree too, so code may sort by either way and
        // search by the other.
        EXPECT_EQ(LowerAscii(c.a) < LowerAscii(c.b), c.sign < 0) << c.a << " / " << c.b;
    }
}

TEST(MediaNames, CardPictureNames) {
    EXPECT_EQ(UprightPictureName(7), "CU00007");
    EXPECT_EQ(UprightPictureName(12345), "CU12345");
    EXPECT_EQ(ReversedPictureName(100), "CR00100");
    // The largest int16_t has five digits, so it still fits the fixed width of the number.
    EXPECT_EQ(ReversedPictureName(32767), "CR32767");
}

TEST(MediaNames, SpreadPictureBaseNameIsSAndSixDigits) {
    struct Case {
        int16_t n;
        const char* name;
    };
    for (const Case& c : {Case{1, "S000001"}, Case{9, "S000009"}, Case{10, "S000010"}, Case{99, "S000099"},
                          Case{100, "S000100"}, Case{999, "S000999"}, Case{1000, "S001000"},
                          Case{9999, "S009999"}, Case{10000, "S010000"}, Case{32767, "S032767"}})
        EXPECT_EQ(SpreadPictureBaseName(c.n), c.name);
}

class NewSpreadPicture : public ProgramFolderTest {};

TEST_F(NewSpreadPicture, TakesTheFirstNumberWithoutAFileOfAnyExtension) {
    struct Case {
        std::vector<std::string> present;
        std::string source;
        std::string expected;
    };
    // Each case lists the files already in Cards, the picture to be stored and the name it should
    // get. In the first, numbers 1 and 2 are taken under two different extensions, so the result
    // is number 3 with the source's own ".gif".
    const std::vector<Case> cases = {
        {{"S000001.jpg", "S000002.bmp"}, "/pics/moon.gif", "S000003.gif"},
        {{"S000002.bmp"}, "/pics/moon.gif", "S000001.gif"},
        // Names written on Windows may differ in case.
        {{"s000001.JPG"}, "/pics/sun.bmp", "S000002.bmp"},
        // The extension of the file's own name, blanks trimmed first; ".jpeg" fits as ".jpg".
        {{}, "/pics/star.jpeg  ", "S000001.jpg"},
        {{}, "/pics/STAR.JPEG", "S000001.JPG"},
        {{}, "C:\\pics\\moon.gif", "S000001.gif"},
        // A name that only starts with the base is another number's; one without an extension,
        // or one that an older save wrote without its dot, takes the number.
        {{"S0000010.bmp", "S000001"}, "/pics/a.bmp", "S000002.bmp"},
        {{"S000001jpeg", "s000002.Gif"}, "/pics/a.jpeg", "S000003.jpg"},
        // Nothing from a folder's name, and no part of a path, goes into the result.
        {{}, "/pics/album.2003/noext", "S000001"},
        {{}, "/pics/a.b/c", "S000001"},
        {{}, "/pics/odd.j:g", "S000001"},
    };
    for (const Case& c : cases) {
        // The choice depends on what is in the folder, so files left from the case before would
        // shift the expected number.
        for (const auto& e : fs::directory_iterator(CardsFolder))
            fs::remove(e.path());
        for (const auto& f : c.present)
            WriteFileBytes(fs::path(CardsFolder) / f, "x");
        std::string name = NewSpreadPictureName(c.source);
        EXPECT_EQ(name, c.expected) << c.source;
        EXPECT_TRUE(IsPlainFileName(name)) << name;
        // Eleven is "S" with six digits, a dot and three letters of extension, which is why
        // ".jpeg" has to be shortened.
        EXPECT_LE(name.size(), 11u) << name;
    }
}

TEST(Paths, AddBackslashChangesTheCallersPathOnlyWhenNeeded) {
    std::string path = "/data";
    // The function returns a reference to its own argument, and despite its name it appends a
    // forward slash here. The second call finds the slash in place and adds nothing.
    std::string& result = AddBackslash(path);
    EXPECT_EQ(path, "/data/");
    EXPECT_EQ(&result, &path);
    AddBackslash(path);
    EXPECT_EQ(path, "/data/");
}

TEST(Paths, ProgramFolderBuildsEveryPath) {
    SetProgramFolder("/opt/ambrelis");
    EXPECT_EQ(AppFolder, "/opt/ambrelis/");
    EXPECT_EQ(LocationsFile, "/opt/ambrelis/Location.loc");
    EXPECT_EQ(AttachmentsFolder, "/opt/ambrelis/Packages/Attachments/");
    EXPECT_EQ(TempFolder, "/opt/ambrelis/Temp/");
    // The blank after ".bmp" is part of the expected value, so code that uses this path as a file
    // name has to allow for it.
    EXPECT_EQ(DefaultCardPicture, "/opt/ambrelis/Cards/C000000.bmp ");
    ResetGlobals();
}

TEST(Other, SetInstallConflictChoiceStoresTheAnswer) {
    SetInstallConflictChoice(5);
    EXPECT_EQ(InstallConflictChoice, 5);
    ResetGlobals();
}

TEST(DateToCivil, DamagedDatesReadAsDayZero) {
    // None of these can be turned into a calendar day: 3e6 already lies past 9999/12/31, which is
    // day 2958465. That last day itself must still convert, as the final check shows.
    for (double d : {std::nan(""), 1e300, -1e300, 3e6}) {
        CivilDate c = DateToCivil(d);
        EXPECT_EQ(c.year, 1899);
        EXPECT_EQ(c.month, 12);
        EXPECT_EQ(c.day, 30);
    }
    EXPECT_EQ(FormatSortableDate(CivilToDate(9999, 12, 31)), "9999/12/31");
}

// Temp/ is emptied wholesale: nothing a link in its place names may be touched.
class TempFolderLink : public ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        // The folder is a sibling of root, not inside it, so the base fixture does not remove it
        // and TearDown has to.
        outside = root.string() + "-outside";
        fs::create_directories(outside);
        WriteFileBytes(outside / "letter.txt", "mine");
        WriteFileBytes(root / "Cards" / "CU00001.bmp", "picture");
    }
    void TearDown() override {
        // The error code overload keeps a failed delete from throwing, so the base TearDown still
        // runs.
        std::error_code ec;
        fs::remove_all(outside, ec);
        ProgramFolderTest::TearDown();
    }
    void LinkTempTo(const fs::path& target) {
        // If Temp is already a link from an earlier round, remove_all deletes the link itself and
        // leaves its target alone.
        fs::remove_all(temp());
        fs::create_directory_symlink(target, temp());
    }
    fs::path temp() const { return root / "Temp"; }
    fs::path outside;
};

TEST_F(TempFolderLink, EmptyingDeletesTheFilesAndLinksOfARealFolderOnly) {
    WriteFileBytes(temp() / "scratch.bmp", "x");
    fs::create_symlink(outside / "letter.txt", temp() / "link.txt");
    fs::create_directories(temp() / "kept-folder");
    CleanUpTempFolder();
    EXPECT_FALSE(fs::exists(temp() / "scratch.bmp"));
    // exists() follows a link and would answer for letter.txt, so only is_symlink tells whether
    // the link itself is gone.
    EXPECT_FALSE(fs::is_symlink(temp() / "link.txt"));
    EXPECT_TRUE(fs::is_directory(temp() / "kept-folder"));
    EXPECT_EQ(ReadFileBytes(outside / "letter.txt"), "mine");

    // With the folder a link, neither the folder it names nor the link is touched.
    for (const auto& target : {outside, root / "Cards"}) {
        SCOPED_TRACE(target.string());
        LinkTempTo(target);
        // TempFolder ends in a slash, and such a path resolves to the folder a link names. The
        // helpers therefore have to test the path without its slash to notice the link.
        DeleteFilesIn(TempFolder);
        CleanUpTempFolder();
        EXPECT_TRUE(fs::is_symlink(temp()));
        EXPECT_EQ(ReadFileBytes(outside / "letter.txt"), "mine");
        EXPECT_EQ(ReadFileBytes(root / "Cards" / "CU00001.bmp"), "picture");
    }
}

TEST_F(TempFolderLink, ResettingReplacesALinkWithARealEmptyFolder) {
    // The third target does not exist. A dangling link must also be replaced, and the new folder
    // must not be made at the place it points to.
    const fs::path targets[] = {outside, root / "Cards", root / "nowhere"};
    for (const auto& target : targets) {
        SCOPED_TRACE(target.string());
        LinkTempTo(target);
        ResetTempFolder();
        EXPECT_FALSE(fs::is_symlink(temp()));
        ASSERT_TRUE(fs::is_directory(temp()));
        EXPECT_TRUE(fs::is_empty(temp()));
        EXPECT_EQ(ReadFileBytes(outside / "letter.txt"), "mine");
        EXPECT_EQ(ReadFileBytes(root / "Cards" / "CU00001.bmp"), "picture");
        EXPECT_FALSE(fs::exists(root / "nowhere"));
    }
    // A real folder is kept and emptied; a missing one is made.
    WriteFileBytes(temp() / "scratch.bmp", "x");
    ResetTempFolder();
    EXPECT_TRUE(fs::is_directory(temp()));
    EXPECT_TRUE(fs::is_empty(temp()));
    // This remove works only on an empty folder, which the reset just before has ensured.
    fs::remove(temp());
    ResetTempFolder();
    EXPECT_TRUE(fs::is_directory(temp()));
}
