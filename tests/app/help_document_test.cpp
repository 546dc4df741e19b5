#include "app/mdlStartup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

namespace fs = std::filesystem;

namespace {
const fs::path kProgramFolder = AMBRELIS_BUILT_PROGRAM_FOLDER;

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The local files a page refers to (links, pictures, style sheets), resolved beside the page.
std::vector<fs::path> References(const fs::path& page) {
    static const std::regex ref(R"((?:href|src)="([^"#]+)(?:#[^"]*)?")");
    std::string html = Read(page);
    std::vector<fs::path> out;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), ref); it != std::sregex_iterator(); ++it) {
        std::string target = (*it)[1];
        if (target.find(':') != std::string::npos) continue; // another site: not ours to check
        out.push_back((page.parent_path() / target).lexically_normal());
    }
    return out;
}
} // namespace

// Help opens this file; every page it leads to, and every picture, ships beside it.
TEST(HelpDocument, TheBuiltProgramFolderHoldsItWithEveryPageItLinks) {
    fs::path start = kProgramFolder / HelpFileName;
    ASSERT_TRUE(fs::is_regular_file(start)) << start;

    std::set<fs::path> seen{start};
    std::vector<fs::path> pages{start};
    while (!pages.empty()) {
        fs::path page = pages.back();
        pages.pop_back();
        for (const fs::path& target : References(page)) {
            EXPECT_TRUE(fs::is_regular_file(target)) << page << " refers to a missing " << target;
            if (target.extension() == ".html" && seen.insert(target).second && fs::exists(target))
                pages.push_back(target);
        }
    }
    for (const char* activity :
         {"first-steps", "readings", "diary", "decks", "spreads", "packages", "printing"})
        EXPECT_TRUE(seen.count(kProgramFolder / "Help" / (std::string(activity) + ".html"))) << activity;
}
