# Qt modules of the core besides its windows.
list(APPEND UI_EXTRA mdlFORM.cpp mdlPictures.cpp mdlArtwork.cpp)
