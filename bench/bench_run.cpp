// Times the record work of the program's paths on a program folder made by bench_generate:
//   bench_run <folder> [repetitions] [text]    (text: only the paths whose name holds it)
// Each path is timed beside an in-process read of the files it must read (from the page cache),
// as the median of the repetitions; the peak memory it adds is taken in a child process. A path
// that writes is also timed beside its floor ("floor ms"): a plain durable write (read, write,
// fsync) of the files it must write whole, plus a durable copy of each media file it must copy
// and a read of what it must read besides; the least the disk lets it do. Where the stored names
// differ in letter case from the files in Cards/, the paths that resolve them are also set beside
// the read plus a listing of Cards/ ("list ms"), which their case-insensitive match cannot do
// without.
//
// The design writes: Save Deck of the last deck under a new name and over itself, Create Package
// of the first ten decks by name (fewer where the folder holds fewer) and the install of that
// package into a copy of the folder, every deck's name clash answered Rename. Between runs the
// folders are put back as they were (untimed); the package and the copy lie in <folder>.bench/.
#include "core/mdlMessages.h"
#include "core/mdlRecordFile.h"
#include "core/mdlStore.h"
#include "core/mdlSubRoutines.h"
#include "core/mdlTypes.h"
#include "core/mdlVariables.h"
#include "core/mdlWorkingDeck.h"
#include "decks/mdlDeckDesign.h"
#include "decks/mdlSaveDeck.h"
#include "packages/mdlInstall.h"
#include "packages/mdlPackages.h"
#include "packages/mdlPacking.h"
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
#include <map>
#include <memory>
#include <set>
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

