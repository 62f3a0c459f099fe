// The sound effect player: the twelve named sounds, loaded once and played on request.
#include "services/SoundManager.h"

#include "services/GameSetting_kd.h"

#include "engine/Engine.h"
#include "engine/Resources.h"

const std::vector<std::string>& SoundManager::AudioFileNames() {
  static const std::vector<std::string> names{
      "Achievement",           "card_error-wav",          "cardbacksite-wav", "draw_card1-wav",
      "draw_card3-wav",        "main_menu_slide_in-wav",  "main_menu_slide_out-wav",
      "new_deal-wav",          "new_record",              "place_card-wav",   "undo",
      "victory-wav"};
  return names;
}

void SoundManager::Awake() {
  audioFileList = AudioFileNames();
  cachedAudios.clear();
  for (const std::string& name : audioFileList) Loaded(name);
}

int SoundManager::Loaded(const std::string& name) {
  if (auto it = cachedAudios.find(name); it != cachedAudios.end()) return it->second;
  eng::Engine& e = eng::Engine::Get();
  const std::string file = FileOf(name);
  // Asking the device only for files that exist keeps a missing sound from being retried
  // (and complained about) at every request.
  const int id = e.resources().Exists(file) ? e.audio().LoadSound(e.resources().PathOf(file)) : -1;
  cachedAudios.emplace(name, id);
  return id;
}

void SoundManager::PlaySound(const std::string& audioFileName) {
  GameSetting_kd* settings = GameSetting_kd::Instance();
  if (!settings || settings->sound == 0) return;
  const int id = Loaded(audioFileName);
  if (id >= 0) eng::Engine::Get().audio().PlaySound(id, 1.f);
}

void SoundManager::Play(const std::string& audioFileName) {
  if (SoundManager* s = Instance()) s->PlaySound(audioFileName);
}
