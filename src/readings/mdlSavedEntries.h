#pragma once
// Saved readings and diary entries: the lists of the open and save dialogs, delete, the checks
// and buffer filling of an open, and the save rules. One implementation serves both kinds.
#include "core/mdlTypes.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum class EntryKind { Reading, Diary };

// Open-list entries ("yyyy/mm/dd - " and EntryName as stored, byte for byte, so that the name
// taken back from an entry finds its record), sorted case-insensitively by their shown texts.
std::vector<std::string> OpenListEntries(EntryKind kind);
// The text a list shows for an entry: a NUL byte of the name shows as a blank, and the name's
// trailing blanks do not show.
std::string ListEntryText(std::string_view listEntry);
// The entry's name as an open-list entry carries it: its text from the 14th character on.
std::string NameOfListEntry(std::string_view listEntry);
// The trimmed name of every record, sorted case-insensitively.
std::vector<std::string> SaveListNames(EntryKind kind);

// Asks whether to delete and removes every record of the list entry's name. True when the
// user agreed and the file was rewritten; a failed rewrite has been reported.
bool AskAndDeleteEntry(EntryKind kind, const std::string& listEntry);

// Asks for an entry's password; true only when the user gave the stored one.
using PasswordPrompt = std::function<bool(const std::string& storedPassword)>;

// The open dialog's own copies of the entry, its spread and its deck. Only the record of the
// dialog's kind is used.
struct OpenBuffers {
    ReadingRecord reading;
    DiaryRecord diary;
    SpreadRecord spread;
    DeckRecord deck;
};

enum class OpenCheck { Refused, Passed };
// Reads the entry of that name with its deck and spread into buffers and runs every check,
// showing its refusal or question; nothing shared changes.
OpenCheck CheckEntryForOpen(EntryKind kind, const std::string& name, const PasswordPrompt& askPassword,
                            OpenBuffers& buffers);

enum class OpenLoad { Loaded, DeckRemoved, Failed };
// Copies the checked buffers into the shared ones, loads the working deck and sets the run-wide
// deal options from the entry (the options only when the deck loaded).
OpenLoad LoadCheckedEntry(EntryKind kind, const OpenBuffers& buffers);

// The save dialog's proposal: the entry's name, else its issue, else the spread's name, trimmed.
std::string ProposedEntryName(EntryKind kind);
// True when 31 blanks order after the text: empty, or blanks only, for a typed name.
bool IsBlankEntryName(std::string_view text);
// The name as it is stored and looked up: trimmed, then cut to the field's 50 characters.
std::string StoredEntryName(std::string_view text);

enum class SaveOutcome { Saved, NotSaved };
// Saves the entry buffer under the text: asks before overwriting a record of that name, writes
// the record, and only then takes the saved values into the buffer.
SaveOutcome SaveEntry(EntryKind kind, std::string_view text);
