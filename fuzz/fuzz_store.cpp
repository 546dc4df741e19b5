// The store's lookups, new ids and removals over record files of any contents.
#include "FuzzSupport.h"

#include "core/mdlStore.h"
#include "core/mdlTypes.h"
#include "core/mdlVariables.h"

// Strings holding \0 state their length, because a plain literal would end at its first zero byte.
// The row of \1 has none and needs no length.
std::vector<std::string> FuzzSeeds() {
    auto files = FuzzSampleFiles();
    // Parameters pick the record whose key each lookup uses, then which removal runs.
    return {FuzzPack(std::string(16, '\0'), files),
            FuzzPack(std::string("\1\1\1\1\1\1\1\1\1\1\1\1\1\1\1\1"), files),
            FuzzPack(std::string("\0\0\0\0\0\0\0\0\0\0\0\0\0\0\3\xff", 16), files),
            FuzzPack(std::string("\5\0\5\0\5\0\5\0\5\0\5\0\5\0\4\xff", 16), {})};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    FuzzPrepareFolder(in);
    // The order of these reads decides which parameter bytes each key gets. Moving one changes
    // what the seeds and any stored inputs exercise.
    std::string deckName = in.keyText(FuzzFile::Decks, DeckRecord::Length, 2, 50);
    int16_t deckID = in.keyInt(FuzzFile::Decks, DeckRecord::Length, 985);
    std::string spreadName = in.keyText(FuzzFile::Spreads, SpreadRecord::Length, 0, 50);
    int16_t spreadID = in.keyInt(FuzzFile::Spreads, SpreadRecord::Length, 100);
    std::string readingName = in.keyText(FuzzFile::Readings, ReadingRecord::Length, 10, 50);
    std::string diaryName = in.keyText(FuzzFile::Diary, DiaryRecord::Length, 10, 50);

    // The results of the lookups and counts are dropped: they run for their effect on damaged
    // records, before a removal changes the files.
    FindDeckByName(deckName);
    FindDeckByID(deckID);
    GetDeckIDByName(deckName);
    GetDeckNameByID(deckID);
    FindSpreadByName(spreadName);
    FindSpreadByID(spreadID);
    GetSpreadNameByID(spreadID);
    FindReadingByName(readingName);
    FindDiaryByName(diaryName);
    NewDeckID();
    NewSpreadID();
    CountDeckRecords(DecksFile);
    CountCardRecords(CardsFile);
    CountSpreadRecords(SpreadsFile);
    CountLocationRecords(LocationsFile);
    CountReadingRecords(ReadingsFile);
    CountDiaryRecords(DiaryFile);

    // Gives 0 to 3 without comparing it with the number of records in the file, so a removal by
    // record number can be asked for a record that is not there.
    int16_t record = static_cast<int16_t>(in.byte() % 4);
    // Values 0 to 6 each pick a removal and 7 removes nothing. A byte of 255 gives 7, for example,
    // while 11 gives 3.
    switch (in.byte() % 8) {
    case 0:
        DeleteDeck(record);
        break;
    case 1:
        DeleteDeckCards(deckID);
        break;
    case 2:
        DeleteSpread(record);
        break;
    case 3:
        DeleteSpreadLocations(spreadID);
        break;
    case 4:
        DeleteSpreadPicture(record);
        break;
    case 5:
        DeleteReading(readingName);
        break;
    case 6:
        DeleteDiary(diaryName);
        break;
    default:
        break;
    }
    // What a removal left must read back as whole records.
    FindDeckByID(deckID);
    // Both lookups run whichever removal was chosen, so the files it did not touch are read again
    // as well.
    FindSpreadByID(spreadID);
    return 0;
}
