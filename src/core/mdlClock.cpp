#include "core/mdlClock.h"

#include <cmath>

namespace {
std::function<std::time_t()> g_now;

std::time_t NowSeconds() {
    return g_now ? g_now() : std::time(nullptr);
}

// Days from 1970-01-01 of a civil date (proleptic Gregorian).
constexpr long DaysFromCivil(long y, unsigned m, unsigned d) {
    // Years are counted from March here, which puts the leap day last; January and February belong
    // to the year before.
    y -= m <= 2;
    // Division truncates towards zero, so 399 is subtracted first to round negative years down.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long>(doe) - 719468;
}

void CivilFromDays(long z, int& y, int& m, int& d) {
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<long>(yoe) + era * 400 + (m <= 2));
}

constexpr long kEpochOffset = DaysFromCivil(1899, 12, 30); // negative: days from 1970 to 1899-12-30

// The dates a record can meaningfully hold: 1 January 100 to 31 December 9999.
constexpr double kFirstDay = -657434, kLastDay = 2958465;

} // namespace

void SetClockForTests(std::function<std::time_t()> now) {
    g_now = std::move(now);
}

double NowDateTime() {
    std::time_t t = NowSeconds();
    std::tm local{};
    localtime_r(&t, &local);
    double day = CivilToDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    // The time becomes a fraction of the day: 18:00 is 64800 / 86400 = 0.75.
    return day + (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) / 86400.0;
}

double TodayDate() {
    return std::floor(NowDateTime());
}

bool IsDateInRange(double dayNumber) {
    return dayNumber >= kFirstDay && dayNumber < kLastDay + 1;
}

double CivilToDate(int year, int month, int day) {
    return static_cast<double>(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
                               kEpochOffset);
}

CivilDate DateToCivil(double dayNumber) {
    CivilDate c;
    // A damaged record may hold any bit pattern: NaN or a far date reads as day 0.
    if (!IsDateInRange(dayNumber)) dayNumber = 0;
    CivilFromDays(static_cast<long>(std::floor(dayNumber)) + kEpochOffset, c.year, c.month, c.day);
    return c;
}
