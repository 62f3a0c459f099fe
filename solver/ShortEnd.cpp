// The end of a solution played out again in fewer moves.
//
// A search stops at the first table whose columns are all in order, and the cards then go home
// on their own. But a table some moves earlier can often be cleared with fewer moves when every
// card goes home as soon as the game lets it, safe or not: then only the cards lying on a card
// the foundations wait for need moving, and the moves that put the columns in order are not
// needed. From tables before the last few moves of the solution that are not foundation moves,
// a small depth-first search looks for such an ending with fewer of them.
#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>
#include <vector>

#include "solver/Engine.h"
#include "solver/Position.h"
#include "solver/ShortEnd.h"

namespace solver::engine {
namespace {

// Sends every card home that the game lets go there, until none can; records the moves. The
// free cells and column tops are indexed by card, so each suit asks for its next card once.
void AllHome(Pos& p, std::vector<Mv>& out) {
  int8_t where[56];
  std::fill(std::begin(where), std::end(where), int8_t{-1});
  for (int j = 0; j < 4; ++j)
    if (p.cell[j]) where[p.cell[j]] = static_cast<int8_t>(kCellLoc + j);
  for (int c = 0, s = 0; c < 8; ++c) {
    s += p.len[c];
    if (p.len[c]) where[p.card[s - 1]] = static_cast<int8_t>(c);
  }
  for (bool again = true; again;) {
    again = false;
    for (int su = 0; su < 4; ++su) {
      while (p.home[su] < 13) {
        const C8 x = MakeC8(su, p.home[su] + 1);
        const int w = where[x];
        if (w < 0) break;
        const Mv m{static_cast<uint8_t>(w), static_cast<uint8_t>(kHomeLoc + su), 1, 0};
        Apply(p, m);
        out.push_back(m);
        where[x] = -1;
        if (w < kCellLoc && p.len[w]) where[p.card[p.Start(w) + p.len[w] - 1]] = static_cast<int8_t>(w);
        again = true;
      }
    }
  }
}

// The same for a table whose moves are not wanted, where only the table reached counts (any
// order of the foundation moves reaches it): the cards at hand and the cards the foundations
// wait for as masks, one card home at a time, and the columns packed together once at the end.
// `taken` gets a bit for each column a card left.
void AllHome(Pos& p, unsigned& taken) {
  C8 where[56];  // for the cards in `free` only
  uint64_t free = 0, wanted = 0;
  for (int j = 0; j < 4; ++j)
    if (p.cell[j]) free |= uint64_t{1} << p.cell[j], where[p.cell[j]] = static_cast<C8>(kCellLoc + j);
  uint8_t start[8], len[8];
  for (int c = 0, s = 0; c < 8; ++c) {
    start[c] = static_cast<uint8_t>(s);
    len[c] = p.len[c];
    s += p.len[c];
    if (p.len[c]) free |= uint64_t{1} << p.card[s - 1], where[p.card[s - 1]] = static_cast<C8>(c);
  }
  for (int su = 0; su < 4; ++su)
    if (p.home[su] < 13) wanted |= uint64_t{1} << MakeC8(su, p.home[su] + 1);
  uint64_t ready = free & wanted;
  if (!ready) return;
  uint64_t hash = p.hash;
  unsigned left = 0;  // the columns cards left
  do {
    const int x = std::countr_zero(ready);
    const int w = where[x];
    free &= ~(uint64_t{1} << x);
    wanted &= ~(uint64_t{1} << x);
    if (Rank(x) < 13) wanted |= uint64_t{1} << (x + 4);  // the next card of its suit
    p.home[Suit(x)]++;
    hash ^= Z(x, kUnderHome);
    if (w < kCellLoc) {
      left |= 1u << w;
      if (const int l = --len[w]) {
        const C8 under = p.card[start[w] + l - 1];
        hash ^= Z(x, under);
        free |= uint64_t{1} << under;
        where[under] = static_cast<C8>(w);
      } else {
        hash ^= Z(x, kUnderBottom);
      }
    } else {
      p.cell[w - kCellLoc] = 0;
      hash ^= Z(x, kUnderCell);
    }
    ready = free & wanted;
  } while (ready);
  p.hash = hash;
  taken |= left;
  if (!left) return;
  const int first = std::countr_zero(left);
  for (int c = first + 1, s = start[first] + len[first]; c < 8; ++c) {
    if (len[c]) std::memmove(p.card + s, p.card + start[c], len[c]);
    s += len[c];
  }
  std::memcpy(p.len, len, 8);
}

// The solution's tables walked to the ones searched from, each column in a row of its own: a
// packed table moves the cards behind a column at every move, most of the walk's cost. The
// hash is kept as Apply keeps it. Never a move from a foundation (see ShortenEnd).
struct Walk {
  C8 col[8][52];
  uint8_t len[8];
  C8 cell[4];
  uint8_t home[4];
  uint64_t hash;

