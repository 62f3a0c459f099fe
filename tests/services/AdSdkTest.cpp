// Advertising: the host calls, reading answers, and continuing exactly the waiting request.
#include "services/AdSdk.h"

#include "tests/support/ScriptedHost.h"
#include "tests/support/TestApp.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Answer = test::ScriptedHost::AdAnswer;

// Runs each call against a cleared record, so the host must have received exactly one call with
// the right method and arguments. The log capture is set up before the calls and covers all four:
// the full-screen request writes the single error, the banner calls write none.
TEST(AdSdk, EveryAdvertisingCallReachesTheHost) {
  test::TestApp app(test::QuietOptions());
  eng::LogCapture log;
  AdSdk* ads = AdSdk::Instance();
  struct Case {
    std::function<void()> call;
    std::string method;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {[&] { ads->showFullAds("AdsNum_kd", "OnNewGameBtn"); }, "showFullScreen", {"AdsNum_kd", "OnNewGameBtn"}},
      {[&] { ads->showBannerAds(); }, "showBanner", {}},
      {[&] { ads->hideBannerAds(); }, "hideBanner", {}},
      {[&] { ads->visibilityBanner(); }, "visibilityBanner", {}},
  };
  for (const Case& c : cases) {
    app.host().calls.clear();
    c.call();
    ASSERT_EQ(app.host().calls.size(), 1u) << c.method;
    EXPECT_EQ(app.host().calls[0].first, c.method);
    EXPECT_EQ(app.host().calls[0].second, c.args);
  }
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "全屏广告"));
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
}

// The text is split at commas and the second field decides, with blanks around it ignored: "x, yes
// " counts as shown, "x,yess" doesn't, and in "yes,no" the "no" wins. Without a comma the sole
// field decides, so "yes" is shown.
TEST(AdSdk, AnAnswerSaysShownOnlyWhenItsSecondFieldIsYes) {
  const std::pair<const char*, bool> cases[] = {
      {"AdsNum_kd,yes", true}, {"AdsNum_kd,no", false}, {"x, yes ", true},  {"x,yes,more", true},
      {",yes", true},          {"x,yess", false},       {"yes", true},      {"no", false},
      {"", false},             {"yes,no", false}};
  for (auto [text, shown] : cases) EXPECT_EQ(AdSdk::AnswerShown(text), shown) << '"' << text << '"';
}

TEST(AdSdk, TheWaitingActionGoesOnOneFrameLaterWhateverTheAnswer) {
  for (Answer answer : {Answer::Yes, Answer::No}) {
    test::TestApp app(test::QuietOptions());
    // Puts in a host that replies by itself with the given answer, so this test sends no message
    // of its own.
    test::ScriptedHost::Install(app.engine(), answer);
    AdSdk* ads = AdSdk::Instance();
    std::vector<bool> heard;
    ads->AddShowScreenADOver(nullptr, [&](bool shown) { heard.push_back(shown); });
    int continued = 0;
    ads->showFullAds("AdsNum_kd", "OnRestartGameBtn", [&] { ++continued; });
    // The request must return before its action runs. The answer comes with the next frame.
    EXPECT_EQ(continued, 0);
    EXPECT_TRUE(ads->IsWaiting());
    app.Step();
    EXPECT_EQ(continued, 1);
    // Subscribers are told yes or no, whereas the action given with the request runs in both
    // cases.
    EXPECT_EQ(heard, std::vector<bool>{answer == Answer::Yes});
    // Thirty more frames show that an answered request isn't continued a second time.
    app.Step(30);
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(ads->IsWaiting());
  }
}

// Answers carry no mark of the button they belong to, so they are matched by order: the first one
// runs "new;", the second "daily;". A third finds the queue empty and runs nothing.
TEST(AdSdk, EachAnswerContinuesOnlyTheOldestWaitingRequest) {
  test::TestApp app(test::QuietOptions());
  AdSdk* ads = AdSdk::Instance();
  std::string order;
  ads->showFullAds("AdsNum_kd", "OnNewGameBtn", [&] { order += "new;"; });
  ads->showFullAds("AdsNum_kd", "OnDailyGameBtn", [&] { order += "daily;"; });
  // Answers come in by object name, so the name of the singleton's object is part of what the host
  // relies on.
  app.engine().SendMessage("(singleton) AdSdk", "OtherFullScreenAds", "AdsNum_kd,no");
  EXPECT_EQ(order, "new;");
  app.engine().SendMessage("(singleton) AdSdk", "OtherFullScreenAds", "AdsNum_kd,yes");
  EXPECT_EQ(order, "new;daily;");
  app.engine().SendMessage("(singleton) AdSdk", "OtherFullScreenAds", "AdsNum_kd,yes");  // answers nothing
  EXPECT_EQ(order, "new;daily;");
}

