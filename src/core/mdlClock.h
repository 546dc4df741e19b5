#pragma once
// Dates are day numbers counted from 30 December 1899 (day 0), as the records store them.
#include <ctime>
#include <functional>

// Today's date as a whole day number.
double TodayDate();
// The current date and time (day number with the time of day as its fraction).
double NowDateTime();
// Tests fix the clock; an empty function restores the system clock.
void SetClockForTests(std::function<std::time_t()> now);

struct CivilDate {
    int year = 1899, month = 12, day = 30;
};
// A day number outside 1 January 100 to 31 December 9999 (or not a number) gives day 0.
CivilDate DateToCivil(double dayNumber);
// The day number lies within 1 January 100 to 31 December 9999, the dates a record can hold.
bool IsDateInRange(double dayNumber);
double CivilToDate(int year, int month, int day);
