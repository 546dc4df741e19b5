#pragma once
// Media files of decks in Cards/ and Temp/: free names, and copies and renames whose failures
// are told in the numbered form the deck windows show.
#include <optional>
#include <string>
#include <vector>

// A failed file step: its number and description.
struct FileError {
    int number = 0;
    std::string description;
};
// "Error number N.  description".
std::string ErrorNumberMessage(const FileError& e);
// Shows ErrorNumberMessage with an OK button and no icon.
void ReportFileStepError(const FileError& e);
FileError FileNotFoundError();
// Every number a card media name can hold is taken.
FileError NoFreeMediaNumberError();

// Copies a file over dest through a temporary file beside it, so dest is never half written.
std::optional<FileError> CopyMediaFile(const std::string& source, const std::string& dest);
// Renames a file, replacing dest.
std::optional<FileError> RenameMediaFile(const std::string& source, const std::string& dest);

// Card media numbers are five digits: CU00000 to CU99999.
inline constexpr int LastMediaNumber = 99999;
// The first count numbers from first up whose bases are free on every one of sides
// (SideUpright: CU, SideReversed: CR), in order; fewer when the numbers run out. A base (CU00007)
// is taken when one of the folders holds base.* or "M" + base.* (its sounds), letter case aside.
// Each folder is listed once.
std::vector<int> FreeMediaNumbers(const std::vector<int>& sides, int first, int count,
                                  const std::vector<std::string>& folders);
// The first count free bases of a side from number 1, in number order; fewer when they run out.
std::vector<std::string> FreeMediaBases(int side, int count, const std::vector<std::string>& folders);
// The first free base of a side; "" when none is left.
std::string NextFreeMediaBase(int side, const std::vector<std::string>& folders);

// The last four characters of a name (its dot and three-letter extension), or the whole name.
std::string LastFour(const std::string& name);
