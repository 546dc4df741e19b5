#include "core/mdlSubRoutines.h"

#include "core/FixedText.h"
#include "core/mdlClock.h"
#include "core/mdlMessages.h"
#include "core/mdlVariables.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {
std::function<void()> g_fatalExit;

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    return CompareTextNoCase(a, b) == 0;
}

bool IsRegular(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// folder (which may lack its '/') and a plain name, as fs::path's '/' would join them.
std::string JoinPath(const std::string& folder, const std::string& name) {
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Writes n (not negative) as at least width digits that end at end; returns where they start.
char* PutDigits(char* end, int n, int width) {
    do {
        *--end = static_cast<char>('0' + n % 10);
        n /= 10;
        --width;
    } while (n > 0);
    while (width-- > 0)
        *--end = '0';
    return end;
}

std::string Digits(int n, int width) {
    char buf[16];
    if (n < 0 || width > 10) {
        std::snprintf(buf, sizeof buf, "%0*d", width, n);
        return buf;
    }
    // Lists format thousands of dates: no format string parsing for the plain case.
    char* end = buf + sizeof buf;
    return std::string(PutDigits(end, n, width), end);
}
} // namespace

std::string& AddBackslash(std::string& path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

bool IsPlainFileName(std::string_view storedName) {
    std::string name = Trim(storedName);
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == ':' || c == '\0') return false;
    return true;
}

static bool FolderCanBeListedNow(const std::string& folder, std::string* why);

std::string LowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = Lower(c);
    return out;
}

namespace {

// Calls each(entry) for every entry of the open folder but "." and "..", in the order the folder
// lists them, until it returns true. Plain readdir: the fallback lists folders of tens of
// thousands of pictures, where a path object per entry costs more than the listing itself.
template <class Each> void ForEachEntry(DIR* dir, Each&& each) {
    while (const dirent* e = ::readdir(dir)) {
        const char* n = e->d_name;
        if (n[0] == '.' && (n[1] == '\0' || (n[1] == '.' && n[2] == '\0'))) continue;
        if (each(*e)) break;
    }
}

// Calls each(name) for every entry of the folder as ForEachEntry does.
template <class Each> void ForEachEntryName(const std::string& folder, Each&& each) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    ForEachEntry(dir, [&](const dirent& e) { return each(e.d_name); });
    ::closedir(dir);
}

// The listed entry is a regular file, or a link to one: the listing's own type where it gives
// one, else a look at the entry (followed, as a look-up by name follows it).
bool IsRegularEntry(int folderFd, const dirent& e) {
    if (e.d_type == DT_REG) return true;
    if (e.d_type != DT_LNK && e.d_type != DT_UNKNOWN) return false;
    struct stat st {};
    return ::fstatat(folderFd, e.d_name, &st, 0) == 0 && S_ISREG(st.st_mode);
}

uint32_t FoldedHash(std::string_view s) {
    uint32_t h = 2166136261u; // FNV-1a of the lowered bytes
    for (char c : s) {
        h ^= static_cast<unsigned char>(Lower(c));
        h *= 16777619u;
    }
    return h;
}

