/*
 * Sets up the shared picker for pictures with its own memory.
 */
#include "decks/frmGetImageFile.h"

frmGetImageFile::frmGetImageFile()
    : frmGetMediaFile(Kind::Picture, Memory, &SingleForm<frmGetImageFile>::unloadForm) {}
