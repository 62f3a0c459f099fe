// The searcher's lifetime and the memory it keeps between searches.
#include "solver/SearchMemory.h"

namespace solver::engine {

Searcher::Searcher() : impl_(new Impl) {}
Searcher::~Searcher() { delete impl_; }

void Searcher::Release() {
  delete impl_;
  impl_ = new Impl;
}

size_t Searcher::MemoryBytes() const {
  return impl_->nodes.capacity() * sizeof(Node) + impl_->open.Bytes() + impl_->seen.Bytes() + impl_->seen128.Bytes();
}

}  // namespace solver::engine
