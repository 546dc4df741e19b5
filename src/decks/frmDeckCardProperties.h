#pragma once
// The designer's Deck Properties dialog: the four card types, reversed cards and card titles;
// the types and the reversed-cards choice lock once it has been closed.
#include "decks/frmDeckPropertiesBase.h"
#include "platform/SingleForm.h"

class frmDeckCardProperties : public frmDeckPropertiesBase, public SingleForm<frmDeckCardProperties> {
    Q_OBJECT
  public:
    frmDeckCardProperties();
    void cmdClose_Click() override;

  private:
    bool Locked() const;
    void txtCardTypeName_Change(int i);
    void chkType_Click(int i);
    void chkUseReversed_Click();
    void chkDisplay_Click();
    void WarnMissingReversedPictures();
    void Unload();
    bool filling_ = false;
};
