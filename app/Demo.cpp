// The demo player: reading the table for the solver, choosing tap or drag, touching cards and
// buttons through the event system, checking every move, and the headless demo run.
#include "app/Demo.h"

#include "game/GameControl_kd.h"
#include "game/Stats_kd.h"
#include "game/UIAutoComplete.h"
#include "records/UIGameWin_kd.h"
#include "screens/UIBottom_kd.h"
#include "screens/UIGameTipBox_kd.h"
#include "table/CardDraw_kd.h"
#include "table/CardSlot_kd.h"
#include "table/MoveRule_kd.h"
#include "ui/Controls.h"
#include "ui/Render.h"
#include "ui/Widgets.h"

#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace {

// Plays deals from start to win through nested coroutines: DemoRun reads the table, asks the
// solver once for a full list of moves, and PlayMove turns each into pointer events and compares
// the table afterwards with what the rules expect. ReplayRun does the same with given lines. The
// nested steps cannot return a value, so they report through the shared stepError_. The next step
// clears that text, so it must be read straight after the await. RunToEnd steps the engine from
// outside for runs that have no frame loop of their own.
constexpr double kFrame = 1.0 / 60.0;
constexpr double kSettleSeconds = 5;     // a move's flight and layout end well within this
constexpr double kDealSeconds = 30;      // a deal (or the win screen's way to the next one)
constexpr double kWinSeconds = 30;       // from the last move (or the auto-complete) to the win screen
// Where a dragged card is let go, from the target's drop reference (its top card, or the pile):
// a little below it for a column and a little above it for the top row, so that the pile
// above or below (whose drop window reaches 110 units) does not take the card first.
constexpr float kColumnDropDy = -45;
constexpr float kTopRowDropDy = 45;

// Looked up again on each call because a routine may sleep across many frames; null when no
// controller exists, so callers test it.
GameControl_kd* Ctrl() { return GameControl_kd::gameControl; }

// A move of one card from pile 10 to pile 3 reads "10 -> 3, 1 card".
std::string MoveText(const solver::Move& m) {
  return std::to_string(m.src) + " -> " + std::to_string(m.dst) + ", " + std::to_string(m.count) +
         (m.count == 1 ? " card" : " cards");
}

// Where the table differs from the expected one, for the failure line.
std::string Difference(const solver::Table& got, const solver::Table& want) {
  // Reports the first difference only. Foundations are named by array index, free cells and
  // columns by pile number, so columns[2] is reported as column 12.
  for (int i = 0; i < 4; ++i)
    if (got.foundations[i] != want.foundations[i]) return "foundation " + std::to_string(i) + " differs";
  for (int i = 0; i < 4; ++i)
    if (got.freeCells[i] != want.freeCells[i]) return "free cell " + std::to_string(6 + i) + " differs";
  for (int i = 0; i < 8; ++i)
    if (got.columns[i] != want.columns[i]) return "column " + std::to_string(10 + i) + " differs";
  return "the tables agree";
}

}  // namespace

// The current value is the fallback, so scene data without the field leaves the key as it was.
void Demo::Configure(const eng::Json& data) { startKey = eng::FieldOr(data, "startKey", startKey); }

void Demo::Update() {
  if (!startKey) return;
  const eng::InputState& in = eng::Engine::Get().input;
  for (const eng::InputEvent& k : in.keysDownThisFrame)
    if (k.key == startKey && !k.ctrl) {
      // The same key starts and stops. A run started here plays the deal as it lies and has no
      // output stream, so a failure shows only in the log.
      if (IsRunning()) Stop();
      else StartDemo(1, nullptr);
      // One toggle a frame: a second press in the same frame would stop the run just started.
      return;
    }
}

Demo* Demo::Find(eng::Engine& engine) {
  // An existing player is reused, so calling this after every scene load does not stack up
  // several.
  if (Demo* d = engine.FindObjectOfType<Demo>()) return d;
  GameControl_kd* ctrl = Ctrl();
  return ctrl ? ctrl->gameObject->AddComponent<Demo>() : nullptr;
}

int Demo::RunToEnd(eng::Engine& engine, Demo& demo) {
  // A frame may destroy the component along with its scene. The reference then turns false, the
  // loop ends and the result is 1 instead of a read from a dead object.
  eng::Ref<Demo> ref(&demo);
  while (ref && ref->IsRunning() && !engine.QuitRequested()) engine.Frame(kFrame);
  return ref ? ref->ExitCode() : 1;
}

