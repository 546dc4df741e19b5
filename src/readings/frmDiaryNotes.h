#pragma once
// The notes window of diary entries (see frmEntryNotes).
#include "platform/SingleForm.h"
#include "readings/frmEntryNotes.h"

class frmDiaryNotes : public frmEntryNotes, public SingleForm<frmDiaryNotes> {
    Q_OBJECT
  public:
    frmDiaryNotes();
};
