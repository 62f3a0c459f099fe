// Wall time and the local calendar, behind an interface so tests and headless runs choose it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace eng {

struct CivilDate {
  int year = 1970, month = 1, day = 1;
  bool operator==(const CivilDate&) const = default;
  auto operator<=>(const CivilDate&) const = default;
};

struct LocalDateTime {
  CivilDate date;
  int hour = 0, minute = 0, second = 0;
  int dayOfWeek = 4;  // 0 Sunday .. 6 Saturday
  int SecondsOfDay() const { return hour * 3600 + minute * 60 + second; }
};

// Days since 1970-01-01 and back (proleptic Gregorian calendar).
int64_t DaysFromCivil(CivilDate d);
CivilDate CivilFromDays(int64_t days);
CivilDate AddDays(CivilDate d, int days);
int DayOfWeek(CivilDate d);  // 0 Sunday
int DaysInMonth(int year, int month);
bool IsValidDate(CivilDate d);

class Clock {
 public:
  virtual ~Clock() = default;
  // Unix seconds, with fractions.
  virtual double Now() const = 0;
  // The local calendar at Unix time t.
  virtual LocalDateTime ToLocal(double t) const = 0;
  // Called by the engine every frame with the frame's real step; virtual clocks advance.
  virtual void OnFrame(double /*realDt*/) {}

  LocalDateTime LocalNow() const { return ToLocal(Now()); }
  CivilDate Today() const { return LocalNow().date; }
};

// The operating system's clock and time zone.
std::unique_ptr<Clock> MakeSystemClock();

// A clock that moves only when told (and, if followFrames, with every frame's step):
// tests set the date, headless runs start it at the real time so a run of N frames lasts
// N/60 s of wall time however fast it is computed.
class ManualClock : public Clock {
 public:
  explicit ManualClock(double start, int utcOffsetSeconds = 0, bool followFrames = true)
      : now_(start), offset_(utcOffsetSeconds), follow_(followFrames) {}
  double Now() const override { return now_; }
  LocalDateTime ToLocal(double t) const override;
  void OnFrame(double realDt) override {
    if (follow_) now_ += realDt;
  }
  void Set(double t) { now_ = t; }
  void Advance(double s) { now_ += s; }
  // Unix time of a local date and time under this clock's offset.
  double At(CivilDate d, int hour = 12, int minute = 0, int second = 0) const;
  void SetLocal(CivilDate d, int hour = 12, int minute = 0, int second = 0) { now_ = At(d, hour, minute, second); }

 private:
  double now_;
  int offset_;
  bool follow_;
};

// The real time now, from the operating system.
double SystemNow();

}  // namespace eng
