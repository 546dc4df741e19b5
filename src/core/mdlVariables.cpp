/*
 * Holds the program-wide variables that other code reads and writes directly: paths, record
 * buffers, deal options and values passed between windows. SetProgramFolder derives every path
 * from one folder, and until it runs the paths are empty strings. ResetGlobals puts paths, buffers
 * and options back to the values they have at program start. PaletteColor stands apart from this
 * state and only looks up a fixed table.
 */
#include "core/mdlVariables.h"

#include "core/mdlSubRoutines.h"

std::string AppFolder;
std::string SpreadsFile, LocationsFile, DecksFile, CardsFile, ReadingsFile, DiaryFile;
std::string CardsFolder, PackagesFolder, AttachmentsFolder, TempFolder;
std::string DefaultCardPicture;

DeckRecord CurrentDeck;
CardRecord CurrentCard;
SpreadRecord CurrentSpread;
ReadingRecord CurrentReading;
DiaryRecord CurrentDiary;

SpreadRecord SpreadScanBuffer;
DeckRecord DeckScanBuffer;
CardRecord CardScanBuffer;

WorkingDeck DeckDesign;
// Two elements at the start, so that location 1 can be indexed although index 0 holds nothing.
std::vector<LocationRecord> SpreadLocations(2);

bool UseReversedCards = false;
bool AllowDuplicateCards = false;
VbArray<bool, 0, 3> CardTypesUsed;
bool AllowDuplicatesDefault = false;

int LocationBackColor = 4;
int LocationForeColor = 14;

int16_t InstallConflictChoice = 0;
bool NewDesign = false;
int CurrentLocation = 0;
bool PictureSelected = false;
bool ChooserManageMode = false;
bool InstallAllWithSameDecks = false;
std::string TempUpPicture, TempRevPicture, TempUpSound, TempRevSound;

void SetProgramFolder(const std::string& folder) {
    AppFolder = folder;
    // The paths below are plain concatenations, so the folder must end in its separator before the
    // first of them is built.
    AddBackslash(AppFolder);
    SpreadsFile = AppFolder + "Spreads.spr";
    LocationsFile = AppFolder + "Location.loc";
    DecksFile = AppFolder + "Decks.dck";
    CardsFile = AppFolder + "Cards.crd";
    ReadingsFile = AppFolder + "Readings.red";
    DiaryFile = AppFolder + "Diary.dry";
    CardsFolder = AppFolder + "Cards/";
    PackagesFolder = AppFolder + "Packages/";
    AttachmentsFolder = PackagesFolder + "Attachments/";
    TempFolder = AppFolder + "Temp/";
    DefaultCardPicture = CardsFolder + DefaultPictureName;
}

const std::vector<std::string>* StagedDeckRecords = nullptr;

void ResetGlobals() {
    // Only the pointer is dropped; the records it pointed to are not freed here.
    StagedDeckRecords = nullptr;
    AppFolder.clear();
    SpreadsFile.clear();
    LocationsFile.clear();
    DecksFile.clear();
    CardsFile.clear();
    ReadingsFile.clear();
    DiaryFile.clear();
    CardsFolder.clear();
    PackagesFolder.clear();
    AttachmentsFolder.clear();
    TempFolder.clear();
    DefaultCardPicture.clear();
    CurrentDeck = {};
    CurrentCard = {};
    CurrentSpread = {};
    CurrentReading = {};
    CurrentDiary = {};
    SpreadScanBuffer = {};
    DeckScanBuffer = {};
    CardScanBuffer = {};
    DeckDesign = {};
    // Back to the two elements of the definition, not to an empty list, so index 1 stays valid.
    SpreadLocations.assign(2, LocationRecord{});
    UseReversedCards = false;
    AllowDuplicateCards = false;
    CardTypesUsed.fill(false);
    AllowDuplicatesDefault = false;
    // These numbers repeat the initialisers at the definitions above; a new start value must be
    // entered in both places.
    LocationBackColor = 4;
    LocationForeColor = 14;
    InstallConflictChoice = 0;
    NewDesign = false;
    CurrentLocation = 0;
    PictureSelected = false;
    ChooserManageMode = false;
    InstallAllWithSameDecks = false;
    TempUpPicture.clear();
    TempRevPicture.clear();
    TempUpSound.clear();
    TempRevSound.clear();
}

Rgb PaletteColor(int index) {
    static const Rgb kPalette[16] = {{0, 0, 0},       {0, 0, 128},   {0, 128, 0},   {0, 128, 128},
                                     {128, 0, 0},     {128, 0, 128}, {128, 128, 0}, {192, 192, 192},
                                     {128, 128, 128}, {0, 0, 255},   {0, 255, 0},   {0, 255, 255},
                                     {255, 0, 0},     {255, 0, 255}, {255, 255, 0}, {255, 255, 255}};
    // An index outside the table, such as -1 or 16, gives black, so the lookup below stays within
    // the sixteen entries.
    if (index < 0 || index > 15) return kPalette[0];
    return kPalette[index];
}
