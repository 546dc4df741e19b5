#Qt modules of the spreads besides their windows.
list(APPEND UI_EXTRA SpreadSurface.cpp SpreadLook.cpp LocationPanel.cpp)
