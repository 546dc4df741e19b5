#include "decks/frmDeckComments.h"

#include "core/mdlVariables.h"
#include "decks/DeckLook.h"
#include "decks/frmDesignDeck.h"
#include "platform/QtText.h"

#include <QPlainTextEdit>

frmDeckComments::frmDeckComments() : frmDeckNotesBase(&SingleForm<frmDeckComments>::unloadForm) {
    // The box takes no more than the notes can keep.
    LimitTyping(txtComments, 200);
    connect(txtComments, &QPlainTextEdit::textChanged, this, [this] {
        DeckDesign.Comments = FromQ(BoxText(txtComments));
        if (frmDesignDeck* d = frmDesignDeck::loaded()) d->DesignModified = true;
    });
    // Filling the box counts as a change, as typing does.
    txtComments->setPlainText(ToQTrim(DeckDesign.Comments));
}
