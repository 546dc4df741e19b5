// The package reader and the install engine over packages of any contents. Each input is the
// package file itself; it is unpacked into a fresh program folder and, when it unpacks,
// installed with every clash skipped. Nothing may appear outside Temp/ but what the install
// writes into the record files and Cards/.
#include "FuzzSupport.h"

#include "core/mdlMessages.h"
#include "core/mdlRecordFile.h"
#include "core/mdlSubRoutines.h"
#include "core/mdlVariables.h"
#include "packages/mdlInstall.h"
#include "packages/mdlPackages.h"
#include "packages/mdlPacking.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class SkipAll : public InstallUi {
  public:
    bool SaveAttachmentAs(const std::string& proposed, const std::string&, std::string& chosen) override {
        chosen = proposed;
        return true;
    }
    void ResolveDesignClash(int, const std::string&, std::string&) override { SetInstallConflictChoice(5); }
    bool ConfirmDesignPassword(const FixedText<25>&) override { return false; }
    void ChooseDecksForSpread() override { CurrentSpread.LinkedDeckCount = -1; }
};

// A clean program folder of the shared harness, message boxes answered without showing.
void FreshFolder() {
    FuzzInput none(nullptr, 0);
    FuzzPrepareFolder(none);
}

fs::path Root() {
    return fs::path(AppFolder).parent_path(); // without the trailing separator
}

void WriteBytes(const fs::path& p, const std::string& b) {
    std::ofstream(p, std::ios::binary).write(b.data(), static_cast<std::streamsize>(b.size()));
}

std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Every path under the program folder must stay inside it, in a folder the program owns.
void CheckNothingEscaped() {
    for (const auto& e : fs::recursive_directory_iterator(Root())) {
        fs::path rel = fs::relative(e.path(), Root());
        std::string top = rel.begin()->string();
        if (top != "Temp" && top != "Cards" && top != "Packages" && rel.has_parent_path()) std::abort();
    }
    if (fs::exists(Root().parent_path() / "evil")) std::abort();
}

} // namespace

// Seeds: real packages made by the packing code from a small program folder.
std::vector<std::string> FuzzSeeds() {
    FreshFolder();
    DeckRecord d;
    d.DeckName = "Tarot";
    d.DeckID = 1;
    d.NumCards = 2;
    AppendRecord(DecksFile, d);
    for (int i = 1; i <= 2; ++i) {
        CardRecord c;
        InitCardRecord(c);
        c.DeckID = 1;
        c.Picture[1] = UprightPictureName(static_cast<int16_t>(i)) + ".bmp";
        c.Sound[1] = "MCU0000" + std::to_string(i) + ".wav";
        WriteBytes(fs::path(CardsFolder) / c.Picture[1].trimmed(), "BM");
        WriteBytes(fs::path(CardsFolder) / c.Sound[1].trimmed(), "RIFF");
        AppendRecord(CardsFile, c);
    }
    SpreadRecord s;
    InitSpreadRecord(s);
    s.SpreadName = "Cross";
    s.SpreadID = 1;
    s.LocationCount = 2;
    s.BackgroundPicture = "S000001.bmp";
    WriteBytes(fs::path(CardsFolder) / "S000001.bmp", "BM");
    AppendRecord(SpreadsFile, s);
    for (int i = 1; i <= 2; ++i) {
        LocationRecord l;
        InitLocationRecord(l);
        l.SpreadID = 1;
        l.LocationNumber = static_cast<int16_t>(i);
        AppendRecord(LocationsFile, l);
    }
    std::vector<std::string> seeds;
    for (int kind = 0; kind < 3; ++kind) {
        DeleteFilesIn(TempFolder);
        PackingState st;
        if (kind != 1) st.TickedDecks = {"Tarot"};
        if (kind != 0) st.TickedSpreads = {"Cross"};
        if (kind == 2) {
            WriteBytes(Root() / "notes.txt", "notes");
            st.AttachmentPath = (Root() / "notes.txt").string();
            st.AttachmentTitle = "notes.txt";
        }
        std::string pkg = PackagesFolder + "seed.pck";
        if (GatherPackageFiles(st) && CreatePackageFile(TempFolder, pkg)) seeds.push_back(ReadBytes(pkg));
    }
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FreshFolder();
    std::string pkg = Root().string() + "/input.pck";
    WriteBytes(pkg, std::string(reinterpret_cast<const char*>(data), size));
    bool ok = ExtractPackageFile(pkg, TempFolder);
    CheckNothingEscaped();
    if (ok) {
        SkipAll ui;
        PackageInstall engine(ui);
        engine.AttachmentFileName = FindStagedAttachment();
        engine.AttachmentExists = !engine.AttachmentFileName.empty();
        if (engine.AttachmentExists) engine.AttachmentFileName = engine.AttachmentFileName.substr(6);
        engine.Install();
        CheckNothingEscaped();
    }
    return 0;
}
