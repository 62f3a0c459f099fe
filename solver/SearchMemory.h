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

// The best-first queue: one bucket per priority, the lowest taken first.
class OpenQueue {
 public:
  void Clear() {
    for (auto& b : buckets_) b.clear();
    minBucket_ = 0;
  }
  void Push(Open o, int prio) {
    if (prio < 0) prio = 0;
    if (static_cast<size_t>(prio) >= buckets_.size()) buckets_.resize(prio + 64);
    buckets_[prio].push_back(o);
    if (prio < minBucket_) minBucket_ = prio;
  }
  // False when the queue is empty.
  bool PopBest(Open& o) {
    while (minBucket_ < static_cast<int>(buckets_.size()) && buckets_[minBucket_].empty()) ++minBucket_;
    if (minBucket_ >= static_cast<int>(buckets_.size())) return false;
    o = buckets_[minBucket_].back();
    buckets_[minBucket_].pop_back();
    return true;
  }

 private:
  std::vector<std::vector<Open>> buckets_;
  int minBucket_ = 0;
};

struct Searcher::Impl {
  std::vector<Node> nodes;  // expanded positions
  OpenQueue open;
  HashSet64 seen;
  HashSet128 seen128;
  ColScan scan;

  // Steps of the best-first search (BestFirst.cpp).
  uint32_t AddNode(Open o, const Weights& w);
  void Won(SearchResult& res, const Pos& root0, uint32_t idx, Mv last, Pos* sorted);
  std::vector<Mv> Reconstruct(const Pos& root, uint32_t idx, const Mv* last) const;
};

}  // namespace solver::engine
