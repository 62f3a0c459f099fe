// Daily results: month keys and records, recording wins, the crown count, the cache and damaged texts.
#include "daily/DataDaily_kd.h"

#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A month is stored as a JSON array of 31 scores under a key like 2024_3_kd, with 0 for an
// unsolved day, and the crown count is a separate text. The tests call DataDaily_kd through its
// instance and check both its answers and the texts in the store. To test reading, they put a raw
// text in the store and call Open, which starts a new run over the same store with an empty cache.
const std::string kFreshMonth = "[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]";

class DataDailyTest : public ::testing::Test {
 protected:
  DataDailyTest() { Open(); }
  // Starts the game (again) on the 5th of March 2024, keeping what the store holds.
  void Open() {
    test::TestAppOptions o = test::QuietOptions();
    o.date = {2024, 3, 5};
    // From the constructor app is still null; on later calls it holds the running app, whose store
    // is carried over.
    test::TestApp::Reopen(app, o);
  }
  // The instance is asked for on each call, so a test that has called Open does not go on with a
  // reference from the run before.
  DataDaily_kd& daily() { return *DataDaily_kd::Instance(); }
  std::string Stored(const std::string& key) { return app->store().GetString(key); }

  std::unique_ptr<test::TestApp> app;
};

TEST_F(DataDailyTest, FreshStoreStoresNoCrownsAndAMonthOnFirstQuestion) {
  // The call alone matters: creating the instance writes the crown count, but no month yet.
  daily();
  EXPECT_EQ(Stored("allTimeCrown_kd"), "0");
  EXPECT_EQ(daily().allTimeCrown(), 0);
  EXPECT_FALSE(app->store().HasKey("2024_3_kd"));
  eng::CivilDate today = app->engine().clock().Today();
  // Even a question that only reads creates the month's record in the store.
  EXPECT_FALSE(daily().Solved(today.year, today.month, today.day));
  EXPECT_EQ(Stored("2024_3_kd"), kFreshMonth);
}

TEST_F(DataDailyTest, KeysHaveNoLeadingZeros) {
  EXPECT_EQ(DataDaily_kd::GetKeyName(2025, 1), "2025_1");
  EXPECT_EQ(DataDaily_kd::GetKeyName(2023, 12), "2023_12");
  // Asking for a score creates the record, which shows the full key: GetKeyName's result plus
  // "_kd".
  daily().GetScore(2025, 1, 1);
  EXPECT_TRUE(app->store().HasKey("2025_1_kd"));
  EXPECT_FALSE(app->store().HasKey("2025_01_kd"));
}

TEST_F(DataDailyTest, FirstWinOfADayAddsACrownAndALaterWinReplacesTheScore) {
  daily().SetTodayScore(2024, 3, 5, 820);
  // Day 5 is the fifth entry, at index day - 1.
  EXPECT_EQ(Stored("2024_3_kd"), "[0,0,0,0,820,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]");
  EXPECT_EQ(daily().allTimeCrown(), 1);
  EXPECT_EQ(Stored("allTimeCrown_kd"), "1");
  EXPECT_EQ(daily().GetCompleteCount(2024, 3), 1);
  EXPECT_TRUE(daily().Solved(2024, 3, 5));

  daily().SetTodayScore(2024, 3, 5, 600);  // a replay with a lower score keeps the day's best
  EXPECT_EQ(daily().GetScore(2024, 3, 5), 820);
  EXPECT_EQ(daily().allTimeCrown(), 1);
  daily().SetTodayScore(2024, 3, 5, 900);  // and a better one replaces it
  EXPECT_EQ(daily().GetScore(2024, 3, 5), 900);
  EXPECT_EQ(daily().allTimeCrown(), 1);

  daily().SetTodayScore(2024, 2, 29, 700);  // crowns count over all months
  daily().SetTodayScore(2024, 3, 31, 710);
  // The replays of the 5th added nothing; 29 February and 31 March are first wins, so 1 + 2 = 3.
  EXPECT_EQ(daily().allTimeCrown(), 3);
  EXPECT_EQ(daily().GetCompleteCount(2024, 3), 2);
  EXPECT_EQ(daily().GetCompleteCount(2024, 2), 1);
}

TEST_F(DataDailyTest, TopScoreMustBeatEveryDayOfTheMonth) {
  daily().SetTodayScore(2024, 3, 2, 500);
  daily().SetTodayScore(2024, 3, 9, 820);
  struct Case {
    int year, month, score;
    bool top;
  } cases[] = {
      {2024, 3, 821, true}, {2024, 3, 820, false}, {2024, 3, 600, false},
      {2024, 4, 1, true},   {2024, 4, 0, false},   {2024, 4, -5, false},  // a fresh month
  };
  // The comparison is strict: with a best of 820, 821 is a top score and 820 is not. In a fresh
  // month every day counts as 0, so 1 is enough and 0 is not.
  for (const Case& c : cases)
    EXPECT_EQ(daily().TopScoreInMonth(c.year, c.month, c.score), c.top) << c.month << "/" << c.score;
}

TEST_F(DataDailyTest, FebruaryStillHoldsThirtyOneDays) {
  daily().SetTodayScore(2023, 2, 28, 300);
  EXPECT_EQ(Stored("2023_2_kd"), "[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,300,0,0,0]");
  // Days the month does not have are ordinary entries that read as unsolved.
  EXPECT_EQ(daily().GetScore(2023, 2, 31), 0);
  EXPECT_EQ(daily().cachedScores.at("2023_2_kd").size(), 31u);
}

