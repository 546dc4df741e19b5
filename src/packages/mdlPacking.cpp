#include "packages/mdlPacking.h"

#include "core/FixedText.h"
#include "core/Win1252.h"
#include "core/mdlMessages.h"
#include "core/mdlRecordFile.h"
#include "core/mdlStore.h"
#include "core/mdlSubRoutines.h"
#include "core/mdlVariables.h"
#include "core/mdlWorkingDeck.h"
#include "packages/mdlPackages.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Names packing writes itself; a media file of such a name would overwrite a staging file.
bool IsReservedStagingName(const std::string& name) {
    for (const char* s : {StagedDecks, StagedCards, StagedSpreads, StagedLocations})
        if (CompareTextNoCase(name, s) == 0) return true;
    // Only as many characters as the prefix has are compared, so "att - map.bmp" is reserved
    // whatever follows the prefix.
    return CompareTextNoCase(name.substr(0, std::min(name.size(), std::string(AttachmentPrefix).size())),
                             AttachmentPrefix) == 0;
}

// An already protected record keeps its own password and only raises the notice.
template <class R> void ApplyPackagePassword(PackingState& s, R& r) {
    if (!s.ProtectAll) return;
    if (r.IsProtected) {
        ShowProtectedNotice(s);
        return;
    }
    r.IsProtected = true;
    r.Password = s.PackagePassword;
}

// Which end of a copy into Temp failed, with the system's reason.
struct CopyOutcome {
    enum Kind { Copied, Missing, Unreadable, Unwritable } kind = Copied;
    int error = 0;
};

struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

