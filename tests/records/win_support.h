// Shared steps of the win-screen, bottom-bar and game-menu scenarios: a table one card from a
// win, winning it with known results, tapping widgets where the player sees them, host calls.
#pragma once

#include "tests/support/GameHarness.h"
#include "tests/support/ScriptedHost.h"

#include "daily/UIDaily3_kd.h"
#include "game/GameControl_kd.h"
#include "game/Stats_kd.h"
#include "records/UIGameWin_kd.h"
#include "ui/Controls.h"
#include "ui/Render.h"
#include "ui/Widgets.h"

#include "engine/Audio.h"

#include <gtest/gtest.h>

#include <string>

namespace wintest {

inline std::string Suit(char s) {
  std::string out;
  for (const char* r : {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"})
    out += std::string(out.empty() ? "" : " ") + r + s;
  return out;
}

// Three suits home and the clubs up to the Queen; the King of clubs waits on the first column.
inline void ArrangeOneCardFromWin(test::GameHarness& h) {
  std::string clubs = Suit('C');
  clubs.resize(clubs.rfind(' '));  // without the King
  h.Arrange({{0, Suit('D')}, {1, Suit('H')}, {2, Suit('S')}, {3, clubs}, {10, "KC"}});
}

// Wins with a known result: the running game is given its counts before the last card goes
// home, chosen so that the win bonus (60000 / seconds + 2000 / moves) adds nothing. The score
// and moves come out exact; the time is `seconds` or one more (whole clock seconds).
constexpr int kLongGame = 60001;  // seconds
constexpr int kManyMoves = 2001;
inline void WinWith(test::GameHarness& h, int score, int moves = kManyMoves, int seconds = kLongGame) {
  ArrangeOneCardFromWin(h);
  Stats_kd& s = *Stats_kd::Instance();
  s.score = score - 10;  // the King's way home scores 10
  s.moves = moves - 1;
  s.timeElapse = seconds;
  h.Tap(h.Card("KC"));
  ASSERT_TRUE(h.StepUntil([&] { return h.ctrl().uiGameWin && h.ctrl().uiGameWin->IsShowing(); }, 120))
      << "no win screen";
}

inline UIGameWin_kd& Win(test::GameHarness& h) { return *h.ctrl().uiGameWin; }

// A tap where the player sees the object, which must be the object under the finger.
inline void TapWidget(test::GameHarness& h, const eng::GameObject* o) {
  ASSERT_NE(o, nullptr);
  const eng::Vec2 at = h.app().ScreenOf(o);
  const ui::UIWidget* hit = ui::HitTest(*ui::UIRoot::Active(), at);
  bool onIt = false;
  for (const eng::GameObject* p = hit ? hit->gameObject : nullptr; p && !onIt; p = p->parent()) onIt = p == o;
  EXPECT_TRUE(onIt) << o->name << " is covered by " << (hit ? hit->gameObject->name : "nothing");
  h.app().PointerDown(at);
  h.Step();
  h.app().PointerUp(at);
  h.Step();
}

inline int Calls(const eng::RecordingHost& host, const std::string& method,
                 const std::vector<std::string>& args = {}) {
  int n = 0;
  for (const auto& [m, a] : host.calls) n += m == method && (args.empty() || a == args);
  return n;
}

// Seconds of game time, frame by frame.
inline void Wait(test::GameHarness& h, double seconds) { h.Step(static_cast<int>(seconds * 60.0 + 0.5)); }

// After confirming the day's first win the weekly screen plays its badge: the player watches
// it and closes the screen with its OK button.
inline void CloseWeeklyCrown(test::GameHarness& h) {
  auto* week = dynamic_cast<UIDaily3_kd*>(h.ctrl().uiDaily);
  ASSERT_TRUE(week && week->IsShowing()) << "the weekly screen did not open";
  Wait(h, UIDaily3_kd::DONE_DELAY + UIDaily3_kd::REFILL_DELAY + 0.1);
  TapWidget(h, week->uiConfirmBtn->gameObject);
  Wait(h, 0.4);
  ASSERT_FALSE(week->IsShowing());
}

}  // namespace wintest
