#pragma once
// The deck designer's and card editor's work on the working deck DeckDesign and on the working
// copies of its media in Temp/.
#include "core/mdlTypes.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

// Position from 1 of the first card whose trimmed title equals the trimmed title; -1 when none.
int16_t GetCardIndexByTitle(const std::string& title);
// Position from 1 of the first card whose stored title equals title as stored; -1 when none.
int16_t GetCardIndexByStoredTitle(const FixedText<50>& title);
// Removes card position of DeckDesign and the working copies of its pictures and sounds.
void DeleteDesignCard(int position);
// Copies the pictures and sounds the deck's cards name from Cards/ into Temp/ under the same
// names. A sound that is missing from Cards/ is left out; with forgetMissingSounds the card
// no longer names it, so a later save does not look for it.
void CopyDeckFilesToTemp(bool forgetMissingSounds);
// Copies the shared default card picture from Cards/ into Temp/ as "C000000.bmp".
void CopyDefaultPictureToTemp();
// Calls f(card, side) for each side of each card 1..NumCards that a save keeps: both sides in a
// deck with reversed cards, the upright side only otherwise.
void ForEachSavedSide(const std::function<void(CardRecord&, int)>& f);

// No two type names, trimmed, are the same (a blank later name is no conflict); letter case counts.
bool TypeNamesAreUnique(const std::array<std::string, 4>& names);
// Some spread works with this deck alone.
bool IsSoleDeckOfSpread(int16_t deckID);

// The card editor's rule: a title is unique when no other card has it (as stored).
bool IsCardTitleUnique(const CardRecord& card, int positionBeingEdited);
// Gives the files just picked for the card (TempUpPicture ... TempRevSound naming pick files)
// their card names in Temp/. Each working name that is done is emptied; false (reported) when a
// rename failed, leaving that pick file and its working name as they were.
bool NameCardPicks(CardRecord& card);
// Deletes the pickers' files TempUp.*, TempRev.*, TsndUp.* and TsndRev.* in Temp/, ignoring failures.
void DeletePickFiles();
// Puts card into DeckDesign: appended when isNew, else at position; the position used.
int StoreCardInDeck(const CardRecord& card, bool isNew, int position);
