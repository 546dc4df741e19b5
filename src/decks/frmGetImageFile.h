#pragma once
// The image picker (see frmGetMediaFile).
#include "decks/frmGetMediaFile.h"
#include "platform/SingleForm.h"

class frmGetImageFile : public frmGetMediaFile, public SingleForm<frmGetImageFile> {
    Q_OBJECT
  public:
    frmGetImageFile();
    // Kept for the life of the program.
    static inline PickerMemory Memory;
};
