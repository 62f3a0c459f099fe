// The named-text store that saved games and records keep their JSON texts in.
#pragma once

#include "services/Singleton.h"

#include <concepts>
#include <string>

// No state of its own: every call goes straight to the engine's store, every Save flushes.
class GameSaveData : public Singleton<GameSaveData> {
 public:
  // Stores the text under the key and flushes at once.
  void Save(const std::string& name, const std::string& data);
  void Save(const std::string& name, const char* data) { Save(name, std::string(data)); }
  // Stores an integer as its decimal digits (what the integer readers parse back).
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  void Save(const std::string& name, T value) {
    Save(name, std::to_string(value));
  }
  // The text under the key; empty when the key is absent (callers read that as nothing stored).
  std::string Load(const std::string& name) const;
  bool Exist(const std::string& name) const;
};
