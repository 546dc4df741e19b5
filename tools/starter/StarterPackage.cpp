/*
 * Builds the starter designs as a small program folder and runs the program's packing over it. The
 * folders are shared program state, so SetProgramFolder has to come before TempFolder and
 * AppFolder are used.
 */
#include "StarterPackage.h"

#include "StarterArt.h"
#include "core/mdlSubRoutines.h"
#include "core/mdlVariables.h"
#include "packages/mdlPacking.h"

#include <filesystem>

namespace fs = std::filesystem;

bool WriteStarterPackage(const std::string& workFolder, const std::string& packagePath) {
    std::error_code ec;
    fs::create_directories(workFolder, ec);
    SetProgramFolder(workFolder);
    fs::create_directories(TempFolder, ec);
    DeleteFilesIn(TempFolder);
    if (!WriteStarterDesigns(ProgramFolderFiles(AppFolder))) return false;

    PackingState s;
    s.TickedDecks = {StarterDeckName};
    for (const SpreadRecord& spread : MakeStarterDesigns().spreads) // already in the sorted list's order
        s.TickedSpreads.push_back(spread.SpreadName.trimmed());
    fs::path target(packagePath);
    fs::create_directories(target.parent_path(), ec);
    s.CreateFolder = target.parent_path().string();
    s.CreateFileName = target.filename().string();
    // A failed gathering skips the writing; the Temp folder is cleared either way.
    bool written = GatherPackageFiles(s) && WritePackage(s);
    ClearTempFolder();
    return written;
}
