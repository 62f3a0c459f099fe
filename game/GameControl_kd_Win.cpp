// Win detection, the auto-complete offer and run, and undo: what follows each move of the game.
#include "game/GameControl_kd.h"

#include "records/ScoreStats_kd.h"

#include "game/Stats_kd.h"
#include "game/UIAutoComplete.h"
#include "game/UIHint_kd.h"
#include "game/UITop_kd.h"
#include "records/UIGameWin_kd.h"
#include "services/Analytics.h"
#include "services/GAStats.h"
#include "services/GameSaveData.h"
#include "services/GameSetting_kd.h"
#include "services/SoundManager.h"
#include "table/CardAnchor_kd.h"
#include "table/CardDeposit_kd.h"
#include "table/CardDraw_kd.h"
#include "table/CardSite_kd.h"
#include "table/MoveCardCtrl_kd.h"
#include "table/MoveHistory_kd.h"
#include "table/MoveRule_kd.h"
#include "ui/Layout.h"
#include "ui/Widgets.h"

#include "engine/Engine.h"
#include "engine/Resources.h"

// --- the bars and pop-ups of play ----------------------------------------------------------

void GameControl_kd::BindLoopParts() {
  eng::GameObject* uiRoot = UiRootObject();
  // The bar hangs from the scene's top-bar holder (kept at the screen's top edge), or from
  // the root with an anchor of its own.
  if (uiTopGo) uiTop = uiTopGo->GetComponentInChildren<UITop_kd>(true);
  if (!uiTop)
    if (eng::GameObject* o = FindOrMake("UITop", "Prefabs/kd/UITop_kd", uiTopGo ? uiTopGo : uiRoot)) {
      uiTop = o->GetComponentInChildren<UITop_kd>(true);
      if (!uiTopGo) {
        auto* anchor = o->AddComponent<ui::UIAnchor>();
        anchor->side = 4;  // top
        anchor->offset = {0, o->localPosition.y};
        uiTopGo = o;
      }
    }
  if (uiTop) uiTop->onMarkTap = Wire([](GameControl_kd& c) { c.OnWinnableMarkTap(); });
  // The frame shares the cards' table units, so it lives beside them.
  if (eng::GameObject* o = FindOrMake("UIHint", "Prefabs/kd/UIHint_kd", uiCardsContainerGo ? uiCardsContainerGo : uiRoot))
    uiHint = o->GetComponent<UIHint_kd>();
  uiNoHint = FindOrMake("uiNoHint", "Prefabs/kd/UINoHint", uiRoot);
  if (eng::GameObject* o = FindOrMake("UIAutoComplete", "Prefabs/kd/UIAutoComplete", uiRoot))
    uiAutoComplete = o->GetComponent<UIAutoComplete>();
}

// --- win ---------------------------------------------------------------------------------------

void GameControl_kd::AfterMove(bool mayWin) {
  if (mayWin && CheckGameWin()) return;
  CheckGamePoint();
}

bool GameControl_kd::CheckGameWin() {
  if (isWin) return true;
  for (const CardSite_kd* s : cardSiteList) {
    const CardBase_kd* top = s->GetTopCard();
    if (!top || top->rank != 13) return false;
  }
  if (cardSiteList.empty()) return false;
  isWin = true;
  autoPlaying = false;
  ShowGameWin(true);
  return true;
}

void GameControl_kd::ShowGameWin(bool win) {
  if (!win) {
    if (uiGameWin && uiGameWin->IsShowing()) uiGameWin->Show(false);
    return;
  }
  // The table makes way for the win screen: nothing stays in the player's hand, and a held
  // card lies at its place at once (hidden, it could not fly there).
  CancelDrags(false);
  // The offer is over.
  if (uiAutoComplete && uiAutoComplete->IsShowing()) uiAutoComplete->Show(false);
  // The final clock stands from here; a won game is never resumed.
  if (Stats_kd* stats = Stats_kd::Instance()) stats->Pause();
  // The blanked save and the booked win are one transaction: after a kill the game is either
  // still there to finish or won and booked, never both and never neither.
  std::optional<GameSaveData::Batch> batch;
  if (GameSaveData::Instance()) batch.emplace();
  SetEmptyHistory();
  RefreshTopBar();
  // The win screen books the result; the table then makes way for it and the bar invites
  // the next game.
  if (uiGameWin) {
    uiGameWin->Show(true);
    // A game begun before midnight is booked in the window of the day it was won.
    if (ScoreStats_kd* scores = ScoreStats_kd::Instance()) scores->FollowCalendar();
    uiGameWin->SetData(WinResult());
    ShowCards(false);
    ShowFlashing(true);
    ShowDailyBottomTip();
  }
  batch.reset();
  // The play time of the won game, as the clock shows it, under the won game's own kind.
  if (Stats_kd* stats = Stats_kd::Instance())
    SendToBoth("time_kd", gameType == GameType::daily ? "dayDaily" : GAStats::LevelText(), stats->time());
}

UIGameWin_kd::GameResult GameControl_kd::WinResult() {
  UIGameWin_kd::GameResult r;
  r.daily = gameType == GameType::daily;
  r.date = gameDateTime;
  if (Stats_kd* stats = Stats_kd::Instance()) {
    stats->Pause();
    stats->SetWin();  // the win bonus joins the score
    r.score = stats->score;
    r.moves = stats->moves;
    r.seconds = stats->timeElapse;
    r.clockText = stats->time();
  }
  if (const GameSetting_kd* s = GameSetting_kd::Instance(); !s || s->solverCompare) r.solverMoves = SolverMovesForDeal();
  return r;
}

// --- the auto-complete offer -------------------------------------------------------------------

