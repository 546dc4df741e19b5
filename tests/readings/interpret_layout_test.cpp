/*
 * Checks the texts and the vertical layout of the interpretation window as plain functions,
 * without opening a window. ArrangeLayout stacks title, description, questions and button row from
 * top to bottom, each position built on the one before, and parts that are absent give up their
 * room.
 */
#include "readings/mdlInterpretLayout.h"

#include <gtest/gtest.h>

TEST(InterpretTexts, CaptionTitleAndCardLine) {
    EXPECT_EQ(InterpretCaption("Celtic Cross   ", "Past  ", 3), "Celtic Cross - Past (3)");
    // A blank title leaves two blanks between the dash and the parenthesis.
    EXPECT_EQ(InterpretCaption("Celtic Cross", "     ", 12), "Celtic Cross -  (12)");
    // Blanks and NUL bytes both count as an empty title, so a field that was never filled gets the
    // placeholder too.
    EXPECT_EQ(InterpretTitle("   "), "[UNTITLED LOCATION]");
    EXPECT_EQ(InterpretTitle(std::string(5, '\0')), "[UNTITLED LOCATION]");
    EXPECT_EQ(InterpretTitle("  Crossing  "), "Crossing");
    EXPECT_EQ(InterpretCardLine("The Fool   ", true), "The Fool (Upright)");
    EXPECT_EQ(InterpretCardLine("The Fool   ", false), "The Fool (Reversed)");
}

// A blank first or third question still leaves its line break, so three blank ones give a single
// "\r\n".
TEST(InterpretTexts, OnlyABlankSecondQuestionDropsItsLine) {
    struct Case {
        const char *q1, *q2, *q3, *expected;
    } cases[] = {
        {"Why?  ", "How?  ", "When?  ", "Why?\r\nHow?\r\nWhen?"},
        {"Why?", "   ", "When?", "Why?\r\nWhen?"},
        {"  ", "How?", "When?", "\r\nHow?\r\nWhen?"},
        {"Why?", "How?", "   ", "Why?\r\nHow?\r\n"},
        {"", "", "", "\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InterpretQuestions(c.q1, c.q2, c.q3), c.expected) << c.q1 << c.q2 << c.q3;
    EXPECT_FALSE(InterpretHasQuestion("  ", "", std::string(3, '\0')));
    EXPECT_TRUE(InterpretHasQuestion("  ", "", " x"));
}

// Traced through: description at 4920, questions heading at 5730, questions at 6090, buttons at
// 6595, window height 7420. The panel is then 6535 high and the enlarged card 6295.
TEST(InterpretLayoutTest, WithCardDescriptionAndQuestions) {
    InterpretLayoutInput in;
    in.hasCard = in.hasDescription = in.hasQuestion = true;
    in.descriptionHeight = 600;
    in.questionsHeight = 400;
    InterpretLayout out = ArrangeLayout(in);
    EXPECT_EQ(out.titleTop, 4560);
    EXPECT_EQ(out.separatorY, 4440);
    EXPECT_EQ(out.separatorX1, 100);
    EXPECT_EQ(out.separatorX2, 5640 - 180);
    EXPECT_EQ(out.descriptionTop, 4560 + 255 + 105);
    EXPECT_EQ(out.theQuestionsTop, out.descriptionTop + 600 + 210);
    EXPECT_EQ(out.theQuestionsHeight, 255);
    EXPECT_EQ(out.questionsTop, out.theQuestionsTop + 255 + 105);
    EXPECT_EQ(out.buttonTop, out.questionsTop + 400 + 105);
    EXPECT_EQ(out.windowHeight, out.buttonTop + 375 + 450);
    // The enlarged view covers everything above the button row, less 60.
    EXPECT_EQ(out.panelHeight, out.buttonTop - 60);
    EXPECT_EQ(out.panelWidth, 5640);
    EXPECT_EQ(out.enlargedWidth, 5640 - 240);
    EXPECT_EQ(out.enlargedHeight, out.panelHeight - 240);
}

// Here the buttons stand at 4920 + 480 + 210 = 5610.
TEST(InterpretLayoutTest, NoQuestionPutsTheButtonRow210BelowTheDescription) {
    InterpretLayoutInput in;
    in.hasCard = in.hasDescription = true;
    in.descriptionHeight = 480;
    in.questionsHeight = 300; // the empty lines' height takes no room
    InterpretLayout out = ArrangeLayout(in);
    EXPECT_EQ(out.theQuestionsHeight, 0);
    EXPECT_EQ(out.questionsHeight, 0);
    EXPECT_EQ(out.buttonTop, out.descriptionTop + 480 + 210);
}

// The 105 gap belongs to the description, so without one its top is 4815, right under the title.
TEST(InterpretLayoutTest, BlankDescriptionFollowsTheTitleWithoutGap) {
    InterpretLayoutInput in;
    in.hasCard = true;
    in.hasQuestion = true;
    EXPECT_EQ(ArrangeLayout(in).descriptionTop, 4560 + 255);
}

TEST(InterpretLayoutTest, WithoutCardTheTitleStandsAtTheTop) {
    InterpretLayoutInput in;
    in.hasDescription = true;
    in.descriptionHeight = 200;
    InterpretLayout out = ArrangeLayout(in);
    EXPECT_EQ(out.titleTop, 120);
    EXPECT_EQ(out.separatorY, 0);
    // Without questions the two 105 steps make up the 210 gap, which puts the buttons at 890 and
    // the window height at 1715.
    EXPECT_EQ(out.windowHeight, 120 + 255 + 105 + 200 + 105 + 105 + 375 + 450);
}
