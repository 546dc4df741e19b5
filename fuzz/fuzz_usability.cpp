// The usability checks: the store's own and the set-up's catalog, up to its Select.
#include "FuzzSupport.h"

#include "core/mdlStore.h"
#include "core/mdlTypes.h"
#include "core/mdlVariables.h"
#include "readings/mdlSetup.h"

std::vector<std::string> FuzzSeeds() {
    auto files = FuzzSampleFiles();
    return {FuzzPack(std::string(16, '\0'), files), FuzzPack(std::string(16, '\1'), files),
            FuzzPack(std::string("\0\0\0\0\3\0\xff\xff\0\0\0\0\0\0\0\0", 16), files)};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    FuzzPrepareFolder(in);
    std::string spreadName = in.keyText(FuzzFile::Spreads, SpreadRecord::Length, 0, 50);
    int16_t deckID = in.keyInt(FuzzFile::Decks, DeckRecord::Length, 985);
    int16_t needed = in.i16();
    SpreadHasUsableDeck(spreadName);
    DeckIsUsable(deckID, needed);
    DeckHasReversedPictures(deckID, needed);

    SetupCatalog catalog;
    if (!catalog.Load()) return 0;
    for (const auto& name : catalog.UsableSpreadNames()) {
        const SpreadRecord* spread = catalog.SpreadByName(name);
        if (!spread) __builtin_trap(); // a listed spread is found by its listed name
        for (const auto& choice : catalog.UsableDecks(*spread)) {
            const DeckRecord* deck = catalog.DeckByID(choice.deckID);
            if (!deck) __builtin_trap(); // a listed deck is found by its id
            CardTypeRows(*deck);
        }
    }
    // Select on the first usable choice, as the dialog opens with it.
    auto names = catalog.UsableSpreadNames();
    if (names.empty()) return 0;
    CurrentSpread = *catalog.SpreadByName(names.front());
    auto decks = catalog.UsableDecks(CurrentSpread);
    if (decks.empty()) return 0;
    CurrentDeck = *catalog.DeckByID(decks.front().deckID);
    SetupChoice choice;
    choice.rows = CardTypeRows(CurrentDeck);
    for (auto& r : choice.rows)
        r.ticked = in.flag();
    choice.allowDuplicates = in.flag();
    choice.useReversed = in.flag();
    SelectSetup(in.flag() ? SetupTarget::Reading : SetupTarget::Diary, choice);
    return 0;
}
