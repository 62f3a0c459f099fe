// Clip playback with events, and the tweens.
#include "engine/Animation.h"

#include "engine/Engine.h"
#include "engine/Resources.h"

#include <algorithm>
#include <cmath>

namespace eng {

// Changes object properties over time, by keyframed clips or by tweens. FromJson sorts a clip's
// keys and events by time, and Sample needs the keys in that order to find the pair around t. Each
// frame the Animator advances its time, writes the sampled tracks to their targets and then sends
// the events it has just passed. A Tweener instead moves a factor between 0 and 1, eases it and
// passes it to OnSample, where the subclass sets position, rotation or scale.
float AnimationClip::Track::Sample(float t) const {
  if (keys.empty()) return 0;
  if (t <= keys.front().t) return keys.front().v;
  if (t >= keys.back().t) return keys.back().v;
  for (size_t i = 1; i < keys.size(); ++i)
    if (t <= keys[i].t) {
      const Key& a = keys[i - 1];
      const Key& b = keys[i];
      float span = b.t - a.t;
      return span <= 0 ? b.v : a.v + (b.v - a.v) * (t - a.t) / span;
    }
  return keys.back().v;
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const std::string& name, const Json& j) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->length = FieldOr(j, "length", 0.f);
  clip->loop = FieldOr(j, "loop", false);
  if (auto tr = j.find("tracks"); tr != j.end() && tr->is_array())
    for (const Json& tj : *tr) {
      Track t;
      t.path = FieldOr<std::string>(tj, "path", "");
      t.prop = FieldOr<std::string>(tj, "prop", "");
      if (auto k = tj.find("keys"); k != tj.end() && k->is_array())
        for (const Json& kj : *k)
          if (float key[2]; ReadFloats(kj, key, 2)) t.keys.push_back({key[0], key[1]});
      std::sort(t.keys.begin(), t.keys.end(), [](const Key& a, const Key& b) { return a.t < b.t; });
      // The clip lasts at least until its latest key: a length of 0.3 with a last key at 0.5
      // becomes 0.5. Event times do not lengthen it.
      if (!t.keys.empty()) clip->length = std::max(clip->length, t.keys.back().t);
      clip->tracks.push_back(std::move(t));
    }
  if (auto ev = j.find("events"); ev != j.end() && ev->is_array())
    for (const Json& ej : *ev)
      clip->events.push_back({FieldOr(ej, "time", 0.f), FieldOr<std::string>(ej, "method", ""),
                              FieldOr<std::string>(ej, "arg", "")});
  std::sort(clip->events.begin(), clip->events.end(), [](const Event& a, const Event& b) { return a.time < b.time; });
  return clip;
}

void Animator::Configure(const Json& data) {
  if (auto c = data.find("clips"); c != data.end() && c->is_array())
    for (const Json& n : *c)
      if (n.is_string()) {
        if (auto clip = Engine::Get().resources().LoadClip(n.get<std::string>())) AddClip(clip);
      }
  // "play": a clip that runs from the object's creation (a looping tint, a pulse).
  if (auto p = data.find("play"); p != data.end() && p->is_string()) Play(p->get<std::string>());
}

void Animator::AddClip(std::shared_ptr<const AnimationClip> clip) {
  if (clip) clips_.push_back(std::move(clip));
}

// Applies the pose at time 0 at once instead of leaving the old pose up until the next Update;
// events at time 0 wait for that Update. An unknown name returns false and leaves the current clip
// playing. playing_ is a raw pointer, kept valid by the shared pointers in clips_.
bool Animator::Play(const std::string& clipName) {
  for (auto& c : clips_)
    if (c->name == clipName) {
      playing_ = c.get();
      t_ = 0;
      Apply(*playing_, 0);
      return true;
    }
  return false;
}

void Animator::Rewind() {
  if (playing_) {
    t_ = 0;
    Apply(*playing_, 0);
  }
}

void Animator::Stop() { playing_ = nullptr; }

bool Animator::IsPlaying(const std::string& clipName) const { return playing_ && playing_->name == clipName; }

