/*
 * Ties the shared set-up dialog to the new diary window by overriding the hooks that the base
 * calls on Select and Cancel.
 */
#pragma once
// The set-up of a new diary entry.
#include "platform/SingleForm.h"
#include "readings/frmSelectSpreadBase.h"

class frmSelectSpreadforDiary : public frmSelectSpreadBase, public SingleForm<frmSelectSpreadforDiary> {
    Q_OBJECT
  public:
    frmSelectSpreadforDiary();

  protected:
    QLineEdit* TargetIssue() override;
    void InitializeTarget() override;
    void FocusTarget() override;
    void UnloadTarget() override;
    void UnloadSelf() override;
};
