// Boots the real game scene "kongdang" headless and plays it as a player would: taps and
// drags by screen pixels, with the 52-card table check after every frame.
#pragma once

#include "tests/support/TestApp.h"

#include "table/CardBase_kd.h"

#include <map>
#include <string>
#include <vector>

class CardAnchor_kd;
class CardSlot_kd;
class GameControl_kd;

namespace test {

// The first easy deal of the built-in table.
extern const char* const kFirstEasyDeal;

struct GameOptions {
  std::string deal = kFirstEasyDeal;  // empty: a random deal of the level
  int width = 540, height = 960;
  eng::CivilDate date{2026, 12, 23};  // the local day the game starts on, at `hour`
  int hour = 12;
  uint32_t seed = 1;
  bool waitForDeal = true;
  std::map<std::string, int> intSettings;  // store keys set before the scene opens ("moveable_kd": 0)
  std::map<std::string, std::string> textSettings;  // the same for texts (a saved game from an earlier run)
  std::string storeFile;  // play on a SQLite store file (app().store() is then unusable)
  std::string deviceLanguage = "English";  // as the phone reports it
  std::function<std::unique_ptr<eng::RenderBackend>()> makeRender;  // a real renderer, when a test needs one
};

class GameHarness {
 public:
  explicit GameHarness(GameOptions o = {});
  ~GameHarness();

  TestApp& app() { return *app_; }
  GameControl_kd& ctrl() const;

  // Frames, each followed by the table check (a failure is reported once, with the frame).
  void Step(int frames = 1);
  template <class F>
  bool StepUntil(const F& pred, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (pred()) return true;
      Step();
    }
    return pred();
  }
  // The system killing the game and the player opening it again: a new engine on the same
  // store, without the save on exit; the scene loads and the deal (or resume) settles.
  // False when the scene did not load or did not settle.
  bool Reopen();
  // Until the deal has finished.
  bool WaitDealt();
  // Until nothing moves: no flight, drag or deal under way and every pile laid out.
  bool WaitIdle();

  // "8D", "10S" or "TS", "AH", "KC".
  CardBase_kd* Card(const std::string& name) const;
  CardSlot_kd* Pile(int index) const;
  CardAnchor_kd* Column(int position) const;
  // Names of a pile's cards bottom first ("8D KC 8C").
  std::string Names(const CardSlot_kd* pile) const;
  static std::string NameOf(const CardBase_kd* c);

  // Lays the table out as given (pile index -> card names, bottom first, all face up); every
  // card not named goes to the stock, which the rules never use as a target.
  void Arrange(const std::map<int, std::string>& piles);

  // Player input through the event system, in screen pixels.
  eng::Vec2 TouchPoint(const CardBase_kd* card) const;  // a visible spot of the card
  eng::Vec2 ScreenOf(eng::Vec3 tableUnits) const;
  void Tap(const CardBase_kd* card);
  // Presses on the card, moves so that the card's centre ends `offset` units from the
  // target's drop reference (its top card, or the pile itself when empty), releases.
  void Drag(const CardBase_kd* card, const CardSlot_kd* target, eng::Vec2 offset = {}, int steps = 6);
  // Presses on the card and moves it by `delta` table units, releases.
  void DragBy(const CardBase_kd* card, eng::Vec2 delta, int steps = 6);

  // Names of the sounds played so far ("place_card-wav").
  std::vector<std::string> Sounds() const;
  int SoundCount(const std::string& name) const;

  // Empty when every card lies on exactly one pile (or, while a deal runs, in the dealer's
  // hand) and every pile's cards name that pile as theirs; else what is wrong.
  std::string CheckTable() const;

 private:
  std::unique_ptr<TestApp> app_;
  TestAppOptions appOptions_;
  bool reported_ = false;
};

}  // namespace test