// A track whose path finds no object is skipped. A property name not listed here is offered to
// every component of the target.
void Animator::Apply(const AnimationClip& clip, float t) {
  for (const auto& tr : clip.tracks) {
    GameObject* target = tr.path.empty() ? gameObject : gameObject->Find(tr.path);
    if (!target) continue;
    float v = tr.Sample(t);
    if (tr.prop == "x") target->localPosition.x = v;
    else if (tr.prop == "y") target->localPosition.y = v;
    else if (tr.prop == "rot") target->localRotation = v;
    else if (tr.prop == "sx") target->localScale.x = v;
    else if (tr.prop == "sy") target->localScale.y = v;
    else if (tr.prop == "s") target->localScale = {v, v};
    else if (tr.prop == "active") target->SetActive(v >= 0.5f);
    else
      for (auto& c : target->components()) c->SetAnimatedProperty(tr.prop, v);
  }
}

void Animator::Update() {
  if (!playing_) return;
  // Held in a local because an event may call Play or Stop; comparing it with playing_ afterwards
  // shows whether this clip is still the current one.
  const AnimationClip* clip = playing_;
  float prev = t_;
  t_ += static_cast<float>(Time().deltaTime) * speed;
  bool ended = !clip->loop && t_ >= clip->length;
  // t_ itself keeps growing in a loop and only the sampled time is wrapped, so that the whole
  // loops before and after the step can be compared below.
  float t = ended ? clip->length : (clip->loop && clip->length > 0 ? std::fmod(t_, clip->length) : t_);
  Apply(*clip, t);
  // Events between the last frame and this one, in time order; they may start another clip.
  const float len = clip->length;
  const bool looping = clip->loop && len > 0;
  const float prevL = looping ? std::fmod(prev, len) : prev;
  const float curL = looping ? std::fmod(t_, len) : t_;
  const bool wrapped = looping && std::floor(t_ / len) > std::floor(prev / len);
  for (const auto& ev : clip->events) {
    // Takes events after the previous time up to and including the current one; time 0 needs its
    // own case, as no time comes before it. After a wrap the span has two parts: with length 1 and
    // a step from 0.9 to 1.1, events later than 0.9 or no later than 0.1 are sent.
    bool passed = wrapped ? (ev.time > prevL || ev.time <= curL)
                          : ((ev.time > prevL || (prev == 0 && ev.time == 0)) && ev.time <= curL);
    if (passed) {
      gameObject->SendMessage(ev.method, ev.arg);
      if (playing_ != clip) return;
    }
  }
  if (ended && playing_ == clip) playing_ = nullptr;
}

namespace {
float Ease(TweenEase e, float f) {
  switch (e) {
    case TweenEase::Linear: return f;
    case TweenEase::EaseIn: return f * f;
    case TweenEase::EaseOut: return 1 - (1 - f) * (1 - f);
    // Two parabolas that meet at 0.5: an input of 0.25 gives 0.125 and 0.75 gives 0.875.
    case TweenEase::EaseInOut: return f < 0.5f ? 2 * f * f : 1 - 2 * (1 - f) * (1 - f);
  }
  return f;
}
TweenEase EaseFrom(const std::string& s) {
  if (s == "in") return TweenEase::EaseIn;
  if (s == "out") return TweenEase::EaseOut;
  if (s == "inout") return TweenEase::EaseInOut;
  return TweenEase::Linear;
}
TweenStyle StyleFrom(const std::string& s) {
  if (s == "loop") return TweenStyle::Loop;
  if (s == "pingpong") return TweenStyle::PingPong;
  return TweenStyle::Once;
}
// Two numbers are enough and leave z at 0, not at the fallback's z. If reading fails, the whole
// fallback is returned.
Vec3 V3(const Json& j, const char* key, Vec3 fb) {
  auto it = j.find(key);
  if (it == j.end()) return fb;
  float v[3] = {0, 0, 0};
  if (!ReadFloats(*it, v, 2) || (it->size() > 2 && !ReadFloats(*it, v, 3))) return fb;
  return {v[0], v[1], v[2]};
}
}  // namespace

// Fields left out keep duration and delay as they were, but set ease and style back to linear and
// once.
void Tweener::Configure(const Json& d) {
  duration = FieldOr(d, "duration", duration);
  delay = FieldOr(d, "delay", delay);
  ease = EaseFrom(FieldOr<std::string>(d, "ease", "linear"));
  style = StyleFrom(FieldOr<std::string>(d, "style", "once"));
}

