// The starter package the build puts into its program folder, installed through the install engine.
#include "app/mdlStartup.h"
#include "core/mdlStore.h"
#include "core/mdlWorkingDeck.h"
#include "packages/PackageFixture.h"
#include "starter/StarterChecks.h"

#include <map>

namespace fs = std::filesystem;

namespace {
const fs::path kPackage = fs::path(AMBRELIS_BUILT_PROGRAM_FOLDER) / "Packages" / StarterPackageName;

class StarterPackage : public PackageTest {
  protected:
    // The files a package unpacks into Temp/, with their bytes.
    std::map<std::string, std::string> Unpacked(const std::string& bytes) {
        ClearTempFolder();
        std::string path = (root / "look.pck").string();
        WriteFileBytes(path, bytes);
        EXPECT_TRUE(ExtractPackageFile(path, TempFolder));
        std::map<std::string, std::string> out;
        for (const auto& e : fs::directory_iterator(TempFolder))
            out[e.path().filename().string()] = ReadFileBytes(e.path());
        ClearTempFolder();
        return out;
    }
};
} // namespace

TEST_F(StarterPackage, InstallsIntoAnEmptyProgramFolderAndPacksAgainToTheSameFiles) {
    std::string package = ReadFileBytes(kPackage);
    ASSERT_FALSE(package.empty()) << kPackage;
    ui.allDecks = true;
    InstallPackage(package);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(engine.DecksInstalled, 1);
    EXPECT_EQ(engine.SpreadsInstalled, 4);
    EXPECT_EQ(ui.choosers, 1);

    // Every card has its texts and both pictures.
    ASSERT_GT(FindDeckByName(StarterDeckName), 0);
    CurrentDeck = DeckScanBuffer;
    bool removed = false;
    ASSERT_TRUE(LoadWorkingDeck(removed));
    ASSERT_EQ(DeckDesign.NumCards, StarterCardCount);
    for (int k = 1; k <= DeckDesign.NumCards; ++k) {
        const CardRecord& c = *DeckCard(k);
        for (int side : {SideUpright, SideReversed}) {
            EXPECT_FALSE(IsDefaultPicture(c.Picture[side].raw())) << k;
            EXPECT_TRUE(InCards(c.Picture[side].trimmed())) << k;
            EXPECT_FALSE(IsBlankText(c.Description[side].trimmed()) ||
                         IsBlankText(c.Keywords[side].trimmed()))
                << k;
        }
    }
    ExpectEverySpreadDealtWithTheDeck();
    EXPECT_TRUE(messages.shown.empty());

    // Packed again from the installation, it carries the same files, byte for byte.
    std::vector<std::string> spreads;
    for (const SpreadRecord& s : All<SpreadRecord>(SpreadsFile))
        spreads.push_back(s.SpreadName.trimmed());
    EXPECT_EQ(Unpacked(Pack({StarterDeckName}, spreads)), Unpacked(package));
}
