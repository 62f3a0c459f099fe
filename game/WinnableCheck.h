// The "still winnable?" worker: asks the solver about one position at a time on its own thread.
#pragma once

#include "solver/Solver.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <thread>
#include <vector>

// The worker only ever sees its own copy of the table (plain solver data), never a game object.
// A new check tells the one running to stop; its answer is then dropped. Answers are collected
// by the main thread (TakeResults) in a later frame.
class WinnableCheck {
 public:
  enum class Verdict { unknown = 0, winnable = 1, lost = 2 };
  struct Outcome {
    uint64_t hash = 0;
    Verdict verdict = Verdict::unknown;
    std::vector<solver::Move> moves;  // winnable: the solver's way home
  };
  // Positions the solver may expand for one check: about a tenth of a second on a phone-class
  // core, so a verdict comes before the player's next move.
  static constexpr uint64_t kNodeBudget = 60000;

  explicit WinnableCheck(uint64_t nodeBudget = kNodeBudget) : nodeBudget_(nodeBudget) {}
  ~WinnableCheck();  // stops and joins every check still running
  WinnableCheck(const WinnableCheck&) = delete;
  WinnableCheck& operator=(const WinnableCheck&) = delete;

  // The position's identity for the cache: the piles exactly as they lie.
  static uint64_t Hash(const solver::Table& table);
  // What the solver's answer means for the mark.
  static Verdict VerdictOf(solver::Status status);

  void Check(uint64_t hash, solver::Table table);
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
  uint64_t nodeBudget_;
  std::mutex mutex_;
  std::vector<Outcome> done_;
  std::vector<Job> jobs_;  // the last one is current; earlier ones were told to stop
};
