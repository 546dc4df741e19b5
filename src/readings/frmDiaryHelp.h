#pragma once
// Quick help for the diary window.
#include "platform/SingleForm.h"
#include "readings/frmHelpPanel.h"

class frmDiaryHelp : public frmHelpPanel, public SingleForm<frmDiaryHelp> {
    Q_OBJECT
  public:
    frmDiaryHelp();
};
