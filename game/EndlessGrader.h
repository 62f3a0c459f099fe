// The endless deals' grading worker: grades each level's next deals before the new games that
// will want them, and a number the player asked for before anything else.
#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <stop_token>
#include <thread>
#include <utility>

// The worker sees deal numbers only and leaves what it learns in the run's memory of graded
// numbers (endless::FindKnown reads it); it never touches a game object. Destroying the grader
// stops it between two numbers and joins it (a proof under way runs to its end first).
class EndlessGrader {
 public:
  // Deals graded ahead of each followed level: the next new game's and the one after it.
  static constexpr int kAhead = 2;

  EndlessGrader();
  ~EndlessGrader();
  EndlessGrader(const EndlessGrader&) = delete;
  EndlessGrader& operator=(const EndlessGrader&) = delete;

  // Where each level's next new game looks from (0: that level is not graded ahead);
  // `current` (1..3) is graded first.
  void Follow(std::array<uint32_t, 3> from, int current);
  // A number asked for ("Play deal #N"): graded before the levels followed.
  void Ask(int level, uint32_t number);
  // Nothing asked or followed is left to grade.
  bool Idle() const;
  // Counts the finished jobs: a change tells the main thread that new answers are known.
  uint64_t Finished() const;

 private:
  struct Job {
    int level = 0;
    uint32_t from = 0;
    int deals = 1;
  };
  bool TakeJob(Job* job);  // under mutex_
  void Run(std::stop_token stop);

  mutable std::mutex mutex_;
  std::condition_variable_any wake_;
  std::array<uint32_t, 3> follow_{};
  std::array<uint32_t, 3> followed_{};  // the `from` each level was last graded ahead of
  int current_ = 1;
  std::deque<std::pair<int, uint32_t>> asked_;
  bool busy_ = false;
  uint64_t finished_ = 0;
  std::jthread thread_;  // last: it starts once the fields above exist
};
