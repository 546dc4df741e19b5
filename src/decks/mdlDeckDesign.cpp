/*
 * Keeps the cards of DeckDesign and their media files in step while a deck is being designed.
 * Cards are numbered from 1 to NumCards, and slot 0 of the vector is only a filler. Stored media
 * are copied from the cards folder to the temporary one, where new picks wait under working names.
 * NameCardPicks gives those picks their stored names and writes them into a card, so it has to run
 * before StoreCardInDeck copies that card into the deck.
 */
#include "decks/mdlDeckDesign.h"

#include "core/mdlMediaFiles.h"
#include "core/mdlRecordFile.h"
#include "core/mdlStore.h"
#include "core/mdlSubRoutines.h"
#include "core/mdlVariables.h"
#include "core/mdlWorkingDeck.h"

#include <filesystem>
#include <vector>

namespace {

bool StartsWith(const std::string& s, const char* prefix) {
    // Searching backwards from position 0 can match only at the start, so the rest of the string
    // is not scanned.
    return s.rfind(prefix, 0) == 0;
}

// Copies a stored name from Cards/ into Temp/ under the same (trimmed) name.
bool CopyToTemp(const std::string& stored) {
    auto source = ResolveStoredName(CardsFolder, stored);
    if (!source) return false;
    // CopyMediaFile returns an error or nothing, hence the negation: true means the file was
    // copied.
    return !CopyMediaFile(*source, TempFolder + Trim(stored));
}

// Renames the pick file in Temp/ to newName; the pick's working name is emptied once done.
bool RenamePick(std::string& pick, const std::string& newName) {
    auto source = ResolveStoredName(TempFolder, pick);
    std::optional<FileError> e = source ? RenameMediaFile(*source, TempFolder + newName)
                                        : std::optional<FileError>(FileNotFoundError());
    if (e) {
        ReportFileStepError(*e);
        return false;
    }
    // After a failure the working name stays, so the pick is still pending.
    pick.clear();
    return true;
}

// Both folders are searched, so a new number clashes neither with stored media nor with files of
// the current design.
std::vector<std::string> MediaFolders() {
    return {TempFolder, CardsFolder};
}

// The next free base of the side, or "" after telling that none is left.
std::string FreeBaseOrReport(int side) {
    std::string base = NextFreeMediaBase(side, MediaFolders());
    if (base.empty()) ReportFileStepError(NoFreeMediaNumberError());
    return base;
}

} // namespace

// Blanks around either title are ignored. The lowest matching position is returned, or -1.
int16_t GetCardIndexByTitle(const std::string& title) {
    std::string key = Trim(title);
    for (int k = 1; k <= DeckDesign.NumCards; ++k)
        if (const CardRecord* c = DeckCard(k); c && c->CardTitle.trimmed() == key)
            return static_cast<int16_t>(k);
    return -1;
}

// Compares the stored fields directly, without the trimming done by GetCardIndexByTitle.
int16_t GetCardIndexByStoredTitle(const FixedText<50>& title) {
    for (int k = 1; k <= DeckDesign.NumCards; ++k)
        if (const CardRecord* c = DeckCard(k); c && c->CardTitle == title) return static_cast<int16_t>(k);
    return -1;
}

void DeleteDesignCard(int position) {
    const CardRecord* c = DeckCard(position);
    if (!c) return;
    for (int s = SideUpright; s <= SideReversed; ++s) {
        // The default picture is shared between cards, so its copy must survive the deletion of
        // one of them.
        if (!IsDefaultPicture(c->Picture[s].raw())) DeleteStoredFile(TempFolder, c->Picture[s].raw());
        if (!IsBlankText(c->Sound[s].raw())) DeleteStoredFile(TempFolder, c->Sound[s].raw());
    }
    // Erased only after the loop, because c refers to this card. Later cards move down: deleting
    // card 2 of 5 makes card 3 the new card 2, so positions held elsewhere must be refreshed.
    DeckDesign.Cards.erase(DeckDesign.Cards.begin() + position);
    DeckDesign.NumCards = static_cast<int16_t>(DeckDesign.NumCards - 1);
}

void CopyDeckFilesToTemp(bool forgetMissingSounds) {
    for (int k = 1; k <= DeckDesign.NumCards; ++k) {
        if (!DeckCard(k)) break;
        CardRecord& c = DeckDesign.Cards[static_cast<std::size_t>(k)];
        for (int s = SideUpright; s <= SideReversed; ++s) {
            if (s == SideUpright || !IsDefaultPicture(c.Picture[s].raw())) CopyToTemp(c.Picture[s].raw());
            if (IsBlankText(c.Sound[s].raw())) continue;
            // The copy is tried whatever the flag says; the flag only decides whether a sound that
            // failed is blanked in the card. A picture that fails keeps its name.
            if (!CopyToTemp(c.Sound[s].raw()) && forgetMissingSounds) c.Sound[s].clearBlank();
        }
    }
}

