// The controller's "still winnable?" side: feeds the worker the positions, keeps its answers,
// the mark's rewind, and the solver's solution of the deal for the win screen and its replay.
#include "game/GameControl_kd.h"

#include "table/MoveCardCtrl_kd.h"
#include "game/UITop_kd.h"
#include "screens/UIMessageBoxNY.h"
#include "services/GameSetting_kd.h"
#include "table/CardBase_kd.h"
#include "table/CardSlot_kd.h"
#include "records/UIGameWin_kd.h"
#include "table/MoveHistory_kd.h"
#include "ui/Localization.h"

#include <algorithm>
#include <chrono>

namespace {
constexpr float kPlayFlightSeconds = 0.2f;  // a card's flight in play (as a new deal sets it)
bool MarkOn() {
  const GameSetting_kd* s = GameSetting_kd::Instance();
  return !s || s->winnableMark != 0;
}
int HistoryCount() {
  const MoveHistory_kd* h = MoveHistory_kd::Instance();
  return h ? h->Count() : 0;
}
}  // namespace

solver::Table GameControl_kd::CurrentTable() const {
  solver::Table t;
  FillTable(t);
  return t;
}

void GameControl_kd::FillTable(solver::Table& t) const {
  auto cardOf = [](const CardBase_kd* c) { return solver::Card{static_cast<uint8_t>(c->suit), static_cast<uint8_t>(c->rank)}; };
  const auto& piles = allCardSlot;
  const int n = static_cast<int>(piles.size());
  for (auto& f : t.foundations) f.clear();
  for (auto& c : t.columns) c.clear();
  t.freeCells.fill(std::nullopt);
  for (int i = 0; i < 4 && i < n; ++i)
    for (const CardBase_kd* c : piles[i]->cardStack) t.foundations[i].push_back(cardOf(c));
  for (int i = 0; i < 4 && solver::kFreeCellPile0 + i < n; ++i)
    if (const CardBase_kd* c = piles[solver::kFreeCellPile0 + i]->GetTopCard()) t.freeCells[i] = cardOf(c);
  for (int i = 0; i < 8 && solver::kColumnPile0 + i < n; ++i)
    for (const CardBase_kd* c : piles[solver::kColumnPile0 + i]->cardStack) t.columns[i].push_back(cardOf(c));
}

WinnableCheck::Verdict GameControl_kd::WinnableVerdict() const {
  auto it = winnableCache_.find(winnableAsked_);
  return it == winnableCache_.end() ? WinnableCheck::Verdict::unknown : it->second.verdict;
}

bool GameControl_kd::WinnableChecking() const { return winnableCheck_ && winnableCheck_->Busy(); }

void GameControl_kd::WinnableTick() {
  if (!winnableCheck_) winnableCheck_ = std::make_unique<WinnableCheck>();
  for (WinnableCheck::Outcome& o : winnableCheck_->TakeResults()) {
    const uint64_t hash = o.hash;
    winnableCache_[hash] = std::move(o);
    if (solverFigurePending_ && hash == solverFigureHash_) ShowSolverFigure();
  }
  if (winnableHeld_) return;
  if (isWin) {
    // The deal's solve for the win screen, asked again when a pause stopped it.
    if (solverFigurePending_ && !winnableCheck_->Busy()) AskSolverFigure();
    return;
  }
  solverFigurePending_ = false;
  // A replay cut short by a new game ends with its routine.
  if (replayingSolution && !IsRoutineRunning(replayRoutine_)) replayingSolution = false;
  if (!MarkOn() || replayingSolution || autoPlaying || IsDealing() || allCardSlot.size() < 18) return;
  FillTable(winnableSeen_);
  const uint64_t hash = WinnableCheck::Hash(winnableSeen_);
  if (hash != winnableAsked_) {
    // A new position: the check of the last one is no longer wanted.
    winnableAsked_ = hash;
    winnableCheck_->Cancel();
    if (!winnableCache_.contains(hash)) winnableCheck_->Check(hash, winnableSeen_);
    return;
  }
  // No way out from here: the worker looks back along the game, latest position first, for
  // one it can prove winnable, so that the rewind has somewhere to go.
  if (WinnableVerdict() != WinnableCheck::Verdict::lost || winnableCheck_->Busy() || lookedBackFrom_ == hash) return;
  const std::vector<solver::Table> trail = TrailTables();
  for (int k = static_cast<int>(trail.size()) - 2; k >= 0; --k) {
    const uint64_t h = WinnableCheck::Hash(trail[static_cast<size_t>(k)]);
    auto it = winnableCache_.find(h);
    if (it == winnableCache_.end()) {
      winnableCheck_->Check(h, trail[static_cast<size_t>(k)]);
      return;
    }
    if (it->second.verdict == WinnableCheck::Verdict::winnable) break;
  }
  lookedBackFrom_ = hash;  // a target found, or every earlier position answered
}

