#pragma once
// Start-up and shut-down without windows: the program's folders and record files, the scratch
// folder, the older-format test and ending the program.
#include <functional>
#include <string>

// Where users are sent for help; shown by the agreement window and the older-format message.
inline constexpr const char* SupportAddress = "support@ambrelis.example";
// The help document in the program folder: HTML, since Linux has no viewer for Windows help files.
inline constexpr const char* HelpFileName = "Ambrelis.html";
// The package of starter designs the build puts into Packages/; the first start offers it.
inline constexpr const char* StarterPackageName = "Ambrelis Starter.pck";

// What the converter of older data files ended with.
enum class ConverterOutcome { Converted, Cancelled, Failed };

// Shown when the older files hold records but were not converted: running on them would write
// new records into old files.
inline constexpr const char* OlderFilesNotConvertedMessage =
    "Ambrelis cannot use the older database files until they are converted. Ambrelis will now end; "
    "the conversion will be offered again at the next start.";

// The windows' parts of start-up.
struct StartupHooks {
    // Writes the default card picture as a bitmap to the given path; false when it could not.
    std::function<bool(const std::string& path)> writeDefaultPicture;
    // Shows the converter of older data files modally.
    std::function<ConverterOutcome()> showConverter;
};

// The whole start-up from the program folder; false when the program ended during it.
bool StartUp(const std::string& programFolder, const StartupHooks& hooks);

// Creates the folders and every missing record file (never Location.loc) and writes the default
// card picture. A record file that is present but cannot be opened is reported and left alone.
void EnsureDataFiles(const std::function<bool(const std::string& path)>& writeDefaultPicture);

// Location.loc is missing: the data files are of the older format.
bool OlderFormatData();
// A backup of the deck file exists (in any letter case), so an earlier conversion was made.
bool OlderBackupsExist();
// With Location.loc missing, data files left in another letter case (DECKS.DCK, as Windows may
// leave them) take the names the program uses, so they are converted instead of passed over.
void AdoptDataFileNames();

// Asks whether to end the program; Yes ends it at once (no clean-up, Temp/ untouched). Returns
// the answer (true for Yes, which only returns when tests replaced the ending).
bool ConfirmExit();
// Ends the process at once with the exit status, without clean-up.
void EndProgram(int status = 0);
// Tests replace the ending (it receives the status); an empty function restores it.
void SetEndProgramForTests(std::function<void(int status)> endFn);
