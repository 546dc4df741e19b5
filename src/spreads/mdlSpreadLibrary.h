#pragma once
// The spread library's logic: the spreads menu's list and summary, the decks a spread links,
// the background's working copy in Temp/ and the Save Spread steps. Texts are Windows-1252.
#include "core/mdlTypes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A deck as the lists show it: its id travels with its name, so two decks of one name stay apart.
struct DeckLink {
    int16_t id = -1;
    std::string name; // trimmed
    bool operator==(const DeckLink&) const = default;
};

// Counts read from a file kept within what the arrays hold.
void ClampSpreadCounts(SpreadRecord& s);
// The spread has a background: a plain file name with a "." in it.
bool HasBackground(const SpreadRecord& s);

// Spreads menu.
std::vector<std::string> SpreadNames();
// Reads the spread of that name into CurrentSpread and its locations into SpreadLocations.
bool LoadSpreadByName(const std::string& name);
struct BriefInfo {
    std::string title, designer, date, cards, decks, query;
};
BriefInfo SpreadBriefInfo(const SpreadRecord& s);

// Deck links.
std::vector<DeckLink> InstalledDecks();
// The spread's linked decks that still exist, sorted by name ignoring case.
std::vector<DeckLink> ResolveLinkedDecks(const SpreadRecord& s);
// LinkedDeckCount (-1 for all decks) and the chosen ids from slot 1, -1 after them.
void SetDeckLinks(SpreadRecord& s, bool allDecks, const std::vector<DeckLink>& chosen);
void SortDeckLinks(std::vector<DeckLink>& links);

// The background picture.
// The picked file's name is acceptable by its ending (.BMP, .JPG or .GIF, any case).
bool IsSupportedPictureName(const std::string& text);
// "sprpic" and the last four characters of the picked file's name.
std::string WorkingCopyName(const std::string& pickedPath);
// Copies a file; reports a failure and returns false.
bool CopyFileReported(const std::string& from, const std::string& to);
// Deletes the picked working copies ("sprpic" with any extension) from Temp/.
void DeleteWorkingCopies();
// Copies CurrentSpread's background from Cards/ to Temp/ under its own name; the Temp/ path,
// or empty (and the background blanked) when there is none or it cannot be copied.
std::string PrepareWorkingBackground();
// The working copy in Temp/ that CurrentSpread's background names, or empty.
std::string WorkingBackgroundPath();

// Save Spread: the name as typed in the dialog. Asks its questions, writes the spread, its
// locations and its background; true when saved (CurrentSpread then holds the saved record).
// askPassword is asked before a protected spread of another design is overwritten.
bool SaveSpreadAs(const std::string& typedName, const std::function<bool(const std::string&)>& askPassword);
bool IsBlankSpreadName(const std::string& text);
