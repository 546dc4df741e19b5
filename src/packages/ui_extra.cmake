#Qt modules of the packages besides their windows.
list(APPEND UI_EXTRA PackageLists.cpp)
