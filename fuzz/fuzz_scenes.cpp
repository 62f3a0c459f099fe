// Fuzz target: a scene file, loaded by name like the game's own scene (its templates and art
// are the real ones), run for a few frames.
#include "fuzz/FuzzSupport.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// A copy of the asset folder made of links, whose Scenes folder takes the fuzzed scene.
const std::string& AssetRoot() {
  static const std::string root = [] {
    const fs::path dir = fs::temp_directory_path() / ("fc-fuzz-scenes-" + std::to_string(getpid()));
    fs::create_directories(dir / "Scenes");
    for (const auto& e : fs::directory_iterator(FC_ASSET_DIR))
      if (e.path().filename() != "Scenes") fs::create_symlink(e.path(), dir / e.path().filename());
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(fs::temp_directory_path() / ("fc-fuzz-scenes-" + std::to_string(getpid())), ec);
    });
    return dir.string();
  }();
  return root;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const std::string& root = AssetRoot();
  {
    std::ofstream out(root + "/Scenes/fuzzed.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  test::TestAppOptions o = test::QuietOptions();
  o.assetRoot = root;
  test::TestApp app(o);
  if (app.engine().LoadSceneNow("fuzzed")) app.Step(5);
  return 0;
}
