#pragma once
// The texts and the layout arithmetic of the interpretation windows, kept apart from the windows
// so they can be checked without a display. Texts are Windows-1252 bytes; geometry is in twips.
#include <string>
#include <string_view>

// "<spread> - <location title> (<number>)"; a blank title leaves two blanks around nothing.
std::string InterpretCaption(std::string_view spreadName, std::string_view locationTitle, int location);
// The location title, or "[UNTITLED LOCATION]" when it is blank.
std::string InterpretTitle(std::string_view locationTitle);
// The three questions on their own lines; only a blank second question drops its line.
std::string InterpretQuestions(std::string_view q1, std::string_view q2, std::string_view q3);
// "<card title> (Upright)" or "<card title> (Reversed)".
std::string InterpretCardLine(std::string_view cardTitle, bool upright);
// At least one of the three questions is not blank.
bool InterpretHasQuestion(std::string_view q1, std::string_view q2, std::string_view q3);

// Heights of the pieces the layout stacks, and what the location holds.
struct InterpretLayoutInput {
    bool hasCard = false;
    bool hasDescription = false;
    bool hasQuestion = false;
    int windowWidth = 5640;
    int titleHeight = 255;
    int descriptionHeight = 0; // of the wrapped text
    int theQuestionsHeight = 255;
    int questionsHeight = 0; // of the wrapped text
    int closeHeight = 375;
};

struct InterpretLayout {
    int titleTop = 0;
    int separatorX1 = 0, separatorX2 = 0, separatorY = 0;
    int descriptionTop = 0;
    int theQuestionsTop = 0, theQuestionsHeight = 0;
    int questionsTop = 0, questionsHeight = 0;
    int buttonTop = 0;
    int windowHeight = 0;
    // The enlarged view: a panel over everything above the button row, the picture inside it.
    int panelWidth = 0, panelHeight = 0;
    int enlargedLeft = 0, enlargedTop = 0, enlargedWidth = 0, enlargedHeight = 0;
};

InterpretLayout ArrangeLayout(const InterpretLayoutInput& in);
