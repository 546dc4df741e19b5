/*
 * Builds the caption, title, question and card texts of the interpretation windows and stacks the
 * window's pieces from top to bottom. ArrangeLayout derives almost every position from the one
 * computed just before it, so its assignments depend on their order. Nothing here keeps state: the
 * caller measures the wrapped texts first and passes their heights in.
 */
#include "readings/mdlInterpretLayout.h"

#include "core/FixedText.h"

std::string InterpretCaption(std::string_view spreadName, std::string_view locationTitle, int location) {
    return Trim(spreadName) + " - " + Trim(locationTitle) + " (" + std::to_string(location) + ")";
}

std::string InterpretTitle(std::string_view locationTitle) {
    std::string t = Trim(locationTitle);
    return t.empty() ? std::string("[UNTITLED LOCATION]") : t;
}

std::string InterpretQuestions(std::string_view q1, std::string_view q2, std::string_view q3) {
    std::string s = Trim(q1) + "\r\n";
    std::string second = Trim(q2);
    if (!second.empty()) s += second + "\r\n";
    return s + Trim(q3);
}

std::string InterpretCardLine(std::string_view cardTitle, bool upright) {
    return Trim(cardTitle) + " " + (upright ? "(Upright)" : "(Reversed)");
}

bool InterpretHasQuestion(std::string_view q1, std::string_view q2, std::string_view q3) {
    return !IsBlankText(q1) || !IsBlankText(q2) || !IsBlankText(q3);
}

InterpretLayout ArrangeLayout(const InterpretLayoutInput& in) {
    InterpretLayout out;
    out.theQuestionsHeight = in.hasQuestion ? in.theQuestionsHeight : 0;
    out.questionsHeight = in.hasQuestion ? in.questionsHeight : 0;
    // With a card the title starts at 4560; without one it starts at 120, which puts the separator
    // at 0.
    out.titleTop = in.hasCard ? 4560 : 120;
    out.separatorX1 = 100;
    out.separatorX2 = in.windowWidth - 180;
    out.separatorY = out.titleTop - 120;
    out.descriptionTop = out.titleTop + in.titleHeight + (in.hasDescription ? 105 : 0);
    out.theQuestionsTop = out.descriptionTop + in.descriptionHeight + (in.hasQuestion ? 210 : 105);
    out.questionsTop = out.theQuestionsTop + out.theQuestionsHeight + (in.hasQuestion ? 105 : 0);
    // With the default heights and no card, description or question the tops run 120, 375, 480,
    // 480, so the button lands at 585 and the window is 585 + 375 + 450 = 1410 high.
    out.buttonTop = out.questionsTop + out.questionsHeight + 105;
    out.windowHeight = out.buttonTop + in.closeHeight + 450;

    out.panelWidth = in.windowWidth;
    out.panelHeight = out.buttonTop - 60;
    out.enlargedLeft = 120;
    out.enlargedTop = 120;
    out.enlargedWidth = out.panelWidth - 240;
    out.enlargedHeight = out.panelHeight - 240;
    return out;
}
