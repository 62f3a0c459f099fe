// fc-sound: synthesises the game's twelve sound effects and its background music into Sound/.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <string>

#include "tools/sound/Effects.h"

int main(int argc, char** argv) {
  if (argc != 3 || std::string(argv[1]) != "--out") {
    std::fprintf(stderr, "usage: fc-sound --out SOUND_DIR\n");
    return 2;
  }
  const auto t0 = std::chrono::steady_clock::now();
  const std::string dir = argv[2];
  std::filesystem::create_directories(dir);
  // The music is the long job; synthesise it while the effects are made.
  auto music = std::async(std::launch::async, fc::sound::MakeMusic);
  for (const auto& s : fc::sound::MakeEffects())
    if (!fc::sound::WriteWav(dir + "/" + s.name + ".wav", s.samples)) {
      std::fprintf(stderr, "fc-sound: could not write %s\n", s.name.c_str());
      return 1;
    }
  if (!fc::sound::WriteWav(dir + "/bgmusic.wav", music.get())) {
    std::fprintf(stderr, "fc-sound: could not write the music\n");
    return 1;
  }
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::printf("fc-sound: sounds and music written in %.1f s\n", secs);
  return 0;
}