// Leaves factor_ where it is, so turning a half-done tween round runs it back from the middle.
// Enabling matters because a finished tween has disabled itself.
void Tweener::Play(bool forward) {
  amountPerDelta_ = forward ? 1.f : -1.f;
  delayLeft_ = delay;
  SetEnabled(true);
}

// The direction decides which end is the beginning, so Play(false) has to come before this call
// for the tween to start from 1.
void Tweener::ResetToBeginning() {
  factor_ = amountPerDelta_ < 0 ? 1.f : 0.f;
  Sample(factor_, false);
}

void Tweener::Sample(float factor, bool) { OnSample(Ease(ease, std::clamp(factor, 0.f, 1.f))); }

void Tweener::Update() {
  float dt = static_cast<float>(Time().deltaTime);
  if (delayLeft_ > 0) {
    delayLeft_ -= dt;
    if (delayLeft_ > 0) return;
    // The part of the frame beyond the delay still counts: with 0.05 s left and a frame of 0.2 s,
    // the tween moves by 0.15 s.
    dt = -delayLeft_;
  }
  float step = duration > 0 ? dt / duration : 1000.f;
  factor_ += amountPerDelta_ * step;
  if (style == TweenStyle::Loop) {
    // Keeps the overshoot, so the loop does not lose time: 1.3 becomes 0.3, and in reverse -0.3
    // becomes 0.7.
    if (factor_ > 1) factor_ -= std::floor(factor_);
    if (factor_ < 0) factor_ += std::ceil(-factor_);
  } else if (style == TweenStyle::PingPong) {
    if (factor_ > 1) {
      // Reflects the overshoot at the end: 1.2 becomes 0.8, now heading back.
      factor_ = 2 - factor_;
      amountPerDelta_ = -amountPerDelta_;
    } else if (factor_ < 0) {
      factor_ = -factor_;
      amountPerDelta_ = -amountPerDelta_;
    }
  }
  // Frame steps rarely add up to exactly 1; a flight of 12 frames of 0.2 s must end on frame 12.
  if (style == TweenStyle::Once) {
    if (factor_ > 1 - 1e-4f) factor_ = 1;
    if (factor_ < 1e-4f) factor_ = 0;
  }
  bool done = style == TweenStyle::Once && (factor_ >= 1 || factor_ <= 0);
  factor_ = std::clamp(factor_, 0.f, 1.f);
  Sample(factor_, done);
  if (done) {
    // Disabled before the callbacks run, so a callback that plays this tween again leaves it
    // enabled.
    SetEnabled(false);
    auto callbacks = onFinished;  // a callback may change the list
    for (auto& cb : callbacks)
      if (cb) cb();
  }
}

void TweenPosition::Configure(const Json& d) {
  Tweener::Configure(d);
  from = V3(d, "from", from);
  to = V3(d, "to", to);
}
Vec3 TweenPosition::Value() const { return gameObject->localPosition; }
void TweenPosition::OnSample(float f) { gameObject->localPosition = Vec3::Lerp(from, to, f); }

void TweenRotation::Configure(const Json& d) {
  Tweener::Configure(d);
  from = FieldOr(d, "from", from);
  to = FieldOr(d, "to", to);
}
void TweenRotation::OnSample(float f) { gameObject->localRotation = from + (to - from) * f; }

void TweenScale::Configure(const Json& d) {
  Tweener::Configure(d);
  // V3 works in three components, so the current values are widened to serve as fallbacks and z is
  // dropped again.
  Vec3 f3 = V3(d, "from", {from.x, from.y}), t3 = V3(d, "to", {to.x, to.y});
  from = {f3.x, f3.y};
  to = {t3.x, t3.y};
}
void TweenScale::OnSample(float f) {
  gameObject->localScale = {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f};
}

void RegisterEngineComponents() {
  ComponentRegistry::Register<Animator>("Animator");
  ComponentRegistry::Register<TweenPosition>("TweenPosition");
  ComponentRegistry::Register<TweenRotation>("TweenRotation");
  ComponentRegistry::Register<TweenScale>("TweenScale");
}

}  // namespace eng
