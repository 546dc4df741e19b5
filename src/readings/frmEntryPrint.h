#pragma once
// What the reading and the diary window hand to the print command: a copy of the entry and of
// what their location boxes show.
#include "printing/PrintCommand.h"

class frmNewDiary;
class frmNewReading;

EntryOnScreen ReadingOnScreen(const frmNewReading& w);
// selectedCards: the diary's count of locations with a card chosen.
EntryOnScreen DiaryOnScreen(const frmNewDiary& w, int selectedCards);
