/*
 * Turns stored records into printable text, trimming their fields and leaving blank ones out; the
 * functions keep no state.
 */
#include "printing/mdlPrintBlocks.h"

#include "core/FixedText.h"

std::string LocationPrintText(const LocationRecord& location) {
    std::string text = location.LocationDescription.trimmed();
    // A blank question adds nothing, not even its separator: with only 1 and 3 filled, they still
    // stand two blanks apart.
    for (int k = 1; k <= 3; ++k) {
        std::string q = location.Questions[k].trimmed();
        if (!q.empty()) text += "  " + q;
    }
    return text;
}

std::string CardPrintLine(const CardRecord& card, const std::string& orientationWord) {
    return card.CardTitle.trimmed() + orientationWord;
}

std::string ReadingOrientationWord(bool upright) {
    return upright ? "(Upright)" : "(Reversed)";
}

std::string DiaryOrientationWord(bool reversedTicked) {
    return reversedTicked ? " (Reversed)" : "(Upright)";
}

std::string CreditLine(const std::string& lead, const DesignerInfo& designer) {
    std::string name = designer.DesignerName.trimmed();
    return name.empty() ? std::string() : lead + name + ".";
}
