#pragma once
// Conversion of the older data files: shorter texts, no sounds, and the locations of a spread
// kept inside the spread's record instead of "Location.loc".
#include "core/mdlTypes.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// The older records; their fields lie at the offsets noted, with the current encodings.
struct OldDeckRecord {
    static constexpr std::size_t Length = 1021;
    bool UseReversed = false;                  // 0
    FixedText<30> DeckName;                    // 2
    FixedText<30> DeckTitle;                   // 32
    DesignerInfo Designer;                     // 62
    double ModifiedOn = 0;                     // 192
    FixedText<500> DeckDescription;            // 200
    FixedText<200> Comments;                   // 700
    bool IsProtected = false;                  // 900
    FixedText<25> Password;                    // 902
    int16_t NumCards = 0;                      // 927
    int16_t DeckVersion = 0;                   // 929
    int16_t DeckID = 0;                        // 931
    VbArray<FixedText<20>, 0, 3> CardTypeName; // 933
    VbArray<bool, 0, 3> CardTypeUsed;          // 1013
};

struct OldCardRecord {
    static constexpr std::size_t Length = 2058;
    int16_t CardType = 0;                      // 0
    FixedText<30> CardTitle;                   // 2
    VbArray<FixedText<500>, 1, 2> Description; // 32
    VbArray<FixedText<500>, 1, 2> Keywords;    // 1032
    VbArray<FixedText<12>, 1, 2> Picture;      // 2032
    int16_t DeckID = 0;                        // 2056
};

struct OldLocation {
    static constexpr std::size_t Length = 909;
    FixedText<30> LocationTitle;             // 0
    FixedText<500> LocationDescription;      // 30
    VbArray<FixedText<125>, 1, 3> Questions; // 530
    int16_t Left = 0;                        // 905
    int16_t Top = 0;                         // 907
};

struct OldSpreadRecord {
    static constexpr std::size_t Length = 15963;
    static constexpr int MaxLocations = 15;
    FixedText<30> SpreadName;                        // 0
    FixedText<30> SpreadTitle;                       // 30
    int16_t SpreadID = 0;                            // 60
    VbArray<int16_t, 1, 10> LinkedDeckIDs;           // 62
    int16_t LinkedDeckCount = 0;                     // 82
    DesignerInfo Designer;                           // 84
    double ModifiedOn = 0;                           // 214
    FixedText<1500> SpreadDescription;               // 222
    bool IsProtected = false;                        // 1722
    FixedText<25> Password;                          // 1724
    FixedText<500> Comments;                         // 1749
    bool AllowQuestion = false;                      // 2249
    FixedText<60> ReservedText;                      // 2251
    int16_t LocationCount = 0;                       // 2311, as stored (may lie outside 0..15)
    VbArray<OldLocation, 1, MaxLocations> Locations; // 2313
    int16_t SpreadVersion = 0;                       // 15948
    bool StretchBackground = false;                  // 15950
    FixedText<11> BackgroundPicture;                 // 15952
};

// in must hold R::Length bytes.
void DecodeOldRecord(const unsigned char* in, OldDeckRecord& r);
void DecodeOldRecord(const unsigned char* in, OldCardRecord& r);
void DecodeOldRecord(const unsigned char* in, OldSpreadRecord& r);

// The current records an older one becomes.
DeckRecord ConvertDeckRecord(const OldDeckRecord& old);
CardRecord ConvertCardRecord(const OldCardRecord& old);
SpreadRecord ConvertSpreadRecord(const OldSpreadRecord& old);
LocationRecord ConvertLocationRecord(const OldLocation& old, int16_t spreadID, int16_t number);
// The locations that are converted: LocationCount kept within the 15 slots of the record.
int16_t OldLocationsInUse(const OldSpreadRecord& old);

// The steps of a conversion. Each returns false on failure and then sets why (when given) to
// a line for the user; none of them shows a message.
// Copies the file to path + ".bkp", replacing an older copy.
bool BackupFile(const std::string& path, std::string* why = nullptr);
// Convert the older file at oldPath into the staging file stagingName in Temp/ (a stale one
// is replaced); stagingName becomes that file's full path.
bool ConvertDecks(const std::string& oldPath, std::string& stagingName, std::string* why = nullptr);
bool ConvertCards(const std::string& oldPath, std::string& stagingName, std::string* why = nullptr);
// Also writes the locations of every spread, in spread order, to "Temp.loc" in Temp/.
bool ConvertSpreads(const std::string& oldPath, std::string& stagingName, std::string* why = nullptr);
// Puts the staging file (a name in Temp/ or its full path) over target in one step; the
// staging file is gone afterwards.
bool ReplaceWithTempFile(const std::string& stagingName, const std::string& target,
                         std::string* why = nullptr);

// What the deck, card and spread files are, judged from their bytes: their sizes and whether
// each record could have been written by the older version (Booleans -1 or 0, dates in range,
// texts of typed characters padded with blanks or zero bytes, ids above 0, card counts and types
// within their ranges).
enum class DataFilesFormat {
    // Each file a whole number of older records (an empty one too), each as the older version
    // wrote it: the files can be converted.
    Older,
    // Only older record lengths, but some record the older version cannot have written.
    DamagedOlder,
    // Not of the older format (the current one, say): converting would garble them.
    NotOlder,
};
// why (when given) names what decided against the older format.
DataFilesFormat JudgeDataFiles(std::string* why = nullptr);

// The whole conversion of the program folder's data files; files that are not of the older
// format are refused with a message before anything is written. "Location.loc", whose presence
// marks converted data, is written last, once the other files are synced. On any failure every
// file is put back from this run's backups, those backups and the staging files are removed, a
// user's own older ".bkp" files are put back as they were, and a message says so. The run is
// journalled in "Convert.run" so that an interrupted one can be finished or undone.
bool ConvertOldDataFiles();
// A journal of an unfinished run is present.
bool ConversionWasInterrupted();
// Finishes an interrupted run whose marker was written, or else puts every file back as it was
// before it; true when nothing is left of it. False (reported) when a data file could not be
// put back: the backups and the journal stay.
bool RecoverInterruptedConversion();
// Some data file holds at least one whole record, so the program cannot run on older files.
bool OldDataFilesHoldRecords();

// Tests name the step that fails (e.g. "replace Cards.crd"); the hook sees each step's name
// just before the step and returns true to make it fail.
void SetConvertFailureForTests(std::function<bool(const std::string& step)> failAt);
