// Fuzz target: the stored settings, read at start; a change saved and read again after a restart.
#include "fuzz/FuzzSupport.h"

#include "services/GameSetting_kd.h"

#include <memory>
#include <tuple>

namespace {
// Loads the settings from a store filled under these keys, checks two of them against their
// ranges, changes two, saves, and compares a copy with what a restart reads. The keys here and the
// members in Fields cover the same settings, so a new one belongs in both lists.
const std::vector<std::string> kKeys = {
    "hint_kd", "sound", "music", "cardMode_kd", "timeMoves_kd", "leftHanded_kd", "scoring_kd",
    "backdrop_kd", "cardback_kd", "style_kd", "googleSigned_kd", "notify_kd", "newCardbackNotice_kd",
    "firstPlay_kd", "lastDailyNotice_kd", "language", "moveable_kd", "cardDiff_kd"};

auto Fields(const GameSetting_kd& s) {
  // make_tuple copies the values, so a snapshot stays as it was when the object changes or goes.
  return std::make_tuple(s.hint, s.sound, s.music, s.cardMode, s.timeMoves, s.leftHanded, s.scoring, s.backdrop,
                         s.cardback, s.style, s.googleSigned, s.notify, s.newCardbackNotice, s.firstPlay,
                         s.lastDailyNotice, s.language, s.moveable, s.diff);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  auto app = std::make_unique<test::TestApp>(test::QuietOptions());
  fuzz::FillStore(app->store(), kKeys, fuzz::Text(data, size));
  GameSetting_kd* s = GameSetting_kd::Instance();
  if (s->diff < 1 || s->diff > 3 || s->style < 0 || s->style >= GameSetting_kd::kCardStyleCount)
    fuzz::Fail("a setting out of its range was taken");
  // Steps 1 to 2, 2 to 3 and 3 to 1 (3 % 3 + 1 = 1), so the value changes on each run and stays in
  // range.
  s->diff = s->diff % 3 + 1;
  s->leftHanded = !s->leftHanded;
  s->Save();
  const auto saved = Fields(*s);
  test::TestApp::Reopen(app, test::QuietOptions());
  if (Fields(*GameSetting_kd::Instance()) != saved) fuzz::Fail("saved settings came back changed");
  return 0;
}
