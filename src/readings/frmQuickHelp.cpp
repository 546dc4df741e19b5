/*
 * Fills a HelpVariant with the panel's size, text and close action, then hands it to the shared
 * help panel's Load, which comes last because it needs the finished settings.
 */
#include "readings/frmQuickHelp.h"

#include "platform/SidePanel.h"

frmQuickHelp::frmQuickHelp() {
    HelpVariant v;
    v.width = 7365;
    v.height = 3165;
    // The pieces join into one string, so each needs its trailing space to keep the words apart.
    v.helpText = QStringLiteral("The Tarot Spread is meant to aid you in your everyday life.  Examine the "
                                "spread as a whole and use the "
                                "additional tools included on the spread to help you understand the meaning "
                                "behind each card.  By clicking "
                                "on a card, you get the description of the specific spread location and the "
                                "interpretation and keywords of "
                                "the card itself if it has been opened. Furthermore, you can enlarge the "
                                "card's picture for a closer view.");
    v.close = UnloadIfCurrent(this);
    Load(v);
}
