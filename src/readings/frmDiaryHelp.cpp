/*
 * Describes the diary's help panel in a HelpVariant and passes it to the inherited Load, which
 * comes last so that it receives the size, text and close action complete.
 */
#include "readings/frmDiaryHelp.h"

#include "platform/SidePanel.h"

frmDiaryHelp::frmDiaryHelp() {
    HelpVariant v;
    v.width = 7500;
    v.height = 3525;
    v.diary = true;
    // Adjacent literals join into one string, so each piece but the last ends with its own blank.
    v.helpText = QStringLiteral(
        "The Tarot Spread is meant to aid you in your everyday life.  Examine the spread as a whole and use "
        "the "
        "additional tools included on the spread to help you understand the meaning behind each card.  By "
        "double "
        "clicking on a card, you get the description of the specific spread location and the interpretation "
        "and "
        "keywords of the card itself if it has been selected. Furthermore, you can enlarge the card's "
        "picture for a "
        "closer view. The card is selected from the cards list and its state is specified by the check box.");
    v.close = UnloadIfCurrent(this);
    Load(v);
}
