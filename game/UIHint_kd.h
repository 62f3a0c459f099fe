// The hint frame around suggested cards; it shines for automatic hints and fades out of its own accord.
#pragma once

#include "engine/Math.h"
#include "engine/Object.h"

namespace ui {
class UISprite;
class TweenAlpha;
}  // namespace ui

// Lives in the cards container, so it shares the cards' table units. Shown is active.
class UIHint_kd : public eng::Component {
 public:
  // A shining frame goes away by itself once it has shone longer than this (seconds).
  static constexpr int kShineSeconds = 7;
  // The sprite is this much larger than the cards it frames, in width and in height.
  static constexpr float kMargin = 20;

  ui::UISprite* uiHintSprite = nullptr;
  ui::TweenAlpha* shining = nullptr;  // the fading effect, enabled while shining
  bool playAni = false;
  bool show = false;
  int shiningTime = 0;  // Unix seconds when shining began; 0 when not shining

  void Awake() override;
  void Update() override;

  void Show(bool s);
  bool IsShowing() const { return show; }
  void SetSize(float width, float height);
  void SetPosition(eng::Vec3 pos);
  void PlayShiningAni(bool p);

 private:
  // Callers may reach the frame before it was ever shown (and so before it woke).
  void Bind();
  bool bound_ = false;
};
