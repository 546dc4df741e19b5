#pragma once
// The open dialog of diary entries (see frmOpenEntry).
#include "platform/SingleForm.h"
#include "readings/frmOpenEntry.h"

class frmOpenDiary : public frmOpenEntry, public SingleForm<frmOpenDiary> {
    Q_OBJECT
  public:
    frmOpenDiary();
    QListWidget* lstDiaries = nullptr;
};
