/*
 * Stages the chosen decks and spreads in the Temp folder as record files, copies the media they
 * name beside them, and has the folder written as one package. GatherPackageFiles drives the
 * passes and resets the results in PackingState. PackDecks must run before PackCards, which keeps
 * only cards whose deck ID the deck pass noted. The passes work through shared global buffers such
 * as CurrentDeck, CurrentCard and SpreadLocations, and leave them changed. Gathering does not
 * empty Temp, and the package takes every file there, so ClearTempFolder belongs before a new run.
 */
#include "packages/mdlPacking.h"

#include "core/FixedText.h"
#include "core/mdlMessages.h"
#include "core/mdlRecordFile.h"
#include "core/mdlStore.h"
#include "core/mdlSubRoutines.h"
#include "core/mdlVariables.h"
#include "core/mdlWorkingDeck.h"
#include "packages/mdlPackages.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// symlink_status looks at the link itself, so a link to a regular file is refused; an error also
// gives false.
bool IsRegularNoLink(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() == fs::file_type::regular;
}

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

// Keeps a packed name field in step with the name actually staged; blank when nothing was.
template <std::size_t N> void SetStagedName(FixedText<N>& field, const std::string& staged) {
    // A name stored with a folder, such as "Docs\notes.txt", is staged as "notes.txt" and
    // rewritten here; an equal name leaves the field's bytes untouched.
    if (staged.empty())
        field.clearBlank();
    else if (staged != field.trimmed())
        field = staged;
}

template <std::size_t N> void StageOptionalFile(FixedText<N>& field) {
    if (!IsBlankText(field.raw())) SetStagedName(field, StageCardsFile(field.raw()));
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
        text += "\r" + m;
    MsgBox(text, MsgButtons::OK, MsgIcon::Information);
}

bool WriteStaged(const char* name, const std::vector<std::string>& records) {
    return ReplaceFileWithRecords(TempFolder + name, TempFolder + "." + name + ".tmp", records);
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

// The folder part is dropped before the checks, so only the last component decides. The copy is
// named after the request, not after the resolved source path, and overwriting lets several
// designs share one file.
std::string StageCardsFile(const std::string& storedName) {
    std::string name = Trim(FinalNameComponent(storedName));
    if (!IsPlainFileName(name) || IsReservedStagingName(name)) return "";
    auto src = ResolveStoredName(CardsFolder, name);
    if (!src || !IsRegularNoLink(*src)) return "";
    std::error_code ec;
    fs::copy_file(*src, fs::path(TempFolder) / name, fs::copy_options::overwrite_existing, ec);
    return ec ? "" : name;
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

// Changes are made to the CurrentDeck copy and encoded into the staged file. A ticked name that is
// no longer found is skipped and not counted.
bool PackDecks(PackingState& s) {
    std::vector<std::string> out;
    for (const auto& name : s.TickedDecks) {
        if (FindDeckByName(name) < 1) continue;
        CurrentDeck = DeckScanBuffer;
        ApplyPackagePassword(s, CurrentDeck);
        AddPackedDeckID(s, CurrentDeck.DeckID);
        StageOptionalFile(CurrentDeck.ExtraFile);
        out.push_back(EncodeToString(CurrentDeck));
        ++s.DecksPacked;
    }
    return WriteStaged(StagedDecks, out);
}

// Cards are decoded only to filter them and read their media names; the original bytes are staged,
// so a missing file's name stays in the record.
bool PackCards(PackingState& s) {
    std::vector<std::string> raw;
    if (!ReadAllRecordBytes(CardsFile, CardRecord::Length, raw)) return false;
    std::vector<std::string> out;
    std::vector<std::string> missing;
    auto stage = [&](const std::string& stored) {
        if (StageCardsFile(stored).empty()) NoteMissing(missing, stored);
    };
    for (const auto& b : raw) {
        DecodeRecord(reinterpret_cast<const unsigned char*>(b.data()), CurrentCard);
        if (!DeckIsPacked(s, CurrentCard.DeckID)) continue;
        out.push_back(b);
        stage(CurrentCard.Picture[SideUpright].raw());
        // A default reversed picture is neither copied nor reported as missing.
        if (!IsDefaultPicture(CurrentCard.Picture[SideReversed].raw()))
            stage(CurrentCard.Picture[SideReversed].raw());
        for (int side = SideUpright; side <= SideReversed; ++side)
            if (!IsBlankText(CurrentCard.Sound[side].raw())) stage(CurrentCard.Sound[side].raw());
    }
    // Missing media only inform the user; the result depends on reading and writing the record
    // files.
    ReportMissingMedia(missing);
    return WriteStaged(StagedCards, out);
}

bool PackSpreads(PackingState& s) {
    std::vector<std::string> spreads, locations;
    for (const auto& name : s.TickedSpreads) {
        if (FindSpreadByName(name) < 1) continue;
        CurrentSpread = SpreadScanBuffer;
        ApplyPackagePassword(s, CurrentSpread);
        StageOptionalFile(CurrentSpread.BackgroundPicture);
        StageOptionalFile(CurrentSpread.ExtraFile);
        LoadSpreadLocations(CurrentSpread.SpreadID, CurrentSpread.LocationCount);
        // Locations are counted from 1, and the clamp bounds the stored count before it is used as
        // an index.
        for (int i = 1; i <= ClampLocationCount(CurrentSpread.LocationCount); ++i) {
            LocationRecord& l = SpreadLocations[static_cast<std::size_t>(i)];
            // Ties each location to the spread being packed, whatever ID its record held.
            l.SpreadID = CurrentSpread.SpreadID;
            StageOptionalFile(l.ExtraFile);
            locations.push_back(EncodeToString(l));
        }
        spreads.push_back(EncodeToString(CurrentSpread));
        ++s.SpreadsPacked;
    }
    return WriteStaged(StagedSpreads, spreads) && WriteStaged(StagedLocations, locations);
}

bool GatherPackageFiles(PackingState& s) {
    s.DecksPacked = 0;
    s.SpreadsPacked = 0;
    s.AttachmentCopied = false;
    s.PackedDeckIDs.clear();
    s.PackedDeckCache = 0;
    // Short-circuiting skips the cards when the deck file could not be written.
    if (!s.TickedDecks.empty() && !(PackDecks(s) && PackCards(s))) return false;
    if (!s.TickedSpreads.empty() && !PackSpreads(s)) return false;
    if (!Trim(s.AttachmentPath).empty()) {
        std::error_code ec;
        // The prefix keeps the attachment apart from media, as StageCardsFile refuses names that
        // begin with it.
        fs::path target = fs::path(TempFolder) / (AttachmentPrefix + Trim(s.AttachmentTitle));
        if (fs::is_regular_file(Trim(s.AttachmentPath), ec))
            fs::copy_file(Trim(s.AttachmentPath), target, fs::copy_options::overwrite_existing, ec);
        else
            ec = std::make_error_code(std::errc::no_such_file_or_directory);
        // A failed attachment does not fail the gathering; AttachmentCopied stays false.
        if (ec)
            MsgBox("The selected attachment could not be copied because either it is in use or it has been "
                   "removed from disk.",
                   MsgButtons::OK, MsgIcon::Information);
        else
            s.AttachmentCopied = true;
    }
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
