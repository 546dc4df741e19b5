#Qt modules of the decks besides their windows.
list(APPEND UI_EXTRA DeckLook.cpp)
