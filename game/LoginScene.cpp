// The start-up scene's loader routine.
#include "game/LoginScene.h"

#include "game/SolvableData_kd.h"
#include "services/SoundManager.h"

#include "engine/Engine.h"

const std::vector<std::string>& LoginScene::BuildScenes() {
  static const std::vector<std::string> scenes{SCENE_NAME, "kongdang"};
  return scenes;
}

void LoginScene::Start() { StartRoutine(Load()); }

eng::Routine LoginScene::Load() {
  // Both survive the change of scene, so the game scene finds them ready.
  SolvableData_kd::Instance();
  co_await eng::WaitFrame{};
  SoundManager::Instance();
  co_await eng::WaitFrame{};
  co_await eng::WaitForSeconds{WAIT_SECONDS};
  // The spinner may already be preparing this scene in the background; this is the one switch.
  eng::Engine::Get().LoadScene(1);
}
