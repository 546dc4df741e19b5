// The run command (scripts/run): what it builds, and where it starts the program.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <set>

namespace fs = std::filesystem;

namespace {
const fs::path kSource = AMBRELIS_SOURCE_FOLDER;

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
void WriteScript(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
    fs::permissions(p, fs::perms::owner_all, fs::perm_options::add);
}
// What a command prints, with its status.
std::string Output(const std::string& command, int& status) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    status = pclose(pipe);
    return out;
}

class RunCommand : public ::testing::Test {
  protected:
    void SetUp() override {
        static std::mt19937 rng(std::random_device{}());
        root = fs::temp_directory_path() / ("ambrelis-run-" + std::to_string(rng()));
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};
} // namespace

// The tests, the benchmark and the fuzz targets are scripts/test's to build.
TEST_F(RunCommand, BuildsTheProgramItsHelpAndItsStarterPackageAndNoTests) {
    fs::path build = root / "build";
    int status = -1;
    std::string configured =
        Output("'" CMAKE_COMMAND "' -S '" + kSource.string() + "' -B '" + build.string() +
                   "' -G '" CMAKE_GENERATOR "' -DAMBRELIS_BUILD_TESTS=OFF 2>&1",
               status);
    ASSERT_EQ(status, 0) << configured;
    // Every target of the build, each with the rule that makes it (the project builds with Ninja).
    std::string targets =
        Output("'" CMAKE_COMMAND "' --build '" + build.string() + "' -- -t targets all 2>&1", status);
    ASSERT_EQ(status, 0) << targets;

    std::set<std::string> programs;
    std::regex link("(\\S+): CXX_EXECUTABLE_LINKER");
    for (std::sregex_iterator m(targets.begin(), targets.end(), link), end; m != end; ++m)
        programs.insert(fs::path((*m)[1].str()).filename().string());
    // The starter's maker draws the starter package and the icon at build time.
    EXPECT_EQ(programs, (std::set<std::string>{"ambrelis", "ambrelis_starter"})) << targets;
    EXPECT_NE(targets.find("app/Packages/Ambrelis Starter.pck: CUSTOM_COMMAND"), std::string::npos);
    EXPECT_NE(targets.find("app/Ambrelis.html: CUSTOM_COMMAND"), std::string::npos);
}

// The pickers' first folder is the process's current folder: the user's home, as from the menu.
TEST_F(RunCommand, StartsTheProgramInTheUsersHomeFolder) {
    fs::path repo = root / "repo", home = root / "home", elsewhere = root / "elsewhere";
    fs::create_directories(home);
    fs::create_directories(elsewhere);
    WriteScript(repo / "scripts" / "run", Read(kSource / "scripts" / "run"));
    // Set-up, build and install have their own tests; here they only say they ran.
    for (const char* step : {"setup", "build", "install"})
        WriteScript(repo / "scripts" / step,
                    "#!/bin/sh\necho " + std::string(step) + " >> '" + (root / "steps").string() + "'\n");
    struct Case {
        std::string programFolder; // AMBRELIS_HOME, empty for the default
        fs::path program;
    };
    const Case cases[] = {{"", home / "Ambrelis"},
                          {(root / "My Ambrelis").string(), root / "My Ambrelis"},
                          {"mine", elsewhere / "mine"}}; // from where the command is given
    for (const Case& c : cases) {
        SCOPED_TRACE(c.programFolder);
        fs::remove(root / "steps");
        WriteScript(c.program / "ambrelis", "#!/bin/sh\npwd > \"$(dirname \"$0\")/started-in\"\n"
                                            "echo \"$@\" >> \"$(dirname \"$0\")/started-in\"\n");
        std::string command =
            "cd '" + elsewhere.string() + "' && HOME='" + home.string() + "' " +
            (c.programFolder.empty() ? "env -u AMBRELIS_HOME" : "AMBRELIS_HOME='" + c.programFolder + "'") +
            " bash '" + (repo / "scripts" / "run").string() + "' 'an argument' 2>&1";
        int status = -1;
        std::string out = Output(command, status);
        ASSERT_EQ(status, 0) << out;
        EXPECT_EQ(Read(root / "steps"), "setup\nbuild\ninstall\n");
        EXPECT_EQ(Read(c.program / "started-in"), fs::canonical(home).string() + "\nan argument\n");
    }
}
