#include "packages/mdlPackages.h"

#include "core/Win1252.h"
#include "core/mdlDesignCommit.h"
#include "core/mdlMessages.h"
#include "core/mdlRecordFile.h"
#include "core/mdlSubRoutines.h"
#include "core/mdlVariables.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <random>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

std::string PackagePath;
std::string PackageFolder;
PackageEntry PackageEntryBuffer;

namespace {

constexpr std::size_t kChunk = 64 * 1024;

struct Fd {
    int fd = -1;
    explicit Fd(int f = -1) : fd(f) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { close(); }
    bool close() {
        int f = fd;
        fd = -1;
        return f < 0 || ::close(f) == 0;
    }
};

bool WriteAll(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

// Reads up to n bytes; the count read, or -1 on an error.
ssize_t ReadUpTo(int fd, char* p, std::size_t n) {
    std::size_t got = 0;
    while (got < n) {
        ssize_t r = ::read(fd, p + got, n - got);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return -1;
        if (r == 0) break;
        got += static_cast<std::size_t>(r);
    }
    return static_cast<ssize_t>(got);
}

// Copies exactly n bytes from one descriptor to the other in bounded chunks; readFailed (when
// given) tells which end failed.
bool CopyBytes(int from, int to, uint64_t n, bool* readFailed = nullptr) {
    std::vector<char> buf(kChunk);
    while (n > 0) {
        std::size_t want = n < kChunk ? static_cast<std::size_t>(n) : kChunk;
        ssize_t got = ReadUpTo(from, buf.data(), want);
        if (got != static_cast<ssize_t>(want)) {
            if (got >= 0) errno = EIO; // the file changed size under us
            if (readFailed) *readFailed = true;
            return false;
        }
        if (!WriteAll(to, buf.data(), want)) return false;
        n -= want;
    }
    return true;
}

void PutLE(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

uint32_t GetLE(const unsigned char* p, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= static_cast<uint32_t>(p[i]) << (8 * i);
    return v;
}

// The failure's code and the system's text, then which file it stopped at and what it left.
void ReportCreateFailure(int code, const std::string& what, bool nothingChanged = true) {
    MsgBox("Unable to create package.  Error" + std::to_string(code) + ": " + std::strerror(code) + "\r" +
               what + (nothingChanged ? " Nothing was changed." : ""),
           MsgButtons::OK, MsgIcon::Critical);
}

std::string NameOf(const std::string& path) {
    return fs::path(path).filename().string();
}

bool ReportOpenFailure() {
    MsgBox("Unable to open package", MsgButtons::OK, MsgIcon::Critical);
    return false;
}

struct PackedFile {
    std::string name;
    uint64_t size;
};

// The regular, non-hidden files of the folder in listing order; false with errno on failure.
bool ListPackedFiles(const std::string& folder, std::vector<PackedFile>& out) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        std::error_code e2;
        if (it->symlink_status(e2).type() != fs::file_type::regular) continue;
        uint64_t size = it->file_size(e2);
        if (e2) {
            errno = e2.value();
            return false;
        }
        // The entry's length field is signed 32-bit.
        if (size > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
            errno = EFBIG;
            return false;
        }
        out.push_back({name, size});
    }
    if (ec) {
        errno = ec.value();
        return false;
    }
    return true;
}

// False with errno set; readFailed tells that the packed file, not the package, failed.
bool WriteEntry(int pkg, const PackedFile& f, bool& readFailed) {
    readFailed = false;
    PackageEntryBuffer.FileName = Utf8ToWin1252(PackageFolder + f.name);
    PackageEntryBuffer.FileLength = static_cast<int32_t>(f.size);
    if (PackageEntryBuffer.FileName.size() > 0xFFFF) {
        errno = ENAMETOOLONG;
        return false;
    }
    std::string head;
    PutLE(head, static_cast<uint32_t>(PackageEntryBuffer.FileName.size()), 2);
    head += PackageEntryBuffer.FileName;
    PutLE(head, static_cast<uint32_t>(PackageEntryBuffer.FileLength), 4);
    if (!WriteAll(pkg, head.data(), head.size())) return false;
    Fd in(::open((PackageFolder + f.name).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    readFailed = in.fd < 0;
    if (readFailed) return false;
    return CopyBytes(in.fd, pkg, f.size, &readFailed);
}

// A bare name read from a package may become a file in Temp only when it is a plain name with
// no control bytes.
bool IsSafeEntryName(const std::string& bare) {
    for (char c : bare) {
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) return false;
    }
    return IsPlainFileName(bare);
}

// Creates a fresh scratch file ".package-" + six letters beside target, its name noted before it
// is made; the descriptor, or -1 with errno set.
int OpenScratchBeside(const std::string& target, std::string& scratch) {
    fs::path t(target);
    fs::path dir = fs::absolute(t.has_parent_path() ? t.parent_path() : fs::path("."));
    static std::mt19937 rng(std::random_device{}());
    const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = ".package-";
        for (int k = 0; k < 6; ++k)
            name += letters[rng() % (sizeof letters - 1)];
        scratch = (dir / name).string();
        // Only a name that nothing holds is noted: start-up removes what it names.
        struct stat st {};
        if (::lstat(scratch.c_str(), &st) == 0) continue;
        if (!NoteScratchFile(scratch)) return -1;
        int fd = ::open(scratch.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) {
            if (fd < 0) ForgetScratchFile();
            return fd;
        }
    }
    ForgetScratchFile();
    errno = EEXIST;
    return -1;
}

} // namespace

