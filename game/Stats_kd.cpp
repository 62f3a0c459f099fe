// The running score, move count and clock: score values, the win bonus, clock text and record.
#include "game/Stats_kd.h"

#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Math.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstdlib>

namespace {

// Two digits at least, as the clock shows them; a negative value keeps its sign in front.
void AppendD2(std::string& out, int v) {
  if (v < 0) out += '-';
  const unsigned a = static_cast<unsigned>(std::abs(static_cast<long long>(v)));
  if (a < 10) out += '0';
  out += std::to_string(a);
}

}  // namespace

const std::string& Stats_kd::saveDataName() {
  static const std::string name = "Stats_kd";
  return name;
}

int Stats_kd::Now() { return static_cast<int>(std::floor(eng::Engine::Get().clock().Now())); }

void Stats_kd::Awake() {
  Reset();
  TableHost::SetScorer(this);
}

void Stats_kd::OnDestroy() {
  if (TableHost::Scorer() == this) TableHost::SetScorer(nullptr);
  Singleton<Stats_kd>::OnDestroy();
}

void Stats_kd::OnApplicationPause(bool paused) {
  if (paused) Pause();
}

void Stats_kd::Reset() {
  score = 0;
  moves = 0;
  timeElapse = 0;
  startTime = 0;
  pause = true;
  lastFormatTime = "00:00";
  shownSeconds_ = 0;
}

void Stats_kd::StartCounting() {
  startTime = Now();
  pause = false;
}

void Stats_kd::Pause() {
  if (!pause && startTime != 0) timeElapse = eng::SaturatingAdd(timeElapse, static_cast<long long>(Now()) - startTime);
  pause = true;
}

void Stats_kd::AddMoves() {
  if (pause) StartCounting();
  moves = eng::SaturatingAdd(moves, 1);
}

int Stats_kd::Move2Site() {
  score = eng::SaturatingAdd(score, 10);
  return 10;
}

int Stats_kd::MoveOutSite() {
  MinusScore(10);
  return -10;
}

int Stats_kd::FlipCard() {
  score = eng::SaturatingAdd(score, 5);
  return 5;
}

int Stats_kd::DrawCard() {
  score = eng::SaturatingAdd(score, 5);
  return 5;
}

void Stats_kd::MinusScore(int s) { score = std::max(0, eng::SaturatingAdd(score, -static_cast<long long>(s))); }

void Stats_kd::SetWin() {
  // A win always follows moves and takes a second or more; should either count be 0 (or
  // the device clock have been set back), 1 stands in for it rather than dividing by zero.
  score = eng::SaturatingAdd(score, 60000 / std::max(1, timeElapse) + 2000 / std::max(1, moves));
}

const std::string& Stats_kd::time() {
  if (startTime != 0 && !pause) UpdateTime();
  return lastFormatTime;
}

void Stats_kd::UpdateTime() {
  const int t = eng::SaturatingAdd(timeElapse, static_cast<long long>(Now()) - startTime);
  // The top bar asks at every fixed step; the text changes once a second.
  if (t != shownSeconds_ || lastFormatTime.empty()) SetClockText(t);
}

void Stats_kd::SetClockText(int seconds) {
  shownSeconds_ = seconds;
  lastFormatTime = FormatTime(seconds);
}

std::string Stats_kd::FormatTime(int t) {
  std::string out;
  if (t >= 3600 || t <= -3600) {
    AppendD2(out, t / 3600);
    out += ':';
    AppendD2(out, (t / 60) % 60);
    out += ':';
    AppendD2(out, t % 60);
  } else {
    AppendD2(out, t / 60);
    out += ':';
    AppendD2(out, t % 60);
  }
  return out;
}

std::string Stats_kd::ToJsonString() const {
  eng::Json j;
  j["score"] = score;
  j["moves"] = moves;
  j["timeElapse"] = timeElapse;
  return j.dump();
}

void Stats_kd::FromJsonString(const std::string& data) {
  const eng::Json j = eng::ParseJson(data).value_or(eng::Json::object());
  score = moves = timeElapse = 0;
  eng::ReadStoredField(j, "score", score, 0, eng::kCountMax);
  eng::ReadStoredField(j, "moves", moves, 0, eng::kCountMax);
  eng::ReadStoredField(j, "timeElapse", timeElapse, 0, eng::kCountMax);
  SetClockText(timeElapse);
}