// Copies a regular file into Temp under name. Anything but a regular file (a link too, unless
// followed) counts as missing and is never opened for reading.
CopyOutcome CopyIntoTemp(const std::string& source, const std::string& name, bool followLink) {
    auto failed = [](CopyOutcome::Kind k) { return CopyOutcome{k, errno}; };
    Fd in(::open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW)));
    if (in.fd < 0)
        return errno == ENOENT || errno == ELOOP || errno == ENOTDIR ? CopyOutcome{CopyOutcome::Missing}
                                                                     : failed(CopyOutcome::Unreadable);
    struct stat st {};
    if (::fstat(in.fd, &st) != 0) return failed(CopyOutcome::Unreadable);
    if (!S_ISREG(st.st_mode)) return {CopyOutcome::Missing};
    std::string dest = TempFolder + name;
    ::unlink(dest.c_str());
    Fd out(::open(dest.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (out.fd < 0) return failed(CopyOutcome::Unwritable);
    std::vector<char> buf(64 * 1024);
    for (;;) {
        ssize_t got = ::read(in.fd, buf.data(), buf.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return failed(CopyOutcome::Unreadable);
        if (got == 0) break;
        for (ssize_t done = 0; done < got;) {
            ssize_t w = ::write(out.fd, buf.data() + done, static_cast<std::size_t>(got - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) return failed(CopyOutcome::Unwritable);
            done += w;
        }
    }
    int fd = out.fd;
    out.fd = -1;
    if (::close(fd) != 0) return failed(CopyOutcome::Unwritable);
    return {};
}

// Reports a copy that failed at either end; packing stops after it.
bool ReportCopyFailure(const CopyOutcome& c, const std::string& source, const std::string& name) {
    errno = c.error;
    if (c.kind == CopyOutcome::Unreadable)
        ReportFileError("read", source);
    else
        ReportFileError("write to", TempFolder + name);
    return false;
}

enum class Staging { Staged, Missing, Failed };

// Copies the Cards file a stored name names, when it is a plain name lying directly in Cards/
// that no staging file shadows, into Temp under that name, once per packing; name receives the
// name used. A file that is there but cannot be copied is reported.
Staging StageCardsFile(PackingState& s, const std::string& storedName, std::string& name) {
    name = Trim(FinalNameComponent(storedName));
    if (!IsPlainFileName(name) || IsReservedStagingName(name)) return Staging::Missing;
    if (s.StagedFiles.count(name)) return Staging::Staged;
    auto src = ResolveStoredName(CardsFolder, name);
    if (!src) return Staging::Missing;
    CopyOutcome c = CopyIntoTemp(*src, name, false);
    if (c.kind == CopyOutcome::Missing) return Staging::Missing;
    if (c.kind != CopyOutcome::Copied) {
        ReportCopyFailure(c, *src, name);
        return Staging::Failed;
    }
    s.StagedFiles.insert(name);
    return Staging::Staged;
}

// Stages the file an optional name field names and keeps the packed field in step with the name
// staged: blank when nothing was. False when a copy failed (reported).
template <std::size_t N> bool StageOptionalFile(PackingState& s, FixedText<N>& field) {
    if (IsBlankText(field.raw())) return true;
    std::string name;
    Staging r = StageCardsFile(s, field.raw(), name);
    if (r == Staging::Failed) return false;
    if (r == Staging::Missing)
        field.clearBlank();
    else if (name != field.trimmed())
        field = name;
    return true;
}

// Keeps each name once, in the order first met, so a picture shared by many cards is reported a
// single time.
void NoteMissing(std::vector<std::string>& missing, const std::string& name) {
    std::string n = Trim(name);
    if (std::find(missing.begin(), missing.end(), n) == missing.end()) missing.push_back(n);
}

void ReportMissingMedia(const std::vector<std::string>& missing) {
    if (missing.empty()) return;
    std::string text = "These files could not be found in the Cards folder and are not in the package:";
    for (const auto& m : missing)
        text += "\r" + Win1252ToUtf8(m);
    MsgBox(text, MsgButtons::OK, MsgIcon::Information);
}

PendingRewrite Staged(const char* name) {
    return {TempFolder + name, TempFolder + "." + name + ".tmp", {}};
}

// A staging file of the given records, written in one go.
bool WriteStaged(const char* name, std::string records) {
    PendingRewrite w = Staged(name);
    if (!records.empty()) w.pieces.push_back({0, 0, std::move(records)});
    return CommitRewrites({w});
}

// The first record of each ticked name (trimmed, exactly), in the ticked order, from one read of
// the file that decodes only those records. False, with one message, when the file cannot be
// read or a name is not in it.
template <class R>
bool FindTicked(const std::string& path, const std::vector<std::string>& names, std::size_t nameAt,
                const char* kind, std::vector<R>& out) {
    std::map<std::string, std::optional<R>, std::less<>> wanted;
    for (const auto& n : names)
        wanted.try_emplace(Trim(n));
    std::size_t left = wanted.size();
    bool read = left == 0 || ScanRecords(path, R::Length, [&](const unsigned char* r, int n) {
                    // Record numbers are 16-bit: a lookup by name never finds one past the largest.
                    if (n > 32767) return false;
                    auto it = wanted.find(TrimView(StoredText(r, nameAt, 50)));
                    if (it != wanted.end() && !it->second) {
                        DecodeRecord(r, it->second.emplace());
                        --left;
                    }
                    return left > 0;
                });
    if (!read) return false;
    out.clear();
    for (const auto& n : names) {
        const auto& found = wanted.find(Trim(n))->second;
        if (!found) {
            MsgBox("The " + std::string(kind) + " '" + Win1252ToUtf8(Trim(n)) +
                       "' could not be found in the file '" + fs::path(path).filename().string() +
                       "'. Nothing was changed.",
                   MsgButtons::OK, MsgIcon::Critical);
            return false;
        }
        out.push_back(*found);
    }
    return true;
}

} // namespace

// "Set.PCK" and "a.pck.old" both stay as they are. Only A to Z are lowered, so Windows-1252
// letters above 0x7F pass through unchanged and no locale plays a part.
std::string AddPackageExtension(const std::string& name) {
    std::string lower = name;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower.find(".pck") == std::string::npos ? name + ".pck" : name;
}

// Gaps are filled first: with numbers 1 and 3 taken, 2 is proposed.
std::string ProposePackageName(const std::string& folder) {
    for (int n = 1; n <= 1000; ++n) {
        std::string name = AddPackageExtension("Ambrelis Package - " + std::to_string(n));
        std::error_code ec;
        if (!fs::exists(fs::path(folder) / name, ec)) return name;
    }
    return "";
}

bool IsValidPackageFileName(const std::string& name) {
    std::string t = Trim(name);
    // The limit counts the extension: 251 bytes without ".pck" make 255 and pass, 252 make 256 and
    // fail.
    if (t.empty() || t == "." || t == ".." || AddPackageExtension(t).size() > 255) return false;
    for (char c : t) {
        // Where char is signed, accented Windows-1252 letters would be negative and fall below
        // 0x20; the cast keeps them valid.
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || std::string_view("\\/:*?<>|").find(c) != std::string_view::npos)
            return false;
    }
    return true;
}

// Compares whole path components after resolving both paths, so with Temp at "/app/Temp" the
// folder "/app/Temp/x" is inside but "/app/Temp2" is not.
bool IsInTempFolder(const std::string& folder) {
    std::error_code ec1, ec2;
    fs::path f = fs::weakly_canonical(fs::absolute(folder), ec1);
    fs::path t = fs::weakly_canonical(fs::absolute(TempFolder), ec2);
    if (ec1 || ec2) return true; // a folder that cannot be resolved is not trusted
    auto fi = f.begin(), ti = t.begin();
    for (; ti != t.end(); ++ti, ++fi) {
        if (ti->empty()) continue; // the trailing separator's empty component
        while (fi != f.end() && fi->empty())
            ++fi;
        if (fi == f.end() || *fi != *ti) return false;
    }
    return true;
}

// The flag lives in the state and gathering does not reset it, so the notice appears once per
// PackingState.
void ShowProtectedNotice(PackingState& s) {
    if (s.ProtectedNoticeShown) return;
    MsgBox("Some designs were intially protected. Their passwords cannot be replaced.\rHowever, they will "
           "still be added to the package.",
           MsgButtons::OK, MsgIcon::Information);
    s.ProtectedNoticeShown = true;
}

void AddPackedDeckID(PackingState& s, int16_t id) {
    s.PackedDeckIDs.push_back(id);
}

bool DeckIsPacked(PackingState& s, int16_t id) {
    // Zero must be refused before the cache test, because an empty cache also holds 0 and would
    // match.
    if (id == 0) return false;
    if (id == s.PackedDeckCache) return true;
    if (std::find(s.PackedDeckIDs.begin(), s.PackedDeckIDs.end(), id) == s.PackedDeckIDs.end()) return false;
    // Remembering the last hit spares the list search for a run of cards from the same deck.
    s.PackedDeckCache = id;
    return true;
}

bool PackDecks(PackingState& s) {
    std::vector<DeckRecord> decks;
    if (!FindTicked(DecksFile, s.TickedDecks, KeyAt::DeckName, "deck", decks)) return false;
    std::string out;
    for (const DeckRecord& d : decks) {
        CurrentDeck = d;
        ApplyPackagePassword(s, CurrentDeck);
        AddPackedDeckID(s, CurrentDeck.DeckID);
        if (!StageOptionalFile(s, CurrentDeck.ExtraFile)) return false;
        out += EncodeToString(CurrentDeck);
        ++s.DecksPacked;
    }
    return WriteStaged(StagedDecks, std::move(out));
}

bool PackCards(PackingState& s) {
    // The packed cards are copied as ranges of Cards.crd; only they are decoded, for the media
    // they name.
    std::vector<std::string> media;
    PendingRewrite cards;
    if (!PrepareRewriteOfBytes(
            CardsFile, "", CardRecord::Length,
            [&](const unsigned char* r, int) {
                if (!DeckIsPacked(s, DecodeInt16(r + KeyAt::CardDeckID))) return false;
                DecodeRecord(r, CurrentCard);
                media.push_back(CurrentCard.Picture[SideUpright].raw());
                if (!IsDefaultPicture(CurrentCard.Picture[SideReversed].raw()))
                    media.push_back(CurrentCard.Picture[SideReversed].raw());
                for (int side = SideUpright; side <= SideReversed; ++side)
                    if (!IsBlankText(CurrentCard.Sound[side].raw()))
                        media.push_back(CurrentCard.Sound[side].raw());
                return true;
            },
            cards))
        return false;
    std::vector<std::string> missing;
    for (const auto& m : media) {
        std::string name;
        Staging r = StageCardsFile(s, m, name);
        if (r == Staging::Failed) return false;
        if (r == Staging::Missing) NoteMissing(missing, m);
    }
    ReportMissingMedia(missing);
    PendingRewrite staged = Staged(StagedCards);
    staged.pieces = std::move(cards.pieces);
    staged.source = CardsFile;
    return CommitRewrites({staged});
}

bool PackSpreads(PackingState& s) {
    std::vector<SpreadRecord> found;
    if (!FindTicked(SpreadsFile, s.TickedSpreads, KeyAt::SpreadName, "spread", found)) return false;
    // The locations of every ticked spread from one read of Location.loc, as a spread's own load
    // takes them: numbers 1 to its count, a later record of a number over an earlier one.
    std::vector<std::vector<LocationRecord>> locations(found.size());
    std::multimap<int16_t, std::size_t> bySpread;
    for (std::size_t i = 0; i < found.size(); ++i) {
        locations[i].assign(static_cast<std::size_t>(ClampLocationCount(found[i].LocationCount)) + 1,
                            LocationRecord{});
        bySpread.emplace(found[i].SpreadID, i);
    }
    if (!ScanRecords(LocationsFile, LocationRecord::Length, [&](const unsigned char* r, int) {
            int16_t number = DecodeInt16(r + KeyAt::LocationNumber);
            auto [from, to] = bySpread.equal_range(DecodeInt16(r + KeyAt::LocationSpreadID));
            for (auto it = from; it != to; ++it) {
                auto& own = locations[it->second];
                if (number >= 1 && static_cast<std::size_t>(number) < own.size())
                    DecodeRecord(r, own[static_cast<std::size_t>(number)]);
            }
            return true;
        }))
        return false;
    std::string spreadBytes, locationBytes;
    for (std::size_t i = 0; i < found.size(); ++i) {
        CurrentSpread = found[i];
        ApplyPackagePassword(s, CurrentSpread);
        if (!StageOptionalFile(s, CurrentSpread.BackgroundPicture) ||
            !StageOptionalFile(s, CurrentSpread.ExtraFile))
            return false;
        for (std::size_t k = 1; k < locations[i].size(); ++k) {
            LocationRecord& l = locations[i][k];
            l.SpreadID = CurrentSpread.SpreadID;
            if (!StageOptionalFile(s, l.ExtraFile)) return false;
            locationBytes += EncodeToString(l);
        }
        spreadBytes += EncodeToString(CurrentSpread);
        ++s.SpreadsPacked;
    }
    return WriteStaged(StagedSpreads, std::move(spreadBytes)) &&
           WriteStaged(StagedLocations, std::move(locationBytes));
}

bool GatherPackageFiles(PackingState& s) {
    s.DecksPacked = 0;
    s.SpreadsPacked = 0;
    s.AttachmentCopied = false;
    s.PackedDeckIDs.clear();
    s.PackedDeckCache = 0;
    s.StagedFiles.clear();
    // Names stored in another letter case than the files are found in one listing of Cards/.
    StoredNameListing listing;
    if (!s.TickedDecks.empty() && !(PackDecks(s) && PackCards(s))) return false;
    if (!s.TickedSpreads.empty() && !PackSpreads(s)) return false;
    std::string attachment = Trim(s.AttachmentPath);
    if (attachment.empty()) return true;
    std::string name = AttachmentPrefix + Trim(s.AttachmentTitle);
    CopyOutcome c = CopyIntoTemp(attachment, name, true);
    // A full Temp stops the packing; an attachment that cannot be read leaves it out.
    if (c.kind == CopyOutcome::Unwritable) return ReportCopyFailure(c, attachment, name);
    if (c.kind == CopyOutcome::Copied) {
        s.AttachmentCopied = true;
        return true;
    }
    ::unlink((TempFolder + name).c_str());
    MsgBox("The selected attachment could not be copied because either it is in use or it has been removed "
           "from disk.",
           MsgButtons::OK, MsgIcon::Information);
    return true;
}

bool WritePackage(const PackingState& s) {
    std::string folder = Trim(s.CreateFolder);
    AddBackslash(folder);
    return CreatePackageFile(TempFolder, folder + Trim(s.CreateFileName));
}

void ClearTempFolder() {
    DeleteFilesIn(TempFolder);
}
