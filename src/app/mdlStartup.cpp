#include "app/mdlStartup.h"

#include "core/FixedText.h"
#include "core/mdlConvert.h"
#include "core/mdlDesignCommit.h"
#include "core/mdlMessages.h"
#include "core/mdlRecordFile.h"
#include "core/mdlSubRoutines.h"
#include "core/mdlVariables.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
std::function<void(int)> g_endProgram;

bool IsFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

void MakeFolder(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
}

// Only a missing record file is created empty: one that is present but unreadable keeps its
// contents for the user to repair.
void EnsureRecordFile(const std::string& path) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            ReportFileError("create", path);
            return;
        }
        ::close(fd);
        return;
    }
    int fd = OpenRegularFile(path, O_RDONLY);
    if (fd < 0) {
        ReportFileError("open", path);
        return;
    }
    ::close(fd);
}

bool LocationsFileMissing() {
    std::error_code ec;
    return !fs::exists(fs::symlink_status(LocationsFile, ec));
}

std::string LocationsFileTrouble() {
    return LocationsFileMissing() ? "The file 'Location.loc' is missing."
                                  : "The file 'Location.loc' is not a regular file, so it cannot be used.";
}

// Location.loc is missing or unusable, but the other files are not of the older format: it was lost
// rather than never made, and converting would garble them. A missing one is made empty, so that
// the program runs, the spreads' locations blank until the user puts a copy back; anything else in
// its place is left for the user to mend.
void KeepFilesThatAreNotOlder() {
    const std::string trouble = LocationsFileTrouble() +
                                " The other data files are not of the older format, so they were not "
                                "converted and are as they were.";
    if (LocationsFileMissing()) {
        EnsureRecordFile(LocationsFile);
        if (IsFile(LocationsFile)) {
            MsgBox(trouble + " An empty 'Location.loc' was made: the card locations of the spreads are blank "
                             "until the file is put back from a copy.",
                   MsgButtons::OK, MsgIcon::Exclamation);
            return;
        }
    }
    MsgBox(trouble + " The spreads cannot be used until 'Location.loc' is a regular file again.",
           MsgButtons::OK, MsgIcon::Exclamation);
}
} // namespace

void EnsureDataFiles(const std::function<bool(const std::string& path)>& writeDefaultPicture) {
    ResetTempFolder();
    MakeFolder(PackagesFolder);
    MakeFolder(AttachmentsFolder);
    for (const std::string* file : {&ReadingsFile, &DiaryFile, &SpreadsFile, &DecksFile, &CardsFile})
        EnsureRecordFile(*file);
    MakeFolder(CardsFolder);
    // The stored name ends in a blank; the file on disk does not.
    std::string picture = CardsFolder + Trim(DefaultPictureName);
    if (writeDefaultPicture && !writeDefaultPicture(picture)) ReportFileError("write", picture);
}

bool OlderFormatData() {
    return !IsFile(LocationsFile);
}
bool OlderBackupsExist() {
    return StoredFileExists(AppFolder, "Decks.dck.bkp");
}

void AdoptDataFileNames() {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(LocationsFile, ec))) return;
    for (const std::string* file :
         {&LocationsFile, &DecksFile, &CardsFile, &SpreadsFile, &ReadingsFile, &DiaryFile}) {
        if (fs::exists(fs::symlink_status(*file, ec))) continue;
        if (auto found = ResolveStoredName(AppFolder, fs::path(*file).filename().string()))
            fs::rename(*found, *file, ec);
    }
}

bool StartUp(const std::string& programFolder, const StartupHooks& hooks) {
    SetProgramFolder(programFolder);
    LocationBackColor = 4;
    LocationForeColor = 14;
    SpreadLocations.assign(2, LocationRecord{});
    InstallConflictChoice = 0;
    AdoptDataFileNames();
    EnsureDataFiles(hooks.writeDefaultPicture);
    CleanUpTempFolder();
    // A design change cut off is finished or undone, a record write cut off in place is put back
    // from its journal, and an interrupted rewrite's temporary file goes.
    RecoverInterruptedChanges();
    // An interrupted conversion is finished or undone, so its backups lock nobody out.
    if (!RecoverInterruptedConversion()) {
        EndProgram(EXIT_FAILURE);
        return false;
    }
    if (!OlderFormatData()) return true;
    std::string why;
    switch (JudgeDataFiles(&why)) {
    case DataFilesFormat::NotOlder:
        KeepFilesThatAreNotOlder();
        return true;
    case DataFilesFormat::DamagedOlder:
        MsgBox(LocationsFileTrouble() + " The other data files look like those of an older version, but " +
                   why + ", so they cannot be converted. Nothing was changed. Ambrelis will now end.",
               MsgButtons::OK, MsgIcon::Critical);
        EndProgram(EXIT_FAILURE);
        return false;
    case DataFilesFormat::Older:
        break;
    }
    if (OlderBackupsExist()) {
        MsgBox(std::string(
                   "Unable to convert to new database format as existing backups exist.  Please reinstall "
                   "in a new directory or contact ") +
                   SupportAddress + ".",
               MsgButtons::OK, MsgIcon::None);
        EndProgram(EXIT_FAILURE);
        return false;
    }
    ConverterOutcome outcome = hooks.showConverter ? hooks.showConverter() : ConverterOutcome::Cancelled;
    // Empty files of a first start hold nothing to convert: the program goes on.
    if (outcome == ConverterOutcome::Converted || !OldDataFilesHoldRecords()) return true;
    MsgBox(OlderFilesNotConvertedMessage, MsgButtons::OK, MsgIcon::Exclamation);
    EndProgram(outcome == ConverterOutcome::Failed ? EXIT_FAILURE : EXIT_SUCCESS);
    return false;
}

bool ConfirmExit() {
    if (MsgBox("Are you sure you want to EXIT Ambrelis?", MsgButtons::YesNo, MsgIcon::Question,
               MsgAnswer::No) != MsgAnswer::Yes)
        return false;
    EndProgram();
    return true;
}

void EndProgram(int status) {
    if (g_endProgram) {
        g_endProgram(status);
        return;
    }
    std::_Exit(status);
}

void SetEndProgramForTests(std::function<void(int status)> endFn) {
    g_endProgram = std::move(endFn);
}
