// Alpha and colour tweens for widgets and panels, and frame-by-frame sprite animation.
#pragma once

#include "engine/Animation.h"

#include <string>
#include <vector>

namespace ui {

class TweenAlpha : public eng::Tweener {
 public:
  void Configure(const eng::Json& d) override;
  float from = 1, to = 1;

 protected:
  void OnSample(float f) override;
};

class TweenColor : public eng::Tweener {
 public:
  void Configure(const eng::Json& d) override;
  eng::Color from, to;

 protected:
  void OnSample(float f) override;
};

// Shows the atlas sprites whose names start with namePrefix one after the other.
class UISpriteAnimation : public eng::Component {
 public:
  void Configure(const eng::Json& d) override;
  void Awake() override;
  void Update() override;
  void Play() { playing_ = true; frame_ = 0; t_ = 0; }
  void Stop() { playing_ = false; }
  bool IsPlaying() const { return playing_; }
  std::string namePrefix;
  float framesPerSecond = 12;
  bool loop = true;

 private:
  std::vector<std::string> frames_;
  int frame_ = 0;
  float t_ = 0;
  bool playing_ = true;
};

}  // namespace ui
