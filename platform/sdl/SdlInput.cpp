// Mouse, touch and key events to engine input events.
#include "platform/sdl/SdlInput.h"

namespace sdl {

// Translates one SDL event per call: Map picks a case by event type and puts positions in output
// pixels, while key codes go through the stateless MapKey. Between events only the finger that
// owns the pointer is remembered. Until SetOutputSize is called the size is 0 by 0, so every touch
// lands at the origin.
int MapKey(SDL_Keycode k) {
  if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) return eng::kKeyEscape;
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<int>(k);  // SDL's letter codes are lower-case ASCII
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<int>(k);
  // SDL numbers the keypad 1 to 9 and then 0, so 0 needs its own test; keypad 3 gives '1' + 2 =
  // '3'.
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return '1' + static_cast<int>(k - SDLK_KP_1);
  if (k == SDLK_KP_0) return '0';
  if (k == SDLK_F11) return eng::kKeyF11;
  if (k == SDLK_F12) return eng::kKeyF12;
  return 0;
}

bool InputMapper::Map(const SDL_Event& e, eng::InputEvent& out) {
  // Cleared first, so a false return also wipes what the caller had in out.
  out = eng::InputEvent{};
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      out.type = e.type == SDL_MOUSEBUTTONDOWN ? eng::InputType::PointerDown : eng::InputType::PointerUp;
      out.pos = {e.button.x * scaleX_, e.button.y * scaleY_};
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      out.type = eng::InputType::PointerMove;
      out.pos = {e.motion.x * scaleX_, e.motion.y * scaleY_};
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
      if (e.type == SDL_FINGERDOWN) {
        if (fingerDown_) return false;
        fingerDown_ = true;
        finger_ = e.tfinger.fingerId;
        out.type = eng::InputType::PointerDown;
      } else {
        // With finger 5 down, finger 6 fails this test, and its lift cannot end finger 5's press.
        if (!fingerDown_ || e.tfinger.fingerId != finger_) return false;
        out.type = e.type == SDL_FINGERUP ? eng::InputType::PointerUp : eng::InputType::PointerMove;
        if (e.type == SDL_FINGERUP) fingerDown_ = false;
      }
      // A touch at 0.5 across a 1920-pixel output gives x = 960; scaleX_ plays no part.
      out.pos = {e.tfinger.x * static_cast<float>(outputW_), e.tfinger.y * static_cast<float>(outputH_)};
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) return false;  // a held back key is one press
      const int key = MapKey(e.key.keysym.sym);
      if (key == 0) return false;
      out.type = e.type == SDL_KEYDOWN ? eng::InputType::KeyDown : eng::InputType::KeyUp;
      out.key = key;
      // KMOD_CTRL holds both the left and right bits, so either key counts.
      out.ctrl = (e.key.keysym.mod & KMOD_CTRL) != 0;
      out.shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
      return true;
    }
    default: return false;
  }
}

}  // namespace sdl
