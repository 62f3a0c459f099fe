// The controller's card and table helpers that every topic uses: the first deal asked for,
// resetting and showing the cards and the table, and finding or making the screens' objects.
#include "game/GameControl_kd.h"

#include "table/CardBase_kd.h"
#include "ui/Layout.h"
#include "ui/Widgets.h"

#include "engine/Engine.h"
#include "engine/Resources.h"

void GameControl_kd::SetFirstDeal(std::string dealText) { firstDeal_ = std::move(dealText); }
const std::string& GameControl_kd::FirstDeal() { return firstDeal_; }

bool GameControl_kd::IsDealing() const {
  return IsRoutineRunning(newGameRoutine_) || IsRoutineRunning(restartRoutine_);
}

void GameControl_kd::ResetCardsState() {
  for (CardBase_kd* c : deck) {
    c->StopShaking();  // a shake or a show clip still playing from the last game ends here
    c->SetDuration(0.2f);
    c->SetPosition({0, 0, 0});
    c->Flip(true, false);
    c->state = CardBase_kd::State::ide;
    c->clickable = true;
    c->SetSlot(nullptr);
    c->SetCardMask(false);  // no card of the last game stays dimmed while the next one deals
  }
}

void GameControl_kd::ResetCardDuration(float duration) {
  for (CardBase_kd* c : deck) c->SetDuration(duration);
}

void GameControl_kd::ShowCards(bool show) {
  if (uiCardsContainerGo) uiCardsContainerGo->SetActive(show);
}

void GameControl_kd::ShowTable(bool show) {
  if (uiBottomGo) uiBottomGo->SetActive(show);
  if (uiTopGo) uiTopGo->SetActive(show);
  if (uiTableGo) uiTableGo->SetActive(show);
}

eng::GameObject* GameControl_kd::UiRootObject() const {
  ui::UIRoot* root = gameObject->GetComponentInParent<ui::UIRoot>();
  if (!root) root = ui::UIRoot::Active();
  return root ? root->gameObject : nullptr;
}

eng::GameObject* GameControl_kd::FindOrMake(const char* name, const char* templatePath, eng::GameObject* parent) const {
  eng::Engine& e = eng::Engine::Get();
  if (eng::GameObject* o = e.FindObject(name)) return o;
  return parent ? e.resources().Instantiate(templatePath, parent) : nullptr;
}
