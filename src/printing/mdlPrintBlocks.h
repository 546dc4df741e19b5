#pragma once
// The texts the print commands hand to the page composer and the summary page.
#include "core/mdlTypes.h"

#include <string>

// The location's trimmed description, then each non-blank question after two blanks, in one
// paragraph.
std::string LocationPrintText(const LocationRecord& location);
// The trimmed card title directly followed by the orientation word.
std::string CardPrintLine(const CardRecord& card, const std::string& orientationWord);
// A reading's word comes from the dealt orientation, a diary's from its Reversed box; only the
// diary's reversed word starts with a blank.
std::string ReadingOrientationWord(bool upright);
std::string DiaryOrientationWord(bool reversedTicked);
// "<lead><trimmed name>." ("Spread designed by ", ...); empty when the name is blank.
std::string CreditLine(const std::string& lead, const DesignerInfo& designer);
