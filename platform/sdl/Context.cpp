// Starting and stopping the SDL libraries, and releasing the drawing target.
#include "platform/sdl/Context.h"

#include "engine/Log.h"

#include <SDL_ttf.h>

#include <mutex>
#include <string>

namespace sdl {

// Starts SDL for the first caller and shares that one object with later callers. The static
// weak_ptr does not keep it alive: the last owner's release shuts SDL down, and a later Acquire
// starts it again.
std::shared_ptr<Library> Library::Acquire() {
  static std::mutex mutex;
  static std::weak_ptr<Library> current;
  std::lock_guard lock(mutex);
  if (auto lib = current.lock()) return lib;
  SDL_SetMainReady();
  if (SDL_Init(SDL_INIT_EVENTS) != 0) {
    eng::Log::Error(std::string("SDL could not start: ") + SDL_GetError());
    return nullptr;
  }
  // A failure here is only logged, and the library is still handed out.
  if (TTF_Init() != 0) eng::Log::Error(std::string("SDL_ttf could not start: ") + TTF_GetError());
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  std::shared_ptr<Library> lib(new Library());
  current = lib;
  return lib;
}

Library::~Library() {
  TTF_Quit();
  SDL_Quit();
}

Video::~Video() {
  // The renderer goes before the surface or window it draws to. The lib member is released after
  // this body, so SDL is still running here.
  if (renderer) SDL_DestroyRenderer(renderer);
  if (surface) SDL_FreeSurface(surface);
  if (window) {
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

}  // namespace sdl
