// The desktop front end: a portrait window (or an off-screen target), the main loop, input,
// and the SDL-backed renderer, audio and clock the app hands to the engine.
#pragma once

#include "engine/Clock.h"
#include "engine/Math.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class AudioDevice;
class Engine;
class RenderBackend;
}  // namespace eng

namespace sdl {

// Filled by the app from its command line.
struct Options {
  bool headless = false;      // no window: software renderer on an off-screen surface, dummy audio
  int width = 540;            // window size in points, or the off-screen size in pixels
  int height = 960;
  int frames = 0;             // > 0: run this many frames at a fixed 1/60 s step, then stop
  std::string screenshot;     // PNG of the last frame, written when the loop ends
  std::string dataDir;        // where F12 screenshots go
  bool fullscreen = false;
  std::string assetRoot;      // fonts are looked for in <assetRoot>/Fonts first
  std::string title = "FreeCell";
  int maxFrameRate = 120;     // the window's cap, whatever rate the game asks for
  eng::Color clearColor = eng::Color::Black();
  double clockStart = 0;      // > 0: the game's clock starts at this Unix time and runs with the frames
};

class Platform {
 public:
  using Callback = std::function<void()>;

  // nullptr when SDL, the window or the renderer cannot be made (the reason is logged).
  static std::unique_ptr<Platform> Create(const Options& options);
  ~Platform();
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  // The renderer for the engine; it may outlive the platform.
  std::unique_ptr<eng::RenderBackend> MakeRenderBackend();
  // The mixer, or a quiet device when there is no audio output; always the quiet one headless.
  std::unique_ptr<eng::AudioDevice> MakeAudio();
  // Headless: MakeHeadlessClock(); in a window: the system clock.
  std::unique_ptr<eng::Clock> MakeClock() const;

  // The renderer's output size in pixels (larger than the window's points on high-DPI).
  int OutputWidth() const;
  int OutputHeight() const;
  bool Headless() const;
  // Whether frames are paced by the display.
  bool VSync() const;

  // Runs frames until the engine asks to quit or the frame count is done. Each frame: SDL
  // events to the engine's input, engine.Frame(dt), BeginFrame, render() (the widget toolkit
  // draws through engine.render()), EndFrame. Closing the window calls onQuit (the app
  // pauses the game and quits); without one the engine is told to quit. F11 toggles full
  // screen, F12 saves a screenshot into the data folder. Returns 0, or 1 when the requested
  // final screenshot could not be written.
  int Run(eng::Engine& engine, const Callback& render, const Callback& onQuit = {});
  // Draws the current state once more and writes it to the --screenshot file, if one was asked
  // for: 0 when written or none asked, 1 when it cannot be written (the log says why). Run
  // calls it at the end; runs that step the engine themselves call it when they are done.
  int WriteFinalScreenshot(eng::Engine& engine, const Callback& render);
  // Handles the SDL events waiting now, as Run does before each frame.
  void PumpEvents(eng::Engine& engine, const Callback& onQuit = {});

 private:
  struct Impl;
  explicit Platform(std::unique_ptr<Impl> impl);
  void UpdateOutputSize(eng::Engine& engine);
  std::unique_ptr<Impl> impl_;
};

// The wall clock for headless runs: starts at the real time and local offset, then moves
// only with the simulated frames, so N frames last N/60 s however fast they are computed.
std::unique_ptr<eng::ManualClock> MakeHeadlessClock();
// The desktop's preferred locales, most wanted first, as "language" or "language_COUNTRY"
// ("de", "zh_TW"); empty when the system names none.
std::vector<std::string> PreferredLocales();
// The local time zone's offset from UTC at Unix time t, in seconds (east positive).
int LocalUtcOffsetSeconds(double unixTime);

}  // namespace sdl
