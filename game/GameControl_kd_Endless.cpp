// Endless numbered deals on the table: choosing the next number of a level, playing a number
// asked for, keeping the number with a saved game, and the grading worker that has each level's
// next deals ready before a new game asks (a deal it has not graded yet is waited for over the
// frames, never inside one).
#include "game/GameControl_kd.h"

#include "game/CardSolvableRound_kd.h"
#include "game/EndlessDeals.h"
#include "screens/BackKeyRouter.h"
#include "screens/UIPlayDeal_kd.h"
#include "services/GameSaveData.h"
#include "services/GameSetting_kd.h"

#include "engine/Log.h"

#include <charconv>

namespace {
const std::string kDealNumberKey = "SaveHistory_DealNumber";

int CurrentLevel() {
  GameSetting_kd* s = GameSetting_kd::Instance();
  return s ? s->diff : 1;
}
}  // namespace

void GameControl_kd::SetFirstDealNumber(uint32_t number) { firstDealNumber_ = number; }

EndlessGrader& GameControl_kd::Grader() {
  if (!endlessGrader_) {
    // What an earlier run graded ahead is taken as graded, so its first new game deals at once.
    if (const GameSetting_kd* s = GameSetting_kd::Instance())
      for (int i = 0; i < 3; ++i)
        if (s->endlessReady[i] > 0)
          endless::Vouch(i + 1, static_cast<uint32_t>(s->endlessNext[i]), static_cast<uint32_t>(s->endlessReady[i]));
    endlessGrader_ = std::make_unique<EndlessGrader>();
  }
  return *endlessGrader_;
}

void GameControl_kd::EndlessTick() {
  GameSetting_kd* settings = GameSetting_kd::Instance();
  if (!settings) return;
  const bool on = settings->dealSource == 1;
  if (!on && !endlessGrader_) return;  // nothing asked of the worker yet
  EndlessGrader& grader = Grader();
  std::array<uint32_t, 3> from{};
  if (on)
    for (int i = 0; i < 3; ++i) from[static_cast<size_t>(i)] = static_cast<uint32_t>(settings->endlessNext[i]);
  grader.Follow(from, CurrentLevel());
  // New answers: the deal each level's next new game will get goes with the settings.
  const uint64_t finished = grader.Finished();
  if (finished == endlessFinishedSeen_) return;
  endlessFinishedSeen_ = finished;
  bool changed = false;
  for (int i = 0; i < 3; ++i) {
    endless::Deal deal;
    const endless::Known k = endless::FindKnown(i + 1, static_cast<uint32_t>(settings->endlessNext[i]), &deal);
    const int ready = k == endless::Known::ready ? static_cast<int>(deal.number) : 0;
    if (k != endless::Known::grading && ready != settings->endlessReady[i]) {
      settings->endlessReady[i] = ready;
      changed = true;
    }
  }
  if (changed) settings->Save();
}

bool GameControl_kd::EndlessGrading() const { return IsRoutineRunning(endlessWaitRoutine_); }

void GameControl_kd::StopEndlessWait() {
  StopRoutine(endlessWaitRoutine_);
  endlessWaitRoutine_ = 0;
}

bool GameControl_kd::DeferNewGameForGrade() {
  StopEndlessWait();  // a new game replaces one still waiting
  GameSetting_kd* settings = GameSetting_kd::Instance();
  if (!firstDeal_.empty() || !settings || settings->dealSource != 1) return false;
  const int level = CurrentLevel();
  const uint32_t from = static_cast<uint32_t>(settings->endlessNext[level - 1]);
  EndlessGrader& grader = Grader();
  if (endless::FindKnown(level, from) != endless::Known::grading) return false;
  grader.Ask(level, from);
  endlessWaitRoutine_ = StartRoutine(DoWaitForGrade(level, from, false));
  RefreshTopBar();
  return true;
}

eng::Routine GameControl_kd::DoWaitForGrade(int level, uint32_t number, bool asked) {
  // The frames go on (the table, the bars and the menus answer); the top bar says why.
  while (endless::FindKnown(level, number) == endless::Known::grading) co_await eng::WaitFrame{};
  endlessWaitRoutine_ = 0;
  if (asked) {
    if (!PlayEndlessDeal(number)) eng::Log::Warning("no endless deal of this level near #" + std::to_string(number));
  } else {
    StartNewGame(false, 0);
  }
  RefreshTopBar();
}