// run_ keeps its id after the routine has ended by itself, so the id alone does not prove that a
// run is going on.
bool Demo::IsRunning() const { return run_ != 0 && IsRoutineRunning(run_); }

// Leaves exitCode_ and the results in place; they are reset only when the next run starts.
void Demo::Stop() {
  if (run_) StopRoutine(run_);
  run_ = 0;
}

void Demo::StartDemo(int games, std::ostream* out, bool freshFirst) {
  // Ends an earlier run first, or two routines would queue presses and releases into each other's
  // gestures.
  Stop();
  out_ = out;
  exitCode_ = 0;
  results_.clear();
  // A count of zero or less is played as one game.
  run_ = StartRoutine(DemoRun(std::max(1, games), freshFirst));
}

void Demo::StartReplay(std::string dealText, std::vector<Replay::Line> lines, std::ostream* out) {
  Stop();
  out_ = out;
  exitCode_ = 0;
  results_.clear();
  // The text and the lines are moved into the routine's own parameters, since it goes on reading
  // them long after this call has returned.
  run_ = StartRoutine(ReplayRun(std::move(dealText), std::move(lines)));
}

void Demo::Print(const std::string& line) {
  // Flushed line by line so that progress shows while a long run is still going. The stream must
  // outlive the run.
  if (out_) *out_ << line << "\n" << std::flush;
}

solver::Table Demo::ReadTable(const GameControl_kd& ctrl) { return ctrl.CurrentTable(); }

// --- what is on the screen -----------------------------------------------------------------

bool Demo::Idle() const {
  const GameControl_kd* c = Ctrl();
  // Without a controller the table counts as busy, so waiting code runs into its time limit
  // instead of going on with nothing to play.
  if (!c || c->IsDealing() || c->autoPlaying) return false;
  for (const CardSlot_kd* s : c->allCardSlot) {
    if (s->needRefresh) return false;
    // Both none and normal_move count as at rest here; any other state means that the pile's cards
    // are still under way.
    if (s->moveCtrl && s->moveCtrl->state != MoveCardCtrl_kd::State::none &&
        s->moveCtrl->state != MoveCardCtrl_kd::State::normal_move)
      return false;
    // The draw pile has a second mover besides moveCtrl, and that one has to be at none.
    if (auto* w = dynamic_cast<const CardDraw_kd*>(s); w && w->stackMove && w->stackMove->state != MoveCardCtrl_kd::State::none)
      return false;
  }
  // The piles can be at rest while a single card still flies, so each card's own state and tween
  // are checked as well.
  for (const CardBase_kd* card : c->deck)
    if (card->state != CardBase_kd::State::ide || (card->tween && card->tween->enabled)) return false;
  return true;
}

eng::Vec2 Demo::ScreenOfTable(eng::Vec2 u) const {
  const GameControl_kd* c = Ctrl();
  ui::UIRoot* root = ui::UIRoot::Active();
  if (!c || !root) return u;
  // Card positions are in the units of the cards' container. When none is set, the controller's
  // object supplies the matrix.
  const eng::GameObject* container = c->uiCardsContainerGo ? c->uiCardsContainerGo : c->gameObject;
  return root->RootToScreen(container->WorldMatrix().Apply(u));
}

std::optional<eng::Vec2> Demo::TouchPoint(const CardBase_kd* card) const {
  ui::UIRoot* root = ui::UIRoot::Active();
  if (!root || !card) return std::nullopt;
  // The upper part of a card stays visible under the cards lying on it; try there first.
  const eng::Vec3 p = card->GetPosition();
  static const float kDy[] = {30, 38, 22, 44, 14, 6, 0, -12, -24, -36};
  static const float kDx[] = {0, -18, 18};
  for (float dy : kDy)
    for (float dx : kDx) {
      // Up to 30 points are tried, ten heights with three sideways offsets each. A point counts
      // only if the widget hit there belongs to this very card, so a press can't pick up a card
      // lying over it.
      const eng::Vec2 px = ScreenOfTable({p.x + dx, p.y + dy});
      const ui::UIWidget* w = ui::HitTest(*root, px);
      if (w && w->gameObject->GetComponentInParent<CardBase_kd>() == card) return px;
    }
  return std::nullopt;
}

// --- input ---------------------------------------------------------------------------------

