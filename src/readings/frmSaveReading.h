#pragma once
// The save-as dialog of readings (see frmSaveEntry).
#include "platform/SingleForm.h"
#include "readings/frmSaveEntry.h"

class frmSaveReading : public frmSaveEntry, public SingleForm<frmSaveReading> {
    Q_OBJECT
  public:
    frmSaveReading();
    QListWidget* lstReadingNames = nullptr;
};
