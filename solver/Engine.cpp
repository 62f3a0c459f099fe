// The search engine: packed positions, canonical Zobrist hashing, move generation under this
// game's rules, safe automatic foundation moves, best-first search and exhaustive search.
//
// Canonical hash: a position is fully described, whatever the order of its columns and free
// cells, by saying for every card what lies under it: another card, the bottom of a column, a
// free cell or its foundation. The hash is the XOR of Z[card][under] over the cards, so it is
// the same for positions that differ only by the order of columns or free cells, and a move of
// a whole run changes one term only (the run's lowest card gets a new "under").
#include "solver/Engine.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <climits>
#include <string>

namespace solver::engine {
namespace {

constexpr int kUnderBottom = 0, kUnderCell = 1, kUnderHome = 2;  // cards are 4..55

struct Zobrist {
  uint64_t z[56][56];
  uint64_t z2[56][56];
  Zobrist() {
    uint64_t s = 0x9E3779B97F4A7C15ull;
    auto next = [&s]() {
      uint64_t x = (s += 0x9E3779B97F4A7C15ull);
      x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
      x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
      return x ^ (x >> 31);
    };
    for (auto& row : z)
      for (auto& v : row) v = next();
    for (auto& row : z2)
      for (auto& v : row) v = next();
  }
};
const Zobrist kZ;

inline uint64_t Z(int card, int under) { return kZ.z[card][under]; }

}  // namespace

uint64_t FullHash(const Pos& p) {
  uint64_t h = 0;
  int s = 0;
  for (int c = 0; c < 8; ++c) {
    for (int i = 0; i < p.len[c]; ++i) h ^= Z(p.card[s + i], i ? p.card[s + i - 1] : kUnderBottom);
    s += p.len[c];
  }
  for (int j = 0; j < 4; ++j)
    if (p.cell[j]) h ^= Z(p.cell[j], kUnderCell);
  for (int su = 0; su < 4; ++su)
    for (int r = 1; r <= p.home[su]; ++r) h ^= Z(MakeC8(su, r), kUnderHome);
  return h;
}

Pos FromTable(const Table& t) {
  Pos p{};
  int s = 0;
  for (int c = 0; c < 8; ++c) {
    for (Card k : t.columns[c]) p.card[s++] = MakeC8(k.suit, k.rank);
    p.len[c] = static_cast<uint8_t>(t.columns[c].size());
  }
  for (int j = 0; j < 4; ++j) p.cell[j] = t.freeCells[j] ? MakeC8(t.freeCells[j]->suit, t.freeCells[j]->rank) : 0;
  for (const auto& f : t.foundations)
    if (!f.empty()) p.home[f.back().suit] = f.back().rank;
  p.hash = FullHash(p);
  return p;
}

namespace {

// ---------------------------------------------------------------------------------------------
// Position operations (hash kept up to date).

inline int UnderAt(const Pos& p, int start, int idx) { return idx ? p.card[start + idx - 1] : kUnderBottom; }

// Moves the top k cards of column a onto column b.
inline void ColToCol(Pos& p, int a, int b, int k) {
  const int sa = p.Start(a), la = p.len[a];
  const int sb = p.Start(b), lb = p.len[b];
  const int x = p.card[sa + la - k];
  p.hash ^= Z(x, UnderAt(p, sa, la - k)) ^ Z(x, lb ? p.card[sb + lb - 1] : kUnderBottom);
  C8 tmp[52];
  std::memcpy(tmp, p.card + sa + la - k, k);
  const int total = p.Total();
  // Remove from a.
  const int endA = sa + la;
  std::memmove(p.card + endA - k, p.card + endA, total - endA);
  p.len[a] = static_cast<uint8_t>(la - k);
  // Insert at the end of b.
  const int endB = (b > a ? sb - k : sb) + lb;
  std::memmove(p.card + endB + k, p.card + endB, (total - k) - endB);
  std::memcpy(p.card + endB, tmp, k);
  p.len[b] = static_cast<uint8_t>(lb + k);
}

inline C8 PopCol(Pos& p, int a) {
  const int sa = p.Start(a), la = p.len[a];
  const C8 x = p.card[sa + la - 1];
  const int total = p.Total();
  std::memmove(p.card + sa + la - 1, p.card + sa + la, total - (sa + la));
  p.len[a] = static_cast<uint8_t>(la - 1);
  p.hash ^= Z(x, UnderAt(p, sa, la - 1));
  return x;  // caller adds the new "under" term
}

inline void PushCol(Pos& p, int b, C8 x) {
  const int sb = p.Start(b), lb = p.len[b];
  const int total = p.Total();
  const int endB = sb + lb;
  std::memmove(p.card + endB + 1, p.card + endB, total - endB);
  p.card[endB] = x;
  p.len[b] = static_cast<uint8_t>(lb + 1);
  p.hash ^= Z(x, lb ? p.card[endB - 1] : kUnderBottom);
}

inline void Apply(Pos& p, Mv m) {
  if (m.src < 8) {
    if (m.dst < 8) {
      ColToCol(p, m.src, m.dst, m.count);
      return;
    }
    const C8 x = PopCol(p, m.src);
    if (m.dst < kHomeLoc) {
      p.cell[m.dst - kCellLoc] = x;
      p.hash ^= Z(x, kUnderCell);
    } else {
      p.home[Suit(x)]++;
      p.hash ^= Z(x, kUnderHome);
    }
    return;
  }
  // From a free cell.
  const C8 x = p.cell[m.src - kCellLoc];
  p.cell[m.src - kCellLoc] = 0;
  p.hash ^= Z(x, kUnderCell);
  if (m.dst < 8) {
    PushCol(p, m.dst, x);
  } else if (m.dst >= kHomeLoc) {
    p.home[Suit(x)]++;
    p.hash ^= Z(x, kUnderHome);
  } else {
    p.cell[m.dst - kCellLoc] = x;
    p.hash ^= Z(x, kUnderCell);
  }
}

// Safe to play home at once (never needed again in the tableau, taking cards back from the
// foundations aside): Aces and twos; otherwise when both cards of the other colour one rank
// lower are home already.
inline bool SafeHome(const Pos& p, C8 x) {
  const int r = Rank(x), s = Suit(x);
  if (p.home[s] != r - 1) return false;
  if (r <= 2) return true;
  const int o = Colour(x) ? 0 : 2;
  return p.home[o] >= r - 1 && p.home[o + 1] >= r - 1;
}

// Plays every safe card home; records the moves when `out` is given.
inline void AutoPlay(Pos& p, std::vector<Mv>* out) {
  bool again = true;
  while (again) {
    again = false;
    for (int j = 0; j < 4; ++j) {
      const C8 x = p.cell[j];
      if (x && SafeHome(p, x)) {
        Mv m{static_cast<uint8_t>(kCellLoc + j), static_cast<uint8_t>(kHomeLoc + Suit(x)), 1};
        Apply(p, m);
        if (out) out->push_back(m);
        again = true;
      }
    }
    int s = 0;
    for (int c = 0; c < 8; ++c) {
      const int l = p.len[c];
      if (l) {
        const C8 x = p.card[s + l - 1];
        if (SafeHome(p, x)) {
          Mv m{static_cast<uint8_t>(c), static_cast<uint8_t>(kHomeLoc + Suit(x)), 1};
          Apply(p, m);
          if (out) out->push_back(m);
          again = true;
          s += l - 1;
          continue;
        }
      }
      s += l;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Move generation.

constexpr int kMaxMoves = 256;

// Length of the ordered run on top of a column (>= 1 for a non-empty column).
inline int RunLen(const Pos& p, int start, int len) {
  if (!len) return 0;
  int k = 1;
  while (k < len && Stacks(p.card[start + len - k - 1], p.card[start + len - k])) ++k;
  return k;
}

int GenMoves(const Pos& p, int freeCells, Mv* out) {
  int n = 0;
  int start[8], run[8];
  int emptyCols = 0, firstEmpty = -1;
  int s = 0;
  for (int c = 0; c < 8; ++c) {
    start[c] = s;
    run[c] = RunLen(p, s, p.len[c]);
    if (!p.len[c]) {
      ++emptyCols;
      if (firstEmpty < 0) firstEmpty = c;
    }
    s += p.len[c];
  }
  int occupied = 0, firstFreeCell = -1;
  for (int j = 0; j < 4; ++j) {
    if (p.cell[j]) ++occupied;
    else if (firstFreeCell < 0) firstFreeCell = j;
  }
  const int emptyCells = freeCells > occupied ? freeCells - occupied : 0;
  const int limit = 1 + emptyCells + emptyCols;

  auto add = [&](int src, int dst, int count) {
    out[n++] = Mv{static_cast<uint8_t>(src), static_cast<uint8_t>(dst), static_cast<uint8_t>(count)};
  };
  // 1. To the foundations (the safe ones were played already).
  for (int j = 0; j < 4; ++j)
    if (p.cell[j] && p.home[Suit(p.cell[j])] == Rank(p.cell[j]) - 1) add(kCellLoc + j, kHomeLoc + Suit(p.cell[j]), 1);
  for (int c = 0; c < 8; ++c)
    if (p.len[c]) {
      const C8 x = p.card[start[c] + p.len[c] - 1];
      if (p.home[Suit(x)] == Rank(x) - 1) add(c, kHomeLoc + Suit(x), 1);
    }
  // 2. Runs onto non-empty columns (one possible count per pair).
  for (int b = 0; b < 8; ++b) {
    if (!p.len[b]) continue;
    const C8 top = p.card[start[b] + p.len[b] - 1];
    const int need = Rank(top) - 1;  // rank of the run's lowest card
    if (need < 1) continue;
    for (int a = 0; a < 8; ++a) {
      if (a == b || !p.len[a]) continue;
      const C8 atop = p.card[start[a] + p.len[a] - 1];
      const int k = need - Rank(atop) + 1;
      if (k < 1 || k > run[a] || k > limit) continue;
      const C8 low = p.card[start[a] + p.len[a] - k];
      if ((low ^ top) & 2) add(a, b, k);
    }
    // Free cell cards onto it.
    for (int j = 0; j < 4; ++j)
      if (p.cell[j] && Stacks(top, p.cell[j])) add(kCellLoc + j, b, 1);
  }
  // 3. To an empty column (all empty columns are alike: the first one).
  if (firstEmpty >= 0) {
    for (int a = 0; a < 8; ++a) {
      if (!p.len[a]) continue;
      int maxK = std::min(run[a], limit);
      if (maxK == p.len[a]) --maxK;  // moving a whole column to an empty one changes nothing
      for (int k = maxK; k >= 1; --k) add(a, firstEmpty, k);
    }
    for (int j = 0; j < 4; ++j)
      if (p.cell[j]) add(kCellLoc + j, firstEmpty, 1);
  }
  // 4. Column cards to a free cell.
  if (emptyCells > 0 && firstFreeCell >= 0) {
    for (int c = 0; c < 8; ++c)
      if (p.len[c]) add(c, kCellLoc + firstFreeCell, 1);
  }
  return n;
}

// ---------------------------------------------------------------------------------------------
// Heuristic (lower is better).

Weights gW;

inline int Eval(const Pos& p, const Weights& gW) {
  int blocked = 0, depth = 0, blockedSuit = 0, depth2 = 0;
  int s = 0;
  for (int c = 0; c < 8; ++c) {
    int minRank = 14;
    int minSuit[4] = {14, 14, 14, 14};
    const int l = p.len[c];
    for (int i = 0; i < l; ++i) {
      const C8 x = p.card[s + i];
      const int r = Rank(x), su = Suit(x);
      if (r > minRank) ++blocked;
      else minRank = r;
      if (r > minSuit[su]) ++blockedSuit;
      else minSuit[su] = r;
      if (r == p.home[su] + 1) depth += l - 1 - i;
      else if (r == p.home[su] + 2) depth2 += l - 1 - i;
    }
    s += l;
  }
  int cells = 0, empty = 0;
  for (int j = 0; j < 4; ++j) cells += p.cell[j] != 0;
  for (int c = 0; c < 8; ++c) empty += p.len[c] == 0;
  int v = gW.notHome * (52 - p.HomeCount()) + gW.blocked * blocked + gW.cell * cells - gW.emptyCol * empty +
          gW.nextDepth * depth + gW.blockedSuit * blockedSuit + gW.nextDepth2 * depth2;
  if (cells == 4 && empty == 0) v += gW.noSpace;
  return v;
}

// ---------------------------------------------------------------------------------------------
// Hash sets (open addressing, cleared cheaply between searches).

class HashSet64 {
 public:
  void Reset(size_t expected) {
    size_t want = 1024;
    while (want < expected * 2) want <<= 1;
    if (want > slots_.size()) {
      slots_.assign(want, 0);
    } else if (count_ > 0) {
      if (count_ * 16 < slots_.size()) {
        for (uint32_t i : used_) slots_[i] = 0;
      } else {
        std::fill(slots_.begin(), slots_.end(), 0);
      }
    }
    used_.clear();
    count_ = 0;
    mask_ = slots_.size() - 1;
  }
  // True when inserted (was absent).
  bool Insert(uint64_t h) {
    if (!h) h = 1;
    if ((count_ + 1) * 2 > slots_.size()) Grow();
    size_t i = (h * 0x9E3779B97F4A7C15ull) >> shift();
    i &= mask_;
    while (slots_[i]) {
      if (slots_[i] == h) return false;
      i = (i + 1) & mask_;
    }
    slots_[i] = h;
    used_.push_back(static_cast<uint32_t>(i));
    ++count_;
    return true;
  }
  size_t Count() const { return count_; }
  size_t Bytes() const { return slots_.capacity() * 8 + used_.capacity() * 4; }

 private:
  int shift() const { return 64 - std::countr_zero(slots_.size()); }
  void Grow() {
    std::vector<uint64_t> old;
    old.swap(slots_);
    slots_.assign(old.size() * 2, 0);
    mask_ = slots_.size() - 1;
    used_.clear();
    count_ = 0;
    for (uint64_t h : old)
      if (h) Insert(h);
  }
  std::vector<uint64_t> slots_ = std::vector<uint64_t>(1024, 0);
  std::vector<uint32_t> used_;
  size_t count_ = 0;
  size_t mask_ = 1023;
};

// 128-bit keys for the exhaustive search (a collision would need ~2^64 positions).
class HashSet128 {
 public:
  void Reset() {
    slots_.assign(1 << 16, Key{0, 0});
    count_ = 0;
  }
  bool Insert(uint64_t a, uint64_t b) {
    if (!a && !b) a = 1;
    if ((count_ + 1) * 10 > slots_.size() * 7) Grow();
    const size_t mask = slots_.size() - 1;
    size_t i = (a * 0x9E3779B97F4A7C15ull) >> (64 - std::countr_zero(slots_.size()));
    i &= mask;
    while (slots_[i].a || slots_[i].b) {
      if (slots_[i].a == a && slots_[i].b == b) return false;
      i = (i + 1) & mask;
    }
    slots_[i] = Key{a, b};
    ++count_;
    return true;
  }
  size_t Count() const { return count_; }
  size_t Bytes() const { return slots_.capacity() * sizeof(Key); }
  void Release() {
    std::vector<Key>().swap(slots_);
    count_ = 0;
  }

 private:
  struct Key {
    uint64_t a, b;
  };
  void Grow() {
    std::vector<Key> old;
    old.swap(slots_);
    slots_.assign(old.size() * 2, Key{0, 0});
    count_ = 0;
    for (const Key& k : old)
      if (k.a || k.b) Insert(k.a, k.b);
  }
  std::vector<Key> slots_;
  size_t count_ = 0;
};

// Second, independent hash for the exhaustive search.
uint64_t FullHash2(const Pos& p) {
  uint64_t h = 0;
  int s = 0;
  for (int c = 0; c < 8; ++c) {
    for (int i = 0; i < p.len[c]; ++i) h ^= kZ.z2[p.card[s + i]][i ? p.card[s + i - 1] : kUnderBottom];
    s += p.len[c];
  }
  for (int j = 0; j < 4; ++j)
    if (p.cell[j]) h ^= kZ.z2[p.cell[j]][kUnderCell];
  for (int su = 0; su < 4; ++su)
    for (int r = 1; r <= p.home[su]; ++r) h ^= kZ.z2[MakeC8(su, r)][kUnderHome];
  return h;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

Weights& DefaultWeights() { return gW; }

bool SetWeight(const std::string& name, int value) {
  if (name == "notHome") gW.notHome = value;
  else if (name == "blocked") gW.blocked = value;
  else if (name == "cell") gW.cell = value;
  else if (name == "emptyCol") gW.emptyCol = value;
  else if (name == "nextDepth") gW.nextDepth = value;
  else if (name == "g") gW.gWeight = value;
  else if (name == "blockedSuit") gW.blockedSuit = value;
  else if (name == "nextDepth2") gW.nextDepth2 = value;
  else if (name == "noSpace") gW.noSpace = value;
  else if (name == "jitter") gW.jitter = value;
  else return false;
  return true;
}

struct Searcher::Impl {
  struct Node {
    Pos pos;
    uint32_t parent;
    Mv mv;
    uint16_t depth;
  };
  std::vector<Node> nodes;
  std::vector<std::vector<uint32_t>> buckets;
  HashSet64 seen;
  HashSet128 seen128;

  std::vector<Mv> Reconstruct(const Pos& root, uint32_t idx) {
    std::vector<Mv> path;
    for (uint32_t i = idx; i != 0; i = nodes[i].parent) path.push_back(nodes[i].mv);
    std::reverse(path.begin(), path.end());
    std::vector<Mv> out;
    Pos p = root;
    AutoPlay(p, &out);
    for (Mv m : path) {
      out.push_back(m);
      Apply(p, m);
      AutoPlay(p, &out);
    }
    return out;
  }
};

Searcher::Searcher() : impl_(new Impl) {}
Searcher::~Searcher() { delete impl_; }

size_t Searcher::MemoryBytes() const {
  size_t b = impl_->nodes.capacity() * sizeof(Impl::Node) + impl_->seen.Bytes() + impl_->seen128.Bytes();
  for (const auto& v : impl_->buckets) b += v.capacity() * 4;
  return b;
}

SearchResult Searcher::BestFirst(const Pos& root0, const Config& cfg) {
  Impl& I = *impl_;
  SearchResult res;
  I.nodes.clear();
  I.seen.Reset(1024);
  for (auto& b : I.buckets) b.clear();

  Pos root = root0;
  AutoPlay(root, nullptr);
  if (root.HomeCount() == 52) {
    res.status = Status::Solved;
    res.moves = I.Reconstruct(root0, 0);
    return res;
  }
  I.nodes.push_back(Impl::Node{root, 0, Mv{}, 0});
  I.seen.Insert(root.hash);
  int minBucket = INT32_MAX;
  auto push = [&](uint32_t idx, int prio) {
    if (prio < 0) prio = 0;
    if (static_cast<size_t>(prio) >= I.buckets.size()) I.buckets.resize(prio + 64);
    I.buckets[prio].push_back(idx);
    if (prio < minBucket) minBucket = prio;
  };
  push(0, 0);
  Mv moves[kMaxMoves];
  while (true) {
    while (minBucket < static_cast<int>(I.buckets.size()) && I.buckets[minBucket].empty()) ++minBucket;
    if (minBucket >= static_cast<int>(I.buckets.size())) {
      res.status = Status::Unsolvable;  // (only meaningful without pruning; callers treat as no)
      break;
    }
    const uint32_t idx = I.buckets[minBucket].back();
    I.buckets[minBucket].pop_back();
    if (++res.nodes > cfg.nodeBudget) {
      res.status = Status::GaveUp;
      break;
    }
    const Pos pos = I.nodes[idx].pos;
    const int depth = I.nodes[idx].depth;
    const int n = GenMoves(pos, cfg.freeCells, moves);
    for (int i = 0; i < n; ++i) {
      Pos child = pos;
      Apply(child, moves[i]);
      AutoPlay(child, nullptr);
      if (!I.seen.Insert(child.hash)) continue;
      const uint32_t cidx = static_cast<uint32_t>(I.nodes.size());
      I.nodes.push_back(Impl::Node{child, idx, moves[i], static_cast<uint16_t>(depth + 1)});
      if (child.HomeCount() == 52) {
        res.status = Status::Solved;
        res.moves = I.Reconstruct(root0, cidx);
        res.stored = I.seen.Count();
        return res;
      }
      int prio = Eval(child, cfg.w) + cfg.w.gWeight * (depth + 1);
      if (cfg.w.jitter) prio = (prio << cfg.w.jitter) + static_cast<int>(((child.hash ^ cfg.w.seed) * 0x9E3779B97F4A7C15ull) >> (64 - cfg.w.jitter));
      push(cidx, prio);
    }
  }
  res.stored = I.seen.Count();
  return res;
}

// Greedy depth-first search: children sorted by the heuristic, the best tried first; the
// transposition table keeps it from visiting a position twice.
SearchResult Searcher::GreedyDfs(const Pos& root0, const Config& cfg) {
  Impl& I = *impl_;
  SearchResult res;
  I.seen.Reset(1024);
  struct Kid {
    int prio;
    Mv mv;
  };
  struct Frame {
    Pos pos;
    uint32_t begin, end, next;
    Mv via;
  };
  std::vector<Frame> stack;
  std::vector<Kid> kids;
  Pos root = root0;
  AutoPlay(root, nullptr);
  Mv buf[kMaxMoves];
  auto pushFrame = [&](const Pos& p, Mv via) {
    const int n = GenMoves(p, cfg.freeCells, buf);
    Frame f{p, static_cast<uint32_t>(kids.size()), 0, 0, via};
    for (int i = 0; i < n; ++i) {
      Pos child = p;
      Apply(child, buf[i]);
      AutoPlay(child, nullptr);
      int prio = child.HomeCount() == 52 ? -1000000 : Eval(child, cfg.w);
      if (cfg.w.jitter) prio = (prio << cfg.w.jitter) + static_cast<int>(((child.hash ^ cfg.w.seed) * 0x9E3779B97F4A7C15ull) >> (64 - cfg.w.jitter));
      kids.push_back(Kid{prio, buf[i]});
    }
    f.end = static_cast<uint32_t>(kids.size());
    std::stable_sort(kids.begin() + f.begin, kids.end(), [](const Kid& a, const Kid& b) { return a.prio < b.prio; });
    f.next = f.begin;
    stack.push_back(f);
  };
  I.seen.Insert(root.hash);
  bool solved = root.HomeCount() == 52;
  if (!solved) pushFrame(root, Mv{});
  while (!solved && !stack.empty()) {
    Frame& f = stack.back();
    if (f.next == f.end) {
      kids.resize(f.begin);
      stack.pop_back();
      continue;
    }
    const Mv m = kids[f.next++].mv;
    Pos child = f.pos;
    Apply(child, m);
    AutoPlay(child, nullptr);
    if (!I.seen.Insert(child.hash)) continue;
    if (child.HomeCount() == 52) {
      stack.push_back(Frame{child, 0, 0, 0, m});
      solved = true;
      break;
    }
    if (++res.nodes > cfg.nodeBudget) {
      res.status = Status::GaveUp;
      res.stored = I.seen.Count();
      return res;
    }
    pushFrame(child, m);
  }
  res.stored = I.seen.Count();
  if (!solved) {
    res.status = Status::Unsolvable;
    return res;
  }
  res.status = Status::Solved;
  Pos p = root0;
  AutoPlay(p, &res.moves);
  for (size_t i = 1; i < stack.size(); ++i) {
    res.moves.push_back(stack[i].via);
    Apply(p, stack[i].via);
    AutoPlay(p, &res.moves);
  }
  return res;
}

SearchResult Searcher::Exhaustive(const Pos& root0, const Config& cfg) {
  Impl& I = *impl_;
  SearchResult res;
  I.seen128.Reset();
  struct Frame {
    Pos pos;
    uint64_t hash2;
    uint32_t begin, end, next;
    Mv via;
  };
  std::vector<Frame> stack;
  std::vector<Mv> moveStack;
  Pos root = root0;
  AutoPlay(root, nullptr);
  Mv buf[kMaxMoves];
  auto pushFrame = [&](const Pos& p, Mv via) {
    const int n = GenMoves(p, cfg.freeCells, buf);
    Frame f{p, 0, static_cast<uint32_t>(moveStack.size()), 0, 0, via};
    moveStack.insert(moveStack.end(), buf, buf + n);
    f.end = static_cast<uint32_t>(moveStack.size());
    f.next = f.begin;
    stack.push_back(f);
  };
  I.seen128.Insert(root.hash, FullHash2(root));
  pushFrame(root, Mv{});
  bool solved = root.HomeCount() == 52;
  while (!solved && !stack.empty()) {
    Frame& f = stack.back();
    if (f.next == f.end) {
      moveStack.resize(f.begin);
      stack.pop_back();
      continue;
    }
    const Mv m = moveStack[f.next++];
    Pos child = f.pos;
    Apply(child, m);
    AutoPlay(child, nullptr);
    if (!I.seen128.Insert(child.hash, FullHash2(child))) continue;
    if (++res.nodes > cfg.nodeBudget) {
      res.status = Status::GaveUp;
      res.stored = I.seen128.Count();
      I.seen128.Release();
      return res;
    }
    pushFrame(child, m);
    if (child.HomeCount() == 52) solved = true;
  }
  res.stored = I.seen128.Count();
  if (solved) {
    res.status = Status::Solved;
    std::vector<Mv> out;
    Pos p = root0;
    AutoPlay(p, &out);
    for (size_t i = 1; i < stack.size(); ++i) {
      out.push_back(stack[i].via);
      Apply(p, stack[i].via);
      AutoPlay(p, &out);
    }
    res.moves = std::move(out);
  } else {
    res.status = Status::Unsolvable;
  }
  I.seen128.Release();
  return res;
}

}  // namespace solver::engine
