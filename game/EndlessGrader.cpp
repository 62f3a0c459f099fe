// The endless deals' grading worker on its own std::jthread.
#include "game/EndlessGrader.h"

#include "game/EndlessDeals.h"

EndlessGrader::EndlessGrader() : thread_([this](std::stop_token stop) { Run(stop); }) {}

EndlessGrader::~EndlessGrader() {
  thread_.request_stop();  // wakes the wait and ends a search between two numbers
  if (thread_.joinable()) thread_.join();
}

void EndlessGrader::Follow(std::array<uint32_t, 3> from, int current) {
  {
    std::lock_guard lock(mutex_);
    if (from == follow_ && current == current_) return;
    follow_ = from;
    current_ = current;
  }
  wake_.notify_all();
}

void EndlessGrader::Ask(int level, uint32_t number) {
  {
    std::lock_guard lock(mutex_);
    asked_.emplace_back(level, number);
  }
  wake_.notify_all();
}

bool EndlessGrader::Idle() const {
  std::lock_guard lock(mutex_);
  return !busy_ && asked_.empty() && follow_ == followed_;
}

uint64_t EndlessGrader::Finished() const {
  std::lock_guard lock(mutex_);
  return finished_;
}

bool EndlessGrader::TakeJob(Job* job) {
  if (!asked_.empty()) {
    *job = Job{asked_.front().first, asked_.front().second, 1};
    asked_.pop_front();
    return true;
  }
  // The current level first, then the others in order.
  const int order[3] = {current_, current_ == 1 ? 2 : 1, current_ == 3 ? 2 : 3};
  for (int level : order) {
    if (level < 1 || level > 3) continue;
    const size_t i = static_cast<size_t>(level - 1);
    if (follow_[i] == followed_[i]) continue;
    followed_[i] = follow_[i];
    if (follow_[i] == 0) continue;
    *job = Job{level, follow_[i], kAhead};
    return true;
  }
  return false;
}

void EndlessGrader::Run(std::stop_token stop) {
  while (!stop.stop_requested()) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      busy_ = false;
      if (!wake_.wait(lock, stop, [&] { return TakeJob(&job); })) return;
      busy_ = true;
    }
    // Deals already graded are answered from memory, so only the new ones cost anything.
    uint32_t from = job.from;
    for (int k = 0; k < job.deals && !stop.stop_requested(); ++k) {
      std::optional<endless::Deal> deal = endless::Find(job.level, from, stop);
      if (!deal || deal->number >= endless::kLastNumber) break;
      from = deal->number + 1;
    }
    std::lock_guard lock(mutex_);
    ++finished_;
  }
}
