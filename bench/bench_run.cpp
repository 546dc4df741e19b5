// Times the record work of the program's paths on a program folder made by bench_generate:
//   bench_run <folder> [repetitions] [text]    (text: only the paths whose name holds it)
// Each path is timed beside an in-process read of the files it must read (from the page cache),
// as the median of the repetitions; the peak memory it adds is taken in a child process. A path
// that must write a whole file again (a removal) is also timed beside a plain durable write of
// that file ("write ms"): the disk's own floor for it. Where the stored names differ in letter
// case from the files in Cards/, the paths that resolve them are also set beside the read plus a
// listing of Cards/ ("list ms"), which their case-insensitive match cannot do without.
#include "core/mdlMessages.h"
#include "core/mdlRecordFile.h"
#include "core/mdlTypes.h"
#include "core/mdlVariables.h"
#include "core/mdlWorkingDeck.h"
#include "readings/mdlSavedEntries.h"
#include "readings/mdlSetup.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Every question is answered Yes (overwrite, delete); a plain message is a failure of the run.
class YesToAll : public MessageSeam {
  public:
    MsgAnswer Ask(const std::string& text, MsgIcon, MsgButtons buttons, MsgAnswer) override {
        if (buttons == MsgButtons::OK) {
            std::fprintf(stderr, "unexpected message: %s\n", text.c_str());
            std::exit(1);
        }
        return MsgAnswer::Yes;
    }
};

void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "benchmark step failed: %s\n", what);
    std::exit(1);
}

// Reads the files once, as the least any path that reads them must do.
void ReadFiles(const std::vector<std::string>& files) {
    static std::vector<char> buf(1 << 20);
    for (const auto& f : files) {
        int fd = ::open(f.c_str(), O_RDONLY | O_CLOEXEC);
        Check(fd >= 0, "open for the read");
        while (::read(fd, buf.data(), buf.size()) > 0) {
        }
        ::close(fd);
    }
}

// Reads the files and writes each again durably to a new file beside it: the least a path that
// must replace a whole file does.
void RewriteFiles(const std::vector<std::string>& files) {
    static std::vector<char> buf(1 << 20);
    for (const auto& f : files) {
        const std::string temp = f + ".bench";
        int in = ::open(f.c_str(), O_RDONLY | O_CLOEXEC);
        int out = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        Check(in >= 0 && out >= 0, "open for the rewrite");
        ssize_t n;
        while ((n = ::read(in, buf.data(), buf.size())) > 0)
            Check(::write(out, buf.data(), static_cast<std::size_t>(n)) == n, "write");
        Check(::fsync(out) == 0, "sync");
        ::close(in);
        ::close(out);
        ::unlink(temp.c_str());
    }
}

// Lists the folder once (names only, no stat), as the least a case-insensitive match in it must do.
int ListFolder(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    Check(dir != nullptr, "open the folder for the listing");
    int n = 0;
    while (::readdir(dir))
        ++n;
    ::closedir(dir);
    return n;
}

double Millis(const std::function<void()>& f) {
    auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

long StatusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::strlen(field));
    return 0;
}

// Peak resident memory the path adds, in MB, measured in a child so each path starts alike.
double PeakMb(const std::function<void()>& run) {
    int fds[2];
    Check(::pipe(fds) == 0, "pipe");
    pid_t pid = ::fork();
    Check(pid >= 0, "fork");
    if (pid == 0) {
        ::close(fds[0]);
        // Memory the parent freed stays resident for reuse; give it back so it is counted.
        ::malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5"; // the peak starts at what is resident now
        long before = StatusKb("VmRSS:");
        run();
        double mb = static_cast<double>(StatusKb("VmHWM:") - before) / 1024.0;
        (void)!::write(fds[1], &mb, sizeof mb);
        ::_exit(0);
    }
    ::close(fds[1]);
    double mb = -1;
    (void)!::read(fds[0], &mb, sizeof mb);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return mb;
}

struct Path {
    std::string name;
    std::vector<std::string> files;         // what the path must read
    std::function<void()> run;              // the timed work
    std::function<void()> restore = [] {};  // puts the folder back, untimed
    std::vector<std::string> rewrites = {}; // what the path must write again whole
    bool listsCards = false;                // its names in Cards/ are found only by listing it
};

