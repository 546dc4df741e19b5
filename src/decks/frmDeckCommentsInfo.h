#pragma once
// The viewer's Deck Notes: DeckDesign's notes, read-only.
#include "decks/frmDeckNotesBase.h"
#include "platform/SingleForm.h"

class frmDeckCommentsInfo : public frmDeckNotesBase, public SingleForm<frmDeckCommentsInfo> {
    Q_OBJECT
  public:
    frmDeckCommentsInfo();
};
