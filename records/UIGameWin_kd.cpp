// The win screen: booking a win in the records in a fixed order, the crown step, the
// new-record animations with their button lock, and the way on to the next game.
#include "records/UIGameWin_kd.h"

#include "daily/DataDaily_kd.h"
#include "game/GameControl_kd.h"
#include "game/Stats_kd.h"
#include "records/ScoreStats_kd.h"
#include "records/TotalStats_kd.h"
#include "services/AdSdk.h"
#include "services/FireBaseStats.h"
#include "services/GAStats.h"
#include "services/GameSetting_kd.h"
#include "services/SoundManager.h"
#include "ui/Controls.h"
#include "ui/Widgets.h"

#include "engine/Animation.h"
#include "engine/Log.h"

#include <algorithm>
#include <functional>

namespace {

void SendToBoth(const std::string& category, const std::string& action, const std::string& label) {
  if (FireBaseStats* f = FireBaseStats::Instance()) f->SendEvent(category, action, label);
  if (GAStats* g = GAStats::Instance()) g->SendEvent(category, action, label);
}

void PlayUiSound(const std::string& name) {
  if (SoundManager* s = SoundManager::Instance()) s->PlaySound(name);
}


void BindButton(ui::UIButton* b, std::function<void()> fn) {
  if (b) b->SetClick(std::move(fn));
}

void SetText(ui::UILabel* label, const std::string& text) {
  if (label) label->SetText(text);
}

// Days of the seven-day window with a winning score, less one: the index of the latest such
// day while the window's days are won in order.
int WonDaysLessOne() {
  ScoreStats_kd* scores = ScoreStats_kd::Instance();
  if (!scores) return -1;
  const auto days = scores->Get7DaysTopScore();
  return static_cast<int>(std::count_if(days.begin(), days.end(), [](const ScoreData_kd& d) { return d.score > 0; })) - 1;
}

}  // namespace

void UIGameWin_kd::Configure(const eng::Json& data) {
  openAniName = eng::FieldOr(data, "openAniName", openAniName);
  bestAniName = eng::FieldOr(data, "bestAniName", bestAniName);
}

void UIGameWin_kd::Awake() { Bind(); }

void UIGameWin_kd::Bind() {
  if (bound_) return;
  bound_ = true;
  eng::GameObject* root = gameObject;
  uiScore = root->FindDeepComponent<ui::UILabel>("uiScore");
  uiTime = root->FindDeepComponent<ui::UILabel>("uiTime");
  uiMoves = root->FindDeepComponent<ui::UILabel>("uiMoves");
  uiTodayBest = root->FindDeepComponent<ui::UILabel>("uiTodayBest");
  uiRecord = root->FindDeepComponent<ui::UILabel>("uiRecord");
  uiNewGameBtn = root->FindDeepComponent<ui::UIButton>("uiNewGameBtn");
  uiStatsBtn = root->FindDeepComponent<ui::UIButton>("uiStatsBtn");
  uiConformBtn = root->FindDeepComponent<ui::UIButton>("uiConformBtn");
  uiRateBtn = root->FindDeepComponent<ui::UIButton>("uiRateBtn");
  uiGetCrownAniGo = root->FindDeep("uiGetCrownAniGo");
  ani = GetComponent<eng::Animator>();
  bestMoveAni = root->FindDeepComponent<eng::Animator>("BestMoves");
  bestScoreAni = root->FindDeepComponent<eng::Animator>("BestScore");
  bestTimeAni = root->FindDeepComponent<eng::Animator>("BestTime");

  if (uiGetCrownAniGo) uiGetCrownAniGo->SetActive(false);
  SetText(uiScore, "0");
  SetText(uiTime, "00:00");
  SetText(uiMoves, "0");
  BindButton(uiNewGameBtn, [this] { OnNewGameBtn(); });
  BindButton(uiStatsBtn, [this] { OnStatsBtn(); });
  BindButton(uiConformBtn, [this] { OnConfrimBtn(); });
  BindButton(uiRateBtn, [this] { OnRateBtn(); });
  playingAni = false;
}

bool UIGameWin_kd::IsShowing() const { return gameObject && gameObject->activeSelf(); }

void UIGameWin_kd::HideBadges() {
  for (eng::Animator* a : {bestMoveAni, bestScoreAni, bestTimeAni})
    if (a) {
      a->Stop();
      a->gameObject->localScale = {0, 0};
    }
}

void UIGameWin_kd::Show(bool show) {
  gameObject->SetActive(show);
  // Hiding stops the lock's routine with the panel: a panel hidden early (a new game from the
  // keyboard) must not come back locked.
  playingAni = false;
  if (!show) return;
  Bind();
  // A later win starts from hidden badges: the last win's records are not this one's.
  HideBadges();
  PlayUiSound("victory-wav");
  if (ani) {
    ani->Rewind();
    ani->Play(openAniName);
  }
}

