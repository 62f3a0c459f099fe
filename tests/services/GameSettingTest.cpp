// Settings: first-run defaults, the full rewrite on save, survival across runs and bad stored values.
#include "services/GameSetting_kd.h"

#include "tests/support/TestApp.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <climits>

#include <variant>

namespace {

// Checks how the settings singleton fills its fields from the preference store and writes them
// back. A test prepares the store first and then asks for the instance, because the stored values
// must be in place by the time the fields are read. Restarts are played by copying the store out
// of one test app and handing the copy to a second. Tables of damaged values go through pointers
// to members, so one loop can check integer and text fields alike.
TEST(GameSetting, FirstRunHasEveryDefaultAndWritesNothing) {
  test::TestApp app(test::QuietOptions());
  GameSetting_kd* s = GameSetting_kd::Instance();
  EXPECT_EQ(s->backdrop, "BG01");
  EXPECT_EQ(s->cardback, "Card-Back-BG-01");
  EXPECT_EQ(s->style, 0);
  EXPECT_EQ(s->diff, 1);
  EXPECT_EQ(s->cardMode, 1);
  EXPECT_EQ(s->hint, 1);
  EXPECT_EQ(s->sound, 1);
  EXPECT_EQ(s->music, 1);
  EXPECT_EQ(s->notify, 1);
  EXPECT_EQ(s->moveable, 1);
  EXPECT_EQ(s->language, "");
  EXPECT_EQ(s->lastDailyNotice, "");
  EXPECT_EQ(s->rateNotice, 0);
  EXPECT_FALSE(app.store().HasKey("sound"));
  EXPECT_EQ(app.store().saves, 0);
}

TEST(GameSetting, SaveRewritesAllEighteenKeysAndFlushes) {
  test::TestApp app(test::QuietOptions());
  GameSetting_kd* s = GameSetting_kd::Instance();
  // Of the stored fields only this one leaves its default, so the table below shows that a save
  // writes untouched settings too.
  s->music = 0;
  s->rateNotice = 2;
  s->Save();
  const eng::MemoryStore& st = app.store();
  EXPECT_EQ(st.saves, 1);
  // These 14 integer keys and the 4 text keys further down make up the eighteen of the test's
  // name.
  const std::pair<const char*, int> ints[] = {
      {"hint_kd", 1},        {"sound", 1},         {"music", 0},           {"moveable_kd", 1},
      {"cardDiff_kd", 1},    {"cardMode_kd", 1},   {"timeMoves_kd", 1},    {"leftHanded_kd", 0},
      {"scoring_kd", 1},     {"style_kd", 0},      {"googleSigned_kd", 0}, {"notify_kd", 1},
      {"newCardbackNotice_kd", 1}, {"firstPlay_kd", 1}};
  for (auto [key, value] : ints) {
    EXPECT_TRUE(st.HasKey(key)) << key;
    // The fallback -99 is expected by no row, so a value that cannot be read as an integer fails
    // here instead of passing as a default.
    EXPECT_EQ(st.GetInt(key, -99), value) << key;
  }
  const std::pair<const char*, const char*> texts[] = {
      {"backdrop_kd", "BG01"}, {"cardback_kd", "Card-Back-BG-01"}, {"lastDailyNotice_kd", ""}, {"language", ""}};
  for (auto [key, value] : texts) {
    EXPECT_TRUE(st.HasKey(key)) << key;
    // Two rows expect "", so the fallback has to be some other text to tell a stored empty string
    // from a missing one.
    EXPECT_EQ(st.GetString(key, "?"), value) << key;
  }
  // The rating stage was set to 2 before the save; neither spelling of its name may turn up as a
  // key.
  EXPECT_FALSE(st.HasKey("rateNotice_kd"));
  EXPECT_FALSE(st.HasKey("rateNotice"));
}

TEST(GameSetting, ChangedSettingsSurviveARestartButTheRatingStageDoesNot) {
  // Declared outside the block because it has to outlive the first app, whose store it copies just
  // before that app is destroyed.
  eng::MemoryStore kept;
  {
    test::TestApp app(test::QuietOptions());
    GameSetting_kd* s = GameSetting_kd::Instance();
    s->diff = 3;
    s->style = 5;
    s->language = "Deutsch";
    s->backdrop = "BG04";
    s->rateNotice = 3;
    s->Save();
    kept = app.store();
  }
  test::TestApp app(test::QuietOptions());
  // Must run before the first Instance() call below, which is expected to read its fields from
  // this copy.
  app.engine().SetPrefs(std::make_unique<eng::MemoryStore>(kept));
  GameSetting_kd* s = GameSetting_kd::Instance();
  EXPECT_EQ(s->diff, 3);
  EXPECT_EQ(s->style, 5);
  EXPECT_EQ(s->language, "Deutsch");
  EXPECT_EQ(s->backdrop, "BG04");
  // It was 3 when the first run saved; having no key, it starts again at 0.
  EXPECT_EQ(s->rateNotice, 0);
}

TEST(GameSetting, DealSourceSolverSwitchesAndEndlessNumbersAreSavedAndReadBack) {
  eng::MemoryStore kept;
  {
    test::TestApp app(test::QuietOptions());
    GameSetting_kd* s = GameSetting_kd::Instance();
    EXPECT_EQ(s->dealSource, 0);  // built-in deals unless the player chooses otherwise
    EXPECT_EQ(s->winnableMark, 1);
    EXPECT_EQ(s->solverCompare, 1);
    // Index 0, 1 and 2 of the endless arrays are the levels; the keys used below tie 1 to Medium
    // and 2 to Hard.
    EXPECT_EQ(s->endlessNext[0], 1);
    s->dealSource = 1;
    s->winnableMark = 0;
    s->solverCompare = 0;
    s->endlessNext[0] = 41;
    s->endlessNext[2] = 999999999;
    s->endlessReady[1] = 12;
    s->Save();
    kept = app.store();
  }
  EXPECT_EQ(kept.GetInt("dealSource_kd", -1), 1);
  // endlessNext[1] was never assigned, yet its default 1 is in the store: the save writes all
  // three levels' numbers or at least this untouched one.
  EXPECT_EQ(kept.GetInt("endlessNextMedium_kd", -1), 1);
  test::TestApp app(test::QuietOptions());
  kept.SetInt("endlessNextMedium_kd", 0);  // out of range: the default
  kept.SetInt("endlessReadyHard_kd", -5);   // the same
  // The copy is made here, so the two damaged values have to be set in `kept` before this line.
  app.engine().SetPrefs(std::make_unique<eng::MemoryStore>(kept));
  GameSetting_kd* s = GameSetting_kd::Instance();
  EXPECT_EQ(s->dealSource, 1);
  EXPECT_EQ(s->winnableMark, 0);
  EXPECT_EQ(s->solverCompare, 0);
  EXPECT_EQ(s->endlessNext[0], 41);
  // The store holds 0 for this level, so the 1 comes from the default and not from the earlier
  // save.
  EXPECT_EQ(s->endlessNext[1], 1);
  EXPECT_EQ(s->endlessNext[2], 999999999);
  EXPECT_EQ(s->endlessReady[0], 0) << "not known";
  EXPECT_EQ(s->endlessReady[1], 12);
  EXPECT_EQ(s->endlessReady[2], 0);
}

// A damaged or hand-edited store must not leave the table without cards or backdrop.
struct BadValue {
  const char* key;
  // The alternative held here decides whether the loops store an integer or a text under the key,
  // which is how a value of the wrong kind is made.
  std::variant<int, std::string> stored;
  // Exactly one of the two member pointers is set in a row; the loops test this one for null and
  // otherwise use textField.
  int GameSetting_kd::*intField;
  std::string GameSetting_kd::*textField;
  // Must hold the same alternative as the field named by the row, since variants holding different
  // alternatives never compare equal.
  std::variant<int, std::string> expected;
};

TEST(GameSetting, StoredValuesOutOfRangeOrOfTheOtherKindReadAsTheDefault) {
  // Fitting values stand among the bad ones to show that the check does not reject too much. The
  // accepted set need not be a plain range: cardMode keeps 3 but turns 0 and 2 into 1. A text of
  // digits is not converted either, so "2" for cardDiff gives the default 1.
  const BadValue cases[] = {
      {"cardDiff_kd", 7, &GameSetting_kd::diff, nullptr, 1},
      {"cardDiff_kd", 0, &GameSetting_kd::diff, nullptr, 1},
      {"cardDiff_kd", std::string("2"), &GameSetting_kd::diff, nullptr, 1},
      {"cardDiff_kd", 3, &GameSetting_kd::diff, nullptr, 3},
      {"style_kd", 12, &GameSetting_kd::style, nullptr, 0},
      {"style_kd", -1, &GameSetting_kd::style, nullptr, 0},
      {"style_kd", 7, &GameSetting_kd::style, nullptr, 7},
      {"cardMode_kd", 0, &GameSetting_kd::cardMode, nullptr, 1},
      {"cardMode_kd", 2, &GameSetting_kd::cardMode, nullptr, 1},
      {"cardMode_kd", 3, &GameSetting_kd::cardMode, nullptr, 3},
      {"sound", 5, &GameSetting_kd::sound, nullptr, 1},
      {"sound", 0, &GameSetting_kd::sound, nullptr, 0},
      {"leftHanded_kd", -3, &GameSetting_kd::leftHanded, nullptr, 0},
      {"backdrop_kd", std::string(""), nullptr, &GameSetting_kd::backdrop, std::string("BG01")},
      {"backdrop_kd", 4, nullptr, &GameSetting_kd::backdrop, std::string("BG01")},
      {"cardback_kd", std::string(""), nullptr, &GameSetting_kd::cardback, std::string("Card-Back-BG-01")},
      {"language", 1, nullptr, &GameSetting_kd::language, std::string("")},
      {"dealSource_kd", 2, &GameSetting_kd::dealSource, nullptr, 0},
      {"dealSource_kd", 1, &GameSetting_kd::dealSource, nullptr, 1},
      {"winnableMark_kd", 3, &GameSetting_kd::winnableMark, nullptr, 1},
      {"winnableMark_kd", 0, &GameSetting_kd::winnableMark, nullptr, 0},
      {"solverCompare_kd", std::string("0"), &GameSetting_kd::solverCompare, nullptr, 1},
  };
  for (const BadValue& c : cases) {
    // A new app for each row keeps the stored value and the settings read from it away from the
    // next row.
    test::TestApp app(test::QuietOptions());
    // The value goes in before Instance() is called, because the fields are checked straight after
    // that call with no separate load.
    if (auto* i = std::get_if<int>(&c.stored)) app.store().SetInt(c.key, *i);
    else app.store().SetString(c.key, std::get<std::string>(c.stored));
    GameSetting_kd* s = GameSetting_kd::Instance();
    std::variant<int, std::string> got;
    if (c.intField) got = s->*c.intField;
    else got = s->*c.textField;
    // Compares the kind and the value together; the key is printed because the rows share this one
    // line.
    EXPECT_EQ(got, c.expected) << c.key;
  }
}

// Every stored setting of the wrong kind or out of its range shows the default, with one
// warning naming the key; a fitting value gives none.
TEST(GameSetting, HostileStoredValuesGiveTheDefaultWithOneWarningNamingTheKey) {
  // The extremes INT_MAX and INT_MIN stand beside near misses. For style, 8 is refused here while
  // 7 is kept in the test above, which fixes the upper end of its range.
  const BadValue cases[] = {
      {"hint_kd", std::string("1"), &GameSetting_kd::hint, nullptr, 1},
      {"sound", INT_MAX, &GameSetting_kd::sound, nullptr, 1},
      {"music", INT_MIN, &GameSetting_kd::music, nullptr, 1},
      {"cardDiff_kd", std::string("12"), &GameSetting_kd::diff, nullptr, 1},
      {"cardDiff_kd", INT_MAX, &GameSetting_kd::diff, nullptr, 1},
      {"style_kd", std::string("true"), &GameSetting_kd::style, nullptr, 0},
      {"style_kd", 8, &GameSetting_kd::style, nullptr, 0},
      {"cardMode_kd", 2, &GameSetting_kd::cardMode, nullptr, 1},
      {"scoring_kd", -1, &GameSetting_kd::scoring, nullptr, 1},
      {"backdrop_kd", 0, nullptr, &GameSetting_kd::backdrop, std::string("BG01")},
      {"cardback_kd", std::string(""), nullptr, &GameSetting_kd::cardback, std::string("Card-Back-BG-01")},
      {"lastDailyNotice_kd", 12, nullptr, &GameSetting_kd::lastDailyNotice, std::string("")},
      {"language", INT_MIN, nullptr, &GameSetting_kd::language, std::string("")},
  };
  for (const BadValue& c : cases) {
    test::TestApp app(test::QuietOptions());
    if (auto* i = std::get_if<int>(&c.stored)) app.store().SetInt(c.key, *i);
    else app.store().SetString(c.key, std::get<std::string>(c.stored));
    // Opened after the app is built and the value stored, so the count covers the reading of the
    // settings and not the setup.
    eng::LogCapture log;
    GameSetting_kd* s = GameSetting_kd::Instance();
    std::variant<int, std::string> got;
    if (c.intField) got = s->*c.intField;
    else got = s->*c.textField;
    EXPECT_EQ(got, c.expected) << c.key;
    // Exactly one: the other keys are absent from this store, and an absent key must not warn.
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1) << c.key;
    // The quotes around the key make the match exact, so a longer key that merely contains this
    // one does not pass.
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, std::string("\"") + c.key + "\"")) << c.key;
  }
  // The counterpart without warnings. An empty language is a fitting value, unlike an empty
  // backdrop or cardback, which fall back to their defaults.
  test::TestApp app(test::QuietOptions());
  app.store().SetInt("cardMode_kd", 3);
  app.store().SetString("language", "");
  eng::LogCapture log;
  EXPECT_EQ(GameSetting_kd::Instance()->cardMode, 3);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
}

}  // namespace
