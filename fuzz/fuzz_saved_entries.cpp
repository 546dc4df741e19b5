// The open and save dialogs' logic over saved readings and diary entries: lists, the open
// checks with the deck load, delete and save.
#include "FuzzSupport.h"

#include "core/mdlTypes.h"
#include "core/mdlVariables.h"
#include "readings/mdlSavedEntries.h"

std::vector<std::string> FuzzSeeds() {
    auto files = FuzzSampleFiles();
    return {FuzzPack(std::string(16, '\0'), files),
            FuzzPack(std::string("\1\1\xff\0\0\0\0\0\0\0\0\0\0\0\0\0", 16), files),
            FuzzPack(std::string("\0\1\xff\1\2\0\0\0\0\0\0\0\0\0\0\0", 16), files)};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    FuzzPrepareFolder(in);
    EntryKind kind = in.flag() ? EntryKind::Diary : EntryKind::Reading;
    bool passwordRight = in.flag();
    auto list = OpenListEntries(kind);
    SaveListNames(kind);
    std::string name;
    // The modulo needs a list that is not empty. With an empty list the name stays empty and no
    // byte is taken, so the choices below read from one byte earlier.
    if (!list.empty()) name = NameOfListEntry(list[in.byte() % list.size()]);
    OpenBuffers buffers;
    auto prompt = [&](const std::string&) { return passwordRight; };
    // The same buffers go through the check and then the load, and the load runs only after the
    // check has passed.
    if (CheckEntryForOpen(kind, name, prompt, buffers) == OpenCheck::Passed) LoadCheckedEntry(kind, buffers);
    ProposedEntryName(kind);
    switch (in.byte() % 3) {
    case 0:
        // This list was read before the open above, and front() needs at least one entry.
        if (!list.empty()) AskAndDeleteEntry(kind, list.front());
        break;
    case 1:
        SaveEntry(kind, name);
        break;
    default:
        SaveEntry(kind, in.keyText(FuzzFile::Readings, ReadingRecord::Length, 60, 60));
        break;
    }
    // Listing again makes the reader go over what the delete or save left behind.
    OpenListEntries(kind);
    return 0;
}
