#include "decks/mdlSaveDeck.h"

#include "core/mdlClock.h"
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

// The working copy a card names; a name that resolves to nothing fails at its copy.
std::string TempPath(const std::string& stored) {
    return ResolveStoredName(TempFolder, stored).value_or(std::string());
}

// Every working copy the saved sides name must be in Temp/ before anything changes.
bool WorkingCopiesPresent() {
    bool present = true;
    ForEachSavedSide([&](CardRecord& c, int s) {
        if (!IsDefaultPicture(c.Picture[s].raw()) && !StoredFileExists(TempFolder, c.Picture[s].raw()))
            present = false;
        if (!IsBlankText(c.Sound[s].raw()) && !StoredFileExists(TempFolder, c.Sound[s].raw()))
            present = false;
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

void RemoveCopies(const std::vector<std::string>& written) {
    for (const auto& f : written) {
        std::error_code ec;
        std::filesystem::remove(f, ec);
    }
}

// Copies every working copy to Cards/ under its new name; on a failure the copies made so far go.
bool CopyToCards(const std::vector<MediaMove>& moves, std::vector<std::string>& written) {
    for (const auto& m : moves) {
        if (auto e = CopyMediaFile(m.tempFile, CardsFolder + m.newName)) {
            RemoveCopies(written);
            written.clear();
            ReportFileStepError(*e);
            return false;
        }
        written.push_back(CardsFolder + m.newName);
    }
    return true;
}

// The working copies take their new names, so that they keep matching the cards. A copy named by
// two cards is copied for each before the old names go.
bool RenameWorkingCopies(const std::vector<MediaMove>& moves) {
    bool ok = true;
    for (const auto& m : moves) {
        if (auto e = CopyMediaFile(m.tempFile, TempFolder + m.newName)) {
            ReportFileStepError(*e);
            ok = false;
        }
    }
    for (const auto& m : moves) {
        std::error_code ec;
        std::filesystem::remove(m.tempFile, ec);
    }
    return ok;
}

std::vector<int16_t> DeckIDsOf(const std::vector<std::string>& records) {
    std::vector<int16_t> ids;
    for (const auto& b : records) {
        DeckRecord d;
        DecodeRecord(reinterpret_cast<const unsigned char*>(b.data()), d);
        ids.push_back(d.DeckID);
    }
    return ids;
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

    // The old deck's records go in the same rewrite that appends the new ones.
    PendingRewrite decks, cards;
    std::vector<CardRecord> removedCards;
    if (existing > 0) {
        if (!PrepareDeckRemoval(existing, decks, cards, removedCards)) return DeckSaveOutcome::NotSaved;
    } else if (!PrepareRewrite<DeckRecord>(
                   DecksFile, TempPathFor(DecksFile), [](const DeckRecord&, int) { return true; }, decks) ||
               !PrepareRewrite<CardRecord>(
                   CardsFile, TempPathFor(CardsFile), [](const CardRecord&, int) { return true; }, cards)) {
        return DeckSaveOutcome::NotSaved;
    }

    std::vector<CardRecord> newCards = DeckDesign.Cards;
    std::vector<MediaMove> moves;
    if (!PlanNewNames(newCards, moves)) {
        ReportFileStepError(NoFreeMediaNumberError());
        return DeckSaveOutcome::NotSaved;
    }
    std::vector<std::string> written;
    if (!CopyToCards(moves, written)) return DeckSaveOutcome::NotSaved;

    // Overwriting the deck being designed keeps its id, so the spreads and entries naming it
    // still find it.
    bool sameDeck = existing > 0 && old.DeckID == DeckDesign.DeckID;
    int16_t id = sameDeck ? old.DeckID : SmallestFreeID(DeckIDsOf(decks.records));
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
    // Cards first, as a deletion does.
    if (!CommitRewrites({cards, decks})) {
        DeckDesign = before;
        RemoveCopies(written);
        return DeckSaveOutcome::NotSaved;
    }
    bool renamed = RenameWorkingCopies(moves);
    std::vector<std::string> newNames;
    for (const auto& m : moves)
        newNames.push_back(m.newName);
    DeleteCardsMedia(removedCards, newNames);
    return renamed ? DeckSaveOutcome::Saved : DeckSaveOutcome::SavedWithErrors;
}
