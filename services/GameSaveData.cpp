// The named-text store: straight reads and flushed writes of the engine's store.
#include "services/GameSaveData.h"

#include "engine/Engine.h"

// Sets a text and flushes it in one call, while Load and Exist read the same engine store. Load
// answers an absent key with an empty text, so Exist is needed to tell that from a stored empty
// one.
void GameSaveData::Save(const std::string& name, const std::string& data) {
  eng::KeyValueStore& s = eng::Engine::Get().prefs();
  s.SetString(name, data);
  s.Save();
}

std::string GameSaveData::Load(const std::string& name) const { return eng::Engine::Get().prefs().GetString(name, ""); }

bool GameSaveData::Exist(const std::string& name) const { return eng::Engine::Get().prefs().HasKey(name); }

GameSaveData::Batch::Batch() : batch_(eng::Engine::Get().prefs()) {}
GameSaveData::Batch::~Batch() = default;

std::optional<eng::StoreReport> GameSaveData::TakeTrouble() { return eng::Engine::Get().prefs().TakeReport(); }