std::string FinalNameComponent(const std::string& storedName) {
    std::size_t cut = storedName.find_last_of("\\/");
    return cut == std::string::npos ? storedName : storedName.substr(cut + 1);
}

bool CreatePackageFile(const std::string& folder, const std::string& packagePath) {
    PackagePath = packagePath;
    PackageFolder = folder;
    AddBackslash(PackageFolder);
    return PackFiles();
}

bool ExtractPackageFile(const std::string& packagePath, const std::string& folder) {
    PackagePath = packagePath;
    PackageFolder = folder;
    AddBackslash(PackageFolder);
    return UnpackFiles();
}

bool PackFiles() {
    std::vector<PackedFile> files;
    // Every size is known to fit before anything is written.
    if (!ListPackedFiles(PackageFolder, files)) {
        ReportCreateFailure(errno, "The folder '" +
                                       NameOf(PackageFolder.substr(0, PackageFolder.size() - 1)) +
                                       "' could not be read.");
        return false;
    }
    // The package grows under a scratch name beside its final name and takes that name only
    // when complete, so no partial package is ever left to install.
    // Its name is noted first, so a kill leaves nothing that start-up does not remove.
    std::string scratch;
    const std::string unwritten = "The file '" + NameOf(PackagePath) + "' could not be written.";
    Fd pkg(OpenScratchBeside(PackagePath, scratch));
    if (pkg.fd < 0) {
        ReportCreateFailure(errno, unwritten);
        return false;
    }
    int e = ::fchmod(pkg.fd, 0644) == 0 ? 0 : errno;
    bool readFailed = false;
    std::string failedFile;
    for (std::size_t i = 0; e == 0 && i < files.size(); ++i) {
        if (WriteEntry(pkg.fd, files[i], readFailed)) continue;
        e = errno ? errno : EIO;
        failedFile = files[i].name;
    }
    if (e == 0 && ::fsync(pkg.fd) != 0) e = errno;
    if (!pkg.close() && e == 0) e = errno;
    RewriteStep("rename " + fs::path(PackagePath).filename().string());
    if (e == 0 && std::rename(scratch.c_str(), PackagePath.c_str()) != 0) e = errno;
    if (e != 0) {
        // An older package of that name is replaced only by the rename, so it is as it was.
        bool removed = ::unlink(scratch.c_str()) == 0 || errno == ENOENT;
        if (removed) ForgetScratchFile();
        ReportCreateFailure(e, readFailed ? "The file '" + failedFile + "' could not be read." : unwritten,
                            removed);
        return false;
    }
    ForgetScratchFile();
    return true;
}

bool UnpackFiles() {
    // Only a regular file is read: a pipe in the package's place would wait for ever.
    Fd pkg(OpenRegularFile(PackagePath, O_RDONLY));
    struct stat st {};
    if (pkg.fd < 0 || ::fstat(pkg.fd, &st) != 0) return ReportOpenFailure();
    uint64_t left = static_cast<uint64_t>(st.st_size);
    while (left > 0) {
        // A head cut off, a length past the end or a name that is no plain name: the package
        // is damaged and nothing of it counts.
        unsigned char len2[2];
        if (left < 2 || ReadUpTo(pkg.fd, reinterpret_cast<char*>(len2), 2) != 2) return ReportOpenFailure();
        left -= 2;
        uint32_t n = GetLE(len2, 2);
        if (left < static_cast<uint64_t>(n) + 4) return ReportOpenFailure();
        std::string name(n, '\0');
        unsigned char len4[4];
        if (ReadUpTo(pkg.fd, name.data(), n) != static_cast<ssize_t>(n) ||
            ReadUpTo(pkg.fd, reinterpret_cast<char*>(len4), 4) != 4)
            return ReportOpenFailure();
        left -= static_cast<uint64_t>(n) + 4;
        PackageEntryBuffer.FileName = name;
        PackageEntryBuffer.FileLength = static_cast<int32_t>(GetLE(len4, 4));
        if (PackageEntryBuffer.FileLength < 0 || static_cast<uint64_t>(PackageEntryBuffer.FileLength) > left)
            return ReportOpenFailure();
        std::string bare = FinalNameComponent(name);
        if (!IsSafeEntryName(bare)) return ReportOpenFailure();
        std::string dest = TempFolder + Win1252ToUtf8(bare);
        // A later entry of the same name replaces the file; a link in its place is not followed.
        ::unlink(dest.c_str());
        Fd out(::open(dest.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
        if (out.fd < 0) return ReportOpenFailure();
        uint64_t len = static_cast<uint64_t>(PackageEntryBuffer.FileLength);
        if (!CopyBytes(pkg.fd, out.fd, len) || !out.close()) {
            ::unlink(dest.c_str());
            return ReportOpenFailure();
        }
        left -= len;
    }
    return true;
}
