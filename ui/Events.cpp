// Press, tap and drag recognition.
#include "ui/Events.h"

#include "ui/Render.h"
#include "ui/Widgets.h"

#include "engine/Engine.h"

#include <algorithm>

namespace ui {

namespace {
// Turns raw pointer input into press, tap and drag calls on the handlers of game objects. Pointer
// down picks a target, a move past the threshold turns the press into a drag, and pointer up ends
// it as either a tap or a drag end before releasing the press. This pointer holds the instance
// that Main returns.
EventSystem* g_events = nullptr;

bool HasHandler(eng::GameObject* o, bool forDrag) {
  bool any = false;
  ForEachHandler(o, [&](PointerHandler* h) { any |= !forDrag || h->HandlesDrag(); });
  return any;
}

// The hit object itself, or the nearest ancestor that handles the event.
eng::GameObject* HandlerOf(eng::GameObject* o, bool forDrag) {
  // Starting from a button inside a scroll view, a press stops at the button, while a drag climbs
  // on to the view because the button declines drags.
  for (; o; o = o->parent())
    if (HasHandler(o, forDrag)) return o;
  return nullptr;
}
}  // namespace

UIEventListener* UIEventListener::Get(eng::GameObject* o) {
  if (auto* l = o->GetComponent<UIEventListener>()) return l;
  return o->AddComponent<UIEventListener>();
}

EventSystem::EventSystem() {
  eng::Engine::Get().AddInputHandler(this);
  // The first instance becomes Main; later ones still receive input.
  if (!g_events) g_events = this;
}

EventSystem::~EventSystem() {
  if (eng::Engine::Exists()) eng::Engine::Get().RemoveInputHandler(this);
  if (g_events == this) g_events = nullptr;
}

EventSystem* EventSystem::Main() { return g_events; }

// Drops the gesture without telling the handlers. Moves and releases are then ignored until the
// next pointer down.
void EventSystem::Reset() {
  pressed_ = nullptr;
  dragTarget_ = nullptr;
  dragging_ = false;
}

void EventSystem::OnInput(const eng::InputEvent& e) {
  UIRoot* root = UIRoot::Active();
  if (!root) return;
  switch (e.type) {
    case eng::InputType::PointerDown: {
      UIWidget* w = HitTest(*root, e.pos);
      eng::GameObject* target = w ? HandlerOf(w->gameObject, false) : nullptr;
      pressed_ = target;
      dragTarget_ = nullptr;
      dragging_ = false;
      pressPos_ = lastPos_ = e.pos;
      if (target) ForEachHandler(target, [](PointerHandler* h) { h->OnPress(true); });
      break;
    }
    case eng::InputType::PointerMove: {
      eng::GameObject* p = pressed_.get();
      if (!p) break;
      if (!dragging_) {
        // Smaller movements send nothing, so a slightly shaky press can still end as a tap.
        if ((e.pos - pressPos_).Length() < dragThresholdPx) break;
        dragging_ = true;
        eng::GameObject* d = HandlerOf(p, true);
        dragTarget_ = d;
        if (d) ForEachHandler(d, [](PointerHandler* h) { h->OnDragStart(); });
        lastPos_ = pressPos_;  // the first step carries the whole way so far: the card stays under the finger
      }
      // Screen y grows downwards and is flipped here: moving from 300 to 290 gives +10.
      eng::Vec2 delta{e.pos.x - lastPos_.x, lastPos_.y - e.pos.y};
      lastPos_ = e.pos;
      if (eng::GameObject* d = dragTarget_.get()) ForEachHandler(d, [&](PointerHandler* h) { h->OnDrag(delta); });
      break;
    }
    case eng::InputType::PointerUp: {
      eng::GameObject* p = pressed_.get();
      if (!p) break;
      if (dragging_) {
        if (eng::GameObject* d = dragTarget_.get()) ForEachHandler(d, [](PointerHandler* h) { h->OnDragEnd(); });
      } else {
        UIWidget* w = HitTest(*root, e.pos);
        eng::GameObject* under = w ? HandlerOf(w->gameObject, false) : nullptr;
        // A tap needs the release to resolve to the same object as the press, though the widget
        // hit may differ.
        if (under == p) ForEachHandler(p, [](PointerHandler* h) { h->OnTap(); });
      }
      // Fetched again because a handler above may have destroyed the object or called Reset.
      if (eng::GameObject* still = pressed_.get()) ForEachHandler(still, [](PointerHandler* h) { h->OnPress(false); });
      Reset();
      break;
    }
    default: break;
  }
}

}  // namespace ui
