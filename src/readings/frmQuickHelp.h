#pragma once
// Quick help for the reading window.
#include "platform/SingleForm.h"
#include "readings/frmHelpPanel.h"

class frmQuickHelp : public frmHelpPanel, public SingleForm<frmQuickHelp> {
    Q_OBJECT
  public:
    frmQuickHelp();
};
