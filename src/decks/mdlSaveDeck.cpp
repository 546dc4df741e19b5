#include "decks/mdlSaveDeck.h"

#include "core/mdlClock.h"
#include "core/mdlDesignCommit.h"
#include "core/mdlMediaFiles.h"
#include "core/mdlMessages.h"
#include "core/mdlRecordFile.h"
#include "core/mdlStore.h"
#include "core/mdlSubRoutines.h"
#include "core/mdlVariables.h"
#include "core/mdlWorkingDeck.h"
#include "decks/mdlDeckDesign.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace {

// One working copy and the name it takes.
struct MediaMove {
    std::string tempFile; // resolved path in Temp/
    std::string newName;
};

// The fresh-name table of one save: NumCards bases per side, handed out in order; short when
// the numbers run out.
struct FreshNames {
    std::vector<std::string> rows[2];
    std::size_t taken[2] = {0, 0};
    bool ranOut = false;
    std::string next(int side) {
        auto& row = rows[side - 1];
        std::size_t& n = taken[side - 1];
        if (n < row.size()) return row[n++];
        ranOut = true;
        return std::string();
    }
};

// The working copy a card names, or, when the designer could not make it (a full disk), the saved
// file of that name in Cards/: a design's names there are its own pictures. A name that resolves
// to nothing fails at its copy.
std::string TempPath(const std::string& stored) {
    if (auto p = ResolveStoredName(TempFolder, stored)) return *p;
    return ResolveStoredName(CardsFolder, stored).value_or(std::string());
}

// Every file the saved sides name must be there before anything changes.
bool WorkingCopiesPresent() {
    bool present = true;
    ForEachSavedSide([&](CardRecord& c, int s) {
        if (!IsDefaultPicture(c.Picture[s].raw()) && TempPath(c.Picture[s].raw()).empty()) present = false;
        if (!IsBlankText(c.Sound[s].raw()) && TempPath(c.Sound[s].raw()).empty()) present = false;
    });
    return present;
}

// Gives every saved side's picture and sound a fresh name in cards, and lists the moves; false when
// the free numbers do not reach.
bool PlanNewNames(std::vector<CardRecord>& cards, std::vector<MediaMove>& moves) {
    FreshNames fresh;
    int n = DeckDesign.NumCards;
    fresh.rows[0] = FreeMediaBases(SideUpright, n, {CardsFolder, TempFolder});
    fresh.rows[1] = FreeMediaBases(SideReversed, n, {CardsFolder, TempFolder});
    moves.clear();
    int last = DeckDesign.UseReversed ? SideReversed : SideUpright;
    for (std::size_t k = 1; k < cards.size(); ++k) {
        CardRecord& c = cards[k];
        for (int s = SideUpright; s <= last; ++s) {
            std::string pic = c.Picture[s].trimmed();
            bool isDefault = IsDefaultPicture(pic);
            if (!isDefault) {
                std::string name = fresh.next(s) + (pic.size() > 7 ? pic.substr(7) : std::string());
                moves.push_back({TempPath(pic), name});
                c.Picture[s] = name;
            }
            std::string sound = c.Sound[s].trimmed();
            if (sound.empty()) continue;
            std::string base = isDefault ? fresh.next(s) : c.Picture[s].trimmed().substr(0, 7);
            std::string name = "M" + base + LastFour(sound);
            moves.push_back({TempPath(sound), name});
            c.Sound[s] = name;
        }
    }
    return !fresh.ranOut;
}

// Copies every working copy to Cards/ under its staged new name; nothing is committed yet.
bool CopyToCards(DesignChange& change, const std::vector<MediaMove>& moves) {
    std::vector<std::string> names;
    for (const auto& m : moves)
        names.push_back(m.newName);
    if (!change.StageMedia(names)) return false;
    for (const auto& m : moves) {
        if (!change.CopyIntoCards(m.tempFile, m.newName)) {
            ReportFileError("write", CardsFolder + m.newName);
            return false;
        }
    }
    return true;
}

// The working copies take their new names, so that they keep matching the cards. A copy named by
// two cards is copied for each before the old names go.
bool RenameWorkingCopies(const std::vector<MediaMove>& moves) {
    auto working = [](const std::string& path) {
        return std::filesystem::path(path).parent_path() == std::filesystem::path(TempFolder).parent_path();
    };
    bool ok = true;
    for (const auto& m : moves) {
        // A file taken from Cards/ is never moved: the saved copy becomes the working copy.
        std::string from = working(m.tempFile) ? m.tempFile : CardsFolder + m.newName;
        if (auto e = CopyMediaFile(from, TempFolder + m.newName)) {
            ReportFileStepError(*e);
            ok = false;
        }
    }
    for (const auto& m : moves) {
        std::error_code ec;
        if (working(m.tempFile)) std::filesystem::remove(m.tempFile, ec);
    }
    return ok;
}

