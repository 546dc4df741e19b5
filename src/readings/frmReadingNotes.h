#pragma once
// The notes window of readings (see frmEntryNotes).
#include "platform/SingleForm.h"
#include "readings/frmEntryNotes.h"

class frmReadingNotes : public frmEntryNotes, public SingleForm<frmReadingNotes> {
    Q_OBJECT
  public:
    frmReadingNotes();
};
