#pragma once
// The starter designs that the build packs as the starter package: one tarot deck of 78 cards and
// four spreads, written through the program's own record code. The words are written here; the
// pictures are drawn by StarterArt.
#include "core/mdlTypes.h"

#include <string>
#include <vector>

// What a card's picture shows.
struct StarterFace {
    std::string title;
    // The number (0 to 21) of a major arcanum, or the rank of a minor card: 1 ace to 10, then 11 page,
    // 12 knight, 13 queen, 14 king.
    int number = 0;
    // -1 for the major arcana; else 0 wands, 1 cups, 2 swords, 3 pentacles.
    int suit = -1;
};

struct StarterDesigns {
    DeckRecord deck;
    std::vector<CardRecord> cards;
    std::vector<StarterFace> faces; // by the same position as cards
    std::vector<SpreadRecord> spreads;
    std::vector<LocationRecord> locations; // spread after spread, each in number order
};

inline constexpr int StarterCardCount = 78;
inline constexpr const char* StarterDeckName = "Ambrelis Tarot";

StarterDesigns MakeStarterDesigns();

// "I", "XIV"; the Fool's 0 is "0".
std::string RomanNumeral(int n);
// The short mark of a card's number or rank on its picture: "XIV", "A", "7", "Kn".
std::string FaceMark(const StarterFace& face);

// The record files the designs go into, and the folder of their pictures.
struct StarterFiles {
    std::string decks, cards, spreads, locations, media;
};
// A program folder's record files and its Cards/ folder.
StarterFiles ProgramFolderFiles(const std::string& programFolder);
// A package's staging folder: Temp.dck, Temp.crd, Temp.spr, Temp.loc with the pictures beside them.
StarterFiles StagingFiles(const std::string& folder);

// Writes the four record files, each through a temporary file; false when one could not be written
// (already reported).
bool WriteStarterRecords(const StarterDesigns& designs, const StarterFiles& files);
