// Shared helpers of the play tests: the top bar's texts, the whole table as text, keys, waits.
#pragma once

#include "tests/support/GameHarness.h"

#include "app/Script.h"
#include "game/GameControl_kd.h"
#include "game/Stats_kd.h"
#include "game/UIAutoComplete.h"
#include "game/UIHint_kd.h"
#include "game/UITop_kd.h"
#include "table/CardSlot_kd.h"
#include "table/MoveHistory_kd.h"
#include "ui/Widgets.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace loop {

inline Stats_kd& Stats() { return *Stats_kd::Instance(); }

// What the top bar shows now (after the next fixed step has written it).
struct TopBar {
  std::string score, moves, time;
};
inline TopBar ReadTopBar(test::GameHarness& g) {
  g.Step(2);  // at least one fixed step
  const UITop_kd* top = g.ctrl().uiTop;
  return {top->uiScore->text(), top->uiMoves->text(), top->uiTime->text()};
}

// Every pile bottom first, with faces: "10:8D KC* 9S|..." (a star marks a face-down card).
inline std::string TableText(const test::GameHarness& g) {
  std::string out;
  for (const CardSlot_kd* s : g.ctrl().allCardSlot) {
    out += std::to_string(s->anchorIndex) + ":";
    for (const CardBase_kd* c : s->cardStack) out += " " + test::GameHarness::NameOf(c) + (c->flip ? "" : "*");
    out += "|";
  }
  return out;
}

// Makes `n` moves by tapping cards picked by a fixed generator.
inline void PlayMoves(test::GameHarness& g, int n, uint32_t seed = 5) {
  std::mt19937 rng(seed);
  int made = 0;
  for (int tries = 0; made < n && tries < 300; ++tries) {
    std::vector<CardBase_kd*> touchable;
    for (CardSlot_kd* s : g.ctrl().allCardSlot)
      for (CardBase_kd* c : s->cardStack)
        if (c->flip && c->clickable) touchable.push_back(c);
    const int before = MoveHistory_kd::Instance()->Count();
    g.Tap(touchable[rng() % touchable.size()]);
    g.WaitIdle();
    made += MoveHistory_kd::Instance()->Count() - before;
  }
  ASSERT_EQ(made, n);
}

// A key press, then the table settles.
inline void Press(test::GameHarness& g, int key, bool ctrl = false) {
  eng::InputEvent e{eng::InputType::KeyDown, {}};
  e.key = key;
  e.ctrl = ctrl;
  g.app().engine().QueueInput(e);
  g.Step();
  g.WaitIdle();
}
inline void Undo(test::GameHarness& g) { Press(g, 'z', true); }

// Seconds of game time, frame by frame (the table is checked after each one).
inline void Wait(test::GameHarness& g, double seconds) {
  const int frames = static_cast<int>(seconds * 60.0 + 0.5);
  g.Step(frames);
}

// Taps a widget's object where the player sees it.
inline void TapObject(test::GameHarness& g, const eng::GameObject* o) {
  const eng::Vec2 at = g.app().ScreenOf(o);
  g.app().PointerDown(at);
  g.Step();
  g.app().PointerUp(at);
  g.Step();
}

// Plays script lines ("tap uiRankBtn", "wait 40") through the touch input, as --script does;
// true when the script ran to its end, a failed line is reported.
inline bool RunScript(test::GameHarness& g, const std::string& text, int maxFrames = 600) {
  std::vector<Script::Step> steps;
  std::string error;
  EXPECT_TRUE(Script::Parse(text, &steps, &error)) << error;
  bool ended = false;
  int failed = 0;
  eng::GameObject* o = g.app().engine().CreateObject("(script)");
  o->AddComponent<Script>()->Play(std::move(steps), nullptr, [&] { ended = true; }, [&](int c) { failed = c; });
  g.StepUntil([&] { return ended || failed != 0; }, maxFrames);
  EXPECT_EQ(failed, 0) << "script line " << failed << " failed";
  return ended;
}

// How often the host was called with exactly this method and these texts.
inline int HostCount(test::GameHarness& g, const std::string& method, const std::vector<std::string>& args) {
  int n = 0;
  for (const auto& [m, a] : g.app().host().calls) n += m == method && a == args;
  return n;
}
inline bool HostGot(test::GameHarness& g, const std::string& method, const std::vector<std::string>& args) {
  return HostCount(g, method, args) > 0;
}

// Every card on its foundation but KC, alone in the first column: one move wins.
inline void ArrangeOneCardFromTheWin(test::GameHarness& g) {
  g.Arrange({{0, "AD 2D 3D 4D 5D 6D 7D 8D 9D 10D JD QD KD"},
             {1, "AH 2H 3H 4H 5H 6H 7H 8H 9H 10H JH QH KH"},
             {2, "AS 2S 3S 4S 5S 6S 7S 8S 9S 10S JS QS KS"},
             {3, "AC 2C 3C 4C 5C 6C 7C 8C 9C 10C JC QC"},
             {10, "KC"}});
}

inline bool OfferShowing(const test::GameHarness& g) {
  return g.ctrl().uiAutoComplete && g.ctrl().uiAutoComplete->IsShowing();
}

}  // namespace loop
