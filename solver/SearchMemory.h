// What a Searcher keeps between searches: nodes, queue, seen positions and column scan.
#pragma once

#include <cstdint>
#include <vector>

#include "solver/Engine.h"
#include "solver/HashSets.h"
#include "solver/Heuristic.h"

namespace solver::engine {

// An expanded position of the best-first search, with the move that reached it.
struct Node {
  Pos pos;
  uint32_t parent;
  Mv mv;
  uint16_t depth;
};

// A position waiting in the best-first queue: only its expanded parent and the move from there
// are stored, and the position is rebuilt when it comes out of the queue.
struct Open {
  uint32_t parent;
  Mv mv;
};

// The best-first queue: one last-in-first-out list per priority, the lowest taken first. The
// entries of all lists lie in one array, in the order they were queued, each linking to the one
// queued before it at its priority: queuing writes to the array's end only, and clearing touches
// only the priorities used.
class OpenQueue {
 public:
  void Clear() {
    for (int b = minBucket_; b <= maxBucket_; ++b) head_[b] = kNone;
    count_ = 0;
    minBucket_ = INT32_MAX;
    maxBucket_ = -1;
  }
  // (The sizes are kept in plain counters: the queue is fed several times per position.)
  [[gnu::always_inline]] void Push(Open o, int prio) {
    if (prio < 0) prio = 0;
    if (prio >= heads_) {
      head_.resize(prio + 64, kNone);
      heads_ = prio + 64;
    }
    if (count_ == room_) {
      room_ = count_ ? count_ * 2 : 1024;
      entries_.resize(room_);
    }
    entries_[count_] = Entry{o, head_[prio]};
    head_[prio] = static_cast<uint32_t>(count_++);
    if (prio < minBucket_) minBucket_ = prio;
    if (prio > maxBucket_) maxBucket_ = prio;
  }
  // False when the queue is empty.
  bool PopBest(Open& o) {
    while (minBucket_ <= maxBucket_ && head_[minBucket_] == kNone) ++minBucket_;
    if (minBucket_ > maxBucket_) return false;
    const Entry& e = entries_[head_[minBucket_]];
    head_[minBucket_] = e.next;
    o = e.open;
    return true;
  }
  int LastPrio() const { return minBucket_; }  // of the entry PopBest took last
  size_t Bytes() const { return entries_.capacity() * sizeof(Entry) + head_.capacity() * sizeof(uint32_t); }

 private:
  static constexpr uint32_t kNone = UINT32_MAX;
  struct Entry {
    Open open;
    uint32_t next;  // the entry queued before it at the same priority
  };
  std::vector<Entry> entries_;  // the first count_ are in use
  size_t count_ = 0;
  size_t room_ = 0;  // entries_.size()
  int heads_ = 0;  // head_.size()
  std::vector<uint32_t> head_;  // per priority: its latest entry
  int minBucket_ = INT32_MAX;   // no entry lies below it
  int maxBucket_ = -1;          // nor above this one
};

struct Searcher::Impl {
  std::vector<Node> nodes;  // expanded positions
  OpenQueue open;
  HashSet64 seen;
  HashSet128 seen128;
  ColScan scan;

  // Steps of the best-first search (BestFirst.cpp).
  uint32_t AddNode(Open o, const Weights& w, Pos& next);  // next: the node's position
  void Won(SearchResult& res, const Pos& root0, uint32_t idx, Mv last, Pos* sorted);
  std::vector<Mv> Reconstruct(const Pos& root, uint32_t idx, const Mv* last) const;
};

}  // namespace solver::engine
