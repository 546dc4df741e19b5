#pragma once
// The starter designs' pictures, drawn here: card faces, spread backgrounds and the program's icon.
#include "mdlStarterContent.h"

#include <QImage>

// The size of a card picture; the reading window fits it into its card boxes.
inline constexpr int StarterCardWidth = 200;
inline constexpr int StarterCardHeight = 300;

// A card as it lies upright; the reversed picture is the same card turned over, so its top mark
// points down.
QImage StarterCardPicture(const StarterFace& face);
QImage StarterReversedPicture(const StarterFace& face);
// The background of spread number n (from 1), the size of the reading window's spread page.
QImage StarterSpreadBackground(int n);
QImage StarterIcon();

// Saves every card's two pictures and every spread's background under the names their records
// give, into files.media; false (and a message) when one could not be written.
bool WriteStarterMedia(const StarterDesigns& designs, const StarterFiles& files);
// The whole starter set in the given files: records and pictures.
bool WriteStarterDesigns(const StarterFiles& files);
