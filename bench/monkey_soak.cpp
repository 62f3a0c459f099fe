// Monkey soak: random taps, drags, back keys, pauses, resumes, undos, new games, restarts, hints
// and option changes on the real game scene, the 52-card check after every frame and a
// save-kill-resume round trip every few thousand inputs. fc-monkey [--inputs N] [--seed S]
// [--kill-every K]; prints the seed and figures, exits 1 on any broken table.
#include "tests/support/GameHarness.h"

#include "game/GameControl_kd.h"
#include "services/GameSetting_kd.h"
#include "table/CardSlot_kd.h"
#include "ui/Controls.h"

#include "engine/Log.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>

namespace {

// Drives the real game scene with weighted random input and stops at the first table that fails a
// check. main reads the options and builds one Monkey, whose Run plays inputs one by one. Each
// input goes through Frame, which steps the game and checks the cards, and at a set interval the
// game is closed and reopened to compare the piles. Figures gathers the counts that main prints at
// the end, and a failure also carries the latest inputs.
struct Figures {
  long inputs = 0, frames = 0, kills = 0, resumesDiffering = 0, brokenFrames = 0;
  std::map<std::string, long> kinds;
};

// One text line per pile, so two tables can be compared as plain strings before a kill and after
// the resume.
std::string Table() {
  std::string t;
  for (const CardSlot_kd* s : GameControl_kd::gameControl->allCardSlot) t += s->type + " " + s->ToJsonString() + "\n";
  return t;
}

class Monkey {
 public:
  Monkey(uint32_t seed, long killEvery) : rng_(seed), killEvery_(killEvery) {
    test::GameOptions o;
    o.deal = "";
    o.seed = seed;
    game_ = std::make_unique<test::GameHarness>(o);
  }

  // The count goes up after the input has run, so the first input is logged as number 0. With a
  // kill every 2000, kills follow inputs 2000, 4000 and so on; zero or a negative interval means
  // no kills.
  bool Run(long inputs) {
    for (long i = 0; i < inputs && ok_; ++i) {
      One();
      ++fig_.inputs;
      if (killEvery_ > 0 && fig_.inputs % killEvery_ == 0) KillAndResume();
    }
    return ok_;
  }
  const Figures& figures() const { return fig_; }
  const std::string& failure() const { return failure_; }

 private:
  // Gives 0 to n - 1, both included, so n must be at least 1; that is why callers leave early on
  // an empty deck or button list.
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  test::TestApp& app() { return game_->app(); }
  GameControl_kd* ctrl() { return GameControl_kd::gameControl; }

