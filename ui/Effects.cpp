// Widget tweens and sprite-frame animation.
#include "ui/Effects.h"

#include "ui/Atlas.h"
#include "ui/Widgets.h"

#include "engine/Time.h"

namespace ui {

// Applies tween progress to the alpha or colour of a widget, and plays atlas sprites as frames.
// The tweens leave timing to the base Tweener and just blend from and to in OnSample, while
// UISpriteAnimation keeps its own clock in Update.
void TweenAlpha::Configure(const eng::Json& d) {
  Tweener::Configure(d);
  from = eng::FieldOr(d, "from", from);
  to = eng::FieldOr(d, "to", to);
}

void TweenAlpha::OnSample(float f) {
  float a = from + (to - from) * f;
  // A widget takes precedence; the panel is faded when the object has no widget.
  if (auto* w = gameObject->GetComponent<UIWidget>()) w->alpha = a;
  else if (auto* p = gameObject->GetComponent<UIPanel>()) p->alpha = a;
}

void TweenColor::Configure(const eng::Json& d) { Tweener::Configure(d); }

void TweenColor::OnSample(float f) {
  if (auto* w = gameObject->GetComponent<UIWidget>())
    w->color = {from.r + (to.r - from.r) * f, from.g + (to.g - from.g) * f, from.b + (to.b - from.b) * f,
                from.a + (to.a - from.a) * f};
}

void UISpriteAnimation::Configure(const eng::Json& d) {
  namePrefix = eng::FieldOr<std::string>(d, "namePrefix", namePrefix);
  framesPerSecond = eng::FieldOr(d, "fps", framesPerSecond);
  loop = eng::FieldOr(d, "loop", loop);
  playing_ = eng::FieldOr(d, "playing", true);
}

// The frame list is taken once, in name order, so a later change to namePrefix has no effect on
// it.
void UISpriteAnimation::Awake() { frames_ = Atlas::Main().NamesWithPrefix(namePrefix); }

void UISpriteAnimation::Update() {
  if (!playing_ || frames_.empty() || framesPerSecond <= 0) return;
  t_ += static_cast<float>(eng::Time().deltaTime);
  // At 12 frames a second, 0.5 s gives frame 6.
  int f = static_cast<int>(t_ * framesPerSecond);
  if (f >= static_cast<int>(frames_.size())) {
    if (!loop) {
      playing_ = false;
      f = static_cast<int>(frames_.size()) - 1;
    } else {
      // With 8 frames, f = 10 wraps to 2.
      f %= static_cast<int>(frames_.size());
    }
  }
  if (f != frame_ || t_ == 0) {
    frame_ = f;
    if (auto* s = gameObject->GetComponent<UISprite>()) s->SetSprite(frames_[frame_]);
  }
}

}  // namespace ui
