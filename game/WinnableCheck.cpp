// The "still winnable?" worker: one solver run per position on a std::jthread.
#include "game/WinnableCheck.h"

#include <algorithm>

WinnableCheck::WinnableCheck() : limits_() {}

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

std::optional<WinnableCheck::Outcome> WinnableCheck::Run(uint64_t hash, const solver::Table& table, const Limits& limits,
                                                        const std::stop_token& stop) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  const Clock::time_point deadline = start + limits.deadline;
  uint64_t budget = limits.firstRound;
  for (;;) {
    if (stop.stop_requested()) return std::nullopt;
    const Clock::time_point roundStart = Clock::now();
    solver::Options o;
    o.nodeBudget = budget;
    o.stop = stop;
    solver::Result r = solver::Solve(table, o);
    if (stop.stop_requested()) return std::nullopt;
    if (r.status != solver::Status::GaveUp) {
      Outcome out{hash, VerdictOf(r.status), {}};
      if (out.verdict == Verdict::winnable) out.moves = std::move(r.moves);
      return out;
    }
    // A round starts the search afresh, so the next one must fit in what is left of the time
    // at the speed this one ran; one that could not search much further is not worth starting.
    const Clock::time_point now = Clock::now();
    const double secondsLeft = std::chrono::duration<double>(deadline - now).count();
    if (secondsLeft <= 0) return Outcome{hash, Verdict::unknown, {}};
    const double roundSeconds = std::max(1e-6, std::chrono::duration<double>(now - roundStart).count());
    const double perSecond = static_cast<double>(std::max<uint64_t>(r.nodes, 1)) / roundSeconds;
    const double next = std::min({secondsLeft * perSecond, 4.0 * static_cast<double>(budget),
                                  static_cast<double>(limits.maxNodes)});
    if (next < 2.0 * static_cast<double>(budget)) return Outcome{hash, Verdict::unknown, {}};
    budget = static_cast<uint64_t>(next);
  }
}

void WinnableCheck::Check(uint64_t hash, solver::Table table, const Limits& limits) {
  Cancel();
  Reap();
  auto finished = std::make_shared<std::atomic<bool>>(false);
  std::jthread t([this, hash, limits, finished, table = std::move(table)](std::stop_token stop) {
    if (std::optional<Outcome> out = Run(hash, table, limits, stop)) {
      std::lock_guard lock(mutex_);
      // Told to stop while the answer was on its way: dropped all the same.
      if (!stop.stop_requested()) done_.push_back(std::move(*out));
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
