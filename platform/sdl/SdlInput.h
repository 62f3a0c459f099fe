// Turns SDL's mouse, touch and key events into the engine's input events.
#pragma once

#include "engine/Input.h"

#include <SDL.h>

namespace sdl {

class InputMapper {
 public:
  // Window coordinates times these give renderer output pixels (above 1 on high-DPI screens).
  void SetScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
  }
  // Touch positions come as fractions of the window; this is its size in output pixels.
  void SetOutputSize(int w, int h) {
    outputW_ = w;
    outputH_ = h;
  }
  // The game's event for an SDL event; false for events the game does not see. Only the
  // first finger down drives the pointer until it lifts; the mouse events SDL makes up from
  // touches (and the reverse) are dropped so a tap is not seen twice.
  bool Map(const SDL_Event& e, eng::InputEvent& out);

 private:
  float scaleX_ = 1, scaleY_ = 1;
  int outputW_ = 0, outputH_ = 0;
  bool fingerDown_ = false;
  SDL_FingerID finger_ = 0;
};

// The game's key code for an SDL key: lower-case letters and digits as characters, Escape
// and the phone's back key as eng::kKeyEscape, F11/F12; 0 for keys the game ignores.
int MapKey(SDL_Keycode key);

}  // namespace sdl