eng::Routine Demo::TapAt(eng::Vec2 px) {
  eng::Engine& e = eng::Engine::Get();
  e.QueueInput({eng::InputType::PointerDown, px});
  // Press and release go into separate frames, and the last wait lets the release be handled
  // before the caller looks at the result.
  co_await eng::WaitFrame{};
  e.QueueInput({eng::InputType::PointerUp, px});
  co_await eng::WaitFrame{};
}

eng::Routine Demo::DragFrom(eng::Vec2 from, eng::Vec2 to) {
  eng::Engine& e = eng::Engine::Get();
  const int steps = fast ? 4 : 14;
  e.QueueInput({eng::InputType::PointerDown, from});
  co_await eng::WaitFrame{};
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    // With 4 steps the first move covers 0.25 * 0.25 * 2.5, about 16% of the way. At the last step
    // t is 1 and so is s, so the pointer stands exactly on the target before the release.
    const float s = t * t * (3 - 2 * t);  // ease in and out, as a hand moves
    e.QueueInput({eng::InputType::PointerMove, {from.x + (to.x - from.x) * s, from.y + (to.y - from.y) * s}});
    co_await eng::WaitFrame{};
  }
  e.QueueInput({eng::InputType::PointerUp, to});
  co_await eng::WaitFrame{};
}

eng::Routine Demo::TapObject(eng::GameObject* target, std::string what) {
  stepError_.clear();
  ui::UIRoot* root = ui::UIRoot::Active();
  // An inactive target is refused before the hit test, as its position would say nothing about
  // what a player can press.
  if (!target || !target->activeInHierarchy() || !root) {
    stepError_ = what + " is not on the screen";
    co_return;
  }
  const eng::Vec3 w = target->WorldPosition();
  const eng::Vec2 px = root->RootToScreen({w.x, w.y});
  const ui::UIWidget* hit = ui::HitTest(*root, px);
  bool onTarget = false;
  // Walks up from the widget hit, so a label or picture inside the button counts as the button,
  // while a pop-up covering it does not.
  for (const eng::GameObject* o = hit ? hit->gameObject : nullptr; o && !onTarget; o = o->parent())
    onTarget = o == target;
  if (!onTarget) {
    stepError_ = what + " cannot be touched: " + (hit ? hit->gameObject->name : std::string("nothing")) + " lies on it";
    co_return;
  }
  // An empty stepError_ after this means that the tap was made, not that the button did anything;
  // callers wait for the effect themselves.
  co_await TapAt(px);
}

eng::Routine Demo::Pause(double seconds) {
  // Zero ends at once without giving up a frame, which keeps fast runs short.
  if (seconds > 0) co_await eng::WaitForSeconds{seconds};
}

eng::Routine Demo::Settle() {
  // One frame for the pile to lay out, then until every flight has landed. A winning move
  // ends it too: the win screen takes the cards off the table, flights and all.
  auto settled = [this] {
    const GameControl_kd* c = Ctrl();
    return Idle() || (c && c->isWin);
  };
  co_await eng::WaitFrame{};
  const double until = eng::Engine::Get().time.time + kSettleSeconds;
  while (!settled() && eng::Engine::Get().time.time < until) co_await eng::WaitFrame{};
  // Tested once more after the loop, so a table that comes to rest on the very last frame still
  // counts.
  stepError_ = settled() ? "" : "the table did not settle";
}

// --- games ---------------------------------------------------------------------------------

eng::Routine Demo::WaitPlayable() {
  stepError_.clear();
  const double until = eng::Engine::Get().time.time + kDealSeconds;
  auto playable = [&] {
    const GameControl_kd* c = Ctrl();
    // A won table can look idle as well, so the win flag and the win screen are ruled out
    // separately. If all holds at once, no frame passes.
    return c && !c->gameInit && !c->isWin && Idle() && !(c->uiGameWin && c->uiGameWin->IsShowing());
  };
  while (!playable() && eng::Engine::Get().time.time < until) co_await eng::WaitFrame{};
  if (!playable()) stepError_ = "no game came to the table";
}

