#include "core/mdlSubRoutines.h"

#include "core/FixedText.h"
#include "core/mdlClock.h"
#include "core/mdlMessages.h"
#include "core/mdlVariables.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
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

std::string Digits(int n, int width) {
    char buf[16];
    if (n < 0 || width > 10) {
        std::snprintf(buf, sizeof buf, "%0*d", width, n);
        return buf;
    }
    // Lists format thousands of dates: no format string parsing for the plain case.
    int at = sizeof buf;
    do {
        buf[--at] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0);
    while (static_cast<int>(sizeof buf) - at < width)
        buf[--at] = '0';
    return std::string(buf + at, sizeof buf - static_cast<std::size_t>(at));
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

// The folders met while a StoredNameListing lives: an open handle for the exact-name tests, and
// once a name is missed, the listing: each entry's name under its lower-case form, in the order
// the folder lists them.
struct FolderListings {
    struct Folder {
        int fd = -1;
        int listable = -1; // unknown
        std::string why;
        bool listed = false;
        std::unordered_map<std::string, std::vector<std::string>> names;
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
    bool isRegular(const std::string& path, const std::string& name) {
        Folder& f = folder(path);
        struct stat st {};
        if (f.fd < 0) return IsRegular(JoinPath(path, name));
        return ::fstatat(f.fd, name.c_str(), &st, 0) == 0 && S_ISREG(st.st_mode);
    }
    bool canBeListed(const std::string& path, std::string* why) {
        Folder& f = folder(path);
        if (f.listable < 0) f.listable = FolderCanBeListedNow(path, &f.why) ? 1 : 0;
        if (!f.listable && why) *why = f.why;
        return f.listable == 1;
    }
    const std::vector<std::string>* namesLike(const std::string& path, const std::string& name) {
        Folder& f = folder(path);
        if (!f.listed) {
            f.listed = true;
            std::error_code ec;
            for (fs::directory_iterator d(path, ec), end; !ec && d != end; d.increment(ec)) {
                std::string n = d->path().filename().string();
                f.names[LowerAscii(n)].push_back(n);
            }
        }
        auto found = f.names.find(LowerAscii(name));
        return found == f.names.end() ? nullptr : &found->second;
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
    if (g_listings) {
        if (g_listings->isRegular(folder, name)) return JoinPath(folder, name);
        if (const auto* names = g_listings->namesLike(folder, name))
            for (const auto& f : *names)
                if (g_listings->isRegular(folder, f)) return JoinPath(folder, f);
        return std::nullopt;
    }
    fs::path exact = fs::path(folder) / name;
    if (IsRegular(exact)) return exact.string();
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (EqualNoCase(it->path().filename().string(), name) && IsRegular(it->path()))
            return it->path().string();
    }
    return std::nullopt;
}

bool StoredFileExists(const std::string& folder, std::string_view storedName) {
    return ResolveStoredName(folder, storedName).has_value();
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

void DeleteFilesIn(const std::string& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code e2;
        if (it->is_regular_file(e2) || it->is_symlink(e2)) fs::remove(it->path(), e2);
    }
}

std::string UprightPictureName(int16_t n) {
    return "CU" + Digits(n, 5);
}
std::string ReversedPictureName(int16_t n) {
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

std::string NewSpreadPictureName(const std::string& source) {
    std::string ext = PictureExtension(source);
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(CardsFolder, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    for (int n = 1; n <= 32767; ++n) {
        std::string base = SpreadPictureBaseName(static_cast<int16_t>(n));
        if (!BaseIsTaken(names, base)) return base + ext;
    }
    return SpreadPictureBaseName(32767) + ext;
}

std::string FormatSortableDate(double date) {
    CivilDate c = DateToCivil(date);
    return Digits(c.year, 4) + "/" + Digits(c.month, 2) + "/" + Digits(c.day, 2);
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
    for (std::size_t i = 0; i < n; ++i) {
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
