/*
 * Finds unused picture names across folders, and copies or renames media files, turning filesystem
 * error codes into numbered errors. The name searches gather the seven-character bases found in
 * the given folders into one lowered set, then count up from 1 and keep the numbers missing from
 * it. Nothing is reserved, so a base stays free only until a file is created under it. The copy
 * and rename steps return an empty optional on success; a failure can go to ReportFileStepError.
 */
#include "core/mdlMediaFiles.h"

#include "core/mdlMessages.h"
#include "core/mdlSubRoutines.h"
#include "core/mdlTypes.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <set>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Folds ASCII letters only, so other bytes pass through unchanged whatever the locale.
std::string Lowered(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(p, ec);
}

// The numbers and texts the deck windows have always shown for these failures.
FileError FromErrorCode(std::error_code ec, const fs::path& source, const fs::path& dest) {
    // The code does not tell which side is missing, so the source is probed first and then the
    // folder of dest.
    if (ec == std::errc::no_such_file_or_directory) {
        if (!Exists(source)) return FileNotFoundError();
        if (!Exists(dest.parent_path())) return {76, "Path not found"};
        return FileNotFoundError();
    }
    if (ec == std::errc::not_a_directory) return {76, "Path not found"};
    if (ec == std::errc::file_exists) return {58, "File already exists"};
    if (ec == std::errc::no_space_on_device) return {61, "Disk full"};
    if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted ||
        ec == std::errc::read_only_file_system)
        return {70, "Permission denied"};
    return {75, "Path/File access error"};
}

// Bases of the files in a folder: "CU00007" of CU00007.jpg and of MCU00007.wav, lowered.
void AddTakenBases(const std::string& folder, std::set<std::string>& taken) {
    std::error_code ec;
    // A folder that cannot be opened adds nothing; an error midway ends the loop and keeps the
    // bases found so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string f = it->path().filename().string();
        // "CU00007.jpg" has its dot at index 7 and gives "cu00007"; "CU00007a.jpg" gives nothing
        // here.
        if (f.size() == 7 || (f.size() > 7 && f[7] == '.')) taken.insert(Lowered(f.substr(0, 7)));
        if ((f[0] == 'M' || f[0] == 'm') && (f.size() == 8 || (f.size() > 8 && f[8] == '.')))
            taken.insert(Lowered(f.substr(1, 7)));
    }
}

std::set<std::string> TakenBases(const std::vector<std::string>& folders) {
    std::set<std::string> taken;
    for (const auto& f : folders)
        AddTakenBases(f, taken);
    return taken;
}

std::string BaseOf(int side, int n) {
    return side == SideUpright ? UprightPictureName(static_cast<int16_t>(n))
                               : ReversedPictureName(static_cast<int16_t>(n));
}

} // namespace

std::string ErrorNumberMessage(const FileError& e) {
    return "Error number " + std::to_string(e.number) + ".  " + e.description;
}

void ReportFileStepError(const FileError& e) {
    MsgBox(ErrorNumberMessage(e), MsgButtons::OK, MsgIcon::None);
}

FileError FileNotFoundError() {
    return {53, "File not found"};
}

std::optional<FileError> CopyMediaFile(const std::string& source, const std::string& dest) {
    std::error_code ec;
    // A folder, or a path that cannot be examined, is also reported as not found.
    if (!fs::is_regular_file(source, ec)) return FileNotFoundError();
    // Lies in the folder of dest so that the rename stays within one file system; a leftover one
    // is overwritten.
    fs::path part = dest + ".part~";
    fs::copy_file(source, part, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(part, dest, ec);
    if (ec) {
        // A separate code keeps the removal from overwriting ec, which still has to be translated.
        std::error_code ignored;
        fs::remove(part, ignored);
        return FromErrorCode(ec, source, dest);
    }
    return std::nullopt;
}

std::optional<FileError> RenameMediaFile(const std::string& source, const std::string& dest) {
    std::error_code ec;
    if (!fs::is_regular_file(source, ec)) return FileNotFoundError();
    fs::rename(source, dest, ec);
    if (ec) return FromErrorCode(ec, source, dest);
    return std::nullopt;
}

bool MediaBaseTaken(const std::string& base, const std::vector<std::string>& folders) {
    return TakenBases(folders).count(Lowered(base)) > 0;
}

std::vector<std::string> FreeMediaBases(int side, int count, const std::vector<std::string>& folders) {
    std::set<std::string> taken = TakenBases(folders);
    std::vector<std::string> out;
    // Picture numbers are int16_t, so the search ends at 32767 and may return fewer than count.
    // With CU00001 and CU00003 taken, a count of 2 gives CU00002 and CU00004.
    for (int n = 1; n <= 32767 && static_cast<int>(out.size()) < count; ++n) {
        std::string base = BaseOf(side, n);
        if (!taken.count(Lowered(base))) out.push_back(base);
    }
    return out;
}

std::string NextFreeMediaBase(int side, const std::vector<std::string>& folders) {
    std::vector<std::string> one = FreeMediaBases(side, 1, folders);
    return one.empty() ? BaseOf(side, 32767) : one.front();
}

std::string LastFour(const std::string& name) {
    return name.size() > 4 ? name.substr(name.size() - 4) : name;
}