eng::Routine Demo::NewGameFromWinScreen() {
  stepError_.clear();
  GameControl_kd* c = Ctrl();
  UIGameWin_kd* win = c ? c->uiGameWin : nullptr;
  if (!win || !win->IsShowing()) {
    stepError_ = "the win screen is not showing";
    co_return;
  }
  // The buttons wait while a new record is celebrated.
  const double until = eng::Engine::Get().time.time + kDealSeconds;
  while (win->playingAni && eng::Engine::Get().time.time < until) co_await eng::WaitFrame{};
  co_await Pause(fast ? 0 : 1.0);
  co_await TapObject(win->uiNewGameBtn ? win->uiNewGameBtn->gameObject : nullptr, "the win screen's New Game button");
  // WaitPlayable clears stepError_, so a failed tap has to end the routine here or its message
  // would be lost.
  if (!stepError_.empty()) co_return;
  co_await WaitPlayable();
}

eng::Routine Demo::NewGameFromMenu() {
  stepError_.clear();
  GameControl_kd* c = Ctrl();
  UIBottom_kd* bar = c ? c->uiBottom : nullptr;
  UIGameTipBox_kd* menu = c ? c->uiGameTipBox : nullptr;
  // Both parts are checked before anything is tapped, so a missing menu does not leave the bar
  // slid open.
  if (!bar || !menu) {
    stepError_ = "the bottom bar or the game menu is missing";
    co_return;
  }
  if (!bar->menuShowing) {
    co_await TapObject(bar->uiUpDownBtn, "the bar's slide button");
    if (!stepError_.empty()) co_return;
    // The bar needs time to slide in; the hit test for the Game button uses the positions of the
    // moment.
    co_await Pause(0.4);
  }
  co_await TapObject(bar->uiGameBtn ? bar->uiGameBtn->gameObject : nullptr, "the bar's Game button");
  if (!stepError_.empty()) co_return;
  co_await Pause(0.35);
  co_await TapObject(menu->uiNewGameBtn ? menu->uiNewGameBtn->gameObject : nullptr, "the menu's New Game button");
  if (!stepError_.empty()) co_return;
  // The game starts once the host has answered the advertisement request.
  const double until = eng::Engine::Get().time.time + kDealSeconds;
  while (menu->IsShowing() && eng::Engine::Get().time.time < until) co_await eng::WaitFrame{};
  // WaitPlayable does not look at the menu: the old deal behind it could pass as playable at once,
  // which is why the menu's closing is awaited first.
  co_await WaitPlayable();
}

eng::Routine Demo::PlayMove(solver::Move m, GameResult* result) {
  stepError_.clear();
  GameControl_kd* c = Ctrl();
  const int piles = c ? static_cast<int>(c->allCardSlot.size()) : 0;
  // Pile numbers may come straight from a replay, so they are checked before they index
  // allCardSlot. Without a controller the pile count is 0 and no number fits.
  if (!c || m.src < 0 || m.src >= piles || m.dst < 0 || m.dst >= piles || m.count < 1) {
    stepError_ = "there is no such move on this table";
    co_return;
  }
  CardSlot_kd* src = c->allCardSlot[m.src];
  CardSlot_kd* dst = c->allCardSlot[m.dst];
  const solver::Table before = ReadTable(*c);
  solver::Table expected = before;
  std::string rulesSay;
  // The rules are applied to a copy. An illegal move is still tried on the table, to see whether
  // the game refuses it too.
  const bool legal = solver::ApplyMove(expected, m, &rulesSay);
  // Guards the subtraction below: a count larger than the pile would wrap round to a huge index.
  if (src->Count() < m.count) {
    stepError_ = "pile " + std::to_string(m.src) + " holds " + std::to_string(src->Count()) +
                 (src->Count() == 1 ? " card" : " cards");
    co_return;
  }
  // The lowest card of the moving group: with 5 cards in the pile and a count of 2 it is index 3.
  CardBase_kd* card = src->cardStack[src->cardStack.size() - static_cast<size_t>(m.count)];
  const std::optional<eng::Vec2> touch = TouchPoint(card);
  if (!touch) {
    stepError_ = "its card cannot be touched (something lies on it)";
    co_return;
  }
  // A tap sends the touched card and all above it where the game chooses; tap when that is
  // the move's target, as a player who knows the game would.
  const std::vector<CardBase_kd*> group(src->cardStack.end() - m.count, src->cardStack.end());
  CardSlot_kd* tapTarget = nullptr;
  const MoveRule_kd* rule = MoveRule_kd::Instance();
  // Illegal moves are always dragged, because a tap goes where the game chooses and would not test
  // the given target. Without a rule object the move is dragged too.
  const bool tap = legal && card->clickable && rule &&
                   rule->SmartMove(std::to_string(src->anchorIndex), group, src, tapTarget) && tapTarget == dst;
  if (tap) {
    co_await TapAt(*touch);
    ++result->taps;
  } else {
    const CardBase_kd* top = dst->GetTopCard();
    const eng::Vec3 ref = top ? top->GetPosition() : dst->Position();
    const bool column = m.dst >= solver::kColumnPile0;
    const eng::Vec3 at = card->GetPosition();
    // Works with a shift, not an end point, so the finger keeps its place on the card. A card at y
    // 60 going onto a column's top card at y -100 is shifted by -100 - 45 - 60 = -205 units,
    // turned into pixels.
    const eng::Vec2 delta = ScreenOfTable({ref.x, ref.y + (column ? kColumnDropDy : kTopRowDropDy)}) -
                            ScreenOfTable({at.x, at.y});
    co_await DragFrom(*touch, *touch + delta);
    ++result->drags;
  }
  co_await Settle();
  // Copied because stepError_ is about to be overwritten with the verdict on the move.
  const std::string settled = stepError_;
  const solver::Table after = ReadTable(*c);
  if (legal && after == expected && settled.empty()) {
    ++result->moves;
    co_return;
  }
  // The order matters: an unchanged table is reported as a refusal even if it also failed to
  // settle, and the comparison of tables comes last, when nothing simpler explains the failure.
  if (!legal && after == before) stepError_ = "the game refused it: " + rulesSay;
  else if (!legal) stepError_ = "the game took a move the rules refuse (" + rulesSay + ")";
  else if (after == before) stepError_ = "the game refused a move the rules allow (" + std::string(tap ? "tap" : "drag") + ")";
  else if (!settled.empty()) stepError_ = settled;
  else stepError_ = "the game played it differently: " + Difference(after, expected);
}

