// The start-up scene's loader: gets the deal tables and the sounds ready, waits, then opens the game scene.
#pragma once

#include "engine/Object.h"

#include <string>
#include <vector>

class LoginScene : public eng::Component {
 public:
  // The build list of scenes: the start-up scene first, the game scene at index 1.
  static const std::vector<std::string>& BuildScenes();
  static inline const std::string SCENE_NAME = "Login";
  static constexpr double WAIT_SECONDS = 1.5;

  void Start() override;

 private:
  eng::Routine Load();
};
