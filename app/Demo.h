// The demo player: the solver plays the deal on the table through the taps and drags a player
// makes, on to the win screen and the next deal; the replay plays a given move list the same way.
#pragma once

#include "app/Replay.h"

#include "solver/Solver.h"

#include "engine/Math.h"
#include "engine/Object.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Engine;
}

class CardBase_kd;
class CardSlot_kd;
class GameControl_kd;

// Every move goes through the event system as pointer presses, moves and releases at screen
// pixels: a tap when tapping a card would send it where the move wants it (the game's own
// choice of target), a drag onto the target pile otherwise. After each move the table must be
// exactly what the rules make of it; a move the game refuses or plays differently is a fault
// of the game or of the solver and stops the run loudly.
//
// In the window the D key plays the deal on the table to its end (D again stops).
class Demo : public eng::Component {
 public:
  struct GameResult {
    bool won = false;
    int moves = 0;  // as the game counts them once won (auto-complete included), else played
    int taps = 0, drags = 0;
    int score = 0;
    std::string time;   // the game clock at the win
    std::string error;  // why the game stopped; empty when it went to its end
  };

  int startKey = 'd';             // 0: no key
  bool fast = false;              // headless runs: quick drags, no pause between moves
  bool acceptAutoComplete = true;  // take the auto-complete offer as a player would

  void Configure(const eng::Json& data) override;  // "startKey"
  void Update() override;

  // The scene's demo player (made on the controller's object when it has none); nullptr when
  // no game scene runs.
  static Demo* Find(eng::Engine& engine);
  // Steps the engine at 60 frames a second until the player's run has ended; its exit code.
  static int RunToEnd(eng::Engine& engine, Demo& demo);

  // Plays `games` games: the deal on the table (a fresh one when `freshFirst` and the table has
  // seen moves), then each next deal from the win screen's New Game button. With `out`, one
  // line per game and a summary line.
  void StartDemo(int games, std::ostream* out, bool freshFirst = false);
  // Plays the lines on the deal `dealText` (which must be the one on the table).
  void StartReplay(std::string dealText, std::vector<Replay::Line> lines, std::ostream* out);
  void Stop();
  bool IsRunning() const;
  // 0 when every game was won (a replay: every line was played), else 1.
  int ExitCode() const { return exitCode_; }
  const std::vector<GameResult>& Results() const { return results_; }

  // The table as the solver sees it (columns, free cells, foundations).
  static solver::Table ReadTable(const GameControl_kd& ctrl);

 private:
  eng::Routine DemoRun(int games, bool freshFirst);
  eng::Routine ReplayRun(std::string dealText, std::vector<Replay::Line> lines);
  // The routines below leave their failure in stepError_ (empty on success).
  eng::Routine WaitPlayable();
  eng::Routine NewGameFromWinScreen();
  eng::Routine NewGameFromMenu();
  eng::Routine PlayMove(solver::Move m, GameResult* result);
  eng::Routine WaitWin();
  eng::Routine TapObject(eng::GameObject* target, std::string what);
  eng::Routine TapAt(eng::Vec2 px);
  eng::Routine DragFrom(eng::Vec2 from, eng::Vec2 to);
  eng::Routine Settle();
  eng::Routine Pause(double seconds);

  bool Idle() const;
  std::optional<eng::Vec2> TouchPoint(const CardBase_kd* card) const;
  eng::Vec2 ScreenOfTable(eng::Vec2 units) const;
  void Print(const std::string& line);
  void FinishGame(GameResult r);

  std::ostream* out_ = nullptr;
  eng::RoutineId run_ = 0;
  int exitCode_ = 0;
  std::string stepError_;
  std::vector<GameResult> results_;
};

// Plays `games` fresh deals on the game scene running in `engine` (stepping it itself), one
// line per game and a summary line on `out`; 0 when every game was won, else 1.
int RunDemo(eng::Engine& engine, int games, std::ostream& out);