void CopyDefaultPictureToTemp() {
    CopyToTemp(DefaultPictureName);
}

// The callback gets a reference into the vector, so it may change the card but must not add or
// remove cards.
void ForEachSavedSide(const std::function<void(CardRecord&, int)>& f) {
    int last = DeckDesign.UseReversed ? SideReversed : SideUpright;
    for (int k = 1; k <= DeckDesign.NumCards; ++k) {
        if (!DeckCard(k)) break;
        for (int s = SideUpright; s <= last; ++s)
            f(DeckDesign.Cards[static_cast<std::size_t>(k)], s);
    }
}

// Blank names may repeat: "Cups", "Swords", "", "" passes, while "Cups" and "Cups " clash after
// trimming.
bool TypeNamesAreUnique(const std::array<std::string, 4>& names) {
    for (std::size_t i = 0; i < names.size(); ++i)
        for (std::size_t j = i + 1; j < names.size(); ++j)
            if (!Trim(names[j]).empty() && Trim(names[j]) == Trim(names[i])) return false;
    return true;
}

bool IsSoleDeckOfSpread(int16_t deckID) {
    std::vector<SpreadRecord> spreads;
    // An unreadable spreads file gives the same answer as no such spread.
    if (!ReadAllRecords(SpreadsFile, spreads)) return false;
    for (const auto& s : spreads)
        if (s.LinkedDeckCount == 1 && s.LinkedDeckIDs[1] == deckID) return true;
    return false;
}

bool IsCardTitleUnique(const CardRecord& card, int positionBeingEdited) {
    int p = GetCardIndexByStoredTitle(card.CardTitle);
    // A card may keep its own title: a match at 3 is accepted while card 3 is being edited. With
    // -1 as the position, a match at any card is refused.
    return p == -1 || p == positionBeingEdited;
}

bool NameCardPicks(CardRecord& card) {
    struct Pick {
        std::string& picture;
        std::string& sound;
        const char* picturePrefix;
        const char* soundPrefix;
        int side;
    };
    Pick picks[] = {{TempUpPicture, TempUpSound, "TempUp", "TsndUp", SideUpright},
                    {TempRevPicture, TempRevSound, "TempRev", "TsndRev", SideReversed}};
    bool ok = true;
    for (Pick& p : picks) {
        // Only a name with the working prefix is a new pick; an emptied one is passed over.
        if (StartsWith(p.picture, p.picturePrefix)) {
            std::string base = FreeBaseOrReport(p.side);
            if (base.empty()) {
                ok = false;
                continue;
            }
            std::string name = base + LastFour(Trim(p.picture));
            if (RenamePick(p.picture, name))
                card.Picture[p.side] = name;
            else
                ok = false;
        }
    }
    // Sounds come after all pictures because a sound takes its base from the side's picture, which
    // may just have been renamed.
    for (Pick& p : picks) {
        if (!StartsWith(p.sound, p.soundPrefix)) continue;
        // A side that keeps the shared default picture gets a base of its own for its sound.
        std::string picture = card.Picture[p.side].trimmed();
        std::string base = IsDefaultPicture(picture) ? FreeBaseOrReport(p.side) : picture.substr(0, 7);
        if (base.empty()) {
            ok = false;
            continue;
        }
        // With picture "ABCDEFG.jpg" and pick "TsndUp.wav" the sound becomes "MABCDEFG.wav".
        std::string name = "M" + base + LastFour(Trim(p.sound));
        if (RenamePick(p.sound, name))
            card.Sound[p.side] = name;
        else
            ok = false;
    }
    // One failure does not stop the other picks, so the card may hold some new names even when
    // this is false.
    return ok;
}

void DeletePickFiles() {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(TempFolder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string f = it->path().filename().string();
        for (const char* base : {"TempUp", "TempRev", "TsndUp", "TsndRev"}) {
            std::size_t n = std::string(base).size();
            // The base must be the whole name or be followed by a dot: "tempup.jpg" is deleted,
            // "TempUpper.jpg" stays.
            if (f.size() >= n && CompareTextNoCase(f.substr(0, n), base) == 0 &&
                (f.size() == n || f[n] == '.')) {
                std::error_code e2;
                // A separate error code lets the loop go on when one file cannot be deleted.
                std::filesystem::remove(it->path(), e2);
            }
        }
    }
}

int StoreCardInDeck(const CardRecord& card, bool isNew, int position) {
    WorkingDeck& d = DeckDesign;
    if (isNew) {
        // Trims or fills the vector to slots 0 to NumCards, so the new card lands at NumCards + 1.
        // In an empty deck this creates slot 0 and the card becomes number 1.
        d.Cards.resize(static_cast<std::size_t>(d.NumCards) + 1);
        d.Cards.push_back(card);
        d.NumCards = static_cast<int16_t>(d.NumCards + 1);
        return d.NumCards;
    }
    if (!DeckCard(position)) return -1;
    d.Cards[static_cast<std::size_t>(position)] = card;
    return position;
}
