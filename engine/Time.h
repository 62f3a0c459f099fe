// Frame time, game time, real time, the fixed step and the target frame rate.
#pragma once

#include <cstdint>

namespace eng {

struct TimeState {
  double deltaTime = 0;            // game seconds of the current frame
  double time = 0;                 // game seconds since start
  double realtimeSinceStartup = 0; // real seconds since start (unaffected by timeScale)
  double unscaledDeltaTime = 0;
  double fixedDeltaTime = 0.02;
  double fixedTime = 0;            // game time of the last fixed step
  double timeScale = 1;
  int64_t frameCount = 0;
  int64_t fixedStepCount = 0;
  int targetFrameRate = 60;
};

// The running engine's time.
TimeState& Time();

}  // namespace eng
