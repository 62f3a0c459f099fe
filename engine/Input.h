// Pointer (mouse and touch) and key input, as per-frame state and as events.
#pragma once

#include "engine/Math.h"

#include <vector>

namespace eng {

constexpr int kKeyEscape = 27;  // also the phone's back key
constexpr int kKeyF11 = 1011;
constexpr int kKeyF12 = 1012;

enum class InputType { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp };

struct InputEvent {
  InputType type;
  Vec2 pos;  // screen pixels, origin top-left, y down
  int key = 0;  // lower-case letters and digits as their character; kKeyEscape etc.
  bool ctrl = false;
  bool shift = false;
};

// Receives each frame's input events before the frame's updates (the widget toolkit is one).
class InputHandler {
 public:
  virtual ~InputHandler() = default;
  virtual void OnInput(const InputEvent& e) = 0;
};

struct InputState {
  Vec2 pointer;
  bool pointerHeld = false;
  bool pointerDownThisFrame = false;
  bool pointerUpThisFrame = false;
  std::vector<InputEvent> keysDownThisFrame;
  double lastInputTime = 0;  // real seconds since start of the last event

  bool GetKeyDown(int key) const {
    for (auto& k : keysDownThisFrame)
      if (k.key == key) return true;
    return false;
  }
};

}  // namespace eng
