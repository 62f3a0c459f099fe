// The SDL_mixer device: sounds preloaded once and played on free channels, one music track.
#include "platform/sdl/SdlAudio.h"

#include "engine/Log.h"
#include "platform/sdl/Context.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace sdl {
namespace {

// Enough for a deal's card flicks overlapping; a sound with no free channel is skipped.
constexpr int kChannels = 16;

bool Readable(const std::string& file) {
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (!rw) return false;
  SDL_RWclose(rw);
  return true;
}

int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }

class MixerAudio final : public eng::AudioDevice {
 public:
  explicit MixerAudio(std::shared_ptr<Library> lib) : lib_(std::move(lib)) {}
  ~MixerAudio() override {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (Mix_Chunk* c : chunks_) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  int LoadSound(const std::string& file) override {
    if (auto it = ids_.find(file); it != ids_.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(file.c_str());
    if (!c) {
      eng::Log::Warning("Cannot load sound " + file + ": " + Mix_GetError());
      return -1;
    }
    const int id = static_cast<int>(chunks_.size());
    chunks_.push_back(c);
    ids_.emplace(file, id);
    return id;
  }

  void PlaySound(int id, float volume) override {
    if (id < 0 || id >= static_cast<int>(chunks_.size())) return;
    // Pick the channel first so its volume is set before it starts.
    for (int ch = 0; ch < kChannels; ++ch) {
      if (Mix_Playing(ch)) continue;
      Mix_Volume(ch, MixVolume(volume));
      Mix_PlayChannel(ch, chunks_[id], 0);
      return;
    }
  }

  bool PlayMusic(const std::string& file, bool loop, float volume) override {
    if (!music_ || file != musicFile_) {
      Mix_HaltMusic();
      if (music_) Mix_FreeMusic(music_);
      musicFile_.clear();
      music_ = Mix_LoadMUS(file.c_str());
      if (!music_) {
        eng::Log::Warning("Cannot load music " + file + ": " + Mix_GetError());
        return false;
      }
      musicFile_ = file;
    }
    Mix_VolumeMusic(MixVolume(volume));
    return Mix_PlayMusic(music_, loop ? -1 : 0) == 0;
  }

  void StopMusic() override { Mix_HaltMusic(); }
  bool IsMusicPlaying() const override { return Mix_PlayingMusic() != 0; }

 private:
  std::shared_ptr<Library> lib_;
  std::vector<Mix_Chunk*> chunks_;
  std::unordered_map<std::string, int> ids_;
  Mix_Music* music_ = nullptr;
  std::string musicFile_;
};

}  // namespace

int QuietAudio::LoadSound(const std::string& file) {
  if (auto it = ids_.find(file); it != ids_.end()) return it->second;
  if (!Readable(file)) return -1;
  const int id = static_cast<int>(ids_.size());
  ids_.emplace(file, id);
  return id;
}

bool QuietAudio::PlayMusic(const std::string& file, bool, float) {
  playing_ = Readable(file);
  return playing_;
}

// Whether no sound output can be there at all, told without starting SDL's audio (whose
// failed start costs up to a tenth of a second, waiting for its device watcher to stop): on a
// Linux desktop sound goes to a sound card under /dev/snd or to a sound server's socket.
bool NoSoundOutput() {
#if defined(__linux__) && !defined(__ANDROID__)
  const char* asked = SDL_GetHint(SDL_HINT_AUDIODRIVER);
  if ((asked && *asked) || std::getenv("PULSE_SERVER") || std::getenv("JACK_DEFAULT_SERVER")) return false;
  std::error_code ec;
  if (std::filesystem::exists("/dev/snd", ec)) return false;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return true;
  for (const char* socket : {"pulse/native", "pipewire-0"})
    if (std::filesystem::exists(std::filesystem::path(runtime) / socket, ec)) return false;
  return true;
#else
  return false;
#endif
}

std::unique_ptr<eng::AudioDevice> MakeAudioDevice(std::shared_ptr<Library> lib) {
  if (NoSoundOutput()) {
    eng::Log::Warning("No sound card or sound server, the game runs silently");
    return std::make_unique<QuietAudio>();
  }
  if (!lib || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    eng::Log::Warning(std::string("No audio output, the game runs silently: ") + SDL_GetError());
    return std::make_unique<QuietAudio>();
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    eng::Log::Warning(std::string("Cannot open audio output, the game runs silently: ") + Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return std::make_unique<QuietAudio>();
  }
  Mix_AllocateChannels(kChannels);
  return std::make_unique<MixerAudio>(std::move(lib));
}

}  // namespace sdl
