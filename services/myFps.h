// The frame-rate monitor: measures the rate twice a second and reports the lowest, average and
// highest of ten half-minute samples to analytics.
#pragma once

#include "engine/Object.h"

#include <cstdint>
#include <string>

class myFps : public eng::Component {
 public:
  float updateInterval = 0.5f;
  double lastInterval = 0;
  int frames = 0;
  float fps = 0;
  float minFps = 0, maxFps = 0;
  float lastTime = 0, curTime = 0;
  int fpsCount = 0;
  float avgFps = 0;

  static constexpr int SAMPLES_PER_REPORT = 10;
  static constexpr float SAMPLE_SECONDS = 30;

  void Start() override;
  void Update() override;
  // A frame rate as the reports write it: the shortest text that reads back as the same float.
  static std::string FloatText(float v);

 private:
  int64_t startFrame_ = -1;
};
