// Touch events on objects with a hit box: press, tap, drag start / step / end, with a drag
// threshold so that a tap is not a drag.
#pragma once

#include "engine/Input.h"
#include "engine/Object.h"

#include <functional>

namespace ui {

class UIRoot;

// Components that want the events of their object implement this.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPress(bool /*down*/) {}
  virtual void OnTap() {}
  virtual void OnDragStart() {}
  // delta: the pointer's movement since the last step, in screen pixels, y up.
  virtual void OnDrag(eng::Vec2 /*delta*/) {}
  virtual void OnDragEnd() {}
  // Whether drags on this object are its own (false lets them go to an ancestor, such as
  // a scroll view behind its items).
  virtual bool HandlesDrag() const { return true; }
};

// Plain callbacks for the five events, for objects whose owner binds them in code.
class UIEventListener : public eng::Component, public PointerHandler {
 public:
  static UIEventListener* Get(eng::GameObject* o);
  std::function<void()> onTap;
  std::function<void(bool)> onPress;
  std::function<void()> onDragStart;
  std::function<void(eng::Vec2)> onDrag;
  std::function<void()> onDragEnd;

  void OnPress(bool d) override { if (onPress) onPress(d); }
  void OnTap() override { if (onTap) onTap(); }
  void OnDragStart() override { if (onDragStart) onDragStart(); }
  void OnDrag(eng::Vec2 d) override { if (onDrag) onDrag(d); }
  void OnDragEnd() override { if (onDragEnd) onDragEnd(); }
  bool HandlesDrag() const override { return onDragStart || onDrag || onDragEnd; }
};

// Turns pointer input into the events above for the scene's UI root.
class EventSystem : public eng::InputHandler {
 public:
  EventSystem();
  ~EventSystem() override;
  void OnInput(const eng::InputEvent& e) override;
  // Screen pixels the pointer must travel before a press becomes a drag.
  float dragThresholdPx = 10;
  eng::GameObject* Pressed() const { return pressed_.get(); }
  bool Dragging() const { return dragging_; }
  // Forgets the current press (the scene is changing).
  void Reset();

  static EventSystem* Main();

 private:
  eng::Ref<eng::GameObject> pressed_, dragTarget_;
  eng::Vec2 pressPos_, lastPos_;
  bool dragging_ = false;
};

template <class F>
void ForEachHandler(eng::GameObject* o, const F& f) {
  if (!o) return;
  for (size_t i = 0; i < o->components().size(); ++i) {
    eng::Component* c = o->components()[i].get();
    if (c->IsDestroyed() || !c->enabled) continue;
    if (auto* h = dynamic_cast<PointerHandler*>(c)) f(h);
  }
}

}  // namespace ui
