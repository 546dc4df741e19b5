// A spread's locations loaded from the location file (and from a staging copy), saved and loaded again.
#include "FuzzSupport.h"

#include "core/mdlTypes.h"
#include "core/mdlVariables.h"
#include "core/mdlWorkingDeck.h"

std::vector<std::string> FuzzSeeds() {
    auto files = FuzzSampleFiles();
    return {FuzzPack(std::string("\0\0\3\0", 4), files), FuzzPack(std::string("\1\0\x21\0\1", 5), files),
            FuzzPack(std::string("\2\0\xff\xff\0", 5), files)};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    FuzzPrepareFolder(in);
    int16_t spreadID = in.keyInt(FuzzFile::Locations, LocationRecord::Length, 50);
    int16_t count = in.i16();
    LoadSpreadLocations(spreadID, count);
    for (std::size_t i = 1; i < SpreadLocations.size(); ++i)
        if (SpreadLocations[i].LocationNumber != 0 &&
            SpreadLocations[i].LocationNumber != static_cast<int16_t>(i))
            __builtin_trap(); // element i holds location i or nothing
    LoadSpreadLocationsFromFile(LocationsFile, static_cast<int16_t>(spreadID + 1), count);
    if (in.flag()) {
        LoadSpreadLocations(spreadID, count);
        SaveSpreadLocations(spreadID, count);
        LoadSpreadLocations(spreadID, count);
    }
    ClearLocation(in.byte() % 40);
    return 0;
}
