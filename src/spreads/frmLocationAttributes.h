#pragma once
// The designer's panel for the current location's title, description and questions.
#include "platform/SingleForm.h"
#include "spreads/LocationPanel.h"

class frmLocationAttributes : public LocationPanel, public SingleForm<frmLocationAttributes> {
    Q_OBJECT
  public:
    frmLocationAttributes();
    ~frmLocationAttributes() override;
    // Close, Esc and losing the activation: unloads the panel.
    static void Close();
};
