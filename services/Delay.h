// Replays its object's frame-by-frame sprite animation at once and then every few seconds.
#pragma once

#include "engine/Object.h"

class Delay : public eng::Component {
 public:
  static constexpr double REPEAT_SECONDS = 4;
  void Start() override;
  // How often the animation has been started (for the screen's tests).
  int plays = 0;

 private:
  eng::Routine Repeat();
};