  explicit Walk(const Pos& p) {
    for (int c = 0, s = 0; c < 8; ++c) {
      std::memcpy(col[c], p.card + s, p.len[c]);
      s += p.len[c];
    }
    std::memcpy(len, p.len, 8);
    std::memcpy(cell, p.cell, 4);
    std::memcpy(home, p.home, 4);
    hash = p.hash;
  }

  void Play(Mv m) {
    C8 x;
    if (m.src < kCellLoc) {
      const int a = m.src, la = len[a], k = m.dst < kCellLoc ? m.count : 1;
      x = col[a][la - k];
      hash ^= Z(x, la > k ? col[a][la - k - 1] : kUnderBottom);
      len[a] = static_cast<uint8_t>(la - k);
      if (m.dst < kCellLoc) {
        const int b = m.dst, lb = len[b];
        hash ^= Z(x, lb ? col[b][lb - 1] : kUnderBottom);
        std::memcpy(col[b] + lb, col[a] + la - k, static_cast<size_t>(k));
        len[b] = static_cast<uint8_t>(lb + k);
        return;
      }
    } else {
      x = cell[m.src - kCellLoc];
      cell[m.src - kCellLoc] = 0;
      hash ^= Z(x, kUnderCell);
      if (m.dst < kCellLoc) {
        const int b = m.dst, lb = len[b];
        hash ^= Z(x, lb ? col[b][lb - 1] : kUnderBottom);
        col[b][lb] = x;
        len[b] = static_cast<uint8_t>(lb + 1);
        return;
      }
    }
    if (m.dst < kHomeLoc) {
      cell[m.dst - kCellLoc] = x;
      hash ^= Z(x, kUnderCell);
    } else {
      home[Suit(x)]++;
      hash ^= Z(x, kUnderHome);
    }
  }

  Pos Packed() const {
    Pos p{};
    for (int c = 0, s = 0; c < 8; ++c) {
      std::memcpy(p.card + s, col[c], len[c]);
      s += len[c];
    }
    std::memcpy(p.len, len, 8);
    std::memcpy(p.cell, cell, 4);
    std::memcpy(p.home, home, 4);
    p.hash = hash;
    return p;
  }
};

constexpr uint8_t kNone = 99;

// What the search needs to know of one column.
struct Column {
  uint8_t dig;    // the lowest card the foundations wait for (the length: none)
  uint8_t run;    // the length of the top ordered run
  uint8_t must;   // ordered blocks holding a card that lies on a lower one of its own suit
  uint8_t loose;  // the blocks on its highest waited-for card not counted in `must` (kNone: none)
};

// The figures of the column of l cards; with `prefix`, also those of its first t cards for
// every t from `from` on (prefix[t]). The cards on the highest waited-for card W count as
// blocks from W on: the ordered block W lies in counts as one on W when it goes on above W.
Column ScanCards(const C8* card, int l, const uint8_t* home, Column* prefix = nullptr, int from = 0) {
  Column k{static_cast<uint8_t>(l), 0, 0, kNone};
  uint8_t low[4] = {kNone, kNone, kNone, kNone};
  bool must = false, fresh = false;
  bool on = false;  // the open block has cards on W
  int blocks = 0, above = kNone, run = 0;
  int mustOn = 0;  // the closed blocks on W counted in `blocks`
  auto loose = [&] { return above == kNone ? kNone : static_cast<uint8_t>(above - mustOn - (on && must)); };
  for (int t = 0; t < l; ++t) {
    if (prefix && t >= from)
      prefix[t] = Column{above == kNone ? static_cast<uint8_t>(t) : k.dig, static_cast<uint8_t>(run),
                         static_cast<uint8_t>(blocks + must), loose()};
    const C8 x = card[t];
    const bool joins = t > 0 && Stacks(card[t - 1], x);
    if (t > 0 && !joins) {
      mustOn += on && must;
      blocks += must;
      must = false;
    }
    run = joins ? run + 1 : 1;
    if (above != kNone && (fresh || !joins)) ++above;
    fresh = false;
    if (low[Suit(x)] < Rank(x)) must = true;
    low[Suit(x)] = std::min<uint8_t>(low[Suit(x)], static_cast<uint8_t>(Rank(x)));
    if (home[Suit(x)] == Rank(x) - 1) {
      if (above == kNone) k.dig = static_cast<uint8_t>(t);
      fresh = true;
      above = 0;
      mustOn = 0;
      on = false;
    } else {
      on = above != kNone;
    }
  }
  k.must = static_cast<uint8_t>(blocks + must);
  k.loose = loose();
  k.run = static_cast<uint8_t>(run);
  return k;
}

// A lower bound on the moves (foundation moves aside) still needed: every ordered block of a
// column that holds a card lying on a lower one of its own suit must move; before any
// foundation move, the blocks on one waited-for card must; and no move is the first of two
// blocks (two blocks never lie in order), so the first moves of these are all different.
int BoundOf(const Column* col) {
  int blocks = 0, uncover = kNone;
  for (int c = 0; c < 8; ++c) {
    blocks += col[c].must;
    uncover = std::min<int>(uncover, col[c].loose);
  }
  return blocks + (uncover == kNone ? 0 : uncover);
}

// What a node needs to know of its table. A move changes two columns: the others' figures are
// kept from the table before.
struct Survey {
  Column col[8];
  uint8_t start[8];
  int8_t topOwner[56];
  int firstEmpty, firstFreeCell, limit, bound;