// A folder's entry names in the order it lists them, found by their form with A to Z lowered.
// All names lie in one buffer and an open-addressed table holds each one's hash and place, so a
// listing of tens of thousands of names costs no allocation per name and a look-up touches little
// memory.
class FoldedNames {
  public:
    // id: the caller's number for the name, given back by findLike.
    void add(std::string_view name, uint32_t id = 0) {
        // Places are 32 bits wide; no real folder comes near that many bytes of names.
        if (text_.size() + name.size() >= UINT32_MAX) return;
        names_.push_back({FoldedHash(name), static_cast<uint32_t>(text_.size() + 1), id});
        text_.append(name);
        text_.push_back('\0');
    }
    // Once every name is added. Linear probing keeps names of one lowered form in the order they
    // were added along their probe sequence, so findLike meets them in listing order.
    void index() {
        std::size_t size = 16;
        while (size < 2 * names_.size())
            size *= 2;
        slots_.assign(size, Slot{});
        for (const Slot& n : names_) {
            std::size_t j = n.hash & (size - 1);
            while (slots_[j].at != 0)
                j = (j + 1) & (size - 1);
            slots_[j] = n;
        }
        names_ = {};
    }
    // Calls each(name as a C string, its id) for the names equal to name but for the case of A to
    // Z, in listing order, until it returns true.
    template <class Each> void findLike(std::string_view name, Each&& each) const {
        if (slots_.empty()) return;
        const std::size_t mask = slots_.size() - 1;
        const uint32_t h = FoldedHash(name);
        for (std::size_t j = h & mask; slots_[j].at != 0; j = (j + 1) & mask) {
            if (slots_[j].hash != h) continue;
            const char* n = text_.data() + slots_[j].at - 1;
            if (EqualNoCase(n, name) && each(n, slots_[j].id)) return;
        }
    }

  private:
    struct Slot {
        uint32_t hash = 0;
        uint32_t at = 0; // where the name starts in text_, + 1; 0 is a free slot
        uint32_t id = 0;
    };
    std::string text_;        // the names, each ended by a NUL
    std::vector<Slot> names_; // in listing order, until index()
    std::vector<Slot> slots_;
};

// The folders met while a StoredNameListing lives: an open handle for the exact-name tests, and
// once a name is missed, the listing.
struct FolderListings {
    struct Folder {
        int fd = -1;
        int listable = -1; // unknown
        std::string why;
        bool listed = false;
        FoldedNames names;
    };
    std::map<std::string, Folder> folders;

    ~FolderListings() {
        for (auto& [path, f] : folders)
            if (f.fd >= 0) ::close(f.fd);
    }
    Folder& folder(const std::string& path) {
        auto [it, added] = folders.try_emplace(path);
        if (added) it->second.fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        return it->second;
    }
    // A regular file (a link to one counts) of that name, without walking the folder's path again.
    static bool isRegular(const Folder& f, const std::string& path, const char* name) {
        struct stat st {};
        if (f.fd < 0) return IsRegular(JoinPath(path, name));
        return ::fstatat(f.fd, name, &st, 0) == 0 && S_ISREG(st.st_mode);
    }
    bool canBeListed(const std::string& path, std::string* why) {
        Folder& f = folder(path);
        if (f.listable < 0) f.listable = FolderCanBeListedNow(path, &f.why) ? 1 : 0;
        if (!f.listable && why) *why = f.why;
        return f.listable == 1;
    }
    std::optional<std::string> resolve(const std::string& path, const std::string& name) {
        Folder& f = folder(path);
        if (isRegular(f, path, name.c_str())) return JoinPath(path, name);
        if (!f.listed) {
            f.listed = true;
            ForEachEntryName(path, [&](const char* n) {
                f.names.add(n);
                return false;
            });
            f.names.index();
        }
        std::optional<std::string> found;
        f.names.findLike(name, [&](const char* n, uint32_t) {
            if (isRegular(f, path, n)) found = JoinPath(path, n);
            return found.has_value();
        });
        return found;
    }
};

FolderListings* g_listings = nullptr;
int g_listingDepth = 0;

} // namespace

StoredNameListing::StoredNameListing() {
    if (g_listingDepth++ == 0) g_listings = new FolderListings;
}

StoredNameListing::~StoredNameListing() {
    if (--g_listingDepth == 0) {
        delete g_listings;
        g_listings = nullptr;
    }
}

std::optional<std::string> ResolveStoredName(const std::string& folder, std::string_view storedName) {
    if (!IsPlainFileName(storedName)) return std::nullopt;
    std::string name = Trim(storedName);
    if (g_listings) return g_listings->resolve(folder, name);
    fs::path exact = fs::path(folder) / name;
    if (IsRegular(exact)) return exact.string();
    std::optional<std::string> found;
    ForEachEntryName(folder, [&](const char* n) {
        if (!EqualNoCase(n, name)) return false;
        std::string p = JoinPath(folder, n);
        if (IsRegular(p)) found = std::move(p);
        return found.has_value();
    });
    return found;
}

