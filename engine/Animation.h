// Clips from data (keyframed tracks plus events that call component methods by name),
// their player, and tweens of position, rotation and scale.
#pragma once

#include "engine/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct AnimationClip {
  struct Key {
    float t, v;
  };
  struct Track {
    std::string path;  // child path from the player's object; "" for the object itself
    std::string prop;  // "x", "y", "rot", "sx", "sy", "s", "active", or a component property ("alpha")
    std::vector<Key> keys;
    float Sample(float t) const;
  };
  struct Event {
    float time;
    std::string method;
    std::string arg;
  };
  std::string name;
  float length = 0;
  bool loop = false;
  std::vector<Track> tracks;
  std::vector<Event> events;

  // From {"length":0.3,"loop":false,"tracks":[{"path":"","prop":"x","keys":[[0,0],[0.1,5]]}],
  //       "events":[{"time":0.3,"method":"OnShakeStop"}]}
  static std::shared_ptr<AnimationClip> FromJson(const std::string& name, const Json& j);
};

// Plays clips by name on its object; clip events call methods bound on that object's components.
class Animator : public Component {
 public:
  void Configure(const Json& data) override;  // {"clips": ["AM_Card_Show", ...], "play": "AM_..."}
  void Update() override;

  void AddClip(std::shared_ptr<const AnimationClip> clip);
  bool Play(const std::string& clipName);
  // Back to the clip's first frame (the pose at time 0), still playing if it was.
  void Rewind();
  void Stop();
  bool IsPlaying() const { return playing_ != nullptr; }
  bool IsPlaying(const std::string& clipName) const;
  const AnimationClip* Current() const { return playing_; }
  float speed = 1;

 private:
  void Apply(const AnimationClip& clip, float t);
  std::vector<std::shared_ptr<const AnimationClip>> clips_;
  std::vector<std::string> wanted_;
  const AnimationClip* playing_ = nullptr;
  float t_ = 0;
};

enum class TweenStyle { Once, Loop, PingPong };
enum class TweenEase { Linear, EaseIn, EaseOut, EaseInOut };

// A tween runs from `from` to `to` over `duration` game seconds; playing forward or in
// reverse; done, it disables itself and calls onFinished.
class Tweener : public Component {
 public:
  void Configure(const Json& data) override;
  void Update() override;

  float duration = 1;
  float delay = 0;
  TweenStyle style = TweenStyle::Once;
  TweenEase ease = TweenEase::Linear;
  std::vector<std::function<void()>> onFinished;

  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  void Play(bool forward);
  // Back to the start of the current direction without playing.
  void ResetToBeginning();
  void Sample(float factor, bool finished);
  float Factor() const { return factor_; }
  bool IsForward() const { return amountPerDelta_ > 0; }

 protected:
  virtual void OnSample(float value) = 0;

 private:
  float factor_ = 0;
  float amountPerDelta_ = 1;
  float delayLeft_ = 0;
};

class TweenPosition : public Tweener {
 public:
  void Configure(const Json& data) override;
  Vec3 from, to;
  Vec3 Value() const;

 protected:
  void OnSample(float f) override;
};

class TweenRotation : public Tweener {
 public:
  void Configure(const Json& data) override;
  float from = 0, to = 0;  // degrees about z

 protected:
  void OnSample(float f) override;
};

class TweenScale : public Tweener {
 public:
  void Configure(const Json& data) override;
  Vec2 from{1, 1}, to{1, 1};

 protected:
  void OnSample(float f) override;
};

// Registers the engine's own component types for templates.
void RegisterEngineComponents();

}  // namespace eng
