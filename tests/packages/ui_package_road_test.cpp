// The whole road: designs made in one program folder are packed through the create window and
// installed through the install window into a second, empty program folder.
#include "packages/PackageUiFixture.h"

#include "packages/frmCreatePackage.h"
#include "packages/frmCreatePackageSummary.h"
#include "packages/frmInstallPackage.h"
#include "packages/frmPackageSummary.h"
#include "platform/FileLists.h"
#include "spreads/frmDeckChooser.h"

#include <QPushButton>

namespace fs = std::filesystem;

namespace {

class PackageRoad : public PackageUiTest {
  protected:
    void TearDown() override {
        frmCreatePackage::unloadForm();
        frmInstallPackage::unloadForm();
        PackageUiTest::TearDown();
        std::error_code ec;
        // The error_code overload does not throw when deletion fails, and if the test ended before
        // the move, second_ is still empty and nothing is removed.
        fs::remove_all(second_, ec);
    }
    // Makes the second program folder current, empty as a first start leaves it.
    void MoveToSecondFolder() {
        // The folder is a sibling of root, so the first folder stays intact for comparison and
        // TearDown has to delete this one itself.
        second_ = root.string() + "-second";
        // This must come first: the folder and file names below follow the program folder, and the
        // empty writes would otherwise wipe the first folder's records.
        SetProgramFolder(second_.string());
        for (const auto& d : {CardsFolder, TempFolder, PackagesFolder, AttachmentsFolder})
            fs::create_directories(d);
        for (const auto& f : {SpreadsFile, LocationsFile, DecksFile, CardsFile, ReadingsFile, DiaryFile})
            WriteFileBytes(f, "");
    }
    fs::path second_;
};

TEST_F(PackageRoad, DesignsPackedInOneFolderAreFoundInAnother) {
    InstallDeck(4, "Marseille", 3, true);
    InstallSpread(6, "Past Present Future", 3, {4});
    auto decksA = All<DeckRecord>(DecksFile);
    auto cardsA = All<CardRecord>(CardsFile);
    auto spreadsA = All<SpreadRecord>(SpreadsFile);
    auto locationsA = All<LocationRecord>(LocationsFile);

    ShowForm(frmCreatePackage::instance());
    Settle();
    frmCreatePackage* c = frmCreatePackage::loaded();
    // Only the spread is clicked; Marseille, the deck it is linked to, must still reach the second
    // folder.
    ClickRow(c->lstAvailableSpreads, RowOf(c->lstAvailableSpreads, QStringLiteral("Past Present Future")), 8);
    // The handler is set before the click on cmdCreate because the summary is modal: it has to be
    // closed from inside while that click is still being handled.
    WhileModal([&](QWidget* m) {
        if (auto* s = qobject_cast<frmCreatePackageSummary*>(m)) Click(s->cmdCancel);
    });
    Click(c->cmdCreate);
    StopModal();
    Settle();
    // The package is held in memory because PackagesFolder will soon name a different folder.
    std::string package = ReadFileBytes(PackagesFolder + "Ambrelis Package - 1.pck");
    ASSERT_FALSE(package.empty());

    MoveToSecondFolder();
    WriteFileBytes(PackagesFolder + "From A.pck", package);
    ShowForm(frmInstallPackage::instance());
    Settle();
    frmInstallPackage* w = frmInstallPackage::loaded();
    ClickRow(w->filSelection, RowOf(w->filSelection, QStringLiteral("From A.pck")));
    WhileModal([&](QWidget* m) {
        if (auto* d = qobject_cast<frmDeckChooser*>(m)) {
            ClickRow(d->lstAvailableDecks, RowOf(d->lstAvailableDecks, QStringLiteral("Marseille")));
            Click(d->cmdAddDeck);
            Click(d->cmdClose);
        } else if (auto* s = qobject_cast<frmPackageSummary*>(m)) {
            Click(s->cmdCancel);
        }
    });
    Click(w->cmdInstall);
    StopModal();
    Settle();

    auto decksB = All<DeckRecord>(DecksFile);
    ASSERT_EQ(decksB.size(), 1u);
    DeckRecord wantDeck = decksA[0];
    // The target starts empty and numbers its records itself, so deck 4 becomes 1 and, further
    // down, spread 6 becomes 1; the other deck fields must match.
    wantDeck.DeckID = 1;
    EXPECT_EQ(decksB[0], wantDeck);
    auto cardsB = All<CardRecord>(CardsFile);
    ASSERT_EQ(cardsB.size(), cardsA.size());
    for (std::size_t i = 0; i < cardsB.size(); ++i) {
        EXPECT_EQ(cardsB[i].CardTitle, cardsA[i].CardTitle);
        EXPECT_EQ(cardsB[i].Description[1], cardsA[i].Description[1]);
        EXPECT_EQ(cardsB[i].DeckID, 1);
        // Pictures are compared by content, each under the name in its own record; root / "Cards"
        // is spelled out because CardsFolder now means the second folder.
        for (int s = 1; s <= 2; ++s)
            EXPECT_EQ(ReadFileBytes(CardsFolder + cardsB[i].Picture[s].trimmed()),
                      ReadFileBytes(root / "Cards" / cardsA[i].Picture[s].trimmed()));
    }
    auto spreadsB = All<SpreadRecord>(SpreadsFile);
    ASSERT_EQ(spreadsB.size(), 1u);
    SpreadRecord wantSpread = spreadsA[0];
    wantSpread.SpreadID = 1;
    wantSpread.LinkedDeckCount = 1;
    // The link must follow the deck's new number, so slot 1 changes from 4 to 1 and the unused
    // slots 2 to 10 hold -1.
    wantSpread.LinkedDeckIDs[1] = 1;
    for (int k = 2; k <= 10; ++k)
        wantSpread.LinkedDeckIDs[k] = -1;
    EXPECT_EQ(spreadsB[0], wantSpread);
    auto locationsB = All<LocationRecord>(LocationsFile);
    ASSERT_EQ(locationsB.size(), locationsA.size());
    for (std::size_t i = 0; i < locationsB.size(); ++i) {
        LocationRecord want = locationsA[i];
        // Locations refer to their spread by ID, so they must move from 6 to 1 with it or they
        // would lose their spread.
        want.SpreadID = 1;
        EXPECT_EQ(locationsB[i], want);
    }
    EXPECT_TRUE(fs::is_empty(TempFolder));
}

} // namespace
