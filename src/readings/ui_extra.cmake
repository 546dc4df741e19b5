# Qt modules of the readings besides their windows (a header-only one included).
list(APPEND UI_EXTRA EntryWindows.h)
