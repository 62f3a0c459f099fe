// The reports of the game's life to analytics: the opening, each game's start and play time.
#include "game/GameControl_kd.h"

#include "services/Analytics.h"
#include "services/FireBaseStats.h"
#include "services/GAStats.h"

#include "engine/Engine.h"

namespace {
int64_t SecondsSinceMidnight() { return eng::Engine::Get().clock().LocalNow().SecondsOfDay(); }
}  // namespace

void GameControl_kd::ReportGameOpen() {
  if (FireBaseStats* f = FireBaseStats::Instance()) f->SendEvent("GameOpen_kd", "场景", "进入kongdang界面");
  if (GAStats* g = GAStats::Instance()) g->SendEvent("GameOpen_kd", "1", "");
}

void GameControl_kd::ReportStartPath(bool dailyNotice) {
  if (FireBaseStats* f = FireBaseStats::Instance())
    f->SendEvent("空档模式", dailyNotice ? "显示每日挑战，不请求广告" : "不显示每日挑战，请求弹广告", "");
}

void GameControl_kd::ReportPlayTime(const std::string& action) {
  time_end = SecondsSinceMidnight();
  // Only a game begun in this run has a start to count from, and a start later in the day
  // than now was yesterday's: neither gives a play time.
  if (gameStartedThisRun && time_start < time_end) SendToBoth("time_kd", action, std::to_string(time_end - time_start));
}

void GameControl_kd::ReportGameStart(GameType type) {
  const std::string mode = type == GameType::daily ? "dayDaily" : GAStats::LevelText();
  // A daily game names its mode first, a new game its play time first.
  if (type == GameType::daily) SendToBoth("gameMode_kd", mode, "1");
  ReportPlayTime(mode);
  if (type != GameType::daily) SendToBoth("gameMode_kd", mode, "1");
  time_start = SecondsSinceMidnight();
  gameStartedThisRun = true;
  if (type == GameType::daily) startType = 2;
}