bool StoredFileExists(const std::string& folder, std::string_view storedName) {
    return ResolveStoredName(folder, storedName).has_value();
}

std::vector<bool> StoredFilesExist(const std::string& folder, const std::vector<std::string>& storedNames) {
    std::vector<bool> found(storedNames.size(), false);
    FoldedNames wanted;
    bool any = false;
    for (std::size_t i = 0; i < storedNames.size(); ++i)
        if (IsPlainFileName(storedNames[i])) {
            wanted.add(TrimView(storedNames[i]), static_cast<uint32_t>(i));
            any = true;
        }
    if (!any) return found;
    wanted.index();
    DIR* dir = ::opendir(folder.c_str());
    struct stat st {};
    // A folder that cannot be listed may still let names be looked up, and one whose names cannot
    // be looked up may still be listed: each name is then answered alone, as it always is.
    if (!dir || ::fstatat(::dirfd(dir), ".", &st, 0) != 0) {
        if (dir) ::closedir(dir);
        for (std::size_t i = 0; i < storedNames.size(); ++i)
            found[i] = StoredFileExists(folder, storedNames[i]);
        return found;
    }
    ForEachEntry(dir, [&](const dirent& e) {
        int regular = -1; // looked at only when a wanted name is like it
        wanted.findLike(e.d_name, [&](const char*, uint32_t id) {
            if (regular < 0) regular = IsRegularEntry(::dirfd(dir), e) ? 1 : 0;
            if (regular == 1) found[id] = true;
            return false;
        });
        return false;
    });
    ::closedir(dir);
    return found;
}

void DeleteStoredFile(const std::string& folder, std::string_view storedName) {
    if (auto p = ResolveStoredName(folder, storedName)) {
        std::error_code ec;
        fs::remove(*p, ec);
    }
}

bool FolderCanBeListed(const std::string& folder, std::string* why) {
    // Asked for every card of a deck load: once per folder while a listing lives.
    if (g_listings) return g_listings->canBeListed(folder, why);
    return FolderCanBeListedNow(folder, why);
}

static bool FolderCanBeListedNow(const std::string& folder, std::string* why) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (!ec && !fs::is_directory(folder, ec)) ec = std::make_error_code(std::errc::not_a_directory);
    if (!ec) return true;
    if (why) *why = ec.message();
    return false;
}

namespace {
// The folder's path without its trailing '/', so that opening it does not follow a link there.
std::string WithoutTrailingSlash(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}
} // namespace

void DeleteFilesIn(const std::string& folder) {
    // Entries are removed relative to the folder opened, so a link swapped in meanwhile cannot
    // redirect the deletions either.
    int dfd = ::open(WithoutTrailingSlash(folder).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dfd < 0) return;
    DIR* dir = ::fdopendir(dfd);
    if (!dir) {
        ::close(dfd);
        return;
    }
    while (const dirent* e = ::readdir(dir)) {
        struct stat st {};
        if (::fstatat(dfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) ::unlinkat(dfd, e->d_name, 0);
    }
    ::closedir(dir);
}

void ResetTempFolder() {
    const std::string temp = WithoutTrailingSlash(TempFolder);
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(temp, ec))) fs::remove(temp, ec);
    fs::create_directories(temp, ec);
    DeleteFilesIn(TempFolder);
}

void CleanUpTempFolder() {
    DeleteFilesIn(TempFolder);
}

std::string UprightPictureName(int n) {
    return "CU" + Digits(n, 5);
}
std::string ReversedPictureName(int n) {
    return "CR" + Digits(n, 5);
}

