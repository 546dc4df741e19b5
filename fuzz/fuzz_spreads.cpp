// The spread library's readers: a spread found by name with its locations, its summary, its deck
// links and its box positions, as the spreads menu, the designer and the deck chooser take them,
// then saved again under a name.
#include "FuzzSupport.h"

#include "core/mdlTypes.h"
#include "core/mdlVariables.h"
#include "spreads/mdlDesignSurface.h"
#include "spreads/mdlSpreadLibrary.h"

std::vector<std::string> FuzzSeeds() {
    auto files = FuzzSampleFiles();
    return {FuzzPack(std::string("\0\0\0\0", 4), files), FuzzPack(std::string("\1\1\1\1\1", 5), files)};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    FuzzPrepareFolder(in);
    SpreadNames();
    std::string name = in.keyText(FuzzFile::Spreads, SpreadRecord::Length, 0, 50);
    if (!LoadSpreadByName(name)) return 0;
    if (CurrentSpread.LocationCount < 0 || CurrentSpread.LocationCount > 32 ||
        static_cast<int>(SpreadLocations.size()) != CurrentSpread.LocationCount + 1)
        __builtin_trap(); // the counts a file states never index past the arrays
    SpreadBriefInfo(CurrentSpread);
    std::vector<DeckLink> links = ResolveLinkedDecks(CurrentSpread);
    if (links.size() > 10) __builtin_trap();
    SetDeckLinks(CurrentSpread, CurrentSpread.LinkedDeckCount < 0, links);
    DesignSurface surface(9495, 5895);
    LoadSurfacePositions(surface);
    for (int i = 1; i <= CurrentSpread.LocationCount; ++i) {
        MoveBoxByKey(surface, i, static_cast<MoveKey>(in.byte() % 4));
        SnapToGrid(surface, i);
    }
    if (in.flag()) RemoveSurfaceLocation(surface, in.byte() % 34);
    if (in.flag()) AddSurfaceLocation(surface);
    StoreSurfacePositions(surface);
    PrepareWorkingBackground();
    if (in.flag()) SaveSpreadAs(in.flag() ? name : "Fuzzed", [](const std::string&) { return true; });
    return 0;
}