TEST(AdSdk, AHostThatNeverAnswersDoesNotLeaveTheButtonDead) {
  test::TestApp app(test::QuietOptions());
  test::ScriptedHost* host = test::ScriptedHost::Install(app.engine(), Answer::Never);
  AdSdk* ads = AdSdk::Instance();
  int continued = 0;
  ads->showFullAds("AdsNum_kd", "OnNewGameBtn", [&] { ++continued; });
  // Half the timeout passes here and half plus 0.1 seconds after the pause, which is just over the
  // limit. The three timeouts spent paused would be more than enough if they counted.
  app.Advance(AdSdk::kAnswerTimeout / 2);
  // Time behind an advertisement (the game in the background) does not count.
  app.Pause();
  app.Advance(AdSdk::kAnswerTimeout * 3);
  EXPECT_EQ(continued, 0);
  app.Resume();
  app.Advance(AdSdk::kAnswerTimeout / 2 + 0.1);
  EXPECT_EQ(continued, 1);
  // Giving up on the answer continues the action and doesn't ask the host again.
  EXPECT_EQ(host->Count("showFullScreen"), 1);
  // A late answer does not run it again.
  app.engine().SendMessage("(singleton) AdSdk", "OtherFullScreenAds", "AdsNum_kd,no");
  EXPECT_EQ(continued, 1);
}

// Handlers and actions may be tied to a component and are dropped once it is destroyed, so nothing
// runs on behalf of a screen that is gone. One registered with a null owner stays until it is
// removed by its id.
TEST(AdSdk, HandlersAndContinuationsOfDestroyedOwnersAreSkipped) {
  test::TestApp app(test::QuietOptions());
  AdSdk* ads = AdSdk::Instance();
  eng::GameObject* screen = app.engine().CreateObject("WinScreen");
  eng::Component* owner = screen->AddComponent<eng::Component>();
  int handled = 0, continued = 0, kept = 0;
  ads->AddShowScreenADOver(owner, [&](bool) { ++handled; });
  const int keptId = ads->AddShowScreenADOver(nullptr, [&](bool) { ++kept; });
  ads->showFullAds("AdsNum_kd", "OnNewGameBtn", [&] { ++continued; }, owner);
  app.engine().Destroy(screen);
  // Lets a frame pass after Destroy, so the owner is gone before the answer arrives.
  app.Step();
  app.engine().SendMessage("(singleton) AdSdk", "OtherFullScreenAds", "AdsNum_kd,no");
  EXPECT_EQ(handled, 0);
  EXPECT_EQ(continued, 0);
  EXPECT_EQ(kept, 1);
  ads->RemoveShowScreenADOver(keptId);
  app.engine().SendMessage("(singleton) AdSdk", "OtherFullScreenAds", "AdsNum_kd,no");
  EXPECT_EQ(kept, 1);
}

TEST(AdSdk, AHandlerMayUnsubscribeItselfWhileTheAnswerIsDelivered) {
  test::TestApp app(test::QuietOptions());
  AdSdk* ads = AdSdk::Instance();
  int first = 0, second = 0;
  // Captured by reference, because the id is known only after the subscription returns and the
  // handler reads it later.
  int firstId = 0;
  firstId = ads->AddShowScreenADOver(nullptr, [&](bool) {
    ++first;
    ads->RemoveShowScreenADOver(firstId);
  });
  ads->AddShowScreenADOver(nullptr, [&](bool) { ++second; });
  // No request is waiting, yet both answers reach the subscribers. The first handler removes
  // itself during the first one and ends at 1. The second must not be skipped by that removal, so
  // it ends at 2.
  for (int i = 0; i < 2; ++i) app.engine().SendMessage("(singleton) AdSdk", "OtherFullScreenAds", "x,yes");
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
}

}  // namespace