TEST_F(DataDailyTest, MonthsSurviveARestartAndAreReadOncePerRun) {
  daily().SetTodayScore(2024, 3, 5, 820);
  Open();
  EXPECT_EQ(daily().GetScore(2024, 3, 5), 820);
  EXPECT_EQ(daily().allTimeCrown(), 1);
  EXPECT_FALSE(daily().Solved(2024, 3, 6));
  // Only the first read goes to the store: the cache is this run's working copy.
  app->store().SetString("2024_3_kd", "[1,1,1]");
  // The text just stored would give 0 for the 5th and 1 for the 1st, so these two answers can only
  // come from the cache.
  EXPECT_EQ(daily().GetScore(2024, 3, 5), 820);
  EXPECT_EQ(daily().GetScore(2024, 3, 1), 0);
}

TEST_F(DataDailyTest, InitMonthDataReplacesTheCachedMonth) {
  daily().SetTodayScore(2024, 3, 5, 820);
  // Both the cached scores and the stored text are reset, so calling this on a month with wins
  // loses them.
  daily().InitMonthData(2024, 3);
  EXPECT_EQ(daily().GetScore(2024, 3, 5), 0);
  EXPECT_EQ(Stored("2024_3_kd"), kFreshMonth);
}

TEST_F(DataDailyTest, CacheMonthDataAnswersWhetherTheStoreHasTheMonth) {
  EXPECT_FALSE(daily().CacheMonthData(2024, 7));
  EXPECT_FALSE(app->store().HasKey("2024_7_kd"));  // asking does not create it
  app->store().SetString("2024_8_kd", "[5]");
  EXPECT_TRUE(daily().CacheMonthData(2024, 8));
  EXPECT_EQ(daily().GetScore(2024, 8, 1), 5);
}

TEST_F(DataDailyTest, DamagedMonthTextsReadAsFreshMonths) {
  struct Case {
    const char* text;
    int day1;
    bool replaced;
  } cases[] = {
      {"oops", 0, true},
      {R"({"1":5})", 0, true},
      {"[1,\"x\",3]", 0, true},
      {"[7,8]", 7, false},  // a short record keeps its days, the rest unsolved
      {"[9,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,4,4]", 9, false},  // past day 31 dropped
  };
  for (const Case& c : cases) {
    app->store().DeleteAll();
    app->store().SetString("2024_6_kd", c.text);
    // All cases share one key. Without a new run the cache would answer with the month of the case
    // before.
    Open();
    EXPECT_EQ(daily().GetScore(2024, 6, 1), c.day1) << c.text;
    EXPECT_EQ(daily().GetScore(2024, 6, 31), 0) << c.text;
    // Unreadable text is overwritten with a fresh month on the first read, while a short or long
    // array is not wiped.
    EXPECT_EQ(Stored("2024_6_kd") == kFreshMonth, c.replaced) << c.text;
    // A record of two days must accept day 30 too, so a short array has to be filled up once it is
    // read.
    daily().SetTodayScore(2024, 6, 30, 450);
    EXPECT_EQ(daily().GetScore(2024, 6, 30), 450) << c.text;
  }
}

TEST_F(DataDailyTest, DamagedCrownCountStartsAtZero) {
  // A number inside quotes or an array is not converted: "3" as a JSON string counts as damaged.
  for (const char* text : {"many", "\"3\"", "[3]"}) {
    app->store().DeleteAll();
    app->store().SetString("allTimeCrown_kd", text);
    Open();
    EXPECT_EQ(daily().allTimeCrown(), 0) << text;
    EXPECT_EQ(Stored("allTimeCrown_kd"), "0") << text;
  }
  app->store().SetString("allTimeCrown_kd", "12");
  Open();
  EXPECT_EQ(daily().allTimeCrown(), 12);
  daily().IncreaseAndSaveAllTimeCrown();
  EXPECT_EQ(Stored("allTimeCrown_kd"), "13");
}

TEST_F(DataDailyTest, DayNumbersOutsideTheRecordAreIgnored) {
  // 0 and 32 lie just outside the valid range of 1 to 31. Writing them is dropped without a crown,
  // and reading them gives 0.
  for (int day : {0, 32, -3}) {
    daily().SetTodayScore(2024, 3, day, 900);
    EXPECT_EQ(daily().GetScore(2024, 3, day), 0) << day;
    EXPECT_FALSE(daily().Solved(2024, 3, day)) << day;
  }
  EXPECT_EQ(daily().allTimeCrown(), 0);
  EXPECT_EQ(daily().GetCompleteCount(2024, 3), 0);
}

TEST_F(DataDailyTest, AWinWithoutScoreLeavesTheDayUnsolvedAndEarnsNoCrown) {
  daily().SetTodayScore(2024, 3, 5, 0);
  daily().SetTodayScore(2024, 3, 5, 0);
  EXPECT_FALSE(daily().Solved(2024, 3, 5));
  EXPECT_EQ(daily().allTimeCrown(), 0);
  // The two wins with 0 left the day unsolved, so this is its first real win and earns the single
  // crown.
  daily().SetTodayScore(2024, 3, 5, 300);
  EXPECT_EQ(daily().allTimeCrown(), 1);
}

}  // namespace
