// Window or off-screen target set-up, event handling and the paced main loop.
#include "platform/sdl/Platform.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/sdl/Context.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRender.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <thread>

namespace sdl {
namespace {

constexpr double kFixedStep = 1.0 / 60.0;
// A longer pause (a dragged window, a debugger) is not replayed as a burst of fixed steps.
constexpr double kMaxFrameStep = 0.25;
constexpr int64_t kTrimEveryFrames = 300;

// A GL that rasterises on the CPU (Mesa's llvmpipe on a machine without a graphics card, or
// under a virtual display) costs some 70 MB and a tenth of a second to start, and draws the
// game no faster than SDL's own software renderer, which the game then uses instead.
bool IsSoftwareGl(const char* glRenderer) {
  if (!glRenderer) return false;
  for (const char* name : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR", "swrast"})
    if (std::strstr(glRenderer, name)) return true;
  return false;
}

// Whether no graphics driver can be there at all, told without loading a GL: on a Linux desktop
// every hardware GL works through a DRM render node or NVIDIA's own device. Phones and other
// systems always try the hardware renderer.
bool NoGraphicsDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
  if (const char* soft = std::getenv("LIBGL_ALWAYS_SOFTWARE"); soft && *soft && std::strcmp(soft, "0") != 0)
    return true;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
    if (e.path().filename().string().rfind("renderD", 0) == 0) return false;
  return !std::filesystem::exists("/dev/nvidiactl", ec);
#else
  return false;
#endif
}

SDL_Renderer* MakeSoftwareRenderer(SDL_Window* window) {
  // The window's pixels go straight to the display (shared memory on X11): SDL would otherwise
  // put a GL texture behind its software renderer, and the GL along with it.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// The window's renderer: the hardware one where there is a graphics card, SDL's software one
// where the only GL would be a software rasteriser. A renderer asked for by name
// (SDL_RENDER_DRIVER) is left to SDL.
SDL_Renderer* MakeWindowRenderer(SDL_Window* window) {
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool chosen = asked && *asked;
  if (!chosen && NoGraphicsDevice()) {
    eng::Log::Info("No graphics device: drawing with the software renderer");
    return MakeSoftwareRenderer(window);
  }
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!r) {
    eng::Log::Warning(std::string("No hardware renderer, drawing in software: ") + SDL_GetError());
    return MakeSoftwareRenderer(window);
  }
  SDL_RendererInfo info;
  if (!chosen && SDL_GetRendererInfo(r, &info) == 0 && info.name && std::strncmp(info.name, "opengl", 6) == 0) {
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const char* gl = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    if (IsSoftwareGl(gl)) {
      eng::Log::Info(std::string("The GL draws in software (") + gl + "): using the software renderer");
      SDL_DestroyRenderer(r);
      return MakeSoftwareRenderer(window);
    }
  }
  return r;
}

}  // namespace

struct Platform::Impl {
  Options options;
  std::shared_ptr<Library> lib;
  std::shared_ptr<Video> video;
  InputMapper input;
  bool fullscreen = false;
  bool frameDrawn = false;  // Run drew the engine's last state into a target that can be read
};

Platform::Platform(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Platform::~Platform() = default;

std::unique_ptr<Platform> Platform::Create(const Options& options) {
  auto impl = std::make_unique<Impl>();
  impl->options = options;
  impl->options.width = std::max(1, options.width);
  impl->options.height = std::max(1, options.height);
  impl->lib = Library::Acquire();
  if (!impl->lib) return nullptr;
  auto video = std::make_shared<Video>();
  video->lib = impl->lib;
  const Options& o = impl->options;
  if (o.headless) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    video->surface = SDL_CreateRGBSurfaceWithFormat(0, o.width, o.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (video->surface) video->renderer = SDL_CreateSoftwareRenderer(video->surface);
  } else {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      eng::Log::Error(std::string("No video: ") + SDL_GetError());
      return nullptr;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    video->window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                     o.height, flags);
    if (!video->window) {
      eng::Log::Error(std::string("Cannot open a window: ") + SDL_GetError());
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      return nullptr;
    }
    video->renderer = MakeWindowRenderer(video->window);
    SDL_RendererInfo info;
    if (video->renderer && SDL_GetRendererInfo(video->renderer, &info) == 0)
      video->vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    impl->fullscreen = o.fullscreen;
  }
  if (!video->renderer) {
    eng::Log::Error(std::string("Cannot make a renderer: ") + SDL_GetError());
    return nullptr;
  }
  impl->video = std::move(video);
  std::unique_ptr<Platform> p(new Platform(std::move(impl)));
  return p;
}

std::unique_ptr<eng::RenderBackend> Platform::MakeRenderBackend() {
  return std::make_unique<SdlRenderBackend>(impl_->video, impl_->options.assetRoot);
}

std::unique_ptr<eng::AudioDevice> Platform::MakeAudio() {
  // Headless nobody listens: no mixer starts and no sound is read into memory.
  if (impl_->options.headless) return std::make_unique<QuietAudio>();
  return MakeAudioDevice(impl_->lib);
}

std::unique_ptr<eng::Clock> Platform::MakeClock() const {
  if (const double start = impl_->options.clockStart; start > 0)
    return std::make_unique<eng::ManualClock>(start, LocalUtcOffsetSeconds(start), /*followFrames=*/true);
  if (impl_->options.headless) return MakeHeadlessClock();
  return eng::MakeSystemClock();
}

int Platform::OutputWidth() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(impl_->video->renderer, &w, &h);
  return w;
}

int Platform::OutputHeight() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(impl_->video->renderer, &w, &h);
  return h;
}

