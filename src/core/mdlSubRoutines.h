#pragma once
// Shared helpers that need no window: paths, stored file names, media names, dates.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Appends '/' to the caller's path when it lacks one; returns the path.
std::string& AddBackslash(std::string& path);

// A stored name may become a path only when it is a plain file name: not empty, no '/',
// '\\', ':' or NUL, not "." or "..". Blanks around it are trimmed first.
bool IsPlainFileName(std::string_view storedName);
// The regular file that a stored name names inside folder: the exact name first, then a
// case-insensitive match. Empty when there is none or the name is not plain.
std::optional<std::string> ResolveStoredName(const std::string& folder, std::string_view storedName);
bool StoredFileExists(const std::string& folder, std::string_view storedName);
// StoredFileExists for each of many names at once, from one listing of folder taken now (not the
// listing of a living StoredNameListing): where an action checks more names than a few, a listing
// costs less than a look-up per name. Links and entries whose type the listing does not tell are
// looked at; the answers are those each name would get alone.
std::vector<bool> StoredFilesExist(const std::string& folder, const std::vector<std::string>& storedNames);
// While one lives, the case-insensitive fallback of ResolveStoredName lists each folder at most
// once and looks names up in that listing; the listing goes with it. An action that resolves many
// names (a deck load, the set-up) holds one for its length; nested ones share the outermost. Files
// added to a folder while it lives are not seen by the fallback.
class StoredNameListing {
  public:
    StoredNameListing();
    ~StoredNameListing();
    StoredNameListing(const StoredNameListing&) = delete;
    StoredNameListing& operator=(const StoredNameListing&) = delete;
};
// Deletes the file a stored name names inside folder, ignoring failures; never leaves folder.
void DeleteStoredFile(const std::string& folder, std::string_view storedName);
// The folder can be opened and its entries read; otherwise false with why (when given) set.
bool FolderCanBeListed(const std::string& folder, std::string* why = nullptr);
// Deletes every regular file and link inside folder, ignoring failures. A link standing in the
// folder's own place is not followed, so nothing outside it is ever deleted.
void DeleteFilesIn(const std::string& folder);
// Temp/ is emptied wholesale, so only a real folder of the program's own will do: a link in its
// place (to a folder elsewhere, to another folder of the program's, or to nothing) is removed and
// a real folder made. Creates Temp/ when missing and deletes every file in it, ignoring failures.
void ResetTempFolder();
// Deletes every file in Temp/, ignoring failures; the folder stays.
void CleanUpTempFolder();

// Media names in Cards/.
// n from 0 to 99999, in five digits.
std::string UprightPictureName(int n);
std::string ReversedPictureName(int n);
std::string SpreadPictureBaseName(int16_t n);
// The first "S" + six digits that no file in Cards/ holds with any extension or letter case,
// with the extension of the source file's own name; always a plain name of at most 11 characters.
// The file freed names (a picture the caller is about to replace) counts as gone.
std::string NewSpreadPictureName(const std::string& source, std::string_view freed = {});

// "yyyy/mm/dd" and "dd-mmm-yyyy".
std::string FormatSortableDate(double date);
std::string FormatDisplayDate(double date);

void SetInstallConflictChoice(int16_t choice);

// Shows the fatal error message and stops the program at once.
[[noreturn]] void ShowFatalError();
// Tests replace the stop with their own (which must not return normally).
void SetFatalExitForTests(std::function<void()> exitFn);

// The one case-insensitive ordinal order of sorted lists.
bool TextLessNoCase(std::string_view a, std::string_view b);
int CompareTextNoCase(std::string_view a, std::string_view b);
// The text with A to Z lowered, as that order lowers them: lowered texts compare bytewise in it.
std::string LowerAscii(std::string_view s);
