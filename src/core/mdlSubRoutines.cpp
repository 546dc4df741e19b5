#include "core/mdlSubRoutines.h"

#include "core/FixedText.h"
#include "core/mdlClock.h"
#include "core/mdlMessages.h"
#include "core/mdlVariables.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

std::string Digits(int n, int width) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*d", width, n);
    return buf;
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

std::optional<std::string> ResolveStoredName(const std::string& folder, std::string_view storedName) {
    if (!IsPlainFileName(storedName)) return std::nullopt;
    std::string name = Trim(storedName);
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