// Every record of both files is kept as it lies (only the deck ids are read); the new deck and
// its cards follow them.
bool PrepareAppend(PendingRewrite& decks, PendingRewrite& cards, std::vector<int16_t>& ids) {
    return PrepareRewriteOfBytes(
               DecksFile, TempPathFor(DecksFile), DeckRecord::Length,
               [&](const unsigned char* r, int) {
                   ids.push_back(DecodeInt16(r + KeyAt::DeckID));
                   return true;
               },
               decks) &&
           PrepareRewriteOfBytes(
               CardsFile, TempPathFor(CardsFile), CardRecord::Length,
               [](const unsigned char*, int) { return true; }, cards);
}

} // namespace

bool IsBlankSaveName(const std::string& text) {
    return CompareTextNoCase(std::string(31, ' '), text) > 0;
}

DeckSaveOutcome SaveDesignDeck(const std::string& text,
                               const std::function<bool(const std::string&)>& askPassword) {
    if (IsBlankSaveName(text)) {
        MsgBox("Please select a name to save the deck as.", MsgButtons::OK, MsgIcon::Exclamation);
        return DeckSaveOutcome::NotSaved;
    }
    std::string name = Trim(text);
    int16_t existing = FindDeckByName(name);
    DeckRecord old;
    if (existing > 0) {
        old = DeckScanBuffer;
        if (MsgBox("Deck already exists. Overwrite?", MsgButtons::YesNo, MsgIcon::Question, MsgAnswer::No) !=
            MsgAnswer::Yes)
            return DeckSaveOutcome::NotSaved;
        // Another design may not replace a protected deck without its password.
        if (old.DeckID != DeckDesign.DeckID && old.IsProtected && !askPassword(old.Password.raw()))
            return DeckSaveOutcome::NotSaved;
    }
    if (!WorkingCopiesPresent()) {
        ReportFileStepError(FileNotFoundError());
        return DeckSaveOutcome::NotSaved;
    }

    // The old deck's records go in the same commit that appends the new ones.
    PendingRewrite decks, cards;
    DeckRemoval removal{&decks, &cards, {}, {}, {}};
    if (existing > 0 ? !PrepareDeckRemoval(existing, removal) : !PrepareAppend(decks, cards, removal.keptIDs))
        return DeckSaveOutcome::NotSaved;

    std::vector<CardRecord> newCards = DeckDesign.Cards;
    std::vector<MediaMove> moves;
    if (!PlanNewNames(newCards, moves)) {
        ReportFileStepError(NoFreeMediaNumberError());
        return DeckSaveOutcome::NotSaved;
    }
    DesignChange change;
    if (!CopyToCards(change, moves)) return DeckSaveOutcome::NotSaved;

    // Overwriting the deck being designed keeps its id, so the spreads and entries naming it
    // still find it.
    bool sameDeck = existing > 0 && old.DeckID == DeckDesign.DeckID;
    int16_t id = sameDeck ? old.DeckID : SmallestFreeID(removal.keptIDs);
    WorkingDeck saved = DeckDesign;
    saved.Cards = newCards;
    saved.DeckName = name;
    saved.ModifiedOn = TodayDate();
    saved.DeckVersion = static_cast<int16_t>(saved.DeckVersion + 1);
    saved.DeckID = id;
    for (std::size_t k = 1; k < saved.Cards.size(); ++k) {
        saved.Cards[k].DeckID = id;
        cards.records.push_back(EncodeToString(saved.Cards[k]));
    }
    WorkingDeck before = DeckDesign;
    DeckDesign = saved;
    StoreWorkingDeck();
    decks.records.push_back(EncodeToString(CurrentDeck));
    // The old deck's media go after the commit, but never a file that a saved card still names
    // (a side this save does not copy keeps its name).
    DeleteCardsMediaAfter(change, removal.removedCards, std::move(removal.keptNames), saved.Cards);
    if (!change.Commit({decks, cards})) {
        DeckDesign = before;
        return DeckSaveOutcome::NotSaved;
    }
    bool renamed = RenameWorkingCopies(moves);
    return renamed ? DeckSaveOutcome::Saved : DeckSaveOutcome::SavedWithErrors;
}
