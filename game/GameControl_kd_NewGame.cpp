// Starting a game: choosing the deal, clearing the table, dealing, the deal snapshot that a
// restart reads, the restart itself and the playability estimate of a trial layout.
#include "game/GameControl_kd.h"

#include "game/CardSolvableRound_kd.h"
#include "game/DealCardsAni_kd.h"
#include "game/SolvableData_kd.h"
#include "game/Stats_kd.h"
#include "game/Utils.h"
#include "records/ScoreStats_kd.h"
#include "records/TotalStats_kd.h"
#include "services/GAStats.h"
#include "services/GameSaveData.h"
#include "services/GameSetting_kd.h"
#include "table/CardAnchor_kd.h"
#include "table/CardDeck_kd.h"
#include "table/CardDeposit_kd.h"
#include "table/CardDraw_kd.h"
#include "table/CardSite_kd.h"
#include "table/MoveCardCtrl_kd.h"
#include "table/MoveHistory_kd.h"

#include "engine/Engine.h"
#include "engine/Log.h"

#include <utility>

std::shared_ptr<CardSolvableRound_kd> GameControl_kd::PickDeal() {
  dealNumber = 0;
  if (!firstDeal_.empty()) {
    std::string text = std::move(firstDeal_);
    firstDeal_.clear();
    const uint32_t number = std::exchange(firstDealNumber_, 0);
    std::string why;
    if (auto round = CardSolvableRound_kd::Parse(text, &why)) {
      dealNumber = number;
      return round;
    }
    eng::Log::Error("the deal asked for does not read, a random one is dealt: " + why);
  }
  if (auto round = PickEndlessDeal()) return round;
  GameSetting_kd* settings = GameSetting_kd::Instance();
  const int level = settings ? settings->diff : 1;
  SolvableData_kd* data = SolvableData_kd::Instance();
  return data ? data->GetRandomRound(level) : nullptr;
}

void GameControl_kd::StartNewGame(bool /*isTrue*/, int /*i*/) {
  // An endless deal not graded yet: the game starts once the worker has graded it.
  if (DeferNewGameForGrade()) return;
  // A card held when the deal begins (a late advertisement answer) is let go; the table is
  // dealt anew, so it need not fly.
  CancelDrags(false);
  // The play time of the game before and the game mode; then the abandoned game is reported.
  ReportGameStart(GameType::normal);
  PostLastGameStats();
  // A normal game of today.
  ShowCards(true);
  gameType = GameType::normal;
  gameDateTime = eng::Engine::Get().clock().Today();
  std::shared_ptr<CardSolvableRound_kd> deal = PickDeal();
  // The new-game report.
  if (GAStats* g = GAStats::Instance()) g->NewGame(GAStats::MissionText(static_cast<int>(gameType), gameDateTime));
  BeginGame(std::move(deal));
}

void GameControl_kd::BeginGame(std::shared_ptr<CardSolvableRound_kd> deal) {
  // A game waiting for its endless deal's grade is replaced.
  StopEndlessWait();
  // The seven-day window follows the calendar, also in a run left open past midnight.
  if (ScoreStats_kd* scores = ScoreStats_kd::Instance()) {
    scores->FollowCalendar();
    scores->GetTodayHighScore();
  }
  // The bar's flashing (after a win) stops.
  ShowFlashing(false);
  // A new deal replaces one still being laid out; the routine clears the table first.
  if (dealCardAni) dealCardAni->StopDeal();
  StopRoutine(newGameRoutine_);
  StopRoutine(restartRoutine_);
  newGameRoutine_ = StartRoutine(DoStartNewGame2(std::move(deal)));
}