void CopyFile(const std::string& from, const std::string& to) {
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

template <class R> R LastRecord(const std::string& file) {
    R r;
    Check(ReadRecord(file, CountRecordsOfLength(file, R::Length), r), "read the last record");
    return r;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_run <folder> [repetitions] [text]\n");
        return 2;
    }
    int reps = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    std::string only = argc > 3 ? argv[3] : "";
    SetProgramFolder(fs::absolute(argv[1]).string());
    YesToAll answers;
    SetMessageSeam(&answers);

    const DeckRecord lastDeck = LastRecord<DeckRecord>(DecksFile);
    const SpreadRecord lastSpread = LastRecord<SpreadRecord>(SpreadsFile);
    const ReadingRecord lastReading = LastRecord<ReadingRecord>(ReadingsFile);
    const DiaryRecord lastDiary = LastRecord<DiaryRecord>(DiaryFile);
    const std::string pristine = TempFolder + "bench-pristine";
    const auto readingsSize = fs::file_size(ReadingsFile), diarySize = fs::file_size(DiaryFile);

    // Stored names in another letter case than the files in Cards/ are found only through a listing
    // of Cards/: the paths that resolve them must list it, and their baseline counts that too.
    CardRecord firstCard;
    Check(ReadRecord(CardsFile, 1, firstCard), "read the first card");
    const bool otherCase = !fs::exists(CardsFolder + firstCard.Picture[SideUpright].trimmed());

    std::vector<Path> paths;
    paths.push_back({"set-up catalog",
                     {SpreadsFile, DecksFile, CardsFile},
                     [] {
                         SetupCatalog catalog;
                         Check(catalog.Load(), "catalog");
                         auto names = catalog.UsableSpreadNames();
                         Check(!names.empty(), "a usable spread");
                         const SpreadRecord* s = catalog.SpreadByName(names.front());
                         auto decks = catalog.UsableDecks(*s);
                         Check(!decks.empty() && catalog.DeckByID(decks.front().deckID), "a usable deck");
                     },
                     [] {},
                     {},
                     otherCase});
    paths.push_back({"LoadWorkingDeck (last deck)",
                     {CardsFile},
                     [&] {
                         CurrentDeck = lastDeck;
                         bool removed = false;
                         Check(LoadWorkingDeck(removed), "deck load");
                     },
                     [] {},
                     {},
                     otherCase});
    paths.push_back({"locations (last spread)", {LocationsFile}, [&] {
                         LoadSpreadLocations(lastSpread.SpreadID, lastSpread.LocationCount);
                         Check(SpreadLocations[1].SpreadID == lastSpread.SpreadID, "locations");
                     }});
    for (EntryKind kind : {EntryKind::Reading, EntryKind::Diary}) {
        bool reading = kind == EntryKind::Reading;
        const std::string& file = reading ? ReadingsFile : DiaryFile;
        const std::string label = reading ? "reading" : "diary";
        auto size = reading ? readingsSize : diarySize;
        std::string lastName = reading ? lastReading.EntryName.trimmed() : lastDiary.EntryName.trimmed();
        paths.push_back(
            {"open list (" + label + ")", {file}, [kind] { Check(!OpenListEntries(kind).empty(), "list"); }});
        paths.push_back({"open check (" + label + ", last)", {file, DecksFile, SpreadsFile}, [=] {
                             OpenBuffers b;
                             Check(CheckEntryForOpen(kind, lastName, {}, b) == OpenCheck::Passed,
                                   "open check");
                         }});
        paths.push_back({"save new (" + label + ")",
                         {file},
                         [=] {
                             if (reading)
                                 CurrentReading = lastReading;
                             else
                                 CurrentDiary = lastDiary;
                             Check(SaveEntry(kind, "A new entry") == SaveOutcome::Saved, "save new");
                         },
                         [=] { fs::resize_file(file, size); }});
        paths.push_back({"save over (" + label + ", last)", {file}, [=] {
                             if (reading)
                                 CurrentReading = lastReading;
                             else
                                 CurrentDiary = lastDiary;
                             Check(SaveEntry(kind, lastName) == SaveOutcome::Saved, "save over");
                         }});
        const std::string first = OpenListEntries(kind).front();
        paths.push_back({"delete first (" + label + ")",
                         {file},
                         [=] { Check(AskAndDeleteEntry(kind, first), "delete"); },
                         [=] { CopyFile(pristine + label, file); },
                         {file}});
        CopyFile(file, pristine + label);
    }

    if (otherCase)
        std::printf("Cards/ holds the pictures in another letter case (%d entries): rows with a list ms\n"
                    "must list Cards/; their list ms is one in-process listing of it (readdir, no stat)\n"
                    "and their +list ratio is ms / (read ms + list ms). ratio stays ms / read ms.\n",
                    ListFolder(CardsFolder));
    std::printf("%-32s %10s %10s %7s %9s %10s %7s %9s %11s\n", "path", "ms", "read ms", "ratio", "peak MB",
                "write ms", "ratio", "list ms", "+list ratio");
    for (auto& p : paths) {
        if (p.name.find(only) == std::string::npos) continue;
        // Each timed run starts with no writeback of an earlier one pending: a user's save does
        // not follow another path's 30 MB restore.
        auto restore = [&] {
            p.restore();
            ::sync();
        };
        p.run(); // warm the page cache and the program's own first-use costs
        restore();
        std::vector<double> t, base, floor, list;
        for (int i = 0; i < reps; ++i) {
            base.push_back(Millis([&] { ReadFiles(p.files); }));
            if (!p.rewrites.empty()) {
                floor.push_back(Millis([&] { RewriteFiles(p.rewrites); }));
                ::sync();
            }
            if (p.listsCards) list.push_back(Millis([&] { ListFolder(CardsFolder); }));
            t.push_back(Millis(p.run));
            restore();
        }
        double peak = PeakMb(p.run);
        restore();
        double ms = Median(t), readMs = Median(base);
        std::printf("%-32s %10.2f %10.2f %7.1f %9.1f", p.name.c_str(), ms, readMs,
                    readMs > 0 ? ms / readMs : 0, peak);
        if (!floor.empty()) {
            double writeMs = Median(floor);
            std::printf(" %10.2f %7.1f", writeMs, writeMs > 0 ? ms / writeMs : 0);
        }
        if (p.listsCards) {
            double listMs = Median(list);
            std::printf(" %10s %7s %9.2f %11.1f", "", "", listMs, ms / (readMs + listMs));
        }
        std::printf("\n");
    }
    fs::remove(pristine + "reading");
    fs::remove(pristine + "diary");
    return 0;
}
