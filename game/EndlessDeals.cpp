// Endless deals: our own seeded shuffle of a deal number and the level test of the built-in grading.
#include "game/EndlessDeals.h"

#include "solver/Grading.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace endless {

namespace {

// SplitMix64: a fixed, well-mixed stream from the deal number, the same on every compiler
// (the standard library's distributions are not, and shared numbers must deal alike).
struct Stream {
  uint64_t state;
  uint64_t Next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 .. bound-1 without bias (rejection of the short last stretch).
  uint32_t Below(uint32_t bound) {
    const uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    uint64_t v;
    do v = Next();
    while (v >= limit);
    return static_cast<uint32_t>(v % bound);
  }
};

// What this run has learnt of each number looked at: its grade once known in full, and the
// levels it was already ruled out of (a search for one level stops at the first test that
// rules the deal out, which for most deals is one quick solve).
struct Knowledge {
  int grade = -1;  // -1 not yet known; 0 none; 1..3 the level
  unsigned notLevels = 0;  // bit (1 << level)
};
constexpr unsigned Bit(int level) { return 1u << level; }

// Left to the end of the process: a grading worker may still be between two numbers while the
// program's statics are torn down.
struct Memory {
  std::mutex mutex;
  std::unordered_map<uint32_t, Knowledge> known;
};
Memory& Mem() {
  static Memory* m = new Memory;
  return *m;
}

Knowledge Recall(uint32_t n) {
  Memory& m = Mem();
  std::lock_guard lock(m.mutex);
  auto it = m.known.find(n);
  return it == m.known.end() ? Knowledge{} : it->second;
}

void Learn(uint32_t n, int grade, unsigned notLevels = 0) {
  Memory& m = Mem();
  std::lock_guard lock(m.mutex);
  Knowledge& k = m.known[n];
  if (grade >= 0) k.grade = grade;
  k.notLevels |= notLevels;
}

int GradeLevel(solver::Grade g) {
  switch (g) {
    case solver::Grade::Easy: return 1;
    case solver::Grade::Medium: return 2;
    case solver::Grade::Hard: return 3;
    case solver::Grade::None: return 0;
  }
  return 0;
}

// Positions of the quick first look for a 2-cell solution: it finds one for most deals (four
// in five are easy), and a solution found at any budget rules out medium and hard.
constexpr uint64_t kQuickBudget = 20000;

// GradeDeal(deal n) == level, answered with the searches in the order that rules the level
// out soonest; every answer is the one GradeDeal would give. Two facts shorten the tests: a
// solution found with k cells means no proof of "unsolvable with k or more" can exist, and a
// proof of "unsolvable with k" means no search finds a solution with k or fewer cells.
bool Fits(uint32_t n, int level) {
  const Knowledge k = Recall(n);
  if (k.grade >= 0) return k.grade == level;
  if (k.notLevels & Bit(level)) return false;
  const solver::GradeLimits lim;
  const solver::Table t = Shuffle(n);
  auto solvable = [&](int cells, uint64_t budget) { return solver::SolvableWith(t, cells, budget); };
  auto proven = [&](int cells) { return solver::ProvenUnsolvableWith(t, cells, lim.proofBudget); };
  switch (level) {
    case 1: {
      const bool easy = solvable(2, lim.solveBudget);
      Learn(n, easy ? 1 : -1, easy ? 0 : Bit(1));
      return easy;
    }
    case 2: {
      // Medium is "solvable with 3, proven unsolvable with 2"; the proof also answers "not
      // solvable with 2", so the full 2-cell search is never needed here.
      if (solvable(2, kQuickBudget)) return Learn(n, -1, Bit(2) | Bit(3)), false;
      if (!solvable(3, lim.solveBudget)) return Learn(n, -1, Bit(2)), false;
      const bool medium = proven(2);
      Learn(n, medium ? 2 : -1, medium ? 0 : Bit(2) | Bit(3));
      return medium;
    }
    case 3: {
      // Solvable with 3 rules out hard at once (the deal is easy, medium or neither).
      if (solvable(3, lim.solveBudget)) return Learn(n, -1, Bit(3)), false;
      if (!proven(3)) return Learn(n, -1, Bit(2) | Bit(3)), false;
      // Proven unsolvable with 3: the 2- and 3-cell searches of GradeDeal fail too.
      const bool hard = solvable(4, lim.solveBudget);
      Learn(n, hard ? 3 : 0);
      return hard;
    }
    default:
      return false;
  }
}

uint32_t LastOfSpan(uint32_t from) { return from + std::min(kSearchSpan, kLastNumber - from); }

}  // namespace

int LevelOf(uint32_t n) {
  const Knowledge k = Recall(n);
  if (k.grade >= 0) return k.grade;
  const int grade = GradeLevel(solver::GradeDeal(Shuffle(n)));
  Learn(n, grade);
  return grade;
}

solver::Table Shuffle(uint32_t n) {
  std::array<solver::Card, 52> deck;
  size_t k = 0;
  for (uint8_t s = 0; s < 4; ++s)
    for (uint8_t r = 1; r <= 13; ++r) deck[k++] = solver::Card{s, r};
  Stream rng{0x46726565436C6Cull ^ (static_cast<uint64_t>(n) << 20)};
  for (uint32_t i = 51; i > 0; --i) std::swap(deck[i], deck[rng.Below(i + 1)]);
  solver::Table t;
  for (size_t i = 0; i < deck.size(); ++i) t.columns[i % 8].push_back(deck[i]);
  return t;
}

std::optional<Deal> Find(int level, uint32_t from, std::stop_token stop) {
  if (level < 1 || level > 3 || from < 1 || from > kLastNumber) return std::nullopt;
  const uint32_t last = LastOfSpan(from);
  for (uint32_t n = from; n <= last; ++n) {
    if (stop.stop_requested()) return std::nullopt;
    if (Fits(n, level)) return Deal{n, level, solver::ToDealText(Shuffle(n))};
  }
  return std::nullopt;
}

Known FindKnown(int level, uint32_t from, Deal* deal) {
  if (level < 1 || level > 3 || from < 1 || from > kLastNumber) return Known::none;
  const uint32_t last = LastOfSpan(from);
  uint32_t found = 0;
  {
    Memory& m = Mem();
    std::lock_guard lock(m.mutex);
    for (uint32_t n = from; n <= last && !found; ++n) {
      auto it = m.known.find(n);
      if (it == m.known.end()) return Known::grading;
      const Knowledge& k = it->second;
      if (k.grade == level) found = n;
      else if (k.grade < 0 && !(k.notLevels & Bit(level))) return Known::grading;
    }
  }
  if (!found) return Known::none;
  if (deal) *deal = Deal{found, level, solver::ToDealText(Shuffle(found))};
  return Known::ready;
}

void Vouch(int level, uint32_t from, uint32_t number) {
  if (level < 1 || level > 3 || from < 1 || number < from || number > LastOfSpan(from)) return;
  for (uint32_t n = from; n < number; ++n) Learn(n, -1, Bit(level));
  Learn(number, level);
}

void Forget() {
  Memory& m = Mem();
  std::lock_guard lock(m.mutex);
  m.known.clear();
}

int LevelFromName(std::string_view name) {
  if (name == "easy") return 1;
  if (name == "medium") return 2;
  if (name == "hard") return 3;
  return 0;
}

const char* LevelName(int level) {
  switch (level) {
    case 1: return "easy";
    case 2: return "medium";
    case 3: return "hard";
    default: return "";
  }
}

}  // namespace endless