eng::Routine GameControl_kd::DoStartNewGame2(std::shared_ptr<CardSolvableRound_kd> round) {
  // 1. The auto-complete offer closes (with its run and any hint glide), and so does the win screen.
  StopPlayHelpers();
  ShowGameWin(false);
  Stats_kd* stats = Stats_kd::Instance();
  // The clock stops.
  if (stats && !stats->pause) stats->Pause();
  // 3. Leaving a game in progress counts as a lost game (not before the first deal, not after a win).
  const bool countLost = dealReplacesLostGame_;
  dealReplacesLostGame_ = true;
  if (!gameInit && !isWin && countLost)
    if (TotalStats_kd* total = TotalStats_kd::Instance())
      total->SetGameStats(GameSetting_kd::Instance()->diff, false, 0, 0, 0);
  // Hands off the table while it is dealt.
  gameInit = false;
  isWin = false;
  autoPlaying = true;
  // Score, moves and clock start again.
  if (stats) {
    stats->Pause();
    stats->Reset();
  }
  // Every pile and card starts empty and face up.
  if (cardDraw) cardDraw->Clear();
  if (cardDeck) cardDeck->Clear();
  movingList.clear();
  StopFlights();
  ResetCardsState();
  dealList_.assign(deck.begin(), deck.end());
  for (CardDeposit_kd* c : cardDepositList) c->Clear();
  for (CardSite_kd* s : cardSiteList) s->Clear();
  for (CardAnchor_kd* a : cardAnchorList) a->Clear();
  Utils::Shuffle(dealList_);
  // 9. Trial layout of the shuffled cards (the random deal's shape) and its estimate.
  std::vector<CardBase_kd*> rest = dealList_;
  for (size_t p = 0; p < cardAnchorList.size(); ++p) {
    const size_t n = std::min(p + 1, rest.size());
    cardAnchorList[p]->AddCards(std::vector<CardBase_kd*>(rest.begin(), rest.begin() + static_cast<long>(n)));
    rest.erase(rest.begin(), rest.begin() + static_cast<long>(n));
  }
  const bool playable = CheckAble2Win(rest, cardAnchorList);
  // 10. (The columns are emptied before the wait, so no card lies on a pile it has not reached.)
  for (CardAnchor_kd* a : cardAnchorList) a->Clear();
  for (CardBase_kd* c : dealList_) c->SetSlot(nullptr);
  if (!playable) co_await eng::WaitFrame{};
  ResetCardDuration(0.1f);
  // The deal itself, card by card from the stock.
  if (dealCardAni) dealCardAni->StartDeal(&dealList_, cardDeck, cardAnchorList, std::move(round));
  while (dealCardAni && !dealCardAni->finish) co_await eng::WaitFrame{};
  // Flights at their normal speed again, and every column laid out.
  ResetCardDuration(0.2f);
  for (CardAnchor_kd* a : cardAnchorList) a->SetRefresh();
  if (cardDeck) cardDeck->SetRefresh();
  // 14. The running score is blanked, so no older saved game is resumed; the undo list starts empty.
  GameSaveData* save = GameSaveData::Instance();
  // The blanked score and the new snapshot land together: a restart never meets a half snapshot.
  std::optional<GameSaveData::Batch> batch;
  if (save) batch.emplace();
  if (save) save->Save(Stats_kd::saveDataName(), "");
  if (MoveHistory_kd* history = MoveHistory_kd::Instance()) history->Clear();
  // 15. The deal snapshot that a restart rebuilds from.
  if (save) {
    if (cardDeck) save->Save(cardDeck->type, cardDeck->ToJsonString());
    for (CardAnchor_kd* a : cardAnchorList) save->Save(a->type, a->ToJsonString());
  }
  batch.reset();
  // The table is the player's.
  autoPlaying = false;
  gameSinceReport = true;
}

bool GameControl_kd::CheckAble2Win(const std::vector<CardBase_kd*>& deck, const std::vector<CardAnchor_kd*>& anchorList) {
  int a = 0, r = 0, k = 0;
  for (size_t i = 0; i < anchorList.size(); ++i) {
    const CardBase_kd* top = anchorList[i]->GetTopCard();
    if (!top) continue;
    if (top->rank == 1) ++k;
    for (size_t j = 0; j < anchorList.size(); ++j)
      if (i != j && anchorList[j]->CanDropCard(top)) ++a;
  }
  for (const CardBase_kd* c : deck) {
    if (c->rank == 1) ++k;
    for (const CardAnchor_kd* col : anchorList)
      if (col->CanDropCard(c)) ++r;
  }
  return (r > 5) + (a >= 2) + (k >= 1) >= 2;
}

void GameControl_kd::RestartGame() {
  // A deal still being laid out has no snapshot yet: the restart waits for the table.
  if (IsRoutineRunning(newGameRoutine_)) return;
  // The deal on the table is played again instead of the one being graded.
  StopEndlessWait();
  CancelDrags(false);
  PostLastGameStats();
  StopPlayHelpers();
  if (GAStats* g = GAStats::Instance()) g->ReplayGame(GAStats::MissionText(static_cast<int>(gameType), gameDateTime));
  StopRoutine(restartRoutine_);
  restartRoutine_ = StartRoutine(DoRestartGame());
}

bool GameControl_kd::RebuildFromSnapshot() {
  GameSaveData* save = GameSaveData::Instance();
  if (!save) return false;
  bool ok = true;
  if (cardDeck) {
    const std::string stock = save->Load(cardDeck->type);
    if (!stock.empty()) ok = cardDeck->FromJsonString(stock, deck) && ok;
  }
  for (CardAnchor_kd* a : cardAnchorList) ok = a->FromJsonString(save->Load(a->type), deck) && ok;
  int placed = 0;
  for (CardSlot_kd* s : allCardSlot) placed += s->Count();
  return ok && placed == static_cast<int>(deck.size());
}

eng::Routine GameControl_kd::DoRestartGame() {
  // Hands off the table while it is rebuilt.
  autoPlaying = true;
  // The table is cleared, with its undo list.
  if (MoveHistory_kd* history = MoveHistory_kd::Instance()) history->Clear();
  if (cardDeck) cardDeck->Clear();
  if (cardDraw) cardDraw->Clear();
  for (CardDeposit_kd* c : cardDepositList) c->Clear();
  for (CardAnchor_kd* a : cardAnchorList) a->Clear();
  for (CardSite_kd* s : cardSiteList) s->Clear();
  StopFlights();
  ResetCardsState();
  // 2. A snapshot that does not give back all 52 cards (a damaged store) cannot be replayed:
  //    a fresh deal is better than a table with cards missing.
  if (!RebuildFromSnapshot()) {
    eng::Log::Error("the deal snapshot is missing or damaged; a new game is dealt instead");
    autoPlaying = false;
    // The player asked to play this deal again, not to give it up.
    dealReplacesLostGame_ = false;
    StartNewGame(false, 0);
    co_return;
  }
  // One frame later score, moves and clock start again, and no saved game is left to resume.
  co_await eng::WaitFrame{};
  if (Stats_kd* stats = Stats_kd::Instance()) stats->Reset();
  SetEmptyHistory();
  autoPlaying = false;
  gameSinceReport = true;
  for (CardSlot_kd* s : allCardSlot) s->SetRefresh();
}
