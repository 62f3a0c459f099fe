// Buttons, toggles, progress bars and scroll views.
#include "ui/Controls.h"

#include "ui/Widgets.h"

#include "engine/Engine.h"

#include <algorithm>
#include <cmath>

namespace ui {

// Gives game objects button, toggle, progress bar and scrolling behaviour. Configure reads
// settings from JSON, and Awake then looks up the sprites, widgets or children that those settings
// name and applies the starting look. Later changes go through the setters, which update the
// stored state and the visible parts together. The scroll view also works in Update, where
// momentum and spring-back run while no pointer holds it.
void UIButton::Configure(const eng::Json& d) {
  normalSprite = eng::FieldOr<std::string>(d, "normalSprite", normalSprite);
  disabledSprite = eng::FieldOr<std::string>(d, "disabledSprite", disabledSprite);
  pressScale = eng::FieldOr(d, "pressScale", pressScale);
  enabled_ = eng::FieldOr(d, "isEnabled", true);
}

void UIButton::Awake() {
  sprite_ = gameObject->GetComponent<UISprite>();
  if (sprite_ && normalSprite.empty()) normalSprite = sprite_->spriteName();
  if (auto* w = gameObject->GetComponent<UIWidget>()) w->collider = true;
  // Kept so that a release returns to the configured scale, not to 1.
  baseScale_ = gameObject->localScale;
  ApplyLook();
}

void UIButton::OnPress(bool down) {
  if (!enabled_) return;
  gameObject->localScale = down ? eng::Vec2{baseScale_.x * pressScale, baseScale_.y * pressScale} : baseScale_;
}

void UIButton::OnTap() {
  if (!enabled_) return;
  auto handlers = onClick;  // a handler may change the list
  for (auto& h : handlers)
    if (h) h();
}

void UIButton::SetEnabled(bool on) {
  enabled_ = on;
  // A button disabled while held would stay shrunk, since OnPress ignores the release once
  // enabled_ is false.
  if (!on) gameObject->localScale = baseScale_;
  ApplyLook();
}

void UIButton::ApplyLook() {
  if (!sprite_) return;
  if (!disabledSprite.empty()) {
    sprite_->SetSprite(enabled_ ? normalSprite : disabledSprite);
    return;
  }
  // Without a disabled sprite the look is a tint: colour at 55 percent, alpha untouched.
  float k = enabled_ ? 1.f : 0.55f;
  sprite_->color = {k, k, k, sprite_->color.a};
}

void UIToggle::Configure(const eng::Json& d) {
  group = eng::FieldOr(d, "group", group);
  value_ = eng::FieldOr(d, "value", value_);
  onChild = eng::FieldOr<std::string>(d, "onChild", onChild);
  offChild = eng::FieldOr<std::string>(d, "offChild", offChild);
}

void UIToggle::Awake() {
  if (auto* w = gameObject->GetComponent<UIWidget>()) w->collider = true;
  ApplyLook();
}

void UIToggle::OnTap() {
  if (group != 0 && value_) return;  // a chosen option of a group stays chosen
  Set(!value_);
}

// Switching on a grouped toggle first switches off its chosen siblings under the same parent, so
// their callbacks run before this one's. Setting the value it already has refreshes the look but
// calls no handlers of its own.
void UIToggle::Set(bool on, bool notify) {
  if (on && group != 0 && gameObject->parent())
    for (auto& sib : gameObject->parent()->children())
      if (auto* t = sib->GetComponent<UIToggle>(); t && t != this && t->group == group && t->value_) {
        t->value_ = false;
        t->ApplyLook();
        if (notify)
          for (auto& cb : std::vector(t->onChange)) cb(false);
      }
  bool changed = value_ != on;
  value_ = on;
  ApplyLook();
  if (changed && notify)
    for (auto& cb : std::vector(onChange)) cb(on);
}

void UIToggle::ApplyLook() {
  if (!gameObject) return;
  if (auto* c = gameObject->Find(onChild)) c->SetActive(value_);
  if (auto* c = gameObject->Find(offChild)) c->SetActive(!value_);
}

void UIProgressBar::Configure(const eng::Json& d) {
  foreground = eng::FieldOr<std::string>(d, "foreground", foreground);
  value_ = eng::FieldOr(d, "value", value_);
}

void UIProgressBar::Awake() {
  if (auto* f = gameObject->Find(foreground)) {
    fill_ = f->GetComponent<UIWidget>();
    // The width found here counts as 100 percent. A SetValue before Awake just stores the value,
    // which is applied below.
    if (fill_) full_ = fill_->width;
  }
  SetValue(value_);
}

void UIProgressBar::SetValue(float v) {
  value_ = std::clamp(v, 0.f, 1.f);
  if (fill_) {
    fill_->width = full_ * value_;
    // The left pivot keeps that edge in place as the bar shrinks: a full width of 200 at 0.25
    // becomes 50.
    fill_->pivot = Pivot::Left;
    fill_->enabled = value_ > 0.001f;
  }
}

void UIScrollView::Configure(const eng::Json& d) {
  vertical = eng::FieldOr<std::string>(d, "axis", "vertical") != "horizontal";
  viewSize = eng::FieldOr(d, "viewSize", viewSize);
  contentSize = eng::FieldOr(d, "contentSize", contentSize);
}

void UIScrollView::Awake() { content_ = gameObject->Find("Content"); }

float UIScrollView::MaxOffset() const { return std::max(0.f, contentSize - viewSize); }

// Does not clamp, because OnDrag needs to go past the ends before Update pulls the content back.
void UIScrollView::SetOffset(float o) {
  offset_ = o;
  if (!content_) return;
  // Scrolling down a vertical list moves the content up; a horizontal one moves left.
  if (vertical) content_->localPosition.y = offset_;
  else content_->localPosition.x = -offset_;
}

void UIScrollView::ResetPosition() {
  velocity_ = 0;
  SetOffset(0);
}

void UIScrollView::OnPress(bool down) {
  held_ = down;
  if (down) velocity_ = 0;
}

// When the press landed on a button inside the list, that button got OnPress, so the hold has to
// be set here too.
void UIScrollView::OnDragStart() {
  held_ = true;
  velocity_ = 0;
}

void UIScrollView::OnDrag(eng::Vec2 delta) {
  if (auto* r = UIRoot::Active()) ppu_ = r->PixelsPerUnit();
  // Pixels become units. delta.y is positive upwards, so dragging a vertical list up raises the
  // offset.
  float d = (vertical ? delta.y : -delta.x) / ppu_;
  float o = offset_ + d;
  if (o < 0 || o > MaxOffset()) o = offset_ + d * 0.4f;  // resist past the ends
  SetOffset(o);
  // The 1 ms floor avoids dividing by zero on a frame without elapsed time.
  float dt = static_cast<float>(std::max(1e-3, eng::Time().deltaTime));
  velocity_ = d / dt;
}

void UIScrollView::OnDragEnd() { held_ = false; }

void UIScrollView::Update() {
  if (held_) return;
  float dt = static_cast<float>(eng::Time().deltaTime);
  float o = offset_;
  if (std::abs(velocity_) > 1) {
    o += velocity_ * dt;
    velocity_ *= std::pow(0.02f, dt);  // momentum dies out within about a second
  } else {
    velocity_ = 0;
  }
  float lo = 0, hi = MaxOffset();
  if (o < lo || o > hi) {
    float target = o < lo ? lo : hi;
    // Closes a fifth of the gap per frame at 60 frames a second; the cap at 1 stops a long frame
    // from overshooting.
    o += (target - o) * std::min(1.f, dt * 12);
    velocity_ = 0;
    // Each step covers part of the gap, so without this snap the end would be approached but
    // hardly reached.
    if (std::abs(o - target) < 0.5f) o = target;
  }
  if (o != offset_) SetOffset(o);
}

}  // namespace ui