void GameControl_kd::StopWinnableCheck() {
  if (winnableCheck_) winnableCheck_->Cancel();
  winnableAsked_ = 0;  // asked again when play goes on
  winnableHeld_ = true;
}

void GameControl_kd::ResumeWinnableCheck() { winnableHeld_ = false; }

int GameControl_kd::RewindTarget() const {
  const std::vector<solver::Table> trail = TrailTables();
  for (int k = static_cast<int>(trail.size()) - 2; k >= 0; --k) {
    auto it = winnableCache_.find(WinnableCheck::Hash(trail[static_cast<size_t>(k)]));
    if (it != winnableCache_.end() && it->second.verdict == WinnableCheck::Verdict::winnable) return k;
  }
  return -1;
}

bool GameControl_kd::RewindSearchDone() const {
  const std::vector<solver::Table> trail = TrailTables();
  for (size_t k = 0; k + 1 < trail.size(); ++k)
    if (!winnableCache_.contains(WinnableCheck::Hash(trail[k]))) return false;
  return !WinnableChecking();
}

void GameControl_kd::OnWinnableMarkTap() {
  if (!MarkOn() || isWin || WinnableVerdict() != WinnableCheck::Verdict::lost) return;
  const ui::Localization& l = ui::Localization::Main();
  if (RewindTarget() >= 0) {
    ShowNYMessageBox(l.Get("Rewind to the last winnable position"), Callback<bool>([this](bool yes) {
                       if (yes) RewindToWinnable();
                     }));
  } else if (RewindSearchDone()) {
    ShowMessageBox(l.Get("No earlier position is winnable"));
  }
  // Otherwise the worker is still looking back; the next tap finds its answer.
}

bool GameControl_kd::RewindToWinnable() {
  const int target = RewindTarget();
  if (target < 0) return false;
  // Move by move through the player's own undo, so its score rules hold.
  for (int k = HistoryCount(); k > target; --k) UndoMove();
  return true;
}

// --- the solver's solution of the deal ---------------------------------------------------------

std::vector<solver::Table> GameControl_kd::TrailTables() const {
  // The table after each move of the history: the moves taken back, one by one, from the table
  // as it lies ([k]: after k moves).
  solver::Table t = CurrentTable();
  const MoveHistory_kd* h = MoveHistory_kd::Instance();
  const std::vector<Move_kd> none;
  const auto& moves = h ? h->Get() : none;
  std::vector<solver::Table> trail(moves.size() + 1);
  trail.back() = t;
  auto pile = [&t](int index) -> std::vector<solver::Card>* {
    if (index >= solver::kColumnPile0 && index < solver::kColumnPile0 + 8) return &t.columns[index - solver::kColumnPile0];
    if (index >= 0 && index < 4) return &t.foundations[index];
    return nullptr;
  };
  for (size_t k = moves.size(); k-- > 0;) {
    const Move_kd& m = moves[k];
    std::vector<solver::Card> taken;
    const int cnt = std::max(1, m.count);
    if (m.to >= solver::kFreeCellPile0 && m.to < solver::kFreeCellPile0 + 4) {
      auto& cell = t.freeCells[m.to - solver::kFreeCellPile0];
      if (cell) taken.push_back(*cell);
      cell.reset();
    } else if (std::vector<solver::Card>* to = pile(m.to)) {
      const size_t n = std::min(to->size(), static_cast<size_t>(cnt));
      taken.assign(to->end() - static_cast<long>(n), to->end());
      to->resize(to->size() - n);
    }
    if (m.from >= solver::kFreeCellPile0 && m.from < solver::kFreeCellPile0 + 4) {
      if (!taken.empty()) t.freeCells[m.from - solver::kFreeCellPile0] = taken.front();
    } else if (std::vector<solver::Card>* from = pile(m.from)) {
      from->insert(from->end(), taken.begin(), taken.end());
    }
    trail[k] = t;
  }
  return trail;
}

solver::Table GameControl_kd::StartTable() const { return TrailTables().front(); }