  // One frame, then the 52-card check.
  void Frame() {
    app().Step();
    ++fig_.frames;
    // Once broken, the rest of the current input still steps frames but checks no more, so a later
    // frame cannot replace the first message.
    if (!ok_) return;
    const std::string why = game_->CheckTable();
    if (!why.empty()) Broken("after input " + std::to_string(fig_.inputs) + ": " + why);
  }
  void Broken(const std::string& why) {
    ++fig_.brokenFrames;
    ok_ = false;
    failure_ = why + "\nthe last inputs, newest last:";
    // recentAt_ is the slot to be written next, hence the oldest entry. With recentAt_ at 3 the
    // walk reads slots 3 to 11, then 0 to 2.
    for (size_t i = 0; i < recent_.size(); ++i) failure_ += "\n  " + recent_[(recentAt_ + i) % recent_.size()];
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  eng::Vec2 RandomCardPoint() {
    const auto& deck = ctrl()->deck;
    if (deck.empty()) return {270, 480};
    return game_->TouchPoint(deck[static_cast<size_t>(Pick(static_cast<int>(deck.size())))]);
  }
  eng::Vec2 RandomPoint() {
    return {static_cast<float>(Pick(540)), static_cast<float>(Pick(960))};
  }
  eng::Vec2 RandomPilePoint() {
    const auto& piles = ctrl()->allCardSlot;
    const CardSlot_kd* p = piles[static_cast<size_t>(Pick(static_cast<int>(piles.size())))];
    // An empty pile has no card to aim at, so its own object's place on screen is used.
    return p->cardStack.empty() ? app().ScreenOf(p->gameObject) : game_->TouchPoint(p->cardStack.back());
  }
  // A button that is on screen now: the bar's, a menu's or a dialog's (new game, restart, ...).
  void TapAButton() {
    std::vector<ui::UIButton*> live;
    for (ui::UIButton* b : eng::Engine::Get().FindObjectsOfType<ui::UIButton>())
      if (b->gameObject->activeInHierarchy()) live.push_back(b);
    if (live.empty()) return;
    ui::UIButton* b = live[static_cast<size_t>(Pick(static_cast<int>(live.size())))];
    // The name goes into the failure trace; main later folds all these kinds into one by the
    // "button " prefix.
    Count("button " + b->gameObject->name);
    Tap(app().ScreenOf(b->gameObject));
  }
  // Press and release fall in separate frames, so the table is also checked while the finger is
  // down.
  void Tap(eng::Vec2 at) {
    app().PointerDown(at);
    Frame();
    app().PointerUp(at);
    Frame();
  }
  void Key(int key, bool ctrlKey) {
    eng::InputEvent e{eng::InputType::KeyDown, {}};
    e.key = key;
    e.ctrl = ctrlKey;
    app().engine().QueueInput(e);
    Frame();
  }
  void Count(const std::string& kind) {
    ++fig_.kinds[kind];
    recent_[recentAt_] = std::to_string(fig_.inputs) + " " + kind;
    recentAt_ = (recentAt_ + 1) % recent_.size();
  }

  void ChangeAnOption() {
    GameSetting_kd* s = GameSetting_kd::Instance();
    switch (Pick(8)) {
      case 0: s->leftHanded = !s->leftHanded; break;
      case 1: s->moveable = !s->moveable; break;
      case 2: s->diff = 1 + Pick(3); break;
      case 3: s->style = Pick(GameSetting_kd::kCardStyleCount); break;
      // Only 1 or 3 can come out, never 2.
      case 4: s->cardMode = Pick(2) ? 1 : 3; break;
      case 5: s->timeMoves = !s->timeMoves; break;
      case 6: s->scoring = !s->scoring; break;
      default: s->hint = !s->hint; break;
    }
    s->Save();
  }

  void One() {
    // The bounds below are cumulative: under 35 is a card tap (35%), 35 to 54 a drag (20%), and 93
    // to 99 a wait (7%).
    const int r = Pick(100);
    if (r < 35) {
      Count("tap card");
      Tap(RandomCardPoint());
    } else if (r < 55) {
      Count("drag");
      // Three drags in four aim at a pile, the rest at any point of the screen.
      const eng::Vec2 from = RandomCardPoint(), to = Pick(4) ? RandomPilePoint() : RandomPoint();
      const int steps = 1 + Pick(8);
      app().PointerDown(from);
      Frame();
      for (int i = 1; i <= steps; ++i) {
        // With 4 steps t runs 0.25, 0.5, 0.75, 1, so the last move lands on the release point.
        const float t = static_cast<float>(i) / steps;
        app().PointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        Frame();
      }
      // Now and then the finger stays down while something else happens (a pause, a key).
      if (Pick(10) == 0) {
        // A second count for the same input, so the kinds can add up to more than the inputs.
        Count("drag held over a pause");
        app().Pause();
        Frame();
        app().Resume();
      }
      app().PointerUp(to);
      Frame();
    } else if (r < 62) {
      Count("tap anywhere");
      Tap(RandomPoint());
    } else if (r < 72) {
      TapAButton();
    } else if (r < 76) {
      Count("back key");
      Key(eng::kKeyEscape, false);
    } else if (r < 80) {
      Count("pause and resume");
      app().Pause();
      // Zero to two frames; at zero the resume follows the pause with no frame between.
      Frames(Pick(3));
      app().Resume();
    } else if (r < 86) {
      Count("undo");
      Key('z', true);
    } else if (r < 89) {
      Count("hint");
      Key('h', false);
    } else if (r < 91) {
      Count("new game");
      Key('n', true);
    } else if (r < 93) {
      Count("option change");
      ChangeAnOption();
    } else {
      Count("wait");
      Frames(1 + Pick(40));
    }
    // Zero to three frames of rest, so the next input can arrive before the last one has played
    // out.
    Frames(Pick(4));
  }

  // The system pauses the game (it saves), then kills it; the player opens it again.
  void KillAndResume() {
    ++fig_.kills;
    game_->WaitIdle();
    app().Pause();
    // The piles are compared only for a game in progress; while one is being set up or after a
    // win, just the card check applies.
    const bool inGame = ctrl() && !ctrl()->gameInit && !ctrl()->isWin;
    const std::string before = inGame ? Table() : "";
    if (!game_->Reopen()) return Broken("the game did not start again after kill " + std::to_string(fig_.kills));
    const std::string why = game_->CheckTable();
    if (!why.empty()) return Broken("after kill " + std::to_string(fig_.kills) + ": " + why);
    if (inGame && Table() != before) {
      ++fig_.resumesDiffering;
      Broken("kill " + std::to_string(fig_.kills) + " resumed another table:\n" + before + "---\n" + Table());
    }
  }

  std::mt19937 rng_;
  long killEvery_;
  std::unique_ptr<test::GameHarness> game_;
  Figures fig_;
  // Never set back to true: the first failure ends the run.
  bool ok_ = true;
  std::string failure_;
  std::array<std::string, 12> recent_;
  size_t recentAt_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  long inputs = 20000, killEvery = 2000;
  uint32_t seed = static_cast<uint32_t>(std::random_device{}());
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    const long v = std::strtol(argv[i + 1], nullptr, 10);
    if (a == "--inputs") inputs = v;
    else if (a == "--seed") seed = static_cast<uint32_t>(v);
    else if (a == "--kill-every") killEvery = v;
    else {
      std::fprintf(stderr, "usage: fc-monkey [--inputs N] [--seed S] [--kill-every K]\n");
      return 2;
    }
  }
  // The game's own log lines are counted, not printed: a million inputs make many of them.
  long warnings = 0, errors = 0;
  // Set before the Monkey is built, so log lines from the game's start count too. The sink holds
  // references to the two counters above, and each comparison adds 0 or 1.
  eng::Log::SetSink([&](eng::LogLevel level, std::string_view) {
    warnings += level == eng::LogLevel::Warning;
    errors += level == eng::LogLevel::Error;
  });
  std::printf("monkey: seed %u, %ld inputs, a kill every %ld\n", seed, inputs, killEvery);
  // Flushed at once, so the seed is already out if the run crashes.
  std::fflush(stdout);
  const auto t0 = std::chrono::steady_clock::now();
  Monkey m(seed, killEvery);
  const bool ok = m.Run(inputs);
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  const Figures& f = m.figures();
  std::printf("monkey: %ld inputs, %ld frames, %ld kills, %.1f s; %s\n", f.inputs, f.frames, f.kills, secs,
              ok ? "no broken table" : "BROKEN");
  std::printf("  log lines: %ld warnings, %ld errors\n", warnings, errors);
  std::map<std::string, long> grouped;
  for (const auto& [k, n] : f.kinds) grouped[k.rfind("button ", 0) == 0 ? "button" : k] += n;
  for (const auto& [k, n] : grouped) std::printf("  %-24s %ld\n", k.c_str(), n);
  if (!ok) std::printf("monkey: %s\n", m.failure().c_str());
  return ok ? 0 : 1;
}