std::shared_ptr<CardSolvableRound_kd> GameControl_kd::PickEndlessDeal() {
  GameSetting_kd* settings = GameSetting_kd::Instance();
  if (!settings || settings->dealSource != 1) return nullptr;
  const int level = CurrentLevel();
  int& next = settings->endlessNext[level - 1];
  // Graded ahead on the worker as a rule (DeferNewGameForGrade waited otherwise); only a level
  // with no deal left before the last number is searched here, from deal 1 again.
  endless::Deal deal;
  endless::Known k = endless::FindKnown(level, static_cast<uint32_t>(next), &deal);
  if (k == endless::Known::grading) {
    if (auto found = endless::Find(level, static_cast<uint32_t>(next))) deal = *found, k = endless::Known::ready;
  }
  if (k != endless::Known::ready) {
    auto found = endless::Find(level, 1);
    if (!found) return nullptr;
    deal = *found;
  }
  std::string why;
  auto round = CardSolvableRound_kd::Parse(deal.text, &why);
  if (!round) {
    eng::Log::Error("an endless deal does not read: " + why);
    return nullptr;
  }
  dealNumber = deal.number;
  next = static_cast<int>(std::min(deal.number + 1, endless::kLastNumber));
  // The deal after it, when already graded ahead, is what the next start deals.
  endless::Deal after;
  settings->endlessReady[level - 1] =
      endless::FindKnown(level, static_cast<uint32_t>(next), &after) == endless::Known::ready ? static_cast<int>(after.number) : 0;
  settings->Save();
  return round;
}

bool GameControl_kd::PlayEndlessDeal(uint32_t number) {
  StopEndlessWait();
  const int level = CurrentLevel();
  endless::Deal deal;
  const endless::Known k = endless::FindKnown(level, number, &deal);
  if (k == endless::Known::grading) {
    Grader().Ask(level, number);
    endlessWaitRoutine_ = StartRoutine(DoWaitForGrade(level, number, true));
    RefreshTopBar();
    return true;
  }
  if (k == endless::Known::none) return false;
  // The level's new games go on after the number played.
  if (GameSetting_kd* settings = GameSetting_kd::Instance()) {
    const uint32_t next = std::min(deal.number + 1, endless::kLastNumber);
    settings->endlessNext[level - 1] = static_cast<int>(next);
    endless::Deal after;
    settings->endlessReady[level - 1] =
        endless::FindKnown(level, next, &after) == endless::Known::ready ? static_cast<int>(after.number) : 0;
    settings->Save();
  }
  SetFirstDeal(deal.text);
  SetFirstDealNumber(deal.number);
  StartNewGame(false, 0);
  return true;
}

void GameControl_kd::SaveDealNumber() const {
  if (GameSaveData* save = GameSaveData::Instance())
    save->Save(kDealNumberKey, dealNumber ? std::to_string(dealNumber) : std::string());
}

void GameControl_kd::LoadDealNumber() {
  dealNumber = 0;
  GameSaveData* save = GameSaveData::Instance();
  if (!save) return;
  const std::string text = save->Load(kDealNumberKey);
  uint32_t n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec == std::errc() && end == text.data() + text.size() && n <= endless::kLastNumber) dealNumber = n;
}

void GameControl_kd::BindEndlessScreens(BackKeyRouter& router) {
  if (eng::GameObject* o = FindOrMake("UIPlayDeal", "Prefabs/kd/UIPlayDeal_kd", UiRootObject()))
    uiPlayDeal = o->GetComponent<UIPlayDeal_kd>();
  if (!uiPlayDeal) return;
  eng::Ref<GameControl_kd> self(this);
  uiPlayDeal->onPlay = Callback<uint32_t>([self](uint32_t number) {
    if (GameControl_kd* c = self.get()) {
      c->ShowGameWin(false);
      c->ShowTable(true);
      c->PlayEndlessDeal(number);
    }
  });
  eng::Ref<UIPlayDeal_kd> pad(uiPlayDeal);
  // In front of the game menu it was opened from.
  router.AddRow(
      BackKeyRouter::ORDER_GAME_WIN - 1, "UIPlayDeal_kd", [pad] { return pad && pad->IsShowing(); },
      [pad] {
        if (pad) pad->OnEscapeKeyDown();
      });
}

void GameControl_kd::ShowPlayDeal() {
  if (uiPlayDeal) uiPlayDeal->Show(true);
}
