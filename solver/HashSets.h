// The hash sets of the positions the searches have seen (open addressing, cheap to clear).
#pragma once

#include <bit>
#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace solver::engine {

class HashSet64 {
 public:
  // Uses only as many slots as `expected` needs, even when a big search grew the table: the
  // many small searches then stay in the cache. Clearing wipes the slots the last search
  // used, a plain fill never bigger than four times what it stored.
  void Reset(size_t expected) {
    size_t want = 1024;
    while (want < expected * 2) want <<= 1;
    std::fill(slots_.begin(), slots_.begin() + size_, 0);
    if (want > slots_.size()) slots_.assign(want, 0);
    count_ = 0;
    SetSize(want);
  }
  // True when inserted (was absent).
  bool Insert(uint64_t h) {
    if (!h) h = 1;
    if ((count_ + 1) * 2 > size_) Grow();
    size_t i = h >> shift_;  // the Zobrist hashes are random in every bit: no mixing needed
    while (slots_[i]) {
      if (slots_[i] == h) return false;
      i = (i + 1) & mask_;
    }
    slots_[i] = h;
    ++count_;
    return true;
  }
  size_t Count() const { return count_; }
  size_t Bytes() const { return slots_.capacity() * 8 + keys_.capacity() * 8; }

 private:
  void SetSize(size_t n) {
    size_ = n;
    mask_ = n - 1;
    shift_ = 64 - std::countr_zero(n);
  }
  // Kept out of line, so that Insert, which the searches call for every child, inlines.
  [[gnu::noinline, gnu::cold]] void Grow() {
    keys_.clear();
    for (size_t i = 0; i < size_; ++i)
      if (slots_[i]) {
        keys_.push_back(slots_[i]);
        slots_[i] = 0;
      }
    if (size_ * 2 > slots_.size()) slots_.assign(size_ * 2, 0);
    SetSize(size_ * 2);
    count_ = 0;
    for (uint64_t h : keys_) Insert(h);
  }
  std::vector<uint64_t> slots_ = std::vector<uint64_t>(1024, 0);
  std::vector<uint64_t> keys_;  // kept for Grow
  size_t count_ = 0;
  size_t size_ = 1024;  // slots in use: a power of two, at most slots_.size()
  size_t mask_ = 1023;
  int shift_ = 54;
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

}  // namespace solver::engine
