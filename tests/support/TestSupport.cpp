/*
 * Gives each test its own program folder under the system's temporary directory, with empty record
 * files, a fixed clock and a scripted message seam, and takes it all down again afterwards. The
 * builders make records in memory, and the Add and Install helpers append them to the files the
 * program itself reads, so the program folder must be set first. Crash tests combine three parts:
 * a snapshot holds the folder as a map from name to bytes, a forked child runs the action and may
 * die midway, and the parent recovers and compares. A child shares no memory with the parent, so
 * its results come back only through its exit status and the files.
 */
#include "support/TestSupport.h"

#include "core/mdlClock.h"
#include "core/mdlDesignCommit.h"
#include "core/mdlRandom.h"
#include "core/mdlRecordFile.h"
#include "core/mdlSubRoutines.h"
#include "core/mdlVariables.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <random>

namespace fs = std::filesystem;

// The constructor installs this object as the seam and the destructor puts the earlier one back,
// so nested instances must end in reverse order of creation.
ScriptedMessages::ScriptedMessages() : previous_(GetMessageSeam()) {
    SetMessageSeam(this);
}
ScriptedMessages::~ScriptedMessages() {
    SetMessageSeam(previous_);
}

MsgAnswer ScriptedMessages::Ask(const std::string& text, MsgIcon icon, MsgButtons buttons, MsgAnswer def) {
    // Recorded before an answer is chosen, so a test sees the message whichever way it is
    // answered.
    shown.push_back({text, icon, buttons, def});
    // Any message takes the next queued answer, a plain OK one too. A script must therefore count
    // the OK messages that come up before its question.
    if (!answers.empty()) {
        MsgAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    if (buttons != MsgButtons::OK && failOnUnscriptedQuestion)
        ADD_FAILURE() << "unscripted question: " << text;
    return def;
}

void ProgramFolderTest::SetUp() {
    ResetGlobals();
    // Static, so the generator is seeded once per process and goes on from test to test, giving
    // each a different folder name.
    static std::mt19937 rng(std::random_device{}());
    root = fs::temp_directory_path() / ("ambrelis-test-" + std::to_string(rng()));
    fs::create_directories(root);
    SetProgramFolder(root.string());
    // These loops read the folder and file globals, so they come after SetProgramFolder.
    for (const auto& d : {CardsFolder, TempFolder, PackagesFolder, AttachmentsFolder})
        fs::create_directories(d);
    for (const auto& f : {SpreadsFile, LocationsFile, DecksFile, CardsFile, ReadingsFile, DiaryFile})
        WriteFileBytes(f, "");
    SetClockForTests([] { return std::time_t(1064664000); }); // 2003-09-27 12:00 UTC
}

void ProgramFolderTest::TearDown() {
    // The seams are process-wide; a hook left in place would act in the next test and might refer
    // to locals that are gone.
    SetClockForTests({});
    SetRandomSourceForTests({});
    SetFatalExitForTests({});
    std::error_code ec;
    // A test may have made the folder read-only, and then its entries could not be deleted. The
    // error_code forms keep a failed clean-up from throwing.
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root, ec);
    ResetGlobals();
}

// A file that cannot be opened reads as an empty string, so the result alone does not tell a
// missing file from an empty one.
std::string ReadFileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Replaces the whole content. The stream creates the file but not its folder, which must exist
// already.
void WriteFileBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void WithFileSizeLimit(std::size_t limit, const std::function<void()>& body) {
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // The default action of SIGXFSZ ends the process. With the signal ignored, a write past the
    // limit fails with an error that the code under test can handle.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = old;
    // Only the soft limit goes down. The hard limit stays, so the old value can be set again
    // without privileges. The limit covers every file this process writes while body runs.
    tiny.rlim_cur = limit;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    body();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
}

