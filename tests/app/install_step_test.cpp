// The install step (scripts/install) that puts the built program into a program folder of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>

namespace fs = std::filesystem;

namespace {
const fs::path kBuilt = AMBRELIS_BUILT_PROGRAM_FOLDER;
const fs::path kScript = fs::path(AMBRELIS_SOURCE_FOLDER) / "scripts" / "install";

// A file that cannot be opened comes back as an empty string, not as an error.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
// Makes missing parent folders first, so tests can name nested paths at once. The stream is a
// temporary that closes at the end of its statement, so the bytes are in the file before the
// script runs.
void Write(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

// What the program ships, relative to the program folder.
bool Shipped(const fs::path& rel) {
    // The first part of the path decides: Help/gone.html gives "Help" and counts as shipped,
    // whatever the page is called.
    std::string first = rel.begin()->string();
    if (first == "ambrelis" || first == "ambrelis.png" || first == "Ambrelis.html" || first == "Help")
        return true;
    // Packages holds both kinds of file, so a package counts as shipped only if the built folder
    // has one at the same path.
    return first == "Packages" && fs::exists(kBuilt / rel);
}

// Every regular file below root that the program does not ship, with its bytes.
std::map<std::string, std::string> UserFiles(const fs::path& root) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        fs::path rel = fs::relative(e.path(), root);
        if (e.is_regular_file() && !Shipped(rel)) out[rel.string()] = Read(e.path());
    }
    return out;
}

class InstallStep : public ::testing::Test {
  protected:
    void SetUp() override {
        // Seeded once per process; each test then draws a new number for a folder of its own.
        static std::mt19937 rng(std::random_device{}());
        root = fs::temp_directory_path() / ("ambrelis-install-" + std::to_string(rng()));
        // The space in the name makes the script and the desktop entry cope with paths that need
        // quoting.
        folder = root / "My Ambrelis";
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(root); }
    void Install() {
        // Single quotes keep each path one shell word. XDG_DATA_HOME points below root, so the
        // desktop entry lands in the test's folder and goes away with it.
        std::string command = "AMBRELIS_HOME='" + folder.string() + "' XDG_DATA_HOME='" +
                              (root / "share").string() + "' bash '" + kScript.string() + "' '" +
                              kBuilt.string() + "' >/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    fs::path root, folder;
};
} // namespace

TEST_F(InstallStep, RunTwiceOverUserDataLeavesEveryUserFileByteForByte) {
    const char* records[] = {"Decks.dck",    "Cards.crd",    "Spreads.spr",
                             "Location.loc", "Readings.red", "Diary.dry"};
    // The three zero bytes at the end show that the data survives as bytes, not just as text.
    for (const char* f : records)
        Write(folder / f, std::string("records of ") + f + std::string(3, '\0'));
    Write(folder / "Cards" / "CU00001.jpg", "my picture");
    Write(folder / "Cards" / "C000000.bmp", "default picture");
    Write(folder / "Packages" / "Mine.pck", "my package");
    Write(folder / "Packages" / "Attachments" / "notes.txt", "attachment");
    Write(folder / "Temp" / "work.tmp", "scratch");
    Write(folder / "my notes.txt", "notes");
    // An older program: replaced.
    Write(folder / "ambrelis", "old program");
    Write(folder / "Help" / "gone.html", "an old page");
    // Equal maps later mean that no user file was changed, lost or added. The old program and
    // Help/gone.html are left out by Shipped.
    auto before = UserFiles(folder);

    Install();
    // The second run meets the result of the first, as an update over an installed program does.
    Install();

    EXPECT_EQ(UserFiles(folder), before);
    for (const char* shipped : {"ambrelis", "ambrelis.png", "Ambrelis.html", "Help/readings.html"})
        EXPECT_EQ(Read(folder / shipped), Read(kBuilt / shipped)) << shipped;
    EXPECT_TRUE(fs::status(folder / "ambrelis").permissions() ==
                fs::status(kBuilt / "ambrelis").permissions());
    // Help is replaced as a whole, not merged, so a page that is no longer shipped disappears.
    EXPECT_FALSE(fs::exists(folder / "Help" / "gone.html"));
    // With an error code, a built folder without Packages gives an empty loop instead of an
    // exception.
    std::error_code none;
    for (const auto& e : fs::directory_iterator(kBuilt / "Packages", none)) {
        if (e.path().extension() == ".pck") {
            EXPECT_EQ(Read(folder / "Packages" / e.path().filename()), Read(e.path())) << e.path();
        }
    }
    for (const auto& e : fs::recursive_directory_iterator(folder))
        EXPECT_EQ(e.path().string().find(".installing"), std::string::npos) << e.path();

    std::string entry = Read(root / "share" / "applications" / "ambrelis.desktop");
    // The newline in the pattern proves that nothing follows the path. Exec has quotes around it,
    // Icon has none.
    EXPECT_NE(entry.find("Exec=\"" + (folder / "ambrelis").string() + "\"\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("Icon=" + (folder / "ambrelis.png").string() + "\n"), std::string::npos) << entry;
}

// Without Location.loc, start-up takes the data for the older format and offers to convert it.
TEST_F(InstallStep, OnlyAFolderWithoutDesignsGetsAnEmptyLocationFile) {
    struct Case {
        const char* present;
        bool locationFileMade;
    };
    // Readings alone are not designs, so Readings.red still gets the empty file; a deck, card or
    // spread file prevents it.
    for (Case c : {Case{nullptr, true}, Case{"Readings.red", true}, Case{"Decks.dck", false},
                   Case{"Cards.crd", false}, Case{"Spreads.spr", false}}) {
        // Each case needs a fresh folder, or the Location.loc made by the case before would still
        // be there.
        fs::remove_all(folder);
        fs::create_directories(folder);
        if (c.present) Write(folder / c.present, "older data");
        Install();
        EXPECT_EQ(fs::exists(folder / "Location.loc"), c.locationFileMade)
            << (c.present ? c.present : "empty");
        if (c.locationFileMade) {
            EXPECT_EQ(fs::file_size(folder / "Location.loc"), 0u);
        }
    }
}
