// The "still winnable?" worker: asks the solver about one position at a time on its own thread.
#pragma once

#include "solver/Solver.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <utility>
#include <thread>
#include <vector>

// The worker only ever sees its own copy of the table (plain solver data), never a game object.
// A new check tells the one running to stop; its answer is then dropped. Answers are collected
// by the main thread (TakeResults) in a later frame.
//
// A check has a time limit: the solver is run in rounds of growing node budgets, each sized
// by the speed the last round measured so that it ends by the deadline; the clock and the stop
// request are looked at between rounds. The first round always runs in full, so a position
// the solver settles within it (a fresh deal, a table with no move left) gets the same answer
// on any machine, however loaded.
class WinnableCheck {
 public:
  enum class Verdict { unknown = 0, winnable = 1, lost = 2 };
  struct Outcome {
    uint64_t hash = 0;
    Verdict verdict = Verdict::unknown;
    std::vector<solver::Move> moves;  // winnable: the solver's way home
  };
  struct Limits {
    // About the time between two moves of a quick player: the verdict is there before the next.
    std::chrono::milliseconds deadline{100};
    uint64_t firstRound = 4000;  // positions; a few milliseconds on a phone-class core
    uint64_t maxNodes = 4000000;  // no round beyond this, whatever the clock says
  };

  WinnableCheck();
  explicit WinnableCheck(Limits limits) : limits_(limits) {}
  ~WinnableCheck();  // stops and joins every check still running
  WinnableCheck(const WinnableCheck&) = delete;
  WinnableCheck& operator=(const WinnableCheck&) = delete;

  // The position's identity for the cache: the piles exactly as they lie.
  static uint64_t Hash(const solver::Table& table);
  // What the solver's answer means for the mark.
  static Verdict VerdictOf(solver::Status status);
  // The search itself, on the calling thread: rounds until a verdict, the deadline or `stop`.
  // Returns nothing when stopped (the answer is no longer wanted).
  static std::optional<Outcome> Run(uint64_t hash, const solver::Table& table, const Limits& limits,
                                    const std::stop_token& stop);

  void Check(uint64_t hash, solver::Table table) { Check(hash, std::move(table), limits_); }
  void Check(uint64_t hash, solver::Table table, const Limits& limits);
  // Stops the check in progress (its answer is dropped).
  void Cancel();
  bool Busy() const;
  // Answers of finished checks since the last call.
  std::vector<Outcome> TakeResults();

 private:
  struct Job {
    std::jthread thread;
    std::shared_ptr<std::atomic<bool>> finished;
  };
  void Reap();
  Limits limits_;
  std::mutex mutex_;
  std::vector<Outcome> done_;
  std::vector<Job> jobs_;  // the last one is current; earlier ones were told to stop
};
