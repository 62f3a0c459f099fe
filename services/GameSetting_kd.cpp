// The player's settings: loading with defaults and range checks, and the full rewrite on save.
#include "services/GameSetting_kd.h"

#include "engine/Engine.h"
#include "engine/Json.h"

#include <algorithm>
#include <initializer_list>
#include <limits>

namespace {

const char* const kEndlessNextKeys[3] = {"endlessNextEasy_kd", "endlessNextMedium_kd", "endlessNextHard_kd"};
const char* const kEndlessReadyKeys[3] = {"endlessReadyEasy_kd", "endlessReadyMedium_kd", "endlessReadyHard_kd"};

// A stored integer in [lo, hi] (and, when `allowed` is given, one of its values); absent gives
// the default, anything else (a text, a number out of range) the default and a warning naming
// the key.
int ReadInt(const eng::KeyValueStore& s, const char* key, int def, int lo, int hi,
            std::initializer_list<int> allowed = {}) {
  if (!s.HasKey(key)) return def;
  // The store answers the default for a key of the other kind: two defaults tell it apart.
  const int v = s.GetInt(key, std::numeric_limits<int>::min());
  const bool isInt = v != std::numeric_limits<int>::min() || s.GetInt(key, std::numeric_limits<int>::max()) == v;
  const bool listed = allowed.size() == 0 || std::find(allowed.begin(), allowed.end(), v) != allowed.end();
  if (isInt && v >= lo && v <= hi && listed) return v;
  eng::WarnStoredField(key);
  return def;
}

int ReadSwitch(const eng::KeyValueStore& s, const char* key, int def) { return ReadInt(s, key, def, 0, 1); }

// A stored text, or the default when it is absent; a value of the other kind, or an empty one
// when `blank` is false (a blank backdrop or card back would draw nothing), gives the default
// and a warning naming the key.
std::string ReadText(const eng::KeyValueStore& s, const char* key, const std::string& def, bool blank) {
  if (!s.HasKey(key)) return def;
  const std::string v = s.GetString(key, "\x01");
  const bool isText = v != "\x01" || s.GetString(key, "\x02") == v;
  if (isText && (blank || !v.empty())) return v;
  eng::WarnStoredField(key);
  return def;
}

std::string ReadName(const eng::KeyValueStore& s, const char* key, const std::string& def) {
  return ReadText(s, key, def, false);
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
  cardMode = ReadInt(s, "cardMode_kd", fresh.cardMode, 1, 3, {1, 3});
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
  lastDailyNotice = ReadText(s, "lastDailyNotice_kd", fresh.lastDailyNotice, true);
  language = ReadText(s, "language", fresh.language, true);
  dealSource = ReadInt(s, "dealSource_kd", fresh.dealSource, 0, 1);
  for (int i = 0; i < 3; ++i) endlessNext[i] = ReadInt(s, kEndlessNextKeys[i], fresh.endlessNext[i], 1, 999999999);
  for (int i = 0; i < 3; ++i) endlessReady[i] = ReadInt(s, kEndlessReadyKeys[i], fresh.endlessReady[i], 0, 999999999);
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
  for (int i = 0; i < 3; ++i) s.SetInt(kEndlessReadyKeys[i], endlessReady[i]);
  s.SetInt("winnableMark_kd", winnableMark);
  s.SetInt("solverCompare_kd", solverCompare);
  s.Save();
}
