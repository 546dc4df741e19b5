#pragma once
// The save-as dialog of diary entries (see frmSaveEntry).
#include "platform/SingleForm.h"
#include "readings/frmSaveEntry.h"

class frmSaveDiary : public frmSaveEntry, public SingleForm<frmSaveDiary> {
    Q_OBJECT
  public:
    frmSaveDiary();
    QListWidget* lstDiaryNames = nullptr;
};
