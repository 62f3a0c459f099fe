// Daily games: starting one for a calendar day, the once-a-day notice, the daily marks on the
// table and the calendar, weekly and score-list screens with their crown steps.
#include "game/GameControl_kd.h"

#include "daily/DailyScores.h"
#include "daily/UIDaily2_kd.h"
#include "daily/UIDaily3_kd.h"
#include "daily/UIDailyNotice_kd.h"
#include "daily/UIDaily_kd.h"
#include "records/ScoreStats_kd.h"
#include "screens/BackKeyRouter.h"
#include "screens/UIBottom_kd.h"
#include "services/Analytics.h"
#include "services/GAStats.h"
#include "services/GameSetting_kd.h"

#include "engine/Engine.h"

#include <cstdio>
#include <optional>

namespace {

eng::LocalDateTime Now() { return eng::Engine::Get().clock().LocalNow(); }

// The notice's day as stored: "MM/dd/yyyy" (03/05/2024).
std::string NoticeText(eng::CivilDate d) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d.month, d.day, d.year);
  return buf;
}

std::optional<eng::CivilDate> ReadNoticeText(const std::string& text) {
  eng::CivilDate d;
  int used = 0;
  if (text.size() != 10 || std::sscanf(text.c_str(), "%2d/%2d/%4d%n", &d.month, &d.day, &d.year, &used) != 3 ||
      used != 10 || !eng::IsValidDate(d))
    return std::nullopt;
  return d;
}

daily::ScoreList ToRows(const std::vector<ScoreData_kd>& list) {
  daily::ScoreList out;
  out.reserve(list.size());
  for (const ScoreData_kd& d : list) out.push_back({d.date, d.score, d.moves, d.time});
  return out;
}

}  // namespace

void GameControl_kd::StartDailyGame(eng::CivilDate dt) {
  // The game mode, the play time of the game left (when it began earlier the same day, in
  // this run), then the abandoned game.
  ReportGameStart(GameType::daily);
  PostLastGameStats();
  ShowCards(true);
  gameDateTime = dt;
  gameType = GameType::daily;
  // The date only labels the result: the deal is a random one of the player's level.
  std::shared_ptr<CardSolvableRound_kd> deal = PickDeal();
  if (GAStats* g = GAStats::Instance()) g->NewGame(MissionText());
  BeginGame(std::move(deal));
}

bool GameControl_kd::NeedShowDailyNotice() {
  GameSetting_kd* settings = GameSetting_kd::Instance();
  if (!settings) return false;
  const eng::CivilDate today = Now().date;
  const std::optional<eng::CivilDate> last = ReadNoticeText(settings->lastDailyNotice);
  if (!last) {
    // A first start (or a date that does not read): today counts as greeted.
    settings->lastDailyNotice = NoticeText(today);
    settings->Save();
    return false;
  }
  return *last != today;
}

void GameControl_kd::ShowDailyNotice(bool show) {
  if (!show) {
    if (uiDailyNotice) uiDailyNotice->OnClose();
    return;
  }
  if (GameSetting_kd* settings = GameSetting_kd::Instance()) {
    settings->lastDailyNotice = NoticeText(Now().date);
    settings->Save();
  }
  if (uiDailyNotice) uiDailyNotice->Show(true);
}

void GameControl_kd::ShowDialyBtnTip(bool show, int type) {
  if (uiDialyTipGo) uiDialyTipGo->SetActive(show);
  for (size_t i = 0; i < uiDailyTipTypeGo.size(); ++i)
    if (uiDailyTipTypeGo[i]) uiDailyTipTypeGo[i]->SetActive(static_cast<int>(i) == type);
}

void GameControl_kd::ShowUIDaily() { ShowDialog(uiDaily30); }

void GameControl_kd::ShowUIDaily7() {
  if (uiDaily) uiDaily->Show(true);
}

void GameControl_kd::ShowUIDaily2() {
  if (uiDaily2) uiDaily2->Show(true);
}

