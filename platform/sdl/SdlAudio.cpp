// The SDL_mixer device: sounds preloaded once and played on free channels, one music track.
#include "platform/sdl/SdlAudio.h"

#include "engine/Log.h"
#include "platform/sdl/Context.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <type_traits>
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

// SDL_mixer, reached through these pointers. On a Linux desktop it is loaded only when a sound
// output is there: it links a synthesiser and MP3, FLAC, Opus and tracker decoders, some twenty
// libraries the dynamic loader would otherwise map and relocate at every start.
struct MixerLib {
  decltype(&Mix_Init) Init;
  decltype(&Mix_Quit) Quit;
  decltype(&Mix_OpenAudio) OpenAudio;
  decltype(&Mix_CloseAudio) CloseAudio;
  decltype(&Mix_AllocateChannels) AllocateChannels;
  decltype(&Mix_LoadWAV_RW) LoadWAV_RW;
  decltype(&Mix_FreeChunk) FreeChunk;
  decltype(&Mix_PlayChannelTimed) PlayChannelTimed;
  decltype(&Mix_Playing) Playing;
  decltype(&Mix_Volume) Volume;
  decltype(&Mix_HaltChannel) HaltChannel;
  decltype(&Mix_LoadMUS) LoadMUS;
  decltype(&Mix_FreeMusic) FreeMusic;
  decltype(&Mix_PlayMusic) PlayMusic;
  decltype(&Mix_VolumeMusic) VolumeMusic;
  decltype(&Mix_HaltMusic) HaltMusic;
  decltype(&Mix_PlayingMusic) PlayingMusic;
};

#if FC_MIXER_LOADED_LATE
// nullptr when the library or one of its functions is missing (logged once).
const MixerLib* LoadMixer() {
  static const MixerLib* loaded = [] () -> const MixerLib* {
    void* so = SDL_LoadObject("libSDL2_mixer-2.0.so.0");
    if (!so) {
      eng::Log::Warning(std::string("No SDL_mixer, the game runs silently: ") + SDL_GetError());
      return nullptr;
    }
    static MixerLib m;
    bool all = true;
    auto get = [&](auto& fn, const char* name) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(SDL_LoadFunction(so, name));
      all = all && fn;
    };
    get(m.Init, "Mix_Init");
    get(m.Quit, "Mix_Quit");
    get(m.OpenAudio, "Mix_OpenAudio");
    get(m.CloseAudio, "Mix_CloseAudio");
    get(m.AllocateChannels, "Mix_AllocateChannels");
    get(m.LoadWAV_RW, "Mix_LoadWAV_RW");
    get(m.FreeChunk, "Mix_FreeChunk");
    get(m.PlayChannelTimed, "Mix_PlayChannelTimed");
    get(m.Playing, "Mix_Playing");
    get(m.Volume, "Mix_Volume");
    get(m.HaltChannel, "Mix_HaltChannel");
    get(m.LoadMUS, "Mix_LoadMUS");
    get(m.FreeMusic, "Mix_FreeMusic");
    get(m.PlayMusic, "Mix_PlayMusic");
    get(m.VolumeMusic, "Mix_VolumeMusic");
    get(m.HaltMusic, "Mix_HaltMusic");
    get(m.PlayingMusic, "Mix_PlayingMusic");
    if (!all) {
      eng::Log::Warning("SDL_mixer lacks a function the game uses, the game runs silently");
      return nullptr;
    }
    return &m;  // stays loaded: the mixer may be opened again
  }();
  return loaded;
}
#else
const MixerLib* LoadMixer() {
  static const MixerLib m{Mix_Init,      Mix_Quit,       Mix_OpenAudio, Mix_CloseAudio,  Mix_AllocateChannels,
                          Mix_LoadWAV_RW, Mix_FreeChunk, Mix_PlayChannelTimed, Mix_Playing, Mix_Volume,
                          Mix_HaltChannel, Mix_LoadMUS, Mix_FreeMusic, Mix_PlayMusic, Mix_VolumeMusic,
                          Mix_HaltMusic, Mix_PlayingMusic};
  return &m;
}
#endif

int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }

class MixerAudio final : public eng::AudioDevice {
 public:
  MixerAudio(std::shared_ptr<Library> lib, const MixerLib* m) : lib_(std::move(lib)), mix(m) {}
  ~MixerAudio() override {
    mix->HaltChannel(-1);
    mix->HaltMusic();
    if (music_) mix->FreeMusic(music_);
    for (Mix_Chunk* c : chunks_) mix->FreeChunk(c);
    mix->CloseAudio();
    mix->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  int LoadSound(const std::string& file) override {
    if (auto it = ids_.find(file); it != ids_.end()) return it->second;
    Mix_Chunk* c = mix->LoadWAV_RW(SDL_RWFromFile(file.c_str(), "rb"), 1);
    if (!c) {
      eng::Log::Warning("Cannot load sound " + file + ": " + SDL_GetError());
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
      if (mix->Playing(ch)) continue;
      mix->Volume(ch, MixVolume(volume));
      mix->PlayChannelTimed(ch, chunks_[id], 0, -1);
      return;
    }
  }

  bool PlayMusic(const std::string& file, bool loop, float volume) override {
    if (!music_ || file != musicFile_) {
      mix->HaltMusic();
      if (music_) mix->FreeMusic(music_);
      musicFile_.clear();
      music_ = mix->LoadMUS(file.c_str());
      if (!music_) {
        eng::Log::Warning("Cannot load music " + file + ": " + SDL_GetError());
        return false;
      }
      musicFile_ = file;
    }
    mix->VolumeMusic(MixVolume(volume));
    return mix->PlayMusic(music_, loop ? -1 : 0) == 0;
  }

  void StopMusic() override { mix->HaltMusic(); }
  bool IsMusicPlaying() const override { return mix->PlayingMusic() != 0; }

 private:
  std::shared_ptr<Library> lib_;
  const MixerLib* mix;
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
  const MixerLib* mix = LoadMixer();
  if (!mix) return std::make_unique<QuietAudio>();
  if (!lib || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    eng::Log::Warning(std::string("No audio output, the game runs silently: ") + SDL_GetError());
    return std::make_unique<QuietAudio>();
  }
  mix->Init(MIX_INIT_OGG);
  if (mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    eng::Log::Warning(std::string("Cannot open audio output, the game runs silently: ") + SDL_GetError());
    mix->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return std::make_unique<QuietAudio>();
  }
  mix->AllocateChannels(kChannels);
  return std::make_unique<MixerAudio>(std::move(lib), mix);
}

}  // namespace sdl