std::string SpreadPictureBaseName(int16_t n) {
    std::string digits = std::to_string(n < 0 ? -n : n);
    const char* prefix = n < 10 ? "S00000" : n < 100 ? "S0000" : n < 1000 ? "S000" : n < 10000 ? "S00" : "S0";
    return prefix + digits;
}

namespace {

// The extension of the source file's own name ("." and up to three letters or digits; ".jpeg"
// gives ".jpg"), so that the result fits the 11-character field; "" when it has none that can
// stand in a plain name.
std::string PictureExtension(const std::string& source) {
    std::string name = Trim(source);
    std::size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot + 1 == name.size()) return "";
    std::string body = name.substr(dot + 1);
    for (char c : body)
        if (!std::isalnum(static_cast<unsigned char>(c))) return "";
    if (body.size() > 3) body = EqualNoCase(body, "jpeg") ? body.substr(0, 2) + body[3] : body.substr(0, 3);
    return "." + body;
}

// Some name in Cards/ is base with any extension, or none, in any letter case ("S000001jpeg"
// from older saves included; "S0000010.bmp" is another number's).
bool BaseIsTaken(const std::vector<std::string>& names, const std::string& base) {
    for (const auto& f : names) {
        if (f.size() < base.size() || !EqualNoCase(std::string_view(f).substr(0, base.size()), base))
            continue;
        if (f.size() == base.size() || !std::isdigit(static_cast<unsigned char>(f[base.size()]))) return true;
    }
    return false;
}

} // namespace

std::string NewSpreadPictureName(const std::string& source, std::string_view freed) {
    std::string ext = PictureExtension(source);
    std::vector<std::string> names;
    const std::string_view gone = TrimView(freed);
    ForEachEntryName(CardsFolder, [&](const char* n) {
        if (gone.empty() || CompareTextNoCase(n, gone) != 0) names.emplace_back(n);
        return false;
    });
    for (int n = 1; n <= 32767; ++n) {
        std::string base = SpreadPictureBaseName(static_cast<int16_t>(n));
        if (!BaseIsTaken(names, base)) return base + ext;
    }
    return SpreadPictureBaseName(32767) + ext;
}

std::string FormatSortableDate(double date) {
    CivilDate c = DateToCivil(date);
    // An open list formats one per entry: written in place, without a text per part. The civil
    // date's year lies within 100..9999.
    char buf[16];
    char* end = buf + sizeof buf;
    char* at = PutDigits(end, c.day, 2);
    *--at = '/';
    at = PutDigits(at, c.month, 2);
    *--at = '/';
    at = PutDigits(at, c.year, 4);
    return std::string(at, end);
}

std::string FormatDisplayDate(double date) {
    static const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    CivilDate c = DateToCivil(date);
    return Digits(c.day, 2) + "-" + kMonths[(c.month - 1) % 12] + "-" + Digits(c.year, 4);
}

void SetInstallConflictChoice(int16_t choice) {
    InstallConflictChoice = choice;
}

void SetFatalExitForTests(std::function<void()> exitFn) {
    g_fatalExit = std::move(exitFn);
}

void ShowFatalError() {
    MsgBox("Ambrelis Error. If this problem persists, please contact Meradu Software Inc.", MsgButtons::OK,
           MsgIcon::Critical);
    if (g_fatalExit) g_fatalExit();
    std::_Exit(EXIT_FAILURE);
}

int CompareTextNoCase(std::string_view a, std::string_view b) {
    std::size_t n = a.size() < b.size() ? a.size() : b.size();
    std::size_t i = 0;
    // Equal bytes are equal lowered too: sorts of long lists pass over shared runs eight at a time.
    while (i + 8 <= n && std::memcmp(a.data() + i, b.data() + i, 8) == 0)
        i += 8;
    for (; i < n; ++i) {
        auto ca = static_cast<unsigned char>(Lower(a[i]));
        auto cb = static_cast<unsigned char>(Lower(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool TextLessNoCase(std::string_view a, std::string_view b) {
    return CompareTextNoCase(a, b) < 0;
}