// The child works on a copy of the parent's memory: globals it changes and test failures it
// records do not reach the parent. What body finds out must show in the exit status or in files.
int RunInChild(const std::function<void()>& body, int timeoutSeconds) {
    pid_t pid = ::fork();
    if (pid < 0) {
        ADD_FAILURE() << "fork failed";
        return -2;
    }
    if (pid == 0) {
        // _exit skips destructors and exit handlers, so the child does not run the parent's
        // clean-up, such as removing the program folder.
        body();
        ::_exit(0);
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    int status = 0;
    // With WNOHANG, waitpid gives 0 while the child still runs, which leaves room to check the
    // deadline between polls.
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            // Negative, so it cannot be taken for an exit status, which lies between 0 and 255.
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A child ended by a signal gives 128 plus its number, as in a shell: SIGKILL, number 9, gives
    // 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool DropFileOverrideCapabilities() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    // Version 3 of the interface spreads 64 capability bits over two 32-bit elements. The current
    // sets are read first so that the others stay as they are.
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &header, data) != 0) return false;
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
        // The capability number picks element and bit: CAP_DAC_READ_SEARCH is 2, so element 0, bit
        // 2. Clearing the permitted set as well keeps the process from raising the capability
        // again.
        data[cap / 32].effective &= ~(1u << (cap % 32));
        data[cap / 32].permitted &= ~(1u << (cap % 32));
    }
    return ::syscall(SYS_capset, &header, data) == 0;
}

void WritePicture(const fs::path& p, int w, int h) {
    // 24-bit BMP, rows padded to 4 bytes.
    int row = (w * 3 + 3) & ~3;
    // 54 is both headers together. The default 4 x 6 picture has rows of 12 bytes and 126 bytes in
    // all; a width of 5 needs 15 bytes a row, padded to 16.
    int size = 54 + row * h;
    std::string b(static_cast<std::size_t>(size), '\0');
    // BMP numbers are little-endian, so the lowest byte goes first whatever the machine's own
    // order.
    auto put32 = [&](int at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[static_cast<std::size_t>(at + i)] = static_cast<char>(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, static_cast<uint32_t>(size));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(w));
    put32(22, static_cast<uint32_t>(h));
    b[26] = 1;
    b[28] = 24;
    put32(34, static_cast<uint32_t>(row * h));
    for (int i = 54; i < size; ++i)
        b[static_cast<std::size_t>(i)] = static_cast<char>(0x80);
    WriteFileBytes(p, b);
}

// NumCards is only the count in the record; the cards themselves are added separately, as
// InstallDeck does.
DeckRecord MakeDeck(int16_t id, const std::string& name, int16_t numCards, bool useReversed) {
    DeckRecord d;
    d.UseReversed = useReversed;
    d.DeckName = name;
    d.DisplayCardTitles = true;
    d.ExtraFile.clearBlank();
    d.DeckTitle = name + " title";
    ClearDesignerInfo(d.Designer);
    d.ModifiedOn = CivilToDate(2003, 9, 1);
    d.DeckDescription.clearBlank();
    d.Comments.clearBlank();
    d.Password.clearBlank();
    d.NumCards = numCards;
    d.DeckVersion = 1;
    d.DeckID = id;
    d.CardTypeName[0] = "Major Arcana";
    d.CardTypeName[1] = "Minor Arcana";
    d.CardTypeName[2].clearBlank();
    d.CardTypeName[3].clearBlank();
    d.CardTypeUsed[0] = true;
    d.CardTypeUsed[1] = true;
    return d;
}

CardRecord MakeCard(int16_t deckID, const std::string& title, int16_t cardType, const std::string& upright,
                    const std::string& reversed) {
    CardRecord c;
    // Fills the whole record first, since the lines below set only some of its fields.
    InitCardRecord(c);
    c.DeckID = deckID;
    c.CardType = cardType;
    c.CardTitle = title;
    // The side arrays are used from 1 here: 1 is upright, 2 reversed.
    c.Picture[1] = upright;
    c.Picture[2] = reversed;
    c.Description[1] = title + " upright meaning";
    c.Description[2] = title + " reversed meaning";
    c.Keywords[1] = title + " up keys";
    c.Keywords[2] = title + " rev keys";
    return c;
}

