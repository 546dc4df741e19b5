// The undo journal an interrupted in-place write leaves, put back into its data file at start-up.
#include "FuzzSupport.h"

#include "core/mdlRecordFile.h"
#include "core/mdlTypes.h"
#include "core/mdlVariables.h"

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Any byte picks one of the six files: 4 is the readings, 5 the diary, 1 the cards, and 10 is the
// readings again. The pointer leads to the shared path variable itself, not to a copy.
const std::string* DataFile(uint8_t n) {
    const std::string* paths[] = {&DecksFile,     &CardsFile,    &SpreadsFile,
                                  &LocationsFile, &ReadingsFile, &DiaryFile};
    return paths[n % 6];
}

// A file that cannot be opened gives an empty string.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

std::vector<std::string> FuzzSeeds() {
    // Real journals: the ones saves over the sample's records write.
    std::vector<std::string> seeds;
    auto files = FuzzSampleFiles();
    for (uint8_t which : {uint8_t(4), uint8_t(5), uint8_t(1)}) {
        std::string packed = FuzzPack(std::string(1, static_cast<char>(which)), files);
        FuzzInput in(reinterpret_cast<const uint8_t*>(packed.data()), packed.size());
        // Takes the file selector first, as the fuzz target does, so that the folder is prepared
        // from the same point of the input.
        in.byte();
        FuzzPrepareFolder(in);
        const std::string& path = *DataFile(which);
        std::string journal;
        SetRewriteStepForTests([&](const std::string& step) {
            // Copies the journal while the write is still under way. Each step whose name starts
            // with "write " overwrites the copy, so the last such step decides what the seed
            // holds.
            if (step.rfind("write ", 0) == 0) journal = ReadBytes(UndoPathFor(path));
        });
        std::string first;
        std::size_t length = which == 4   ? ReadingRecord::Length
                             : which == 5 ? DiaryRecord::Length
                                          : CardRecord::Length;
        ReadRecordBytes(path, length, 1, first);
        // Flipping bits with a nonzero mask changes the middle byte whatever its value, so the
        // record written back differs from the one on disk.
        first[length / 2] ^= 0x55;
        WriteRecordBytes(path, length, 1, first);
        // The hook refers to this pass's journal and path, so it must be gone before they are.
        SetRewriteStepForTests({});
        auto withJournal = files;
        withJournal.emplace_back(FuzzFile::UndoJournal, journal);
        seeds.push_back(FuzzPack(std::string(1, static_cast<char>(which)), withJournal));
    }
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const std::string& path = *DataFile(in.byte());
    FuzzPrepareFolder(in);
    // Worked out after the folder is prepared: path refers to the shared variable, so a value
    // assigned to it during the preparation is seen here.
    const std::string undo = UndoPathFor(path);
    {
        // The inner block closes the stream, which puts the whole journal on disk before the undo
        // reads it.
        std::ofstream out(undo, std::ios::binary | std::ios::trunc);
        const std::string& j = in.file(FuzzFile::UndoJournal);
        out.write(j.data(), static_cast<std::streamsize>(j.size()));
    }
    auto sizeBefore = fs::file_size(path);
    bool undone = UndoInterruptedWrites({path});
    // The file never changes size, and a journal that was dealt with is gone.
    if (fs::file_size(path) != sizeBefore) __builtin_trap();
    // The journal may remain only when the undo reports false.
    if (undone && fs::exists(undo)) __builtin_trap();
    return 0;
}
