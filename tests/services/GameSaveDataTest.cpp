// The named-text store: absent keys, flushed writes and the integer form of the counter.
#include "services/GameSaveData.h"

#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Drives the text store through its singleton and compares what comes back with the memory store
// behind it, whose `saves` count shows each flush. The test app is built first, so the singleton
// works on a fresh store.
TEST(GameSaveData, AKeyNeverWrittenLoadsEmptyAndDoesNotExist) {
  test::TestApp app(test::QuietOptions());
  GameSaveData* d = GameSaveData::Instance();
  EXPECT_EQ(d->Load("diff1Stats_kd"), "");
  EXPECT_FALSE(d->Exist("diff1Stats_kd"));
  EXPECT_EQ(app.store().saves, 0);
}

TEST(GameSaveData, EverySaveIsFlushedAtOnce) {
  test::TestApp app(test::QuietOptions());
  GameSaveData* d = GameSaveData::Instance();
  d->Save("Stats_kd", R"({"score":10,"moves":1,"timeElapse":3})");
  EXPECT_EQ(app.store().saves, 1);
  // An empty text is stored like other texts: the key then exists although it loads as "", as an
  // absent key does.
  d->Save("Stats_kd", "");
  EXPECT_EQ(app.store().saves, 2);
  EXPECT_TRUE(d->Exist("Stats_kd"));
  EXPECT_EQ(d->Load("Stats_kd"), "");
}

TEST(GameSaveData, IntegersAreStoredAsTheirDigitsAndParseBack) {
  test::TestApp app(test::QuietOptions());
  GameSaveData* d = GameSaveData::Instance();
  for (int n : {0, 12, 1234567}) {
    d->Save("historyPlayed_kd", n);
    EXPECT_EQ(d->Load("historyPlayed_kd"), std::to_string(n));
    EXPECT_EQ(std::stoi(d->Load("historyPlayed_kd")), n);
  }
}

}  // namespace