  // The most cards that can be lifted off column c's waited-for card in one move.
  int Lift(const Pos& p, int c) const {
    const int l = p.len[c];
    return col[c].dig < l ? std::min({static_cast<int>(col[c].run), l - 1 - col[c].dig, limit}) : 0;
  }
};

// The search: only moves that lift cards off a waited-for card (a run split only onto a
// column; into an empty column only what cannot go onto one, into a free cell only what can go
// neither way), children over the lower bound dropped before they are built and the others
// tried lowest bound first, the tables searched remembered, and a budget of children for the
// whole solution. One per thread, its storage kept from solution to solution.
class EndSearch {
 public:
  void Run(const Pos& root, std::vector<Mv>& moves, int freeCells) {
    freeCells_ = freeCells;
    budget_ = kBudget;
    const int n = static_cast<int>(moves.size());
    // The tables searched from: before the last kReach[s] moves that are not foundation moves,
    // the farthest back first (it has the most to gain); the first ending found is kept.
    // One walk back gives where each reach is met (or the start, with the moves found).
    int metAt[3] = {0, 0, 0}, metR[3] = {0, 0, 0};
    for (int i = n, r = 0, s = 2; s >= 0;) {
      if (r == kReach[s] || i == 0) {
        metAt[s] = i, metR[s] = r;
        --s;
        continue;
      }
      r += moves[--i].dst < kHomeLoc;
    }
    int at[3], rem[3], starts = 0;
    for (int s = 0; s < 3; ++s) {
      const int i = metAt[s], r = metR[s];
      if (r < 2 || (starts && at[starts - 1] == i)) continue;
      at[starts] = i, rem[starts++] = r;
    }
    Walk walk(root);
    for (int s = 0, i = 0; s < starts && budget_ > 0; ++s) {
      for (; i < at[s]; ++i) walk.Play(moves[i]);
      const Pos p = walk.Packed();
      Pos q = p;
      unsigned taken = 0;
      AllHome(q, taken);
      line_.clear();
      if (!Search(q, rem[s] - 1)) continue;
      std::vector<Mv> out(moves.begin(), moves.begin() + at[s]);
      q = p;
      AllHome(q, out);
      for (Mv m : line_) {
        Apply(q, m);
        out.push_back(m);
        AllHome(q, out);
      }
      if (q.HomeCount() == 52 && out.size() < moves.size()) moves.swap(out);
      return;
    }
  }

 private:
  static constexpr int kReach[3] = {10, 6, 3};
  // Children built or bounded, for the whole solution (deals 1..32000, after the beam: 25
  // gives 85.04 moves, 35 84.91, 50 84.83, 80 84.76, for 1%, 2.2% and 3.9% more instructions
  // in all than 25).
  static constexpr int kBudget = 50;
  static constexpr int kKids = 48, kBuilt = 8;
  static constexpr size_t kSlots = 4096;  // far more than the budget: a probe always ends

