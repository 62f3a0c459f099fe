// The player's settings: loading with defaults and range checks, and the full rewrite on save.
#include "services/GameSetting_kd.h"

#include "engine/Engine.h"

namespace {

const char* const kEndlessNextKeys[3] = {"endlessNextEasy_kd", "endlessNextMedium_kd", "endlessNextHard_kd"};

// A stored integer, or the default when it is absent, of the other kind or outside [lo, hi].
int ReadInt(const eng::KeyValueStore& s, const char* key, int def, int lo, int hi) {
  int v = s.GetInt(key, def);
  return v < lo || v > hi ? def : v;
}

int ReadSwitch(const eng::KeyValueStore& s, const char* key, int def) { return ReadInt(s, key, def, 0, 1); }

// A stored text, or the default when it is absent or empty (a blank backdrop or card back
// would draw nothing).
std::string ReadName(const eng::KeyValueStore& s, const char* key, const std::string& def) {
  std::string v = s.GetString(key, def);
  return v.empty() ? def : v;
}

}  // namespace

void GameSetting_kd::Awake() { Load(); }

void GameSetting_kd::Load() {
  const GameSetting_kd fresh;
  const eng::KeyValueStore& s = eng::Engine::Get().prefs();
  hint = ReadSwitch(s, "hint_kd", fresh.hint);
  sound = ReadSwitch(s, "sound", fresh.sound);
  music = ReadSwitch(s, "music", fresh.music);
  moveable = ReadSwitch(s, "moveable_kd", fresh.moveable);
  diff = ReadInt(s, "cardDiff_kd", fresh.diff, 1, 3);
  cardMode = s.GetInt("cardMode_kd", fresh.cardMode);
  if (cardMode != 1 && cardMode != 3) cardMode = fresh.cardMode;
  timeMoves = ReadSwitch(s, "timeMoves_kd", fresh.timeMoves);
  leftHanded = ReadSwitch(s, "leftHanded_kd", fresh.leftHanded);
  scoring = ReadSwitch(s, "scoring_kd", fresh.scoring);
  backdrop = ReadName(s, "backdrop_kd", fresh.backdrop);
  cardback = ReadName(s, "cardback_kd", fresh.cardback);
  style = ReadInt(s, "style_kd", fresh.style, 0, kCardStyleCount - 1);
  googleSigned = ReadSwitch(s, "googleSigned_kd", fresh.googleSigned);
  notify = ReadSwitch(s, "notify_kd", fresh.notify);
  newCardbackNotice = ReadSwitch(s, "newCardbackNotice_kd", fresh.newCardbackNotice);
  firstPlay = ReadSwitch(s, "firstPlay_kd", fresh.firstPlay);
  lastDailyNotice = s.GetString("lastDailyNotice_kd", fresh.lastDailyNotice);
  language = s.GetString("language", fresh.language);
  dealSource = ReadInt(s, "dealSource_kd", fresh.dealSource, 0, 1);
  for (int i = 0; i < 3; ++i) endlessNext[i] = ReadInt(s, kEndlessNextKeys[i], fresh.endlessNext[i], 1, 999999999);
  winnableMark = ReadSwitch(s, "winnableMark_kd", fresh.winnableMark);
  solverCompare = ReadSwitch(s, "solverCompare_kd", fresh.solverCompare);
}

void GameSetting_kd::Save() {
  eng::KeyValueStore& s = eng::Engine::Get().prefs();
  s.SetInt("hint_kd", hint);
  s.SetInt("sound", sound);
  s.SetInt("music", music);
  s.SetInt("moveable_kd", moveable);
  s.SetInt("cardDiff_kd", diff);
  s.SetInt("cardMode_kd", cardMode);
  s.SetInt("timeMoves_kd", timeMoves);
  s.SetInt("leftHanded_kd", leftHanded);
  s.SetInt("scoring_kd", scoring);
  s.SetString("backdrop_kd", backdrop);
  s.SetString("cardback_kd", cardback);
  s.SetInt("style_kd", style);
  s.SetInt("googleSigned_kd", googleSigned);
  s.SetInt("notify_kd", notify);
  s.SetInt("newCardbackNotice_kd", newCardbackNotice);
  s.SetInt("firstPlay_kd", firstPlay);
  s.SetString("lastDailyNotice_kd", lastDailyNotice);
  s.SetString("language", language);
  s.SetInt("dealSource_kd", dealSource);
  for (int i = 0; i < 3; ++i) s.SetInt(kEndlessNextKeys[i], endlessNext[i]);
  s.SetInt("winnableMark_kd", winnableMark);
  s.SetInt("solverCompare_kd", solverCompare);
  s.Save();
}