SpreadRecord MakeSpread(int16_t id, const std::string& name, int16_t locationCount,
                        std::vector<int16_t> linked) {
    SpreadRecord s;
    InitSpreadRecord(s);
    s.SpreadName = name;
    s.SpreadTitle = name + " title";
    s.SpreadID = id;
    s.LocationCount = locationCount;
    s.SpreadVersion = 1;
    // A list holding just -1 is passed on as a count of -1 without IDs. Otherwise {7, 9} gives a
    // count of 2 with 7 in LinkedDeckIDs[1] and 9 in [2], and an empty list gives 0.
    if (linked.size() == 1 && linked[0] == -1) {
        s.LinkedDeckCount = -1;
    } else {
        s.LinkedDeckCount = static_cast<int16_t>(linked.size());
        for (std::size_t i = 0; i < linked.size() && i < 10; ++i)
            s.LinkedDeckIDs[static_cast<int>(i + 1)] = linked[i];
    }
    return s;
}

LocationRecord MakeLocation(int16_t spreadID, int16_t number, const std::string& title, int16_t left,
                            int16_t top) {
    LocationRecord l;
    InitLocationRecord(l);
    l.SpreadID = spreadID;
    l.LocationNumber = number;
    l.LocationTitle = title;
    l.LocationDescription = title + " means";
    l.Left = left;
    l.Top = top;
    return l;
}

// A failed ASSERT returns from this helper only; the calling test is marked as failed but runs on.
void AddDeck(const DeckRecord& d) {
    ASSERT_TRUE(AppendRecord(DecksFile, d));
}
void AddCard(const CardRecord& c) {
    ASSERT_TRUE(AppendRecord(CardsFile, c));
}
void AddSpread(const SpreadRecord& s) {
    ASSERT_TRUE(AppendRecord(SpreadsFile, s));
}
void AddLocation(const LocationRecord& l) {
    ASSERT_TRUE(AppendRecord(LocationsFile, l));
}

void InstallDeck(int16_t id, const std::string& name, int16_t numCards, bool useReversed, int16_t cardType) {
    AddDeck(MakeDeck(id, name, numCards, useReversed));
    for (int i = 1; i <= numCards; ++i) {
        // Keeps picture names of different decks apart: card 2 of deck 3 gets 302. This holds for
        // up to 100 cards a deck, and the number must fit int16_t.
        int n = id * 100 + i;
        std::string up = UprightPictureName(static_cast<int16_t>(n)) + ".bmp";
        std::string rev =
            useReversed ? ReversedPictureName(static_cast<int16_t>(n)) + ".bmp" : "C000000.bmp ";
        WritePicture(fs::path(CardsFolder) / up);
        if (useReversed) WritePicture(fs::path(CardsFolder) / rev);
        AddCard(MakeCard(id, name + " " + std::to_string(i), cardType, up, rev));
    }
}

void InstallSpread(int16_t id, const std::string& name, int16_t locationCount, std::vector<int16_t> linked) {
    AddSpread(MakeSpread(id, name, locationCount, std::move(linked)));
    // Lays the places out in rows of five: place 7 is the second in the second row, at left 1920
    // and top 1220.
    for (int i = 1; i <= locationCount; ++i)
        AddLocation(MakeLocation(id, static_cast<int16_t>(i), "Place " + std::to_string(i),
                                 static_cast<int16_t>(120 + 1800 * ((i - 1) % 5)),
                                 static_cast<int16_t>(120 + 1100 * ((i - 1) / 5))));
}

