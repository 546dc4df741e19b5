/*
 * Fills the shared notes window from DeckDesign once, on construction, and locks it against
 * typing.
 */
#include "decks/frmDeckCommentsInfo.h"

#include "core/mdlVariables.h"
#include "platform/QtText.h"

#include <QPlainTextEdit>

frmDeckCommentsInfo::frmDeckCommentsInfo() : frmDeckNotesBase(&SingleForm<frmDeckCommentsInfo>::unloadForm) {
    txtComments->setReadOnly(true);
    txtComments->setPlainText(ToQTrim(DeckDesign.Comments));
}
