// The start-up scene's loading spinner: reports the loading screen, prepares the game scene, turns.
#pragma once

#include "engine/Engine.h"

#include <memory>

class XuanZhuan : public eng::Component {
 public:
  static constexpr float DEGREES_PER_SECOND = -150;
  void Awake() override;
  void Start() override;
  void Update() override;
  std::shared_ptr<eng::AsyncOperation> async;
};
