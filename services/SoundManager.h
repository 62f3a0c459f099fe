// Plays the game's short sound effects by name, obeying the sound setting at every request.
#pragma once

#include "services/Singleton.h"

#include <string>
#include <unordered_map>
#include <vector>

// Every named effect is loaded once when the manager is created and then played from the
// audio device's memory, so a tap plays without loading. A missing sound file stays silent.
class SoundManager : public Singleton<SoundManager> {
 public:
  // The sound names, which are also the file names under "Sound/" without ".wav".
  static const std::vector<std::string>& AudioFileNames();

  std::vector<std::string> audioFileList;
  std::unordered_map<std::string, int> cachedAudios;  // name -> device sound, -1 when missing

  void Awake() override;

  // Plays the named sound once at full volume; nothing when the setting `sound` is 0.
  // A name outside the list is looked up as a file like the others.
  void PlaySound(const std::string& audioFileName);

  // Plays a named sound through the one manager, if it still exists (the usual way to play one).
  static void Play(const std::string& audioFileName);

  // The resource path of a named sound: "Sound/" + name + ".wav".
  static std::string FileOf(const std::string& name) { return "Sound/" + name + ".wav"; }

 private:
  int Loaded(const std::string& name);
};