namespace {
void AddFolderFiles(const fs::path& folder, const std::string& prefix,
                    std::map<std::string, std::string>& out) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // Links are tested first because is_regular_file follows them. A link is stored as its
        // target, so a change of target shows up. Subfolders are left out, and a missing folder
        // adds nothing.
        if (fs::is_symlink(it->symlink_status(ec)))
            out[prefix + it->path().filename().string()] =
                "link:" + fs::read_symlink(it->path(), ec).string();
        else if (it->is_regular_file(ec))
            out[prefix + it->path().filename().string()] = ReadFileBytes(it->path());
    }
}
} // namespace

std::map<std::string, std::string> DesignFolderSnapshot(bool withTemp) {
    std::map<std::string, std::string> out;
    AddFolderFiles(AppFolder, "", out);
    AddFolderFiles(CardsFolder, "Cards/", out);
    if (withTemp) AddFolderFiles(TempFolder, "Temp/", out);
    return out;
}

// Names are joined to AppFolder, so the prefixes double as relative paths. Temp/ is emptied too,
// hence a snapshot without it would lose those files. Real subfolders stay, while links to folders
// are removed.
void RestoreFolderSnapshot(const std::map<std::string, std::string>& snapshot) {
    for (const auto& folder : {AppFolder, CardsFolder, TempFolder}) {
        std::error_code ec;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            if (!it->is_directory(ec) || fs::is_symlink(it->symlink_status(ec))) fs::remove(it->path(), ec);
    }
    for (const auto& [name, bytes] : snapshot) {
        fs::path p = fs::path(AppFolder) / name;
        if (bytes.rfind("link:", 0) == 0) {
            std::error_code ec;
            fs::create_symlink(bytes.substr(5), p, ec);
        } else {
            WriteFileBytes(p, bytes);
        }
    }
}

namespace {
// Lists what separates two snapshots, for a failure message; equal ones give an empty string.
std::string Describe(const std::map<std::string, std::string>& now,
                     const std::map<std::string, std::string>& want) {
    std::string out;
    for (const auto& [name, bytes] : now) {
        auto it = want.find(name);
        if (it == want.end())
            out += " extra " + name + ";";
        else if (it->second != bytes)
            out += " differs " + name + ";";
    }
    for (const auto& [name, bytes] : want)
        if (!now.count(name)) out += " missing " + name + ";";
    return out;
}
} // namespace

int ExpectAllOldOrAllNewAfterAKillAtEachStep(const std::function<void()>& action) {
    // Two snapshots of the same moment: this one, with Temp/, resets the folder before each run,
    // and the one without it is compared.
    const auto start = DesignFolderSnapshot(true);
    const auto before = DesignFolderSnapshot();
    EXPECT_EQ(RunInChild(action, 60), 0) << "the uninterrupted run";
    const auto after = DesignFolderSnapshot();
    EXPECT_NE(before, after) << "the action changed nothing";
    int step = 1;
    for (;; ++step) {
        RestoreFolderSnapshot(start);
        int status = RunInChild(
            [&] {
                // Counted inside the child, so each run starts from zero. The hook is set there
                // too and never reaches the recovery in the parent.
                int seen = 0;
                SetRewriteStepForTests([&](const std::string&) {
                    if (++seen == step) ::_exit(77);
                });
                action();
            },
            60);
        // Any status but 77 means the action ended before reaching that step. With three steps,
        // runs 1 to 3 end with 77, run 4 finishes with 0, and the result is 3.
        if (status != 77) {
            EXPECT_EQ(status, 0) << "step " << step;
            break;
        }
        RecoverInterruptedChanges();
        const auto now = DesignFolderSnapshot();
        EXPECT_TRUE(now == before || now == after)
            << "killed at step " << step << "; against the old files:" << Describe(now, before)
            << "; against the new:" << Describe(now, after);
        if (step > 500) {
            ADD_FAILURE() << "the action never ends";
            break;
        }
    }
    RestoreFolderSnapshot(start);
    return step - 1;
}
