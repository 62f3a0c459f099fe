// The frame-rate monitor.
#include "services/myFps.h"

#include "services/FireBaseStats.h"
#include "services/GAStats.h"

#include "engine/Time.h"

#include <charconv>

// Counts frames and turns them into a rate whenever more than updateInterval of real time has
// passed. Each rate updates the lowest and highest; one per SAMPLE_SECONDS of engine time also
// joins the average, and the tenth such sample sends the report to both analytics senders.
std::string myFps::FloatText(float v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

void myFps::Start() {
  frames = 0;
  lastInterval = eng::Time().realtimeSinceStartup;
  lastTime = static_cast<float>(eng::Time().time);
  startFrame_ = eng::Time().frameCount;
}

void myFps::Update() {
  // The frame of the first measurement's start is not one of its frames.
  if (eng::Time().frameCount == startFrame_) return;
  ++frames;
  const double now = eng::Time().realtimeSinceStartup;
  if (now <= lastInterval + updateInterval) return;
  // Dividing by the time really elapsed keeps a late measurement right: 30 frames in 0.6 s give
  // 50.
  fps = static_cast<float>(frames / (now - lastInterval));
  frames = 0;
  lastInterval = now;
  // A minFps of 0 means nothing measured yet.
  if (minFps == 0 || minFps > fps) minFps = fps;
  if (maxFps < fps) maxFps = fps;
  curTime = static_cast<float>(eng::Time().time);
  if (curTime - lastTime < SAMPLE_SECONDS) return;
  // Holds a running sum until the tenth sample divides it.
  avgFps += fps;
  ++fpsCount;
  lastTime = curTime;
  if (fpsCount < SAMPLES_PER_REPORT) return;
  avgFps /= SAMPLES_PER_REPORT;
  const std::string mn = FloatText(minFps), avg = FloatText(avgFps), mx = FloatText(maxFps);
  if (FireBaseStats* f = FireBaseStats::Instance()) f->SendEvent("FPS", "min:" + mn + "--avg:" + avg + "--max:" + mx, "");
  if (GAStats* g = GAStats::Instance()) g->SendEvent("FPS", "min:" + mn + ",avg:" + avg + ",max:" + mx, "");
  fpsCount = 0;
  avgFps = 0;
}
