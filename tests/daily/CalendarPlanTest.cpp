// The month grid worked out from the date: every day of a month has a cell (six rows when
// needed), playable days stop at today, crowns, the platinum crown and the selection.
#include "daily/DailyCalendar.h"

#include <gtest/gtest.h>

#include <map>

namespace {

struct MonthCase {
  const char* what;
  eng::CivilDate month;  // day unused
  eng::CivilDate today;
  int firstColumn, days, lastPlayable, selected, newTip;
  friend void PrintTo(const MonthCase& c, std::ostream* os) { *os << c.what; }
};

class CalendarMonth : public ::testing::TestWithParam<MonthCase> {};

TEST_P(CalendarMonth, ShowsEveryDayAndPlaysUpToToday) {
  const MonthCase& c = GetParam();
  const daily::MonthPlan p = daily::PlanMonth(c.month.year, c.month.month, c.today, [](int) { return 0; });
  EXPECT_EQ(p.firstColumn, c.firstColumn);
  EXPECT_EQ(p.days, c.days);
  int shown = 0, playable = 0;
  for (int i = 0; i < daily::kCells; ++i) {
    const daily::CellPlan& cell = p.cells[static_cast<size_t>(i)];
    if (!cell.shown) continue;
    ++shown;
    EXPECT_EQ(cell.day, i - c.firstColumn + 1);
    playable += cell.playable;
  }
  EXPECT_EQ(shown, c.days) << "a day of the month has no cell";
  EXPECT_EQ(p.lastPlayable, c.lastPlayable);
  EXPECT_EQ(playable, c.lastPlayable < 0 ? 0 : c.lastPlayable - c.firstColumn + 1);
  EXPECT_EQ(p.selected, c.selected);
  EXPECT_EQ(p.newTip, c.newTip);
}

INSTANTIATE_TEST_SUITE_P(
    Months, CalendarMonth,
    ::testing::Values(
        MonthCase{"January 2027 starts on a Friday: the 31st in the sixth row", {2027, 1, 1}, {2027, 1, 31}, 5, 31, 35, 35, 35},
        MonthCase{"May 2027 starts on a Saturday: the 30th and 31st in the sixth row", {2027, 5, 1}, {2027, 5, 31}, 6, 31, 36, 36, 36},
        MonthCase{"October 2027 starts on a Friday", {2027, 10, 1}, {2027, 10, 10}, 5, 31, 14, 14, 14},
        MonthCase{"29 February 2028", {2028, 2, 1}, {2028, 2, 29}, 2, 29, 30, 30, 30},
        MonthCase{"the first of the month", {2027, 3, 1}, {2027, 3, 1}, 1, 31, 1, 1, 1},
        MonthCase{"last month: every day playable, no new mark", {2026, 12, 1}, {2027, 1, 2}, 2, 31, 32, 32, -1},
        MonthCase{"a month after today (the clock put back): nothing playable", {2027, 2, 1}, {2027, 1, 31}, 1, 28, -1, -1, -1}));

TEST(CalendarMonth, CrownsThePlatinumDayAndSelectsTheLatestUnsolvedDay) {
  // March 2024 on the 5th: the 1st (700), 3rd (900) and 4th (900) solved.
  std::map<int, int> scores{{1, 700}, {3, 900}, {4, 900}};
  auto score = [&](int d) { return scores.count(d) ? scores[d] : 0; };
  daily::MonthPlan p = daily::PlanMonth(2024, 3, {2024, 3, 5}, score);
  ASSERT_EQ(p.firstColumn, 5);
  EXPECT_TRUE(p.cells[5].crown);
  EXPECT_TRUE(p.cells[7].platinum) << "ties go to the earlier day";
  EXPECT_FALSE(p.cells[7].crown);
  EXPECT_TRUE(p.cells[8].crown);
  EXPECT_FALSE(p.cells[6].crown || p.cells[6].platinum);
  EXPECT_EQ(p.selected, 9);
  EXPECT_EQ(p.newTip, 9);
  EXPECT_EQ(p.solvedDays, 3);

  // Today solved too: the selection falls back to the 2nd, the latest unsolved day, and
  // today loses its new mark.
  scores[5] = 100;
  p = daily::PlanMonth(2024, 3, {2024, 3, 5}, score);
  EXPECT_EQ(p.selected, 6);
  EXPECT_EQ(p.newTip, -1);

  // Every playable day solved: the latest one, to replay.
  scores[2] = 50;
  p = daily::PlanMonth(2024, 3, {2024, 3, 5}, score);
  EXPECT_EQ(p.selected, 9);
}

TEST(CalendarMonth, PagingBackFromJanuaryGivesDecemberOfTheYearBefore) {
  int y = 2025, m = 1;
  daily::PreviousMonth(y, m);
  EXPECT_EQ(y, 2024);
  EXPECT_EQ(m, 12);
}

}  // namespace
