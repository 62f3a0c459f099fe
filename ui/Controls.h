// Buttons, toggles, the progress bar and the scroll view.
#pragma once

#include "ui/Events.h"

#include "engine/Object.h"

#include <functional>
#include <string>
#include <vector>

namespace ui {

class UISprite;
class UIWidget;

// Calls its click handlers on a tap; a disabled button shows its disabled look and ignores taps.
class UIButton : public eng::Component, public PointerHandler {
 public:
  void Configure(const eng::Json& d) override;
  void Awake() override;
  void OnPress(bool down) override;
  void OnTap() override;
  bool HandlesDrag() const override { return false; }

  std::vector<std::function<void()>> onClick;
  // Replaces whatever the button did with this one handler.
  void SetClick(std::function<void()> fn) {
    onClick.clear();
    onClick.push_back(std::move(fn));
  }
  bool isEnabled() const { return enabled_; }
  void SetEnabled(bool on);
  std::string normalSprite, disabledSprite;  // empty disabledSprite: greyed tint
  float pressScale = 0.94f;

 private:
  void ApplyLook();
  UISprite* sprite_ = nullptr;
  bool enabled_ = true;
  eng::Vec2 baseScale_{1, 1};
};

class UIToggle : public eng::Component, public PointerHandler {
 public:
  void Configure(const eng::Json& d) override;
  void Awake() override;
  void OnTap() override;
  bool HandlesDrag() const override { return false; }

  bool value() const { return value_; }
  // Sets the value; notify=false changes it quietly (loading settings into the screen).
  void Set(bool on, bool notify = true);
  int group = 0;  // toggles sharing a non-zero group are exclusive
  std::vector<std::function<void(bool)>> onChange;
  std::string onChild = "On", offChild = "Off";  // children shown for each value

 private:
  void ApplyLook();
  bool value_ = false;
};

class UIProgressBar : public eng::Component {
 public:
  void Configure(const eng::Json& d) override;
  void Awake() override;
  float value() const { return value_; }
  void SetValue(float v);
  std::string foreground = "Fill";

 private:
  UIWidget* fill_ = nullptr;
  float full_ = 0;
  float value_ = 1;
};

// Moves its child "Content" by drags inside its clipping panel, with momentum and a
// spring back to the content's bounds.
class UIScrollView : public eng::Component, public PointerHandler {
 public:
  void Configure(const eng::Json& d) override;
  void Awake() override;
  void Update() override;
  void OnPress(bool down) override;
  void OnDragStart() override;
  void OnDrag(eng::Vec2 delta) override;
  void OnDragEnd() override;

  bool vertical = true;
  float viewSize = 400;     // the visible extent along the scroll axis, units
  float contentSize = 0;    // the content's extent; set by its owner after laying it out
  void ResetPosition();
  float Offset() const { return offset_; }
  void SetOffset(float o);

 private:
  float MaxOffset() const;
  eng::GameObject* content_ = nullptr;
  float offset_ = 0, velocity_ = 0;
  bool held_ = false;
  float ppu_ = 1;
};

}  // namespace ui