  void Sum(const Pos& p, Survey& v) const {
    int emptyCols = 0;
    v.firstEmpty = -1;
    std::fill(std::begin(v.topOwner), std::end(v.topOwner), int8_t{-1});
    for (int c = 0, s = 0; c < 8; ++c) {
      v.start[c] = static_cast<uint8_t>(s);
      s += p.len[c];
      if (p.len[c]) {
        v.topOwner[p.card[s - 1]] = static_cast<int8_t>(c);
      } else {
        ++emptyCols;
        if (v.firstEmpty < 0) v.firstEmpty = c;
      }
    }
    int occupied = 0;
    v.firstFreeCell = -1;
    for (int j = 0; j < 4; ++j) {
      if (p.cell[j]) ++occupied;
      else if (v.firstFreeCell < 0) v.firstFreeCell = j;
    }
    const int emptyCells = freeCells_ > occupied ? freeCells_ - occupied : 0;
    if (!emptyCells) v.firstFreeCell = -1;
    v.limit = 1 + emptyCells + emptyCols;
    v.bound = BoundOf(v.col);
  }

  void Scan(const Pos& p, Survey& v) const {
    for (int c = 0, s = 0; c < 8; ++c) {
      v.col[c] = ScanCards(p.card + s, p.len[c], p.home);
      s += p.len[c];
    }
    Sum(p, v);
  }

  // The figures of q, a table some moves after the one v was made for (home: its foundations):
  // a column's figures depend on its cards and on which of them the foundations wait for, so
  // only the columns in `redo` (those whose cards changed) and those now holding a card the
  // foundations wait for that they did not before are scanned again. Only the columns and the
  // bound: the rest (Sum) waits until the table is searched from, as most are not.
  void Rescan(const uint8_t* home, const Pos& q, const Survey& v, unsigned redo, Survey& w) const {
    const int total = q.Start(7) + q.len[7];
    for (int su = 0; su < 4; ++su) {
      if (q.home[su] == home[su] || q.home[su] == 13) continue;
      const void* at = std::memchr(q.card, MakeC8(su, q.home[su] + 1), static_cast<size_t>(total));
      if (!at) continue;  // in a free cell
      const int idx = static_cast<int>(static_cast<const C8*>(at) - q.card);
      int c = 0;
      while (q.Start(c) + q.len[c] <= idx) ++c;
      redo |= 1u << c;
    }
    for (int c = 0; c < 8; ++c)
      w.col[c] = redo >> c & 1 ? ScanCards(q.card + q.Start(c), q.len[c], q.home) : v.col[c];
    w.bound = BoundOf(w.col);
  }

  // Marks a table searched with d moves left; false when it was with as many or more already.
  bool Visit(uint64_t hash, int d) {
    const size_t mask = kSlots - 1;
    for (size_t i = (hash * 0x9E3779B97F4A7C15ull) >> 52 & mask;; i = (i + 1) & mask) {
      Slot& s = seen_[i];
      if (s.stamp != stamp_) {
        s = Slot{hash, stamp_, d};
        return true;
      }
      if (s.hash == hash) {
        if (s.left >= d) return false;
        s.left = d;
        return true;
      }
    }
  }

  // A child: the move, and the new figures of its two columns, or the table built when the
  // move sends cards home (all columns may change then).
  struct Kid {
    Mv m;
    int key;
    Column a, b;
    int built;  // index into the built tables, or -1
  };
  struct Built {
    Pos q;
    Survey w;
  };

