// Packing a table into the engine's position, and the two hashes of a whole position.
#include "solver/Position.h"

namespace solver::engine {

// Fills both random tables from a fixed seed, so a position hashes the same in every run. The two
// whole-position hashes each XOR entries of one table, one per card. FromTable packs a Table into
// a Pos and sets its hash, which Apply then keeps up to date term by term.
Zobrist::Zobrist() {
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
const Zobrist kZ;

uint64_t FullHash(const Pos& p) {
  uint64_t h = 0;
  int s = 0;
  for (int c = 0; c < 8; ++c) {
    for (int i = 0; i < p.len[c]; ++i) h ^= Z(p.card[s + i], i ? p.card[s + i - 1] : kUnderBottom);
    s += p.len[c];
  }
  for (int j = 0; j < 4; ++j)
    if (p.cell[j]) h ^= Z(p.cell[j], kUnderCell);
  // Every card at home has its own term, not just the top one, because Apply adds a term per card
  // sent home: home 3 gives ranks 1, 2 and 3.
  for (int su = 0; su < 4; ++su)
    for (int r = 1; r <= p.home[su]; ++r) h ^= Z(MakeC8(su, r), kUnderHome);
  return h;
}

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

Pos FromTable(const Table& t) {
  Pos p{};
  int s = 0;
  for (int c = 0; c < 8; ++c) {
    for (Card k : t.columns[c]) p.card[s++] = MakeC8(k.suit, k.rank);
    p.len[c] = static_cast<uint8_t>(t.columns[c].size());
  }
  for (int j = 0; j < 4; ++j) p.cell[j] = t.freeCells[j] ? MakeC8(t.freeCells[j]->suit, t.freeCells[j]->rank) : 0;
  // Indexed by the suit of the cards, as a foundation's place in the table need not match it.
  for (const auto& f : t.foundations)
    if (!f.empty()) p.home[f.back().suit] = f.back().rank;
  p.hash = FullHash(p);
  return p;
}

}  // namespace solver::engine
