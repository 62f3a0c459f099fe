// Calendar arithmetic and the system and manual clocks.
#include "engine/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace eng {

// Converts between dates and day numbers, and between Unix seconds and local time. DaysFromCivil
// and CivilFromDays undo each other; both let the year begin in March, which puts the leap day
// last, and count in eras of 400 years, or 146097 days. SystemClock leaves the time zone to the
// operating system, while ManualClock adds a fixed offset and goes through the day arithmetic
// here.
int64_t DaysFromCivil(CivilDate d) {
  int64_t y = d.year - (d.month <= 2);
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (d.month + (d.month > 2 ? -3 : 9)) + 2) / 5 + d.day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

CivilDate CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = yoe + era * 400;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months counted from March: day 306 of such a year gives mp 10, which becomes 1 January below.
  const int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {static_cast<int>(y + (m <= 2)), m, d};
}

CivilDate AddDays(CivilDate d, int days) { return CivilFromDays(DaysFromCivil(d) + days); }

int DayOfWeek(CivilDate d) {
  int64_t z = DaysFromCivil(d);
  // Day 0 was a Thursday, hence the 4. The second form keeps negative days in 0..6: -5 gives 6, a
  // Saturday.
  return static_cast<int>(z >= -4 ? (z + 4) % 7 : (z + 5) % 7 + 6);
}

int DaysInMonth(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

bool IsValidDate(CivilDate d) {
  return d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= DaysInMonth(d.year, d.month);
}

namespace {
LocalDateTime FromSeconds(int64_t s) {
  // Rounds down, not toward zero, so second -1 falls on day -1 at 23:59:59.
  int64_t days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
  int64_t rem = s - days * 86400;
  LocalDateTime l;
  l.date = CivilFromDays(days);
  l.hour = static_cast<int>(rem / 3600);
  l.minute = static_cast<int>(rem / 60 % 60);
  l.second = static_cast<int>(rem % 60);
  l.dayOfWeek = DayOfWeek(l.date);
  return l;
}

class SystemClock : public Clock {
 public:
  double Now() const override { return SystemNow(); }
  LocalDateTime ToLocal(double t) const override {
    std::time_t tt = static_cast<std::time_t>(std::floor(t));
    std::tm tm{};
    localtime_r(&tt, &tm);
    LocalDateTime l;
    l.date = {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
    l.hour = tm.tm_hour;
    l.minute = tm.tm_min;
    l.second = tm.tm_sec;
    l.dayOfWeek = tm.tm_wday;
    return l;
  }
};
}  // namespace

double SystemNow() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::unique_ptr<Clock> MakeSystemClock() { return std::make_unique<SystemClock>(); }

LocalDateTime ManualClock::ToLocal(double t) const {
  return FromSeconds(static_cast<int64_t>(std::floor(t)) + offset_);
}

// The inverse of ToLocal: noon on day 0 under an offset of 3600 is 43200 - 3600 = 39600.
double ManualClock::At(CivilDate d, int hour, int minute, int second) const {
  return static_cast<double>(DaysFromCivil(d) * 86400 + hour * 3600 + minute * 60 + second - offset_);
}

}  // namespace eng
