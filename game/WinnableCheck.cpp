// The "still winnable?" worker: one solver run per position on a std::jthread.
#include "game/WinnableCheck.h"

WinnableCheck::~WinnableCheck() {
  for (Job& j : jobs_) j.thread.request_stop();
  jobs_.clear();  // each jthread joins as it goes
}

uint64_t WinnableCheck::Hash(const solver::Table& t) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a over the piles, a separator after each
  auto add = [&h](uint8_t b) {
    h ^= b;
    h *= 1099511628211ull;
  };
  auto card = [&add](solver::Card c) { add(static_cast<uint8_t>(c.suit * 16 + c.rank)); };
  for (const auto& col : t.columns) {
    for (solver::Card c : col) card(c);
    add(0xff);
  }
  for (const auto& cell : t.freeCells) {
    if (cell) card(*cell);
    add(0xfe);
  }
  for (const auto& f : t.foundations) {
    for (solver::Card c : f) card(c);
    add(0xfd);
  }
  return h;
}

WinnableCheck::Verdict WinnableCheck::VerdictOf(solver::Status status) {
  switch (status) {
    case solver::Status::Solved: return Verdict::winnable;
    case solver::Status::Unsolvable: return Verdict::lost;
    default: return Verdict::unknown;
  }
}

void WinnableCheck::Check(uint64_t hash, solver::Table table) {
  Cancel();
  Reap();
  auto finished = std::make_shared<std::atomic<bool>>(false);
  const uint64_t budget = nodeBudget_;
  std::jthread t([this, hash, budget, finished, table = std::move(table)](std::stop_token stop) {
    solver::Options o;
    o.nodeBudget = budget;
    solver::Result r = solver::Solve(table, o);
    if (!stop.stop_requested()) {
      Outcome out{hash, VerdictOf(r.status), {}};
      if (out.verdict == Verdict::winnable) out.moves = std::move(r.moves);
      std::lock_guard lock(mutex_);
      done_.push_back(std::move(out));
    }
    finished->store(true);
  });
  jobs_.push_back(Job{std::move(t), std::move(finished)});
}

void WinnableCheck::Cancel() {
  for (Job& j : jobs_) j.thread.request_stop();
}

bool WinnableCheck::Busy() const {
  return !jobs_.empty() && !jobs_.back().finished->load();
}

void WinnableCheck::Reap() {
  // Finished threads join at once; stopped ones still running are kept until they end.
  std::erase_if(jobs_, [](Job& j) { return j.finished->load(); });
}

std::vector<WinnableCheck::Outcome> WinnableCheck::TakeResults() {
  Reap();
  std::lock_guard lock(mutex_);
  return std::exchange(done_, {});
}