  // p: every card that can go home has gone, some are left, v.bound <= d. True when p can be
  // finished within d moves (foundation moves aside); line_ then holds them.
  bool Dfs(const Pos& p, const Survey& v, int d) {
    Kid kids[kKids];
    Built built[kBuilt];
    int nk = 0, nb = 0;
    // Of the column whose moves are being added: its first cards only, scanned when a move
    // that sends no card home first needs them.
    Column prefix[53];
    int prefixOf = -1, liftOf = 0;
    // True when the move finishes the game.
    auto add = [&](int a, int b, int k) {
      if (nk == kKids) return false;
      --budget_;
      const Mv m{static_cast<uint8_t>(a), static_cast<uint8_t>(b), static_cast<uint8_t>(k), 0};
      const int la = p.len[a];
      const C8* colA = p.card + v.start[a];
      const C8 under = colA[la - k - 1];
      Kid& kid = kids[nk];
      kid.m = m;
      kid.built = -1;
      if (p.home[Suit(under)] == Rank(under) - 1) {  // it uncovers a card that goes home
        if (nb == kBuilt) return false;
        Built& bt = built[nb];
        bt.q = p;
        Apply(bt.q, m);
        unsigned redo = 1u << a | (b < kCellLoc ? 1u << b : 0u);
        AllHome(bt.q, redo);
        if (bt.q.HomeCount() == 52) {
          line_.push_back(m);
          return true;
        }
        if (d == 1) return false;
        Rescan(p.home, bt.q, v, redo, bt.w);
        if (bt.w.bound > d - 1) return false;
        kid.key = bt.w.bound * 64 - bt.q.HomeCount();
        kid.built = nb++;
      } else {
        if (prefixOf != a) {
          ScanCards(colA, la, p.home, prefix, la - liftOf);
          prefixOf = a;
        }
        Column col[8];
        std::copy(v.col, v.col + 8, col);
        col[a] = kid.a = prefix[la - k];
        if (b < kCellLoc) {
          const int lb = p.len[b];
          C8 buf[52];
          std::copy(p.card + v.start[b], p.card + v.start[b] + lb, buf);
          std::copy(colA + la - k, colA + la, buf + lb);
          col[b] = kid.b = ScanCards(buf, lb + k, p.home);
        }
        const int bound = BoundOf(col);
        if (bound > d - 1) return false;
        kid.key = bound * 64 - p.HomeCount();
      }
      ++nk;
      return false;
    };
    for (int a = 0; a < 8; ++a) {
      const int l = p.len[a], lift = v.Lift(p, a);
      if (!lift) continue;
      liftOf = lift;
      for (int k = lift; k >= 1; --k) {
        const C8 x = p.card[v.start[a] + l - k];
        bool onto = false;
        if (Rank(x) < 13) {
          const int o = Colour(x) ? 0 : 2;
          for (int b : {v.topOwner[MakeC8(o, Rank(x) + 1)], v.topOwner[MakeC8(o + 1, Rank(x) + 1)]})
            if (b >= 0) {
              onto = true;
              if (add(a, b, k)) return true;
            }
        }
        if (k < lift || onto) continue;
        if (v.firstEmpty >= 0) {
          if (add(a, v.firstEmpty, k)) return true;
        } else if (k == 1 && v.firstFreeCell >= 0 && add(a, kCellLoc + v.firstFreeCell, 1)) {
          return true;
        }
      }
    }
    if (d == 1) return false;
    int order[kKids];
    for (int i = 0; i < nk; ++i) order[i] = i;
    std::sort(order, order + nk, [&](int x, int y) { return kids[x].key < kids[y].key; });
    for (int oi = 0; oi < nk && budget_ > 0; ++oi) {
      const Kid& kid = kids[order[oi]];
      if (kid.built >= 0) {
        Built& bt = built[kid.built];
        if (!Visit(bt.q.hash, d - 1)) continue;
        Sum(bt.q, bt.w);
        line_.push_back(kid.m);
        if (Dfs(bt.q, bt.w, d - 1)) return true;
      } else {
        Pos q = p;
        Apply(q, kid.m);
        if (!Visit(q.hash, d - 1)) continue;
        Survey w;
        std::copy(v.col, v.col + 8, w.col);
        w.col[kid.m.src] = kid.a;
        if (kid.m.dst < kCellLoc) w.col[kid.m.dst] = kid.b;
        Sum(q, w);
        line_.push_back(kid.m);
        if (Dfs(q, w, d - 1)) return true;
      }
      line_.pop_back();
    }
    return false;
  }

  // From q (every card that can go home gone): an ending within d moves, in line_.
  bool Search(const Pos& q, int d) {
    if (q.HomeCount() == 52) return true;
    Survey v;
    Scan(q, v);
    if (v.bound > d) return false;
    if (++stamp_ == 0) {
      std::fill(seen_.begin(), seen_.end(), Slot{});
      stamp_ = 1;
    }
    Visit(q.hash, d);
    return Dfs(q, v, d);
  }

  struct Slot {
    uint64_t hash = 0;
    uint32_t stamp = 0;
    int left = 0;
  };
  std::vector<Slot> seen_ = std::vector<Slot>(kSlots);
  uint32_t stamp_ = 0;
  int freeCells_ = 4;
  int budget_ = 0;
  std::vector<Mv> line_;
};

}  // namespace

void ShortenEnd(const Pos& root, std::vector<Mv>& moves, int freeCells) {
  for (Mv m : moves)
    if (m.src >= kHomeLoc) return;  // cards taken back from the foundations: left as found
  thread_local EndSearch s;
  s.Run(root, moves, freeCells);
}

}  // namespace solver::engine
