// The hint frame: showing, sizing, shining and its timed fade-out.
#include "game/UIHint_kd.h"

#include "ui/Effects.h"
#include "ui/Widgets.h"

#include "engine/Engine.h"

#include <cmath>

namespace {
// Shows a frame around cards and takes it away once it has shone long enough. Show ends by
// switching the shining off, so a shining frame needs Show(true) first and PlayShiningAni(true)
// after it. Update then compares whole seconds and closes the frame through Show.
int NowSeconds() { return static_cast<int>(std::floor(eng::Engine::Get().clock().Now())); }
}  // namespace

void UIHint_kd::Awake() { Bind(); }

void UIHint_kd::Bind() {
  if (bound_) return;
  bound_ = true;
  uiHintSprite = gameObject->GetComponentInChildren<ui::UISprite>(true);
  shining = gameObject->GetComponentInChildren<ui::TweenAlpha>(true);
  show = gameObject->activeSelf();
  if (shining && !playAni) shining->SetEnabled(false);
}

void UIHint_kd::Update() {
  // Both times are rounded down, so the difference must reach 8: the frame goes between 7 and 8
  // seconds after it began. A steady frame has no time limit.
  if (show && playAni && NowSeconds() - shiningTime > kShineSeconds) Show(false);
}

void UIHint_kd::Show(bool s) {
  Bind();
  show = s;
  gameObject->SetActive(s);
  PlayShiningAni(false);
}

void UIHint_kd::SetSize(float width, float height) {
  Bind();
  if (!uiHintSprite) return;
  uiHintSprite->width = width + kMargin;
  uiHintSprite->height = height + kMargin;
}

void UIHint_kd::SetPosition(eng::Vec3 pos) { gameObject->localPosition = pos; }

void UIHint_kd::PlayShiningAni(bool p) {
  Bind();
  playAni = p;
  shiningTime = p ? NowSeconds() : 0;
  if (!shining) return;
  if (p) {
    shining->ResetToBeginning();
    shining->PlayForward();
  } else {
    shining->SetEnabled(false);
    if (uiHintSprite) uiHintSprite->alpha = 1;  // a steady frame is fully visible
  }
}
