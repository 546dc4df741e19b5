# Qt modules of printing besides its windows.
list(APPEND UI_EXTRA PrintCommand.cpp)
