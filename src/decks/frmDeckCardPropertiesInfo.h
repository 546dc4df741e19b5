#pragma once
// The viewer's Deck Properties: DeckDesign's card types and settings, read-only.
#include "decks/frmDeckPropertiesBase.h"
#include "platform/SingleForm.h"

class frmDeckCardPropertiesInfo : public frmDeckPropertiesBase, public SingleForm<frmDeckCardPropertiesInfo> {
    Q_OBJECT
  public:
    frmDeckCardPropertiesInfo();
    void cmdClose_Click() override;
};
