// The named-text store that saved games and records keep their JSON texts in.
#pragma once

#include "services/Singleton.h"

#include "engine/PlayerPrefs.h"

#include <concepts>
#include <optional>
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

  // Writes made while a Batch lives are committed together when it ends: a saved game or a
  // booked win is in the store whole or not at all. Batches nest; the outermost commits.
  class Batch {
   public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    eng::StoreBatch batch_;
  };

  // Trouble the store met (it cannot be written, the disk is full), each kind once per run.
  std::optional<eng::StoreReport> TakeTrouble();
};