double Millis(const std::function<void()>& f) {
    auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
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

// Copies from into a new file to and syncs it: the least a durable copy does.
void CopyDurably(const std::string& from, const std::string& to) {
    static std::vector<char> buf(1 << 20);
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    Check(in >= 0 && out >= 0, "open for the durable copy");
    ssize_t n;
    while ((n = ::read(in, buf.data(), buf.size())) > 0)
        Check(::write(out, buf.data(), static_cast<std::size_t>(n)) == n, "write");
    Check(::fsync(out) == 0, "sync");
    ::close(in);
    ::close(out);
}

// What a path that writes must do at the least.
struct Floor {
    std::vector<std::string> reads;    // read once
    std::vector<std::string> rewrites; // written again whole, durably, beside themselves
    std::vector<std::string> media;    // each copied durably to a new file in Cards/
    bool empty() const { return reads.empty() && rewrites.empty() && media.empty(); }
};

// Does the floor's work; the files it made are removed after, untimed.
double FloorMillis(const Floor& f) {
    std::vector<std::string> made;
    for (const auto& r : f.rewrites)
        made.push_back(r + ".bench");
    for (std::size_t i = 0; i < f.media.size(); ++i)
        made.push_back(CardsFolder + "bench-floor-" + std::to_string(i));
    double ms = Millis([&] {
        ReadFiles(f.reads);
        std::size_t at = 0;
        for (const auto& r : f.rewrites)
            CopyDurably(r, made[at++]);
        for (const auto& m : f.media)
            CopyDurably(m, made[at++]);
    });
    for (const auto& m : made)
        ::unlink(m.c_str());
    return ms;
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
    std::vector<std::string> files;        // what the path must read
    std::function<void()> run;             // the timed work
    std::function<void()> restore = [] {}; // puts the folder back, untimed
    Floor floor = {};                      // what a path that writes must do at the least
    bool listsCards = false;               // its names in Cards/ are found only by listing it
    std::function<void()> prepare = [] {}; // readies each run, untimed (the designer's Temp/)
    std::string folder = {};               // the program folder it runs in, when not the one given
};

void CopyFile(const std::string& from, const std::string& to) {
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

template <class R> R LastRecord(const std::string& file) {
    R r;
    Check(ReadRecord(file, CountRecordsOfLength(file, R::Length), r), "read the last record");
    return r;
}

std::set<std::string> EntryNames(const std::string& folder) {
    std::set<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    Check(dir != nullptr, "open the folder for its names");
    while (const dirent* e = ::readdir(dir))
        names.insert(e->d_name);
    ::closedir(dir);
    return names;
}

// Makes file hold the bytes of copy again, writing only from where the two first differ.
void PutBack(const std::string& file, const std::string& copy) {
    static std::vector<char> a(1 << 20), b(1 << 20);
    int in = ::open(copy.c_str(), O_RDONLY | O_CLOEXEC);
    int out = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    Check(in >= 0 && out >= 0, "open for the put-back");
    off_t same = 0;
    for (;;) {
        ssize_t n = ::pread(in, a.data(), a.size(), same);
        ssize_t m = ::pread(out, b.data(), b.size(), same);
        Check(n >= 0 && m >= 0, "read for the put-back");
        if (n != m || n == 0 || std::memcmp(a.data(), b.data(), static_cast<std::size_t>(n)) != 0) break;
        same += n;
    }
    Check(::ftruncate(out, same) == 0, "cut for the put-back");
    for (off_t at = same;;) {
        ssize_t n = ::pread(in, a.data(), a.size(), at);
        Check(n >= 0, "read for the put-back");
        if (n == 0) break;
        Check(::pwrite(out, a.data(), static_cast<std::size_t>(n), at) == n, "write for the put-back");
        at += n;
    }
    ::close(in);
    ::close(out);
}

// A program folder's design files and Cards/ as they were when it was taken: put back after each
// run of a design write.
class DesignState {
  public:
    DesignState(const std::string& stash, std::vector<std::string> keepMedia) : stash_(stash) {
        fs::create_directories(stash_ + "media");
        for (const auto& f : DesignFiles())
            CopyFile(f, stash_ + fs::path(f).filename().string());
        cards_ = EntryNames(CardsFolder);
        for (auto& m : keepMedia) {
            CopyFile(CardsFolder + m, stash_ + "media/" + m);
            media_.push_back(std::move(m));
        }
    }
    void PutBackAll() const {
        for (const auto& f : DesignFiles())
            PutBack(f, stash_ + fs::path(f).filename().string());
        for (const auto& n : EntryNames(CardsFolder))
            if (!cards_.count(n)) ::unlink((CardsFolder + n).c_str());
        for (const auto& m : media_)
            if (!fs::exists(CardsFolder + m)) CopyFile(stash_ + "media/" + m, CardsFolder + m);
        DeleteFilesIn(TempFolder);
    }

  private:
    static std::vector<std::string> DesignFiles() {
        return {DecksFile, CardsFile, SpreadsFile, LocationsFile};
    }
    std::string stash_;
    std::set<std::string> cards_;
    std::vector<std::string> media_;
};

// The names in Cards/ of the media files that the given decks' cards name (the sides a save
// keeps, or all).
std::vector<std::string> MediaOfDecks(const std::set<int16_t>& ids, bool savedSidesOnly) {
    std::map<int16_t, bool> reversed;
    std::vector<DeckRecord> decks;
    Check(ReadAllRecords(DecksFile, decks), "read the decks");
    for (const auto& d : decks)
        reversed[d.DeckID] = d.UseReversed;
    std::vector<std::string> names;
    std::vector<CardRecord> cards;
    Check(ReadAllRecords(CardsFile, cards), "read the cards");
    for (const auto& c : cards) {
        if (!ids.count(c.DeckID)) continue;
        int last = savedSidesOnly && !reversed[c.DeckID] ? SideUpright : SideReversed;
        for (int s = SideUpright; s <= last; ++s) {
            for (const std::string& m : {c.Picture[s].trimmed(), c.Sound[s].trimmed()}) {
                if (m.empty() || IsDefaultPicture(m)) continue;
                auto file = ResolveStoredName(CardsFolder, m);
                Check(file.has_value(), "a media file of a deck");
                names.push_back(fs::path(*file).filename().string());
            }
        }
    }
    return names;
}

std::vector<std::string> InCards(const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const auto& n : names)
        out.push_back(CardsFolder + n);
    return out;
}

// The install's questions: a deck or spread whose name is taken is renamed; its spreads work with
// every deck. Nothing else may be asked.
class RenameClashes : public InstallUi {
  public:
    bool SaveAttachmentAs(const std::string&, const std::string&, std::string&) override {
        Check(false, "the install asked for an attachment");
        return false;
    }
    void ResolveDesignClash(int, const std::string& oldName, std::string& newName) override {
        newName = Trim(oldName) + " installed";
        newName.resize(30, ' ');
        SetInstallConflictChoice(1);
    }
    bool ConfirmDesignPassword(const FixedText<25>&) override {
        Check(false, "the install asked for a password");
        return false;
    }
    void ChooseDecksForSpread() override {
        CurrentSpread.LinkedDeckCount = -1;
        InstallAllWithSameDecks = true;
    }
};

// Create Package as its window does it: the ticked decks staged in Temp/ and written as one
// package, Temp/ emptied after.
void CreatePackage(const std::vector<std::string>& decks, const std::string& folder,
                   const std::string& file) {
    PackingState s;
    s.TickedDecks = decks;
    s.CreateFolder = folder;
    s.CreateFileName = file;
    ClearTempFolder();
    bool ok = GatherPackageFiles(s) && WritePackage(s);
    ClearTempFolder();
    Check(ok && s.DecksPacked == static_cast<int16_t>(decks.size()), "create package");
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_run <folder> [repetitions] [text]\n");
        return 2;
    }
    int reps = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    std::string only = argc > 3 ? argv[3] : "";
    const std::string folder = fs::absolute(argv[1]).string();
    SetProgramFolder(folder);
    YesToAll answers;
    SetMessageSeam(&answers);
    // Copies, the package made and the folder installed into lie beside the program folder.
    fs::path named = fs::path(folder).lexically_normal();
    if (!named.has_filename()) named = named.parent_path();
    const std::string stash = named.string() + ".bench/";
    fs::remove_all(stash);
    fs::create_directories(stash);

    const DeckRecord lastDeck = LastRecord<DeckRecord>(DecksFile);
    const SpreadRecord lastSpread = LastRecord<SpreadRecord>(SpreadsFile);
    const ReadingRecord lastReading = LastRecord<ReadingRecord>(ReadingsFile);
    const DiaryRecord lastDiary = LastRecord<DiaryRecord>(DiaryFile);
    const std::string pristine = stash + "pristine-";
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
                         {{}, {file}, {}}});
        CopyFile(file, pristine + label);
    }

    // The first ten decks by name, as Create Package lists them.
    std::vector<std::string> packed;
    std::set<int16_t> packedIDs;
    {
        std::vector<DeckRecord> decks;
        Check(ReadAllRecords(DecksFile, decks), "read the decks");
        for (const auto& d : decks)
            packed.push_back(d.DeckName.trimmed());
        std::sort(packed.begin(), packed.end(), TextLessNoCase);
        packed.resize(std::min<std::size_t>(packed.size(), 10));
        for (const auto& d : decks)
            if (std::find(packed.begin(), packed.end(), d.DeckName.trimmed()) != packed.end())
                packedIDs.insert(d.DeckID);
    }
    const std::string saveNew = "Save Deck new (last deck)", saveOver = "Save Deck over (last deck)";
    const std::string tenDecks = "(" + std::to_string(packed.size()) + " decks)";
    const std::string create = "create package " + tenDecks, install = "install package " + tenDecks;
    // The design writes need copies of the folder's files: made only for the paths asked for.
    auto wanted = [&](std::initializer_list<std::string> names) {
        return std::any_of(names.begin(), names.end(),
                           [&](const std::string& n) { return n.find(only) != std::string::npos; });
    };

    // Save Deck of the last deck as the designer holds it after Edit: loaded, with the working
    // copies of its media in Temp/. It writes both design files whole and copies its media.
    if (wanted({saveNew, saveOver})) {
        WorkingDeck designed;
        {
            CurrentDeck = lastDeck;
            bool removed = false;
            Check(LoadWorkingDeck(removed), "load the deck to save");
            designed = DeckDesign;
        }
        const std::vector<std::string> deckMedia = MediaOfDecks({lastDeck.DeckID}, true);
        const auto deckState = std::make_shared<DesignState>(stash + "deck/", deckMedia);
        const Floor deckFloor{{}, {DecksFile, CardsFile}, InCards(deckMedia)};
        auto designLastDeck = [designed, lastDeck] {
            DeleteFilesIn(TempFolder);
            CurrentDeck = lastDeck;
            DeckDesign = designed;
            CopyDeckFilesToTemp(true);
            CopyDefaultPictureToTemp();
        };
        for (bool over : {false, true}) {
            const std::string saveAs = over ? lastDeck.DeckName.trimmed() : "A new deck";
            Path p{over ? saveOver : saveNew,
                   {DecksFile, CardsFile},
                   [saveAs] {
                       Check(SaveDesignDeck(saveAs, [](const std::string&) { return false; }) ==
                                 DeckSaveOutcome::Saved,
                             "save deck");
                   },
                   [deckState] { deckState->PutBackAll(); },
                   deckFloor};
            p.prepare = designLastDeck;
            paths.push_back(p);
        }
    }

    // Create Package of the first ten decks by name, as they are ticked in its list; the package
    // it writes is also the one installed below.
    if (wanted({create, install})) {
        const std::string package = stash + "Install.pck";
        CreatePackage(packed, stash, "Install.pck");
        const std::vector<std::string> packedMedia = InCards(MediaOfDecks(packedIDs, false));
        {
            Floor f{{DecksFile, CardsFile}, {package}, {}};
            f.reads.insert(f.reads.end(), packedMedia.begin(), packedMedia.end());
            paths.push_back({create,
                             {DecksFile, CardsFile},
                             [=] { CreatePackage(packed, stash, "Created.pck"); },
                             [=] { fs::remove(stash + "Created.pck"); },
                             f});
        }

        // Install, as its window does it: the package unpacked into Temp/, installed, Temp/ emptied.
        // Into a copy of the folder, so the folder's own designs stay as generated.
        const std::string installed = stash + "installed/";
        fs::copy(folder, installed, fs::copy_options::recursive);
        SetProgramFolder(installed);
        {
            const auto state = std::make_shared<DesignState>(stash + "install/", std::vector<std::string>{});
            const int16_t decks = static_cast<int16_t>(packed.size());
            paths.push_back({install,
                             {package},
                             [=] {
                                 RenameClashes ui;
                                 SetInstallConflictChoice(0);
                                 fs::create_directories(TempFolder);
                                 DeleteFilesIn(TempFolder);
                                 Check(ExtractPackageFile(package, TempFolder), "unpack");
                                 Check(FindStagedAttachment().empty(), "no attachment");
                                 PackageInstall engine(ui);
                                 engine.ResetInstallState();
                                 engine.Install();
                                 int16_t done = engine.DecksInstalled;
                                 DeleteFilesIn(TempFolder);
                                 Check(done == decks, "install");
                             },
                             [state] { state->PutBackAll(); },
                             {{package}, {DecksFile, CardsFile}, packedMedia}});
            paths.back().folder = installed;
        }
        SetProgramFolder(folder);
    }

    if (otherCase)
        std::printf("Cards/ holds the pictures in another letter case (%d entries): rows with a list ms\n"
                    "must list Cards/; their list ms is one in-process listing of it (readdir, no stat)\n"
                    "and their +list ratio is ms / (read ms + list ms). ratio stays ms / read ms.\n",
                    ListFolder(CardsFolder));
    std::printf("%-32s %10s %10s %7s %9s %10s %7s %9s %11s\n", "path", "ms", "read ms", "ratio", "peak MB",
                "floor ms", "ratio", "list ms", "+list ratio");
    for (auto& p : paths) {
        if (p.name.find(only) == std::string::npos) continue;
        SetProgramFolder(p.folder.empty() ? folder : p.folder);
        // Each timed run starts with no writeback of an earlier one pending: a user's save does
        // not follow another path's 30 MB restore.
        auto ready = [&] {
            p.prepare();
            ::sync();
        };
        auto restore = [&] {
            p.restore();
            ::sync();
        };
        ready();
        p.run(); // warm the page cache and the program's own first-use costs
        restore();
        std::vector<double> t, base, floor, list;
        for (int i = 0; i < reps; ++i) {
            ready();
            base.push_back(Millis([&] { ReadFiles(p.files); }));
            if (!p.floor.empty()) {
                floor.push_back(FloorMillis(p.floor));
                ::sync();
            }
            if (p.listsCards) list.push_back(Millis([&] { ListFolder(CardsFolder); }));
            t.push_back(Millis(p.run));
            restore();
        }
        ready();
        double peak = PeakMb(p.run);
        restore();
        double ms = Median(t), readMs = Median(base);
        std::printf("%-32s %10.2f %10.2f %7.1f %9.1f", p.name.c_str(), ms, readMs,
                    readMs > 0 ? ms / readMs : 0, peak);
        if (!floor.empty()) {
            double floorMs = Median(floor);
            std::printf(" %10.2f %7.1f", floorMs, floorMs > 0 ? ms / floorMs : 0);
        }
        if (p.listsCards) {
            double listMs = Median(list);
            std::printf(" %10s %7s %9.2f %11.1f", "", "", listMs, ms / (readMs + listMs));
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    SetProgramFolder(folder);
    fs::remove_all(stash);
    return 0;
}