eng::Routine Demo::WaitWin() {
  stepError_.clear();
  const double until = eng::Engine::Get().time.time + kWinSeconds;
  auto won = [] {
    const GameControl_kd* c = Ctrl();
    // Both are needed: isWin can be set before the screen has opened, and the next game starts
    // from a button on that screen.
    return c && c->isWin && c->uiGameWin && c->uiGameWin->IsShowing();
  };
  while (!won() && eng::Engine::Get().time.time < until) co_await eng::WaitFrame{};
  if (!won()) stepError_ = "the win screen did not open";
}

void Demo::FinishGame(GameResult r) {
  const int n = static_cast<int>(results_.size()) + 1;
  if (r.error.empty() && r.won) {
    Print("game " + std::to_string(n) + ": won in " + std::to_string(r.moves) + " moves (" + std::to_string(r.drags) +
          " drags, " + std::to_string(r.taps) + " taps), score " + std::to_string(r.score) + ", time " + r.time);
  } else {
    // Stays 1 for the rest of the run; a later won game does not clear it.
    exitCode_ = 1;
    eng::Log::Error("demo: game " + std::to_string(n) + " failed: " + r.error);
    Print("game " + std::to_string(n) + ": FAILED after " + std::to_string(r.moves) + " moves: " + r.error);
  }
  results_.push_back(std::move(r));
}

