#pragma once
// The program's shared state: paths, current-record buffers, run-wide options, hand-overs.
#include "core/mdlTypes.h"
#include "core/mdlWorkingDeck.h"

#include <string>
#include <vector>

// Paths; each folder ends in '/'.
extern std::string AppFolder;
extern std::string SpreadsFile, LocationsFile, DecksFile, CardsFile, ReadingsFile, DiaryFile;
extern std::string CardsFolder, PackagesFolder, AttachmentsFolder, TempFolder;
// CardsFolder + "C000000.bmp " (the stored name, with its trailing blank).
extern std::string DefaultCardPicture;

// Current-record buffers.
extern DeckRecord CurrentDeck;
extern CardRecord CurrentCard;
extern SpreadRecord CurrentSpread;
extern ReadingRecord CurrentReading;
extern DiaryRecord CurrentDiary;

// The store's scan buffers.
extern SpreadRecord SpreadScanBuffer;
extern DeckRecord DeckScanBuffer;
extern CardRecord CardScanBuffer;

extern WorkingDeck DeckDesign;
// Index 0 unused; element i is location number i of CurrentSpread.
extern std::vector<LocationRecord> SpreadLocations;

// Deal options of the last set-up or opened entry.
extern bool UseReversedCards;
extern bool AllowDuplicateCards;
extern VbArray<bool, 0, 3> CardTypesUsed;
extern bool AllowDuplicatesDefault;

// Palette indexes of location boxes and their labels.
extern int LocationBackColor;
extern int LocationForeColor;

// Hand-over values between windows.
extern int16_t InstallConflictChoice;
extern bool NewDesign;
extern int CurrentLocation;
extern bool PictureSelected;
extern bool ChooserManageMode;
extern bool InstallAllWithSameDecks;
// Names in Temp/ of the pictures the card windows show and of sounds just picked.
extern std::string TempUpPicture, TempRevPicture, TempUpSound, TempRevSound;

// Builds every path from the program folder.
void SetProgramFolder(const std::string& folder);
// Puts every global back to its start value (the paths included).
// While an install is staged, the deck records it will commit (Decks.dck as it will be): the deck
// chooser lists these instead of the file.
extern const std::vector<std::string>* StagedDeckRecords;

void ResetGlobals();

// The 16-colour palette: 0 black, 4 red (128,0,0), 14 yellow, 15 white.
struct Rgb {
    int r, g, b;
};
Rgb PaletteColor(int index);