void GameControl_kd::ShowUIDaily30WinCrownAni(eng::CivilDate dt, bool topScore) {
  auto* calendar = dynamic_cast<UIDaily_kd*>(uiDaily30);
  if (!calendar) return;
  ShowTable(false);
  eng::Ref<GameControl_kd> self(this);
  calendar->ShowUIDailyWinCrownAni(dt, topScore, Callback<>([self] {
    if (self) self->ShowTable(true);
  }));
}

void GameControl_kd::ShowUIDailyWinCrownAni(int dailyStatus) {
  if (auto* week = dynamic_cast<UIDaily3_kd*>(uiDaily)) week->ShowUIDailyWinCrownAni(dailyStatus);
}

void GameControl_kd::BindDailyScreens() {
  eng::GameObject* uiRoot = UiRootObject();
  eng::Ref<GameControl_kd> self(this);
  UIDaily_kd* calendar = nullptr;
  if (eng::GameObject* o = FindOrMake("UIDaily", "Prefabs/kd/UIDaily_kd", uiRoot)) calendar = o->GetComponent<UIDaily_kd>();
  if (calendar) {
    uiDaily30 = calendar;
    calendar->onPlayDay = Callback<eng::CivilDate>([self](eng::CivilDate day) {
      if (!self) return;
      self->ShowTable(true);
      self->StartDailyGame(day);
    });
    // The calendar's ranking button shows the player's own score list.
    calendar->onLeaderBoard = Wire([](GameControl_kd& c) { c.ShowUIDaily2(); });
  }
  auto sevenDays = [] {
    ScoreStats_kd* s = ScoreStats_kd::Instance();
    return s ? ToRows(s->Get7DaysStatus()) : daily::ScoreList{};
  };
  if (eng::GameObject* o = FindOrMake("UIDaily3", "Prefabs/kd/UIDaily3_kd", uiRoot))
    if (auto* week = o->GetComponent<UIDaily3_kd>()) {
      uiDaily = week;
      week->sevenDays = sevenDays;
    }
  if (eng::GameObject* o = FindOrMake("UIDaily2", "Prefabs/kd/UIDaily2_kd", uiRoot))
    if (auto* list = o->GetComponent<UIDaily2_kd>()) {
      uiDaily2 = list;
      list->sevenDays = sevenDays;
      list->todayTop = [] {
        ScoreStats_kd* s = ScoreStats_kd::Instance();
        return s ? ToRows(s->GetTodayTopScore()) : daily::ScoreList{};
      };
      list->sevenDaysTop = [] {
        ScoreStats_kd* s = ScoreStats_kd::Instance();
        return s ? ToRows(s->Get7DaysTopScore()) : daily::ScoreList{};
      };
      list->today = [] { return ScoreStats_kd::Today(); };
      list->onNewGame = Wire([](GameControl_kd& c) {
        c.ShowTable(true);
        c.StartNewGame(true, 2);
      });
    }
  if (eng::GameObject* o = FindOrMake("UIDailyNotice", "Prefabs/kd/UIDailyNotice_kd", uiRoot))
    if ((uiDailyNotice = o->GetComponent<UIDailyNotice_kd>()))
      uiDailyNotice->onPlay = Wire([](GameControl_kd& c) { c.ShowUIDaily(); });
  if (uiBottom) uiDialyTipGo = uiBottom->uiDailyTipGo;

  // The back key: the notice in front of all, then the calendar, the score list and the week.
  if (BackKeyRouter* router = GetComponent<BackKeyRouter>()) {
    if (uiDailyNotice) router->AddDialog(BackKeyRouter::ORDER_DAILY - 1, "UIDailyNotice_kd", uiDailyNotice);
    if (uiDaily30) router->AddDialog(BackKeyRouter::ORDER_DAILY, "UIDaily_kd", uiDaily30);
    if (uiDaily2) router->AddDialog(BackKeyRouter::ORDER_DAILY + 1, "UIDaily2_kd", uiDaily2);
    if (uiDaily) router->AddDialog(BackKeyRouter::ORDER_DAILY + 2, "UIDaily3_kd", uiDaily);
  }
}
