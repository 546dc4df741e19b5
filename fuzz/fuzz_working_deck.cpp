// LoadWorkingDeck with its picture repair and missing-card question, and the card-type counts.
#include "FuzzSupport.h"

#include "core/mdlStore.h"
#include "core/mdlTypes.h"
#include "core/mdlVariables.h"
#include "core/mdlWorkingDeck.h"

std::vector<std::string> FuzzSeeds() {
    auto files = FuzzSampleFiles();
    return {FuzzPack(std::string(16, '\0'), files),
            FuzzPack(std::string("\1\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 16), files),
            FuzzPack(std::string("\1\xff\xff\0\0\0\0\0\0\0\0\0\0\0\0\0", 16), files)};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    FuzzPrepareFolder(in);
    // The deck comes from a record of the deck file, as the set-up and the open dialogs take it.
    const std::string& decks = in.file(FuzzFile::Decks);
    std::size_t n = in.byte();
    if ((n + 1) * DeckRecord::Length <= decks.size())
        DecodeRecord(reinterpret_cast<const unsigned char*>(decks.data() + n * DeckRecord::Length),
                     CurrentDeck);
    else
        CurrentDeck.NumCards = in.i16();
    for (int t = 0; t <= 3; ++t)
        CardTypesUsed[t] = in.flag();
    NewWorkingDeck();
    bool removed = false;
    LoadWorkingDeck(removed);
    for (int t = -1; t <= 4; ++t)
        CountSelectedCardsOfType(DeckDesign, t);
    for (int t = 0; t <= 3; ++t) {
        std::string name = DeckDesign.CardTypeName[t].raw();
        GetCardTypeIndex(name);
        CountCardsOfType(name);
    }
    for (int k = -1; k <= DeckDesign.NumCards + 1; ++k)
        if (const CardRecord* c = DeckCard(k)) FixMissingCardPictures(*const_cast<CardRecord*>(c));
    StoreWorkingDeck();
    return 0;
}
