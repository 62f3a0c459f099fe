// The SDL libraries and the drawing target, shared by the platform, its renderer and its audio.
#pragma once

#include <SDL.h>

#include <memory>

namespace sdl {

// Keeps SDL and SDL_ttf started while anything that uses them lives, so the
// platform, the renderer and the audio may be destroyed in any order.
class Library {
 public:
  // nullptr when SDL cannot start (logged).
  static std::shared_ptr<Library> Acquire();
  ~Library();
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

 private:
  Library() = default;
};

// Where frames go: a window and its renderer, or an off-screen surface drawn by the
// software renderer (headless runs, tests, benchmarks).
struct Video {
  std::shared_ptr<Library> lib;
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  bool vsync = false;

  Video() = default;
  Video(const Video&) = delete;
  Video& operator=(const Video&) = delete;
  ~Video();
  // A software renderer can be read back at any time; a window's back buffer only before
  // it is presented.
  bool ReadableAnytime() const { return surface != nullptr; }
};

}  // namespace sdl
