// Sound through SDL_mixer, and the quiet device used when there is no audio output.
#pragma once

#include "engine/Audio.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace sdl {

class Library;

// Opens the audio output and returns the mixer device, or the quiet one when no output can
// be opened (headless, CI, a machine without sound): the game then runs silently.
std::unique_ptr<eng::AudioDevice> MakeAudioDevice(std::shared_ptr<Library> lib);

// Knows which sounds were loaded and whether music "plays", and makes no sound.
class QuietAudio final : public eng::AudioDevice {
 public:
  int LoadSound(const std::string& file) override;
  void PlaySound(int, float) override {}
  bool PlayMusic(const std::string& file, bool loop, float volume) override;
  void StopMusic() override { playing_ = false; }
  bool IsMusicPlaying() const override { return playing_; }

 private:
  std::unordered_map<std::string, int> ids_;
  bool playing_ = false;
};

}  // namespace sdl
