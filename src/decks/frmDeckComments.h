#pragma once
// The designer's Deck Notes: edits DeckDesign's notes.
#include "decks/frmDeckNotesBase.h"
#include "platform/SingleForm.h"

class frmDeckComments : public frmDeckNotesBase, public SingleForm<frmDeckComments> {
    Q_OBJECT
  public:
    frmDeckComments();
};
