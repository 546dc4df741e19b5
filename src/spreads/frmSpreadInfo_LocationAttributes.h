#pragma once
// The viewer's read-only panel of the current location's title, description and questions.
#include "platform/SingleForm.h"
#include "spreads/LocationPanel.h"

class frmSpreadInfo_LocationAttributes : public LocationPanel,
                                         public SingleForm<frmSpreadInfo_LocationAttributes> {
    Q_OBJECT
  public:
    frmSpreadInfo_LocationAttributes();
    ~frmSpreadInfo_LocationAttributes() override;
    static void Close();
};
