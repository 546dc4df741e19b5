#pragma once
// Shared scaffolding of the fuzz targets. Each input becomes a fresh temporary program folder:
// a few parameter bytes first, then files, each a kind byte, a 16-bit little-endian length and
// its bytes. Message boxes are answered from the parameters, never shown.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class FuzzFile : uint8_t {
    Decks,
    Cards,
    Spreads,
    Locations,
    Readings,
    Diary,
    CardsFolderFile,
    UndoJournal, // not written by FuzzPrepareFolder: the target puts it where it wants it
    Count
};

constexpr std::size_t FuzzParamBytes = 16;

class FuzzInput {
  public:
    FuzzInput(const uint8_t* data, std::size_t size);

    // Parameters; zero once they run out.
    uint8_t byte();
    int16_t i16();
    bool flag() { return byte() & 1; }
    // The bytes of a record file as the input gives it (the last one of that kind wins).
    const std::string& file(FuzzFile kind) const { return files_[static_cast<std::size_t>(kind)]; }
    // Names of the files the input puts into Cards/, in order.
    const std::vector<std::pair<std::string, std::string>>& cardsFolder() const { return cardsFolder_; }
    // A text field of record n (from 0) of a file, or a short text of the parameters when the
    // file holds no such record: lookups then meet stored keys as often as not.
    std::string keyText(FuzzFile kind, std::size_t length, std::size_t offset, std::size_t width);
    int16_t keyInt(FuzzFile kind, std::size_t length, std::size_t offset);

  private:
    std::string params_;
    std::size_t at_ = 0;
    std::string files_[static_cast<std::size_t>(FuzzFile::Count)];
    std::vector<std::pair<std::string, std::string>> cardsFolder_;
};

// Builds an input (for seeds): the parameter bytes, then each file in order.
std::string FuzzPack(std::string params, const std::vector<std::pair<FuzzFile, std::string>>& files);
// A Cards/ file entry: its name, a NUL, its contents.
std::string FuzzCardsFile(std::string_view name, std::string_view bytes = "x");

// Empties the process's temporary program folder and writes the input's files into it; every
// global starts clean and every message box is answered by answerBits (bit n answers box n:
// set gives the first button, clear the last).
void FuzzPrepareFolder(FuzzInput& in, bool withLocationFile = true);
// The number of message boxes shown since the folder was prepared.
int FuzzMessagesShown();

// Each target gives its seeds; AMBRELIS_FUZZ_SEEDS=dir writes them there and ends the process.
std::vector<std::string> FuzzSeeds();

// A small sound program folder for seeds: decks 1 "Tarot" (3 cards, reversed pictures) and
// 2 "Small" (2 cards, one picture missing), spreads 1 "Cross" (3 locations, deck 1) and 2 "All"
// (2 locations, every deck), a reading and a diary entry on each, and the pictures in Cards/.
std::vector<std::pair<FuzzFile, std::string>> FuzzSampleFiles();