eng::Routine Demo::DemoRun(int games, bool freshFirst) {
  for (int g = 0; g < games; ++g) {
    GameResult r;
    GameControl_kd* c = Ctrl();
    if (c && c->uiGameWin && c->uiGameWin->IsShowing()) {
      co_await NewGameFromWinScreen();
    } else if (g == 0 && freshFirst && c && !c->gameInit && Stats_kd::Instance() && Stats_kd::Instance()->moves > 0) {
      // The old deal must be at rest before the menu is opened. A table without moves skips this
      // branch, being fresh already.
      co_await WaitPlayable();
      if (stepError_.empty()) co_await NewGameFromMenu();
    } else {
      co_await WaitPlayable();
    }
    // A failed game ends the whole run, since the next one would start from an unknown state. The
    // summary is still printed.
    if (!stepError_.empty()) {
      r.error = stepError_;
      FinishGame(std::move(r));
      break;
    }
    c = Ctrl();
    // Solved once for the whole deal. Later moves rely on each earlier one having come out exactly
    // as expected, which PlayMove checks.
    const solver::Result solved = solver::Solve(ReadTable(*c));
    if (solved.status != solver::Status::Solved) {
      r.error = solved.status == solver::Status::Invalid ? "the solver reads the table as no legal table"
                                                         : "the solver found no solution";
      FinishGame(std::move(r));
      break;
    }
    for (size_t i = 0; i < solved.moves.size(); ++i) {
      c = Ctrl();
      // The offer to finish the deal by itself: a player takes it.
      if (acceptAutoComplete && c && c->uiAutoComplete && c->uiAutoComplete->IsShowing() &&
          !c->uiAutoComplete->IsClosing()) {
        co_await TapObject(c->uiAutoComplete->uiConfirm ? c->uiAutoComplete->uiConfirm->gameObject : nullptr,
                           "the auto-complete button");
        if (!stepError_.empty()) r.error = stepError_;
        // Leaves the loop whether or not the tap worked: the game plays the remaining moves
        // itself, or r.error is set.
        break;
      }
      if (c && c->isWin) break;
      co_await PlayMove(solved.moves[i], &r);
      if (!stepError_.empty()) {
        // Counted from 1, so the first move in the list is reported as move 1.
        r.error = "move " + std::to_string(i + 1) + " (" + MoveText(solved.moves[i]) + "): " + stepError_;
        break;
      }
      co_await Pause(fast ? 0 : 0.15);
    }
    if (r.error.empty()) {
      co_await WaitWin();
      r.error = stepError_;
    }
    if (r.error.empty()) {
      r.won = true;
      if (Stats_kd* s = Stats_kd::Instance()) {
        r.score = s->score;
        r.time = s->lastFormatTime;
        r.moves = s->moves;  // the game's own count, the auto-complete's moves included
      }
    }
    // Noted before the result is moved away, after which r.error can no longer be relied on.
    const bool failed = !r.error.empty();
    FinishGame(std::move(r));
    if (failed) break;
  }
  int won = 0;
  for (const GameResult& r : results_) won += r.won;
  Print("demo: " + std::to_string(won) + " of " + std::to_string(games) + (games == 1 ? " game" : " games") + " won");
  // Also covers games never begun: 2 won of 5 asked for gives 1.
  if (won < games) exitCode_ = 1;
}

eng::Routine Demo::ReplayRun(std::string dealText, std::vector<Replay::Line> lines) {
  GameResult r;
  co_await WaitPlayable();
  if (!stepError_.empty()) {
    Print("replay: " + stepError_);
    exitCode_ = 1;
    co_return;
  }
  GameControl_kd* c = Ctrl();
  // An empty text skips the comparison and plays the lines on whatever deal is on the table.
  if (!dealText.empty()) {
    const std::optional<solver::Table> deal = solver::ParseDealText(dealText);
    if (!deal || ReadTable(*c) != *deal) {
      Print(deal ? "replay: the table is not the deal asked for" : "replay: the deal text does not read");
      exitCode_ = 1;
      co_return;
    }
  }
  for (const Replay::Line& l : lines) {
    // A win with lines left over ends the replay without counting as a failure.
    if (Ctrl()->isWin) {
      Print("replay: the game was won before line " + std::to_string(l.line));
      break;
    }
    co_await PlayMove(l.move, &r);
    if (!stepError_.empty()) {
      Print("replay: line " + std::to_string(l.line) + " (" + MoveText(l.move) + ") refused: " + stepError_);
      exitCode_ = 1;
      break;
    }
    co_await Pause(fast ? 0 : 0.15);
  }
  if (exitCode_ == 0) {
    // The last card on a foundation opens the win screen a moment later.
    co_await Pause(1.0);
  }
  c = Ctrl();
  // The win is only reported. A replay whose lines were all played keeps exit code 0 even if the
  // game is not finished.
  const bool won = c && c->isWin;
  r.won = won;
  Print("replay: " + std::to_string(r.moves) + (r.moves == 1 ? " move" : " moves") + " played; won: " +
        (won ? "yes" : "no"));
  // Stored directly, because FinishGame would treat a game that is not won as failed and set the
  // exit code.
  results_.push_back(std::move(r));
}

int RunDemo(eng::Engine& engine, int games, std::ostream& out) {
  Demo* demo = Demo::Find(engine);
  if (!demo) {
    out << "demo: the game scene is not running\n";
    return 1;
  }
  // Set before the start so that the first drag already takes 4 steps and no pauses fall between
  // moves.
  demo->fast = true;
  demo->StartDemo(games, &out, /*freshFirst=*/true);
  return Demo::RunToEnd(engine, *demo);
}
