#pragma once
// Save Deck: writes DeckDesign as a new deck record with its cards appended, and copies the
// working copies of its media from Temp/ to Cards/ under fresh names.
#include <functional>
#include <string>

enum class DeckSaveOutcome {
    Saved,
    // Saved, but a working copy could not take its new name in Temp/ (reported).
    SavedWithErrors,
    // Nothing changed: a blank name, No to the overwrite question, a refused password or a
    // failed step (reported).
    NotSaved,
};

// A name is blank when 31 blanks sort after it, letter case aside.
bool IsBlankSaveName(const std::string& text);

// Saves under the trimmed text; askPassword(stored) is asked before the save overwrites another
// protected deck.
DeckSaveOutcome SaveDesignDeck(const std::string& text,
                               const std::function<bool(const std::string&)>& askPassword);