void UIGameWin_kd::SetData() {
  Bind();
  GameControl_kd* ctrl = GameControl_kd::gameControl;
  // 1. The won game is no longer offered for resuming.
  if (ctrl) ctrl->SetEmptyHistory();
  const bool daily = ctrl && ctrl->gameType == GameControl_kd::GameType::daily;
  const eng::CivilDate dt = ctrl ? ctrl->gameDateTime : eng::Engine::Get().clock().Today();
  const std::string mission = GAStats::MissionText(daily ? 1 : 0, dt);
  // 2.
  if (GAStats* g = GAStats::Instance()) g->WinGame(mission);
  // 3. The final clock, and the win bonus on the score.
  Stats_kd* stats = Stats_kd::Instance();
  int score = 0, moves = 0, seconds = 0;
  std::string clockText = "00:00";
  if (stats) {
    stats->Pause();
    stats->SetWin();
    score = stats->score;
    moves = stats->moves;
    seconds = stats->timeElapse;
    clockText = stats->time();
  }
  // 4. The level's bests before this game is recorded.
  GameSetting_kd* settings = GameSetting_kd::Instance();
  const int diff = settings ? settings->diff : 1;
  TotalStats_kd* totals = TotalStats_kd::Instance();
  const bool newMoves = totals && totals->IsNewBestMoves(diff, moves);
  const bool newScore = totals && totals->IsNewBestScore(diff, score);
  const bool newTime = totals && totals->IsNewBestTime(diff, seconds);
  // 5. The game date's month before a daily result is recorded.
  DataDaily_kd* dailyData = DataDaily_kd::Instance();
  const bool isTopScore = dailyData && dailyData->TopScoreInMonth(dt.year, dt.month, score);
  const bool solvedBefore = dailyData && dailyData->Solved(dt.year, dt.month, dt.day);
  // 6.
  SetText(uiScore, std::to_string(score));
  SetText(uiTime, clockText);
  SetText(uiMoves, std::to_string(moves));
  // 7.
  const int wonDaysBefore = WonDaysLessOne();
  // 8.
  ScoreStats_kd* scores = ScoreStats_kd::Instance();
  if (scores) scores->SetTodayScore(score, moves, seconds);
  // 9.
  if (daily && dailyData) dailyData->SetTodayScore(dt.year, dt.month, dt.day, score);
  // 10.
  if (totals) totals->SetGameStats(diff, true, score, moves, seconds);
  // 11.
  if (scores) {
    const auto today = scores->GetTodayTopScore();
    SetText(uiTodayBest, std::to_string(today.empty() ? score : today.front().score));
  }
  if (totals) SetText(uiRecord, std::to_string(totals->GetTotalStats().bestScore));
  // 12.
  const int currentStatus = WonDaysLessOne();
  // 13. At most one crown step, the monthly one first.
  confirmCallback.Clear();
  playGetCrownAni = false;
  crownStep = {};
  if (daily && !solvedBefore) {
    crownStep = {CrownStep::Kind::monthly, dt, isTopScore, 0};
  } else if (wonDaysBefore < currentStatus) {
    crownStep = {CrownStep::Kind::weekly, dt, false, currentStatus};
  }
  if (crownStep.kind != CrownStep::Kind::none) {
    const CrownStep step = crownStep;
    confirmCallback = Callback<>([this, step] {
      ++crownStepsRun;
      GameControl_kd* c = GameControl_kd::gameControl;
      if (!c) return;
      if (step.kind == CrownStep::Kind::monthly) c->ShowUIDaily30WinCrownAni(step.dt, step.isTopScore);
      else c->ShowUIDailyWinCrownAni(step.dailyStatus);
    });
    playGetCrownAni = true;
  }
  // 14. and 15. start in the same frame: the lock ends 0.3 s before the badges appear.
  StartRoutine(PlayGetBestRecords(newMoves, newScore, newTime));
  if (newMoves || newScore || newTime) playingAni = true;
  StartRoutine(WaitForAni());
  // 16.
  if (ctrl) {
    ctrl->ShowCards(false);
    ctrl->ShowFlashing(true);
    ctrl->ShowDailyBottomTip();
  }
}

eng::Routine UIGameWin_kd::PlayGetBestRecords(bool move, bool score, bool time) {
  co_await eng::WaitForSeconds{RECORD_DELAY};
  const std::pair<bool, eng::Animator*> badges[] = {{move, bestMoveAni}, {score, bestScoreAni}, {time, bestTimeAni}};
  for (auto [play, a] : badges)
    if (play && a) {
      a->Rewind();
      a->Play(bestAniName);
    }
  if (move || score || time) PlayUiSound("new_record");
}

eng::Routine UIGameWin_kd::WaitForAni() {
  co_await eng::WaitForSeconds{BUTTON_LOCK};
  playingAni = false;
}

void UIGameWin_kd::OnNewGameBtn() {
  // Locked buttons ask the host for nothing; one request at a time.
  if (playingAni || waitingForAd_) return;
  AdSdk* ads = AdSdk::Instance();
  if (!ads) return;
  waitingForAd_ = true;
  ads->showFullAds("AdsNum_kd", "OnNewGameBtn", [this] { newGame(true); }, this);
}

void UIGameWin_kd::newGame(bool) {
  waitingForAd_ = false;
  if (playingAni) return;
  GameControl_kd* ctrl = GameControl_kd::gameControl;
  const bool daily = ctrl && ctrl->gameType == GameControl_kd::GameType::daily;
  Show(false);
  if (ctrl) ctrl->ShowTable(true);
  SendToBoth("WinNewGame_kd", daily ? "winDaily" : "winNormal", "");
  if (GAStats* g = GAStats::Instance())
    g->WinNewGame(GAStats::MissionText(daily ? 1 : 0, ctrl ? ctrl->gameDateTime : eng::CivilDate{}));
  if (ctrl) ctrl->StartNewGame(true, 1);
}

void UIGameWin_kd::OnStatsBtn() {
  if (playingAni) return;
  if (GameControl_kd* ctrl = GameControl_kd::gameControl) ctrl->ShowStatistics();
}

void UIGameWin_kd::OnConfrimBtn() {
  if (playingAni) return;
  if (playGetCrownAni && confirmCallback) {
    Callback<> step = confirmCallback;
    confirmCallback.Clear();
    playGetCrownAni = false;
    step();
  }
  Show(false);
}