bool Platform::Headless() const { return impl_->options.headless; }
bool Platform::VSync() const { return impl_->video->vsync; }

void Platform::UpdateOutputSize(eng::Engine& engine) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(impl_->video->renderer, &w, &h);
  if (w <= 0 || h <= 0) return;
  engine.screenWidth = w;
  engine.screenHeight = h;
  impl_->input.SetOutputSize(w, h);
  int ww = w, wh = h;
  if (impl_->video->window) SDL_GetWindowSize(impl_->video->window, &ww, &wh);
  impl_->input.SetScale(ww > 0 ? static_cast<float>(w) / ww : 1.f, wh > 0 ? static_cast<float>(h) / wh : 1.f);
}

void Platform::PumpEvents(eng::Engine& engine, const Callback& onQuit) {
  SDL_Event e;
  eng::InputEvent in;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING:
        if (onQuit)
          onQuit();
        else
          engine.Quit();
        continue;
      case SDL_APP_WILLENTERBACKGROUND: engine.Pause(true); continue;
      case SDL_APP_DIDENTERFOREGROUND: engine.Pause(false); continue;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateOutputSize(engine); [[fallthrough]];
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_RESTORED:
            // The shown frame may be gone: an unchanged frame is drawn and presented anyway.
            engine.render().Invalidate();
            break;
          default: break;
        }
        continue;
      default: break;
    }
    if (!impl_->input.Map(e, in)) continue;
    if (in.key == eng::kKeyF11 || in.key == eng::kKeyF12) {
      if (in.type != eng::InputType::KeyDown) continue;
      if (in.key == eng::kKeyF11 && impl_->video->window) {
        impl_->fullscreen = !impl_->fullscreen;
        SDL_SetWindowFullscreen(impl_->video->window, impl_->fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        UpdateOutputSize(engine);
        engine.render().Invalidate();
      } else if (in.key == eng::kKeyF12) {
        const eng::LocalDateTime t = engine.clock().LocalNow();
        char name[64];
        std::snprintf(name, sizeof name, "screenshot-%04d%02d%02d-%02d%02d%02d.png", t.date.year, t.date.month,
                      t.date.day, t.hour, t.minute, t.second);
        const std::string dir = impl_->options.dataDir.empty() ? std::string(".") : impl_->options.dataDir;
        const std::string file = dir + "/" + name;
        if (engine.render().SaveScreenshot(file)) eng::Log::Info("Screenshot: " + file);
      }
      continue;
    }
    engine.QueueInput(in);
  }
}

int Platform::Run(eng::Engine& engine, const Callback& render, const Callback& onQuit) {
  using Clock = std::chrono::steady_clock;
  const Options& o = impl_->options;
  const bool fixedStep = o.headless || o.frames > 0;
  const bool paced = !(o.headless && o.frames > 0);  // a counted headless run goes flat out
  eng::RenderBackend& r = engine.render();
  UpdateOutputSize(engine);

  Clock::time_point last = Clock::now(), next = last;
  for (int64_t frame = 0; !engine.QuitRequested() && (o.frames <= 0 || frame < o.frames); ++frame) {
    PumpEvents(engine, onQuit);
    if (engine.QuitRequested()) break;
    double dt = kFixedStep;
    const Clock::time_point now = Clock::now();
    if (!fixedStep) dt = std::clamp(std::chrono::duration<double>(now - last).count(), 0.0, kMaxFrameStep);
    last = now;
    engine.Frame(dt);
    r.BeginFrame(o.clearColor);
    if (render) render();
    r.EndFrame();
    impl_->frameDrawn = true;
    if ((frame + 1) % kTrimEveryFrames == 0) r.TrimCaches();
    if (paced) {
      const int asked = engine.time.targetFrameRate > 0 ? engine.time.targetFrameRate : o.maxFrameRate;
      const int rate = std::clamp(asked, 1, std::max(1, o.maxFrameRate));
      next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
      const Clock::time_point after = Clock::now();
      if (next < after) next = after;  // behind: start afresh rather than rush to catch up
      std::this_thread::sleep_until(next);
    }
  }

  return WriteFinalScreenshot(engine, render);
}

int Platform::WriteFinalScreenshot(eng::Engine& engine, const Callback& render) {
  const Options& o = impl_->options;
  if (o.screenshot.empty()) return 0;
  eng::RenderBackend& r = engine.render();
  if (impl_->frameDrawn && impl_->video->ReadableAnytime()) return r.SaveScreenshot(o.screenshot) ? 0 : 1;
  // A presented window frame cannot be read back, and a run that stepped the engine itself
  // drew nothing: the last state is drawn once more and read inside that frame.
  r.BeginFrame(o.clearColor);
  if (render) render();
  const bool saved = r.SaveScreenshot(o.screenshot);
  r.EndFrame();
  return saved ? 0 : 1;
}

std::unique_ptr<eng::ManualClock> MakeHeadlessClock() {
  const double now = eng::SystemNow();
  return std::make_unique<eng::ManualClock>(now, LocalUtcOffsetSeconds(now), /*followFrames=*/true);
}

std::vector<std::string> PreferredLocales() {
  std::vector<std::string> out;
  SDL_Locale* list = SDL_GetPreferredLocales();
  if (!list) return out;
  for (const SDL_Locale* l = list; l->language; ++l)
    out.push_back(std::string(l->language) + (l->country ? std::string("_") + l->country : std::string()));
  SDL_free(list);
  return out;
}

int LocalUtcOffsetSeconds(double unixTime) {
  const std::time_t t = static_cast<std::time_t>(std::floor(unixTime));
  std::tm local{};
  localtime_r(&t, &local);
  return static_cast<int>(local.tm_gmtoff);
}

}  // namespace sdl
