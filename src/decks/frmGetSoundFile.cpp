/*
 * Sets up the shared picker for sounds with its own memory.
 */
#include "decks/frmGetSoundFile.h"

frmGetSoundFile::frmGetSoundFile()
    : frmGetMediaFile(Kind::Sound, Memory, &SingleForm<frmGetSoundFile>::unloadForm) {}
