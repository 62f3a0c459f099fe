// Sound and music output, and the host activity bridge: interfaces with quiet and recording forms.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace eng {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Loads a short sound once; -1 when it cannot (the game then stays silent for it).
  virtual int LoadSound(const std::string& file) = 0;
  virtual void PlaySound(int id, float volume = 1.f) = 0;
  virtual bool PlayMusic(const std::string& file, bool loop, float volume) = 0;
  virtual void StopMusic() = 0;
  virtual bool IsMusicPlaying() const = 0;
};

// Remembers what was loaded and played; the quiet device of tests and headless runs.
class RecordingAudio : public AudioDevice {
 public:
  int LoadSound(const std::string& file) override {
    loaded.push_back(file);
    return static_cast<int>(loaded.size()) - 1;
  }
  void PlaySound(int id, float) override {
    if (id >= 0 && id < static_cast<int>(loaded.size())) played.push_back(loaded[id]);
  }
  bool PlayMusic(const std::string& file, bool, float) override {
    music = file;
    musicPlaying = true;
    ++musicStarts;
    return true;
  }
  void StopMusic() override { musicPlaying = false; }
  bool IsMusicPlaying() const override { return musicPlaying; }

  std::vector<std::string> loaded;
  std::vector<std::string> played;  // file paths in play order
  std::string music;
  bool musicPlaying = false;
  int musicStarts = 0;
};

// The host activity (the phone app around the game): named methods with text arguments;
// it answers through messages to scene objects.
class HostBridge {
 public:
  virtual ~HostBridge() = default;
  virtual void Call(const std::string& method, const std::vector<std::string>& args) = 0;
  // Called once per frame so a host can deliver answers.
  virtual void Update() {}
};

class RecordingHost : public HostBridge {
 public:
  void Call(const std::string& method, const std::vector<std::string>& args) override {
    calls.emplace_back(method, args);
  }
  int Count(const std::string& method) const {
    int n = 0;
    for (auto& c : calls) n += c.first == method;
    return n;
  }
  std::vector<std::pair<std::string, std::vector<std::string>>> calls;
};

}  // namespace eng
