// Analytics senders: the host method of each, their first-frame events and the named events' texts.
#include "services/FireBaseStats.h"
#include "services/GAStats.h"
#include "services/GameSetting_kd.h"

#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Call = std::pair<std::string, std::vector<std::string>>;

// Sending works before any frame has run, and at that point the record holds just the two events
// sent by hand. The announcements come with the first frame: "GameOpen" through logEvent and the
// screen view through its own method.
TEST(Analytics, EachSenderUsesItsOwnHostMethodAndAnnouncesItselfOnItsFirstFrame) {
  test::TestApp app(test::QuietOptions());
  FireBaseStats::Instance()->SendEvent("GameBtn_kd", "new", "");
  GAStats::Instance()->SendEvent("GameBtn_kd", "new");
  // GAStats was given two texts, yet the host gets three: the absent label is passed as an empty
  // text.
  EXPECT_EQ(app.host().calls, (std::vector<Call>{{"logEvent", {"GameBtn_kd", "new", ""}},
                                                 {"sendEvent", {"GameBtn_kd", "new", ""}}}));
  // Clearing the record keeps the events sent by hand out of the counts below.
  app.host().calls.clear();
  app.Step();
  // A second frame is run to show that each sender announces itself once and not on every frame.
  app.Step();
  EXPECT_EQ(app.host().Count("logEvent"), 1);
  EXPECT_EQ(app.host().Count("sendScreenView"), 1);
  // Searches the record instead of comparing it whole, so the order in which the two senders
  // announce themselves is left open.
  EXPECT_NE(std::find(app.host().calls.begin(), app.host().calls.end(), Call{"logEvent", {"GameOpen", "all", ""}}),
            app.host().calls.end());
  EXPECT_NE(std::find(app.host().calls.begin(), app.host().calls.end(), Call{"sendScreenView", {"Game"}}),
            app.host().calls.end());
}

TEST(Analytics, NamedEventsCarryTheirCategoryActionAndLabel) {
  test::TestApp app(test::QuietOptions());
  GAStats* ga = GAStats::Instance();
  // Kind 1 puts the date behind "daily", with the year last. Kind 0 gives "normal" whatever the
  // date.
  const std::string daily = GAStats::MissionText(1, {2024, 5, 5});
  EXPECT_EQ(daily, "daily5/5/2024");
  EXPECT_EQ(GAStats::MissionText(0, {2024, 5, 5}), "normal");
  struct Case {
    std::function<void()> send;
    std::vector<std::string> texts;
  };
  // Each entry pairs a call with the texts it must produce. Values that aren't text are turned
  // into it: ShowTab's true becomes "show" and false "hide", and card front 4 becomes "4".
  const Case cases[] = {
      {[&] { ga->ShowTab(true); }, {"Game", "ShowTab", "show"}},
      {[&] { ga->ShowTab(false); }, {"Game", "ShowTab", "hide"}},
      {[&] { ga->OpenGooglePlay(); }, {"Game", "OpenGooglePlay", ""}},
      {[&] { ga->Hint(daily); }, {"Game", "Hint", "daily5/5/2024"}},
      {[&] { ga->Undo("normal"); }, {"Game", "Undo", "normal"}},
      {[&] { ga->NewGame("normal"); }, {"Game", "NewGame", "normal"}},
      {[&] { ga->ReplayGame("normal"); }, {"Game", "ReplayGame", "normal"}},
      {[&] { ga->FailGame("normal"); }, {"Game", "FailGame", "normal"}},
      {[&] { ga->WinGame("normal"); }, {"Game", "WinGame", "normal"}},
      {[&] { ga->WinNewGame("normal"); }, {"Game", "WinNewGame", "normal"}},
      {[&] { ga->ChangeCardBack("Card-Back-BG-03"); }, {"Options", "ChangeCardBack", "Card-Back-BG-03"}},
      {[&] { ga->ChangeCardFront(4); }, {"Options", "ChangeFrontStyle", "4"}},
      {[&] { ga->ChangeBackdrop("BG02"); }, {"Options", "ChangeBackdrop", "BG02"}},
      {[&] { ga->ChangeLanguage("Deutsch"); }, {"Options", "ChangeLanguage", "Deutsch"}},
      {[&] { ga->ChangeDraw3("on"); }, {"Options", "ChangeDraw3", "on"}},
      {[&] { ga->SendAdLoadError("full", "timeout"); }, {"AdError", "full", "timeout"}},
  };
  for (const Case& c : cases) {
    app.host().calls.clear();
    c.send();
    // Compares the whole record, so a named event must make a single sendEvent call and nothing
    // through another method.
    EXPECT_EQ(app.host().calls, (std::vector<Call>{{"sendEvent", c.texts}})) << c.texts[1];
  }
}

TEST(Analytics, TheLevelTextFollowsTheDifficultySetting) {
  test::TestApp app(test::QuietOptions());
  EXPECT_EQ(GAStats::LevelText(), "diff1");
  // The level is set on the shared settings object and GAStats isn't told. LevelText reads it at
  // each call, so "diff1" turns into "diff3".
  GameSetting_kd::Instance()->diff = 3;
  EXPECT_EQ(GAStats::LevelText(), "diff3");
}

}  // namespace
