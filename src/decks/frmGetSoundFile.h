#pragma once
// The sound picker (see frmGetMediaFile).
#include "decks/frmGetMediaFile.h"
#include "platform/SingleForm.h"

class frmGetSoundFile : public frmGetMediaFile, public SingleForm<frmGetSoundFile> {
    Q_OBJECT
  public:
    frmGetSoundFile();
    // Kept for the life of the program.
    static inline PickerMemory Memory;
};
