#pragma once
// The open dialog of readings (see frmOpenEntry).
#include "platform/SingleForm.h"
#include "readings/frmOpenEntry.h"

class frmOpenReading : public frmOpenEntry, public SingleForm<frmOpenReading> {
    Q_OBJECT
  public:
    frmOpenReading();
    QListWidget* lstReadings = nullptr;
};
