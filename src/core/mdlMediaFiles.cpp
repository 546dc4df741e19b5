/*
 * Works out which numbered media names are unused by listing folders, and copies or renames files
 * so that a failure comes back as a numbered FileError. The copy and rename functions show nothing
 * themselves: an empty optional means success, and a returned error can be handed to
 * ReportFileStepError. Each search builds its own table of taken numbers and reserves nothing, so
 * two searches with no file created in between give the same names.
 */
#include "core/mdlMediaFiles.h"

#include "core/mdlMessages.h"
#include "core/mdlSubRoutines.h"
#include "core/mdlTypes.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string Lowered(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The error_code overload does not throw for a file system error; a path whose status cannot be
// read counts as absent.
bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(p, ec);
}

// The numbers and texts the deck windows have always shown for these failures.
FileError FromErrorCode(std::error_code ec, const fs::path& source, const fs::path& dest) {
    // The same code arises for a missing source and a missing destination folder, so the disk is
    // looked at again to tell 53 from 76.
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

// The side and number of the base "CU" or "CR" and five digits at offset at of a file name,
// letter case aside, when the name ends there or goes on with its extension.
bool ParseMediaBase(const std::string& f, std::size_t at, int& side, int& n) {
    // In "MCU00007.wav" at offset 1 the base ends at index 8, which must be the dot;
    // "CU00007a.jpg" is refused.
    if (f.size() < at + 7 || (f.size() > at + 7 && f[at + 7] != '.')) return false;
    std::string kind = Lowered(f.substr(at, 2));
    if (kind != "cu" && kind != "cr") return false;
    n = 0;
    // Exactly five digits are read, so n stays within 0 to 99999 and can index the tables of
    // TakenNumbers unchecked.
    for (std::size_t k = at + 2; k < at + 7; ++k) {
        if (f[k] < '0' || f[k] > '9') return false;
        n = n * 10 + (f[k] - '0');
    }
    side = kind == "cu" ? SideUpright : SideReversed;
    return true;
}

// The numbers whose bases the folders' files take, per side: CU00007.jpg and MCU00007.wav take
// upright number 7. One listing of each folder.
class TakenNumbers {
  public:
    explicit TakenNumbers(const std::vector<std::string>& folders) {
        for (const auto& folder : folders) {
            std::error_code ec;
            // A folder that cannot be opened sets ec and yields the end iterator, so it adds no
            // numbers and raises no error.
            for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
                std::string f = it->path().filename().string();
                int side = 0, n = 0;
                if (ParseMediaBase(f, 0, side, n) ||
                    (!f.empty() && (f[0] == 'M' || f[0] == 'm') && ParseMediaBase(f, 1, side, n)))
                    of(side)[static_cast<std::size_t>(n)] = true;
            }
        }
    }
    // n must lie in 0 to LastMediaNumber; the index is not checked.
    bool taken(int side, int n) const { return of(side)[static_cast<std::size_t>(n)]; }

  private:
    std::vector<bool>& of(int side) { return side == SideUpright ? upright_ : reversed_; }
    const std::vector<bool>& of(int side) const { return side == SideUpright ? upright_ : reversed_; }
    std::vector<bool> upright_ = std::vector<bool>(LastMediaNumber + 1);
    std::vector<bool> reversed_ = std::vector<bool>(LastMediaNumber + 1);
};

std::string BaseOf(int side, int n) {
    return side == SideUpright ? UprightPictureName(n) : ReversedPictureName(n);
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

FileError NoFreeMediaNumberError() {
    return {67, "Too many files. Every picture number up to " + std::to_string(LastMediaNumber) +
                    " is taken. Nothing was changed."};
}

std::optional<FileError> CopyMediaFile(const std::string& source, const std::string& dest) {
    std::error_code ec;
    if (!fs::is_regular_file(source, ec)) return FileNotFoundError();
    // The part file lies in dest's own folder, so the rename stays on one file system and replaces
    // dest in a single step.
    fs::path part = dest + ".part~";
    fs::copy_file(source, part, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(part, dest, ec);
    if (ec) {
        // A separate code keeps the cleanup from overwriting ec, which still holds the failure to
        // be told.
        std::error_code ignored;
        fs::remove(part, ignored);
        return FromErrorCode(ec, source, dest);
    }
    return std::nullopt;
}

// Nothing falls back to copying: a move between file systems fails in fs::rename and comes out of
// FromErrorCode as 75.
std::optional<FileError> RenameMediaFile(const std::string& source, const std::string& dest) {
    std::error_code ec;
    if (!fs::is_regular_file(source, ec)) return FileNotFoundError();
    fs::rename(source, dest, ec);
    if (ec) return FromErrorCode(ec, source, dest);
    return std::nullopt;
}

std::vector<int> FreeMediaNumbers(const std::vector<int>& sides, int first, int count,
                                  const std::vector<std::string>& folders) {
    TakenNumbers taken(folders);
    std::vector<int> out;
    // A negative first starts at 0, and a count of zero or less gives an empty list.
    for (int n = first < 0 ? 0 : first; n <= LastMediaNumber && static_cast<int>(out.size()) < count; ++n) {
        // One number must be free on all the sides asked for. With CU00001 and CR00002 taken,
        // asking both sides for two numbers from 1 gives 3 and 4.
        bool free = true;
        for (int side : sides)
            free = free && !taken.taken(side, n);
        if (free) out.push_back(n);
    }
    return out;
}

std::vector<std::string> FreeMediaBases(int side, int count, const std::vector<std::string>& folders) {
    std::vector<std::string> out;
    // The search starts at 1, so number 0 is not offered here even when it is free.
    for (int n : FreeMediaNumbers({side}, 1, count, folders))
        out.push_back(BaseOf(side, n));
    return out;
}

std::string NextFreeMediaBase(int side, const std::vector<std::string>& folders) {
    std::vector<std::string> one = FreeMediaBases(side, 1, folders);
    return one.empty() ? std::string() : one.front();
}

// The cut is by length, not at the dot: "CU00007.jpg" gives ".jpg", but "a.jpeg" gives "jpeg".
std::string LastFour(const std::string& name) {
    return name.size() > 4 ? name.substr(name.size() - 4) : name;
}