bool GameControl_kd::showAuto() const {
  // Descending by one from each card to the next; suits and colours are not looked at.
  for (const CardAnchor_kd* col : cardAnchorList)
    for (size_t k = 0; k + 1 < col->cardStack.size(); ++k)
      if (col->cardStack[k]->rank - col->cardStack[k + 1]->rank != 1) return false;
  return true;
}

bool GameControl_kd::CheckGamePoint() {
  const bool ordered = showAuto();
  if (!uiAutoComplete) return ordered;
  // A table being dealt or rebuilt is not the player's (its emptied columns look ordered): a
  // late check of a move made before the deal must not offer a run over it.
  if (!ordered || IsDealing()) {
    uiAutoComplete->Show(false);
  } else if (!uiAutoComplete->IsShowing()) {
    uiAutoComplete->Show(true, Callback<bool>([this](bool confirmed) {
      if (!confirmed || isWin || IsRoutineRunning(autoPlayRoutine_) || IsDealing() || !showAuto()) return;
      // A hint glide gives way: left running, its end would hand the table back to the player
      // in the middle of the run.
      CancelHint();
      autoPlaying = true;
      autoPlayRoutine_ = StartRoutine(DoAutoPlaying());
    }));
  }
  return ordered;
}

// --- the auto-complete run ---------------------------------------------------------------------

void GameControl_kd::QueueAutoMove(CardSlot_kd* source, CardSlot_kd* site) {
  CardBase_kd* card = source->GetTopCard();
  if (!card) return;
  // 1. Recorded like a player's move: the foundation's 10 points and one move.
  if (MoveHistory_kd* history = MoveHistory_kd::Instance())
    history->Add(Move_kd::CreateMove(source->anchorIndex, site->anchorIndex, 1, false, 0, false));
  // 2. At double speed; the card belongs to the foundation from the start of its flight.
  auto flight = std::make_unique<MoveCardCtrl_kd>(site);
  flight->speedRate = 2;
  flight->SmartMove({card}, Callback<MoveCardCtrl_kd::State>([site](MoveCardCtrl_kd::State) { site->Refresh(); }));
  site->AddCards({card});
  movingList.push_back(std::move(flight));
  // The source lets the card go.
  source->PopCards(1);
}

eng::Routine GameControl_kd::DoAutoPlaying() {
  if (isWin) co_return;
  MoveRule_kd* rule = MoveRule_kd::Instance();
  for (;;) {
    // 2.1 A pass over the table whenever the last flights have landed.
    while (movingList.empty()) {
      if (CheckGameWin()) co_return;
      CardSlot_kd* site = nullptr;
      bool queued = false;
      // Waste first.
      if (cardDraw && cardDraw->GetTopCard() && rule && rule->SmartMoveSite(cardDraw->GetTopCard(), cardDraw, site)) {
        QueueAutoMove(cardDraw, site);
        queued = true;
      }
      if (!queued) {
        // One column card, then one free-cell card (judged with that column card home).
        for (CardAnchor_kd* col : cardAnchorList)
          if (CardBase_kd* top = col->GetTopCard(); top && rule && rule->SmartMoveSite(top, col, site)) {
            QueueAutoMove(col, site);
            queued = true;
            break;
          }
        for (CardDeposit_kd* cell : cardDepositList)
          if (CardBase_kd* top = cell->GetTopCard(); top && rule && rule->SmartMoveSite(top, cell, site)) {
            QueueAutoMove(cell, site);
            queued = true;
            break;
          }
      }
      if (isWin) co_return;
      if (!queued) {
        // Ordered columns always give a card to play; a table that does not (cards left in
        // the stock) goes back to the player rather than hold the game forever.
        autoPlaying = false;
        co_return;
      }
    }
    // 2.2 The first queued flight, one frame at a time.
    MoveCardCtrl_kd* first = movingList.front().get();
    first->OnUpdate();
    co_await eng::WaitFrame{};
    // A landed flight leaves the queue.
    if (!movingList.empty() && movingList.front().get() == first && first->state == MoveCardCtrl_kd::State::none)
      movingList.erase(movingList.begin());
  }
}

void GameControl_kd::StopPlayHelpers() {
  if (uiAutoComplete && uiAutoComplete->IsShowing()) uiAutoComplete->Show(false);
  StopRoutine(autoPlayRoutine_);
  movingList.clear();
  CancelHint();
}

// --- undo --------------------------------------------------------------------------------------

void GameControl_kd::UndoMove() {
  // 1. Not while the program moves cards, and not after a win.
  if (autoPlaying || isWin) return;
  // A card still held flies home first: the undo may take its pile apart.
  CancelDrags();
  // The last move, if any.
  MoveHistory_kd* history = MoveHistory_kd::Instance();
  if (!history) return;
  std::optional<Move_kd> move = history->Pop();
  if (!move) return;
  SoundManager::Play("undo");
  // 4. The pile the cards went to gives them back to the pile they came from.
  if (move->to >= 0 && move->to < static_cast<int>(allCardSlot.size())) {
    CardSlot_kd* to = allCardSlot[move->to];
    // Cards still flying onto that pile turn back: its flight is over (left waiting, it
    // would fire later, when other cards happen to come to rest there).
    if (to->moveCtrl && (to->moveCtrl->state == MoveCardCtrl_kd::State::smart_move ||
                         to->moveCtrl->state == MoveCardCtrl_kd::State::reverse_move))
      to->moveCtrl->Clear();
    to->ReverseMove(*move);
  }
  // 5. Only points earned are taken back: undoing a move out of a foundation gives nothing back.
  if (move->score > 0)
    if (Stats_kd* stats = Stats_kd::Instance()) stats->MinusScore(move->score);
  RefreshTopBar();
}

void GameControl_kd::RefreshTopBar() {
  if (uiTop) uiTop->Refresh();
}
