/*
 * Checks what happens when the five-digit numbers that name card pictures run out. The one test
 * fills Cards/ with empty files until three numbers are left, then runs a package install, the
 * deck designer's save and the naming of a picked picture against that shrinking supply. The steps
 * build on each other: the first install uses two numbers, the later requests are refused, and the
 * record files and the file count are compared with a snapshot taken in between.
 */
#include "packages/PackageFixture.h"

#include "core/mdlMediaFiles.h"
#include "core/mdlStore.h"
#include "core/mdlWorkingDeck.h"
#include "decks/mdlDeckDesign.h"
#include "decks/mdlSaveDeck.h"

#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class MediaNumbersTest : public PackageTest {
  protected:
    // Empty upright pictures CU<first>.bmp .. CU<last>.bmp in Cards/.
    static void TakeUprightNumbers(int first, int last) {
        for (int n = first; n <= last; ++n) {
            // Pads to five digits, so 7 gives CU00007.bmp. The subtraction is unsigned and would
            // wrap round for a six-digit number, so last must not exceed 99999.
            std::string path = CardsFolder + "CU" + std::string(5 - std::to_string(n).size(), '0') +
                               std::to_string(n) + ".bmp";
            int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            ASSERT_GE(fd, 0) << path;
            ::close(fd);
        }
    }
    static std::size_t CardsFileCount() {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(CardsFolder), fs::directory_iterator()));
    }
};

// Every number below 99997 is taken: the installer hands out the last five-digit numbers, which
// the next scan sees, and once they run out the install and the deck designer's save are refused
// with nothing changed.
TEST_F(MediaNumbersTest, NumbersRunToFiveDigitsAndThenInstallAndSaveAreRefused) {
    InstallDeck(7, "Pair", 2, true);
    // Packed first, because EmptyInstallation then removes the deck the package is made from.
    std::string bytes = Pack({"Pair"}, {});
    EmptyInstallation();
    // Leaves exactly 99997, 99998 and 99999 free; the two cards of the package use the first two.
    TakeUprightNumbers(0, 99996);

    InstallPackage(bytes);
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.at(0).text;
    auto cards = All<CardRecord>(CardsFile);
    ASSERT_EQ(cards.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        std::string n = std::to_string(99997 + i);
        EXPECT_EQ(cards[i].Picture[SideUpright].trimmed(), "CU" + n + ".bmp");
        EXPECT_EQ(cards[i].Picture[SideReversed].trimmed(), "CR" + n + ".bmp");
        EXPECT_TRUE(InCards("CU" + n + ".bmp"));
        EXPECT_TRUE(InCards("CR" + n + ".bmp"));
    }
    // Three bases are asked for and one comes back: running out shows as a shorter list.
    EXPECT_EQ(FreeMediaBases(SideUpright, 3, {CardsFolder}), std::vector<std::string>{"CU99999"});

    // Two more cards need two numbers; one is left.
    const std::string decks = ReadFileBytes(DecksFile), cardRecords = ReadFileBytes(CardsFile);
    const std::size_t inCards = CardsFileCount();
    InstallPackage(bytes);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Unable to install: Incompatible Ambrelis Package.");
    EXPECT_EQ(ReadFileBytes(DecksFile), decks);
    EXPECT_EQ(ReadFileBytes(CardsFile), cardRecords);
    EXPECT_EQ(CardsFileCount(), inCards);

    messages.shown.clear();
    NewWorkingDeck();
    DeckDesign.DeckTitle = "Full";
    // Two pictures waiting in Temp need two numbers while one is free, so the save must not spend
    // the last number on the first card.
    for (const char* picture : {"CU00001.bmp", "CU00002.bmp"}) {
        WriteFileBytes(fs::path(TempFolder) / picture, "BM");
        DeckDesign.Cards.push_back(MakeCard(-1, picture, 0, picture));
        ++DeckDesign.NumCards;
    }
    EXPECT_EQ(SaveDesignDeck("Full", [](const std::string&) { return false; }), DeckSaveOutcome::NotSaved);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Error number 67.  Too many files. Every picture number up to 99999 "
                                      "is taken. Nothing was changed.");
    EXPECT_EQ(ReadFileBytes(DecksFile), decks);
    EXPECT_EQ(ReadFileBytes(CardsFile), cardRecords);
    EXPECT_EQ(CardsFileCount(), inCards);
    EXPECT_TRUE(fs::exists(fs::path(TempFolder) / "CU00001.bmp"));
    EXPECT_TRUE(fs::exists(fs::path(TempFolder) / "CU00002.bmp"));

    // With the last number taken too, a picked picture keeps its working name.
    messages.shown.clear();
    TakeUprightNumbers(99999, 99999);
    WriteFileBytes(fs::path(TempFolder) / "TempUp.JPG", "JPEG");
    TempUpPicture = "TempUp.JPG";
    CardRecord card = MakeCard(-1, "Picked");
    EXPECT_FALSE(NameCardPicks(card));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text.rfind("Error number 67.  Too many files.", 0), 0u);
    EXPECT_EQ(TempUpPicture, "TempUp.JPG");
    // The card still holds the default picture, padded with a blank to 12 characters.
    EXPECT_EQ(card.Picture[SideUpright].raw(), "C000000.bmp ");
    EXPECT_EQ(ReadFileBytes(fs::path(TempFolder) / "TempUp.JPG"), "JPEG");
}

} // namespace
