// Endless numbered deals on the table: choosing the next number of a level, playing a number
// asked for, and keeping the number with a saved game.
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

std::shared_ptr<CardSolvableRound_kd> GameControl_kd::PickEndlessDeal() {
  GameSetting_kd* settings = GameSetting_kd::Instance();
  if (!settings || settings->dealSource != 1) return nullptr;
  const int level = CurrentLevel();
  int& next = settings->endlessNext[level - 1];
  std::optional<endless::Deal> deal = endless::Find(level, static_cast<uint32_t>(next));
  // Past the last number the level starts over from deal 1.
  if (!deal) deal = endless::Find(level, 1);
  if (!deal) return nullptr;
  std::string why;
  auto round = CardSolvableRound_kd::Parse(deal->text, &why);
  if (!round) {
    eng::Log::Error("an endless deal does not read: " + why);
    return nullptr;
  }
  dealNumber = deal->number;
  next = static_cast<int>(std::min(deal->number + 1, endless::kLastNumber));
  settings->Save();
  return round;
}

bool GameControl_kd::PlayEndlessDeal(uint32_t number) {
  const int level = CurrentLevel();
  std::optional<endless::Deal> deal = endless::Find(level, number);
  if (!deal) return false;
  // The level's new games go on after the number played.
  if (GameSetting_kd* settings = GameSetting_kd::Instance()) {
    settings->endlessNext[level - 1] = static_cast<int>(std::min(deal->number + 1, endless::kLastNumber));
    settings->Save();
  }
  SetFirstDeal(deal->text);
  SetFirstDealNumber(deal->number);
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
