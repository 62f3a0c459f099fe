// The win screen: booking a win in the records in a fixed order, the crown step, the
// new-record animations with their button lock, and the way on to the next game.
#include "records/UIGameWin_kd.h"
#include "screens/UIDialog.h"

#include "daily/DataDaily_kd.h"
#include "records/ScoreStats_kd.h"
#include "records/TotalStats_kd.h"
#include "services/AdSdk.h"
#include "services/Analytics.h"
#include "services/GAStats.h"
#include "services/GameSaveData.h"
#include "services/GameSetting_kd.h"
#include "ui/Localization.h"
#include "services/SoundManager.h"
#include "ui/Controls.h"
#include "ui/Widgets.h"

#include "engine/Animation.h"
#include "engine/Log.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace {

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
  uiSolverMoves = root->FindDeepComponent<ui::UILabel>("uiSolverMoves");
  uiReplayBtn = root->FindDeepComponent<ui::UIButton>("uiReplayBtn");
  if ((panel_ = root->FindDeepComponent<ui::UISprite>("Panel"))) {
    panelHeight_ = panel_->height;
    panelY_ = panel_->gameObject->localPosition.y;
  }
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
  BindButton(uiReplayBtn, [this] {
    if (!playingAni && onReplaySolution) onReplaySolution();
  });
  playingAni = false;
}

void UIGameWin_kd::ShowSolverMoves(int solverMoves) {
  Bind();
  result_.solverMoves = solverMoves;
  const bool shown = solverMoves != 0;
  if (uiSolverMoves) {
    if (shown) {
      const ui::Localization& l = ui::Localization::Main();
      const std::string solver = solverMoves > 0 ? std::to_string(solverMoves) : "\xe2\x80\xa6";  // still searching
      uiSolverMoves->SetText(l.Get("You") + " " + std::to_string(result_.moves) + "  \xc2\xb7  " + l.Get("Solver") + " " + solver);
    }
    uiSolverMoves->gameObject->SetActive(shown);
  }
  // Only a solution found can be replayed.
  if (uiReplayBtn) uiReplayBtn->gameObject->SetActive(solverMoves > 0);
  // The panel grows downwards to hold the comparison and its button below the others.
  if (panel_) {
    const float grow = shown ? kSolverStrip : 0.f;
    panel_->height = panelHeight_ + grow;
    panel_->gameObject->localPosition.y = panelY_ - grow / 2;
  }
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
  UIDialog::ReportOpening();
  Bind();
  // A later win starts from hidden badges: the last win's records are not this one's.
  HideBadges();
  SoundManager::Play("victory-wav");
  if (ani) {
    ani->Rewind();
    ani->Play(openAniName);
  }
}

void UIGameWin_kd::SetData(const GameResult& result) {
  Bind();
  result_ = result;
  const GameResult& r = result_;
  if (GAStats* g = GAStats::Instance()) g->WinGame(GAStats::MissionText(r.daily ? 1 : 0, r.date));
  const WinRecords records = ReadRecordsBefore(r);
  SetText(uiScore, std::to_string(r.score));
  SetText(uiTime, r.clockText);
  SetText(uiMoves, std::to_string(r.moves));
  ShowSolverMoves(r.solverMoves);
  const int wonDaysBefore = WonDaysLessOne();
  BookWin(r, records.diff);
  const int currentStatus = WonDaysLessOne();
  ChooseCrownStep(r, records, wonDaysBefore, currentStatus);
  // The record animations and the button lock start in the same frame: the lock ends 0.3 s
  // before the badges appear.
  StartRoutine(PlayGetBestRecords(records.newMoves, records.newScore, records.newTime));
  if (records.newMoves || records.newScore || records.newTime) playingAni = true;
  StartRoutine(WaitForAni());
}

UIGameWin_kd::WinRecords UIGameWin_kd::ReadRecordsBefore(const GameResult& r) const {
  WinRecords w;
  GameSetting_kd* settings = GameSetting_kd::Instance();
  w.diff = settings ? settings->diff : 1;
  // The level's bests before this game is recorded.
  if (TotalStats_kd* totals = TotalStats_kd::Instance()) {
    w.newMoves = totals->IsNewBestMoves(w.diff, r.moves);
    w.newScore = totals->IsNewBestScore(w.diff, r.score);
    w.newTime = totals->IsNewBestTime(w.diff, r.seconds);
  }
  // The game date's month before a daily result is recorded.
  if (DataDaily_kd* dailyData = DataDaily_kd::Instance()) {
    w.isTopScore = dailyData->TopScoreInMonth(r.date.year, r.date.month, r.score);
    w.solvedBefore = dailyData->Solved(r.date.year, r.date.month, r.date.day);
  }
  return w;
}

void UIGameWin_kd::BookWin(const GameResult& r, int diff) {
  // The score list, the month record, its crown and the level's statistics commit together.
  std::optional<GameSaveData::Batch> batch;
  if (GameSaveData::Instance()) batch.emplace();
  ScoreStats_kd* scores = ScoreStats_kd::Instance();
  if (scores) scores->SetTodayScore(r.score, r.moves, r.seconds);
  if (r.daily)
    if (DataDaily_kd* dailyData = DataDaily_kd::Instance())
      dailyData->SetTodayScore(r.date.year, r.date.month, r.date.day, r.score);
  TotalStats_kd* totals = TotalStats_kd::Instance();
  if (totals) totals->SetGameStats(diff, true, r.score, r.moves, r.seconds);
  if (scores) {
    const auto today = scores->GetTodayTopScore();
    SetText(uiTodayBest, std::to_string(today.empty() ? r.score : today.front().score));
  }
  if (totals) SetText(uiRecord, std::to_string(totals->GetTotalStats().bestScore));
}

void UIGameWin_kd::ChooseCrownStep(const GameResult& r, const WinRecords& records, int wonDaysBefore,
                                   int currentStatus) {
  // At most one crown step, the monthly one first.
  confirmCallback.Clear();
  playGetCrownAni = false;
  crownStep = {};
  if (r.daily && !records.solvedBefore) {
    crownStep = {CrownStep::Kind::monthly, r.date, records.isTopScore, 0};
  } else if (wonDaysBefore < currentStatus) {
    crownStep = {CrownStep::Kind::weekly, r.date, false, currentStatus};
  }
  if (crownStep.kind == CrownStep::Kind::none) return;
  const CrownStep step = crownStep;
  confirmCallback = Callback<>([this, step] {
    ++crownStepsRun;
    if (step.kind == CrownStep::Kind::monthly) onMonthlyCrown(step.dt, step.isTopScore);
    else onWeeklyCrown(step.dailyStatus);
  });
  playGetCrownAni = true;
}

eng::Routine UIGameWin_kd::PlayGetBestRecords(bool move, bool score, bool time) {
  co_await eng::WaitForSeconds{RECORD_DELAY};
  const std::pair<bool, eng::Animator*> badges[] = {{move, bestMoveAni}, {score, bestScoreAni}, {time, bestTimeAni}};
  for (auto [play, a] : badges)
    if (play && a) {
      a->Rewind();
      a->Play(bestAniName);
    }
  if (move || score || time) SoundManager::Play("new_record");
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
  Show(false);
  SendToBoth("WinNewGame_kd", result_.daily ? "winDaily" : "winNormal", "");
  if (GAStats* g = GAStats::Instance()) g->WinNewGame(GAStats::MissionText(result_.daily ? 1 : 0, result_.date));
  onNewGame();
}

void UIGameWin_kd::OnStatsBtn() {
  if (playingAni) return;
  onStats();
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
