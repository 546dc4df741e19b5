/*
 * Checks the small functions that build the texts of a printed block and the credit lines from
 * location, card and designer records, with no printer or form involved.
 */
#include "printing/mdlPrintBlocks.h"

#include <gtest/gtest.h>

namespace {

LocationRecord Location(const std::string& description, const std::string& q1, const std::string& q2,
                        const std::string& q3) {
    // Questions are stored from index 1, so index 0 is left as it is.
    LocationRecord l;
    l.LocationDescription = description;
    l.Questions[1] = q1;
    l.Questions[2] = q2;
    l.Questions[3] = q3;
    return l;
}

TEST(PrintBlocks, TheLocationTextJoinsTheDescriptionAndTheQuestionsAskedWithTwoBlanks) {
    struct Case {
        const char* name;
        LocationRecord location;
        std::string text;
    };
    // Each question that is not blank brings its own two blanks in front. That is why a missing
    // description leaves "  Why?" with the blanks at the start, and a blank question leaves no
    // gap.
    const Case cases[] = {
        {"no questions", Location(" Where from. ", "", "  ", ""), "Where from."},
        {"a blank question between two", Location("Desc.", " Why? ", "   ", "How? "), "Desc.  Why?  How?"},
        {"no description", Location("", "", "Why?", ""), "  Why?"},
        {"never assigned", LocationRecord{}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LocationPrintText(c.location), c.text);
    }
}

TEST(PrintBlocks, OnlyTheDiarysReversedWordHasABlankBeforeIt) {
    CardRecord tower;
    tower.CardTitle = "  The Tower";
    // The two flags have opposite meanings: true is upright for a reading but reversed for a
    // diary. Swapping the functions would turn the card over.
    EXPECT_EQ(CardPrintLine(tower, ReadingOrientationWord(false)), "The Tower(Reversed)");
    EXPECT_EQ(CardPrintLine(tower, ReadingOrientationWord(true)), "The Tower(Upright)");
    EXPECT_EQ(CardPrintLine(tower, DiaryOrientationWord(true)), "The Tower (Reversed)");
    EXPECT_EQ(CardPrintLine(tower, DiaryOrientationWord(false)), "The Tower(Upright)");
}

TEST(PrintBlocks, ACreditLineNamesTheTrimmedDesignerOrIsEmpty) {
    DesignerInfo d;
    // A record without a name must give no text at all, not a prefix followed by a full stop.
    EXPECT_EQ(CreditLine("Deck designed by ", d), "");
    d.DesignerName = "   ";
    EXPECT_EQ(CreditLine("Deck designed by ", d), "");
    d.DesignerName = "  Ann Lee ";
    EXPECT_EQ(CreditLine("Deck designed by ", d), "Deck designed by Ann Lee.");
}

} // namespace
