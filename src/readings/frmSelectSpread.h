/*
 * Ties the shared set-up dialog to the new reading window by overriding the hooks that the base
 * calls on Select and Cancel.
 */
#pragma once
// The set-up of a new reading.
#include "platform/SingleForm.h"
#include "readings/frmSelectSpreadBase.h"

class frmSelectSpread : public frmSelectSpreadBase, public SingleForm<frmSelectSpread> {
    Q_OBJECT
  public:
    frmSelectSpread();

  protected:
    QLineEdit* TargetIssue() override;
    void InitializeTarget() override;
    void FocusTarget() override;
    void UnloadTarget() override;
    void UnloadSelf() override;
};
