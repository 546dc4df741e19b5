// The journal a design change cut off leaves ("Designs.run"), finished or undone at start-up. Nothing
// it names may reach outside the program folder, whatever it holds.
#include "FuzzSupport.h"

#include "core/mdlDesignCommit.h"
#include "core/mdlStore.h"
#include "core/mdlVariables.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A file beside the program folder that no journal may touch, with a temporary file of ours beside
// it that a hostile journal might name.
fs::path Outside() {
    return fs::path(AppFolder).parent_path().parent_path() / "outside";
}

} // namespace

std::vector<std::string> FuzzSeeds() {
    // Real journals: a deck removal and a spread removal of the sample, cut off at each step.
    std::vector<std::string> seeds;
    auto files = FuzzSampleFiles();
    for (int which = 0; which < 2; ++which) {
        for (int stopAt = 1; stopAt <= 6; ++stopAt) {
            std::string packed = FuzzPack("", files);
            FuzzInput in(reinterpret_cast<const uint8_t*>(packed.data()), packed.size());
            FuzzPrepareFolder(in);
            std::string journal;
            int seen = 0;
            SetRewriteStepForTests([&](const std::string&) {
                if (++seen == stopAt) journal = ReadBytes(DesignJournalPath());
            });
            if (which == 0)
                DeleteDeck(1);
            else
                DeleteSpread(1);
            SetRewriteStepForTests({});
            if (journal.empty()) continue;
            auto withJournal = files;
            withJournal.emplace_back(FuzzFile::UndoJournal, journal);
            seeds.push_back(FuzzPack("", withJournal));
        }
    }
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    FuzzPrepareFolder(in);
    fs::create_directories(Outside());
    for (const char* name : {"Decks.dck", "Decks.tmp", "keep.bmp"}) {
        std::ofstream(Outside() / name) << name;
    }
    {
        // The journal's bytes come as the input's journal file.
        std::ofstream out(DesignJournalPath(), std::ios::binary | std::ios::trunc);
        const std::string& j = in.file(FuzzFile::UndoJournal);
        out.write(j.data(), static_cast<std::streamsize>(j.size()));
    }
    RecoverInterruptedChanges();
    for (const char* name : {"Decks.dck", "Decks.tmp", "keep.bmp"})
        if (ReadBytes((Outside() / name).string()) != name) __builtin_trap();
    if (fs::exists(DesignJournalPath()) && fs::file_size(DesignJournalPath()) != 0) __builtin_trap();
    return 0;
}
