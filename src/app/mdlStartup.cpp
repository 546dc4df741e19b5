#include "app/mdlStartup.h"

#include "core/FixedText.h"
#include "core/mdlMessages.h"
#include "core/mdlRecordFile.h"
#include "core/mdlSubRoutines.h"
#include "core/mdlVariables.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
std::function<void()> g_endProgram;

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
    // Non-blocking, so that a pipe in the file's place cannot hang the start.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        ReportFileError("open", path);
        return;
    }
    struct stat st {};
    bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    if (!regular) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ReportFileError("open", path);
    }
}
} // namespace

void ResetTempFolder() {
    MakeFolder(TempFolder);
    CleanUpTempFolder();
}

void CleanUpTempFolder() {
    DeleteFilesIn(TempFolder);
}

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
    return IsFile(DecksFile + ".bkp");
}

bool StartUp(const std::string& programFolder, const StartupHooks& hooks) {
    SetProgramFolder(programFolder);
    LocationBackColor = 4;
    LocationForeColor = 14;
    SpreadLocations.assign(2, LocationRecord{});
    InstallConflictChoice = 0;
    EnsureDataFiles(hooks.writeDefaultPicture);
    CleanUpTempFolder();
    // An interrupted rewrite leaves its temporary file; the data file itself is whole.
    RemoveLeftoverTempFiles({SpreadsFile, LocationsFile, DecksFile, CardsFile, ReadingsFile, DiaryFile});
    if (!OlderFormatData()) return true;
    if (OlderBackupsExist()) {
        MsgBox(std::string(
                   "Unable to convert to new database format as existing backups exist.  Please reinstall "
                   "in a new directory or contact ") +
                   SupportAddress + ".",
               MsgButtons::OK, MsgIcon::None);
        EndProgram();
        return false;
    }
    if (hooks.showConverter) hooks.showConverter();
    return true;
}

bool ConfirmExit() {
    if (MsgBox("Are you sure you want to EXIT Ambrelis?", MsgButtons::YesNo, MsgIcon::Question,
               MsgAnswer::No) != MsgAnswer::Yes)
        return false;
    EndProgram();
    return true;
}

void EndProgram() {
    if (g_endProgram) {
        g_endProgram();
        return;
    }
    std::_Exit(EXIT_SUCCESS);
}

void SetEndProgramForTests(std::function<void()> endFn) {
    g_endProgram = std::move(endFn);
}