int GameControl_kd::SolverMovesForDeal() {
  // The table as dealt; at the win the history is still the game's.
  const solver::Table start = StartTable();
  solverFigureHash_ = WinnableCheck::Hash(start);
  solverFigureTable_ = start;
  auto it = winnableCache_.find(solverFigureHash_);
  if (it != winnableCache_.end() && it->second.verdict == WinnableCheck::Verdict::winnable)
    return static_cast<int>(it->second.moves.size());
  // Not solved while playing: the worker gets a longer look at it, and the win screen shows
  // the figure when it comes.
  solverFigurePending_ = true;
  AskSolverFigure();
  return -1;
}

void GameControl_kd::AskSolverFigure() {
  WinnableCheck::Limits limits;
  // Longer than a move's check, but short enough that quitting on the win screen (which waits
  // for the worker's round to end) stays quick.
  limits.deadline = std::chrono::milliseconds(1000);
  winnableCheck_->Check(solverFigureHash_, solverFigureTable_, limits);
}

void GameControl_kd::ShowSolverFigure() {
  solverFigurePending_ = false;
  auto it = winnableCache_.find(solverFigureHash_);
  const bool found = it != winnableCache_.end() && it->second.verdict == WinnableCheck::Verdict::winnable;
  if (uiGameWin) uiGameWin->ShowSolverMoves(found ? static_cast<int>(it->second.moves.size()) : 0);
}

void GameControl_kd::ReplaySolution() {
  if (!isWin || replayingSolution || IsRoutineRunning(replayRoutine_)) return;
  const solver::Table start = solverFigureTable_;
  auto it = winnableCache_.find(solverFigureHash_);
  if (it == winnableCache_.end() || it->second.moves.empty()) return;
  std::vector<solver::Move> moves = it->second.moves;
  // The table goes back to the deal: the won game is booked, so the cards may be taken back.
  std::vector<CardBase_kd*> byCard(deck);
  auto find = [&byCard](solver::Card c) -> CardBase_kd* {
    for (CardBase_kd* k : byCard)
      if (static_cast<int>(k->suit) == c.suit && k->rank == c.rank) return k;
    return nullptr;
  };
  for (CardSlot_kd* s : allCardSlot) s->PopCards(s->Count());
  auto place = [&](int index, const std::vector<solver::Card>& cards) {
    std::vector<CardBase_kd*> list;
    for (solver::Card c : cards)
      if (CardBase_kd* k = find(c)) list.push_back(k);
    if (!list.empty()) allCardSlot[static_cast<size_t>(index)]->AddCards(list);
  };
  for (int i = 0; i < 4; ++i) place(i, start.foundations[i]);
  for (int i = 0; i < 4; ++i)
    if (start.freeCells[i]) place(solver::kFreeCellPile0 + i, {*start.freeCells[i]});
  for (int i = 0; i < 8; ++i) place(solver::kColumnPile0 + i, start.columns[i]);
  for (CardSlot_kd* s : allCardSlot) s->Refresh();
  ShowGameWin(false);
  ShowCards(true);
  replayingSolution = true;
  replayRoutine_ = StartRoutine(DoReplaySolution(std::move(moves)));
}

eng::Routine GameControl_kd::DoReplaySolution(std::vector<solver::Move> moves) {
  // A moment on the deal before the first card flies.
  co_await eng::WaitForSeconds{0.4};
  for (const solver::Move& m : moves) {
    if (m.src < 0 || m.dst < 0 || m.src >= static_cast<int>(allCardSlot.size()) || m.dst >= static_cast<int>(allCardSlot.size()))
      break;
    CardSlot_kd* src = allCardSlot[static_cast<size_t>(m.src)];
    CardSlot_kd* dst = allCardSlot[static_cast<size_t>(m.dst)];
    if (src->Count() < m.count) break;
    std::vector<CardBase_kd*> cards(src->cardStack.end() - m.count, src->cardStack.end());
    // At double speed: each card from the play's own flight time, which a flight at speed
    // keeps shortened afterwards. Nothing is recorded or scored.
    for (CardBase_kd* c : cards) c->SetDuration(kPlayFlightSeconds);
    auto flight = std::make_unique<MoveCardCtrl_kd>(dst);
    flight->speedRate = 2;
    flight->SmartMove(cards, Callback<MoveCardCtrl_kd::State>([dst](MoveCardCtrl_kd::State) { dst->Refresh(); }));
    dst->AddCards(cards);
    src->PopCards(m.count);
    src->Refresh();
    while (flight->state != MoveCardCtrl_kd::State::none) {
      flight->OnUpdate();
      co_await eng::WaitFrame{};
    }
  }
  replayingSolution = false;
  // Back to the win screen as it was: the win is booked already and is not booked again.
  if (uiGameWin) {
    uiGameWin->Show(true);
    ShowCards(false);
  }
}
