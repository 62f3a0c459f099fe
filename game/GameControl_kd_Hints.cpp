// Hints: the searches for a suggested move, the frame and ghost glide, the no-hint note and the idle timer.
#include "game/GameControl_kd.h"

#include "game/HintMoveCtrl_kd.h"
#include "game/Stats_kd.h"
#include "game/UIHint_kd.h"
#include "game/Utils.h"
#include "services/GameSetting_kd.h"
#include "table/CardAnchor_kd.h"
#include "table/MoveRule_kd.h"

#include "engine/Engine.h"

namespace {
constexpr float kHintNoteSeconds = 1.f;
constexpr int kIdleSeconds = 5;
}  // namespace

// --- the searches (rules only: they read the piles and change nothing) -----------------

std::optional<GameControl_kd::HintChoice> GameControl_kd::FindSiteHint() const {
  MoveRule_kd* rule = MoveRule_kd::Instance();
  if (!rule) return std::nullopt;
  using Search = bool (MoveRule_kd::*)(const CardBase_kd*, const CardSlot_kd*, CardSlot_kd*&) const;
  // Home first, then onto a sequence, then an empty column, last a free cell; within each
  // kind of target the columns are asked left to right. Free-cell cards are never suggested.
  static constexpr Search kPasses[] = {&MoveRule_kd::SmartMoveSite, &MoveRule_kd::SmartMoveAchor_1,
                                       &MoveRule_kd::SmartMoveAchor_2, &MoveRule_kd::SmartMoveDepo};
  for (Search pass : kPasses)
    for (CardAnchor_kd* col : cardAnchorList) {
      CardBase_kd* top = col->GetTopCard();
      if (!top) continue;
      CardSlot_kd* target = nullptr;
      if ((rule->*pass)(top, col, target) && target) return HintChoice{{top}, target};
    }
  return std::nullopt;
}

std::optional<GameControl_kd::HintChoice> GameControl_kd::FindSmartMoveHint() const {
  MoveRule_kd* rule = MoveRule_kd::Instance();
  if (!rule) return std::nullopt;
  for (CardAnchor_kd* col : cardAnchorList) {
    std::vector<CardBase_kd*> cards = col->GetFlippedCards();
    if (cards.empty()) continue;
    CardSlot_kd* target = nullptr;
    // Only a move onto cards is worth suggesting here; emptying into a free space is not.
    if (rule->SmartMove(std::to_string(col->anchorIndex), cards, col, target) && target && target->Count() > 0)
      return HintChoice{std::move(cards), target};
  }
  return std::nullopt;
}

// --- showing a hint -------------------------------------------------------------------------

void GameControl_kd::ShowHint() { DoShowHint(false); }

void GameControl_kd::DoShowHint(bool isAuto) {
  // While the program moves cards (a deal, the auto-complete, a hint glide) the table is not
  // the player's to read: a hint then would also hand the table back too early when it ends.
  if (autoPlaying) return;
  if (uiHint && uiHint->IsShowing()) return;
  if (OnShowSiteHint(isAuto)) return;
  if (OnShowSmartMoveHint(isAuto)) return;
  if (!uiNoHint || uiNoHint->activeSelf()) return;
  uiNoHint->SetActive(true);
  StopRoutine(noHintRoutine_);
  eng::GameObject* note = uiNoHint;
  noHintRoutine_ = StartRoutine(Utils::DelayToInvokeDo1([note] { note->SetActive(false); }, kHintNoteSeconds));
}

bool GameControl_kd::OnShowSiteHint(bool isAuto) {
  auto choice = FindSiteHint();
  if (!choice) return false;
  PlayShowHintAni(choice->cards, choice->target, isAuto);
  return true;
}

bool GameControl_kd::OnShowSmartMoveHint(bool isAuto) {
  auto choice = FindSmartMoveHint();
  if (!choice) return false;
  PlayShowHintAni(choice->cards, choice->target, isAuto);
  return true;
}

void GameControl_kd::PlayShowHintAni(const std::vector<CardBase_kd*>& cardList, CardSlot_kd* target, bool isAuto) {
  if (cardList.empty() || !uiHint) return;
  // 1. The frame covers the group: one card's size, plus one column step per further card.
  CardBase_kd* first = cardList.front();
  const float w = first->width, h = first->height;
  eng::Vec3 at = first->GetPosition();
  const int b = static_cast<int>(CardSlot_kd::flipCardSpace) * (static_cast<int>(cardList.size()) - 1);
  // The frame covers the whole group.
  uiHint->Show(true);
  uiHint->SetSize(w, static_cast<float>(b) + h);
  if (cardList.size() > 1) at.y -= static_cast<float>(b / 2);
  uiHint->SetPosition(at);
  // 3. An automatic hint only shines where the player could look.
  if (isAuto) {
    uiHint->PlayShiningAni(true);
    return;
  }
  // 4. A requested hint glides ghosts of the cards to the target; hands off meanwhile.
  DropHintGhosts();
  for (CardBase_kd* c : cardList)
    if (CardBase_kd* ghost = c->Duplicate()) hintGhosts_.push_back(ghost);
  hintCtrl->sourceSlot = target;
  autoPlaying = true;
  hintCtrl->HintMove(hintGhosts_, uiHint->gameObject, Callback<HintMoveCtrl_kd::State>([this](HintMoveCtrl_kd::State) {
                       DropHintGhosts();
                       if (uiHint) uiHint->Show(false);
                       autoPlaying = false;
                     }));
}

void GameControl_kd::DropHintGhosts() {
  for (CardBase_kd* g : hintGhosts_)
    if (g && g->gameObject) eng::Engine::Get().Destroy(g->gameObject);
  hintGhosts_.clear();
}

void GameControl_kd::CancelHint() {
  const bool gliding = hintCtrl && hintCtrl->IsBusy();
  if (hintCtrl) hintCtrl->Clear();
  DropHintGhosts();
  if (uiHint && uiHint->IsShowing()) uiHint->Show(false);
  // The glide held the table; whoever cancels it takes over (a deal sets its own hold).
  if (gliding) autoPlaying = false;
}

void GameControl_kd::OnTableTouched() {
  lastInputTimeStamp = Utils::GetUnixTime();
  if (!autoPlaying && uiHint && uiHint->IsShowing()) uiHint->Show(false);
}

// --- the idle hint --------------------------------------------------------------------------

eng::Routine GameControl_kd::CheckHintTimer() {
  for (;;) {
    GameSetting_kd* settings = GameSetting_kd::Instance();
    Stats_kd* stats = Stats_kd::Instance();
    // Only during play with the clock running: not before the first move of a game, and not
    // after a return from the background until the next move.
    if (settings && settings->hint == 1 && stats && !stats->pause && !autoPlaying) {
      const int32_t now = Utils::GetUnixTime();
      // Once per idle spell: the next automatic hint needs a new touch first.
      if (now - lastInputTimeStamp > kIdleSeconds && lastHintTimeStamp < lastInputTimeStamp) {
        lastHintTimeStamp = now;
        DoShowHint(true);
      }
    }
    co_await eng::WaitForSeconds{1.0};
  }
}
