// fc-atlas: draws the game's sprite atlas and table backdrops, or a contact sheet of the written atlas.
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <future>
#include <string>

#include "tools/art/Art.h"
#include "tools/art/Cards.h"

namespace {

// Releases cairo's and fontconfig's caches on every exit, so leak checkers see a clean process.
struct FontCacheRelease {
  ~FontCacheRelease() {
    // Cairo goes first because its font cache still holds fontconfig objects, which must be let go
    // before FcFini.
    cairo_debug_reset_static_data();
    FcFini();
  }
};

void Usage() {
  std::fprintf(stderr,
               "usage: fc-atlas --out ASSET_DIR\n"
               "       fc-atlas [--atlas ATLAS_DIR] --contact-sheet OUT.png [--style N] [--scale PX_PER_UNIT]\n"
               "       fc-atlas [--atlas ATLAS_DIR] --ui-sheet OUT.png\n");
}

}  // namespace

int main(int argc, char** argv) {
  // Declared first so that it is destroyed last, after the atlas and the backdrop task have
  // finished with cairo.
  const FontCacheRelease release;
  std::string out, sheet, uiSheet, atlasDir = FC_DEFAULT_ATLAS_DIR;
  // -1 means no style was asked for; the parser below never yields a negative number.
  int style = -1;
  double scale = 1.5;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // A flag given last, without its value, matches no branch and ends in the usage text.
    const bool hasValue = i + 1 < argc;
    if (a == "--out" && hasValue) out = argv[++i];
    else if (a == "--contact-sheet" && hasValue) sheet = argv[++i];
    else if (a == "--ui-sheet" && hasValue) uiSheet = argv[++i];
    else if (a == "--atlas" && hasValue) atlasDir = argv[++i];
    else if (a == "--style" && hasValue) {
      // Styles are numbered as the sheet labels them; any other value would draw backs alone.
      const std::string v = argv[++i];
      char* end = nullptr;
      const long n = std::strtol(v.c_str(), &end, 10);
      // The digit test refuses signs and leading spaces, which strtol would accept, and *end
      // refuses trailing text such as "3x". A number too big for long comes back as LONG_MAX and
      // fails the upper limit.
      if (v.empty() || !std::isdigit(static_cast<unsigned char>(v[0])) || *end || n >= fc::art::kStyleCount) {
        std::fprintf(stderr, "fc-atlas: --style takes a style number from 0 to %d\n", fc::art::kStyleCount - 1);
        return 2;
      }
      style = static_cast<int>(n);
    } else if (a == "--scale" && hasValue) {
      const std::string v = argv[++i];
      char* end = nullptr;
      scale = std::strtod(v.c_str(), &end);
      // Writing the range as a negated test also refuses "nan", for which every comparison is
      // false.
      if (v.empty() || *end || !(scale > 0.1 && scale <= 8)) {
        std::fprintf(stderr, "fc-atlas: --scale takes pixels per design unit, more than 0.1 and at most 8\n");
        return 2;
      }
    } else {
      Usage();
      return 2;
    }
  }
  // Sheets only read an existing atlas, so this mode returns before anything is drawn for --out,
  // even if that was given too.
  if (!sheet.empty() || !uiSheet.empty()) {
    bool ok = true;
    if (!sheet.empty()) ok = fc::art::WriteContactSheet(atlasDir, sheet, style, scale) && ok;
    // The call stands left of && so that this sheet is still written when the first one failed.
    if (!uiSheet.empty()) ok = fc::art::WriteInterfaceSheet(atlasDir, uiSheet) && ok;
    if (!ok) std::fprintf(stderr, "fc-atlas: could not read the atlas in %s or write the sheet\n", atlasDir.c_str());
    return ok ? 0 : 1;
  }
  if (out.empty()) {
    Usage();
    return 2;
  }
  const auto t0 = std::chrono::steady_clock::now();
  namespace fs = std::filesystem;
  const std::string atlasOut = out + "/Atlas", bgOut = out + "/Textures/UI/BG";
  // Missing parent folders are created as well, and existing ones are left as they are.
  fs::create_directories(atlasOut);
  fs::create_directories(bgOut);

  // The backdrops do not depend on the atlas; draw them alongside it.
  auto backdrops = std::async(std::launch::async, [&] { return fc::art::WriteBackdrops(bgOut); });
  fc::art::Atlas atlas;
  fc::art::AddCardFronts(atlas);
  fc::art::AddCardBacks(atlas);
  fc::art::AddTablePieces(atlas);
  fc::art::AddStylePreviews(atlas);
  fc::art::AddInterface(atlas);
  // The result is kept rather than acted on, so the backdrop task is collected before either
  // failure is reported.
  const bool atlasOk = atlas.Write(atlasOut);
  const bool backdropsOk = backdrops.get();
  // If both fail, only the atlas message appears. Exit code 1 means a failed read or write, 2 a
  // bad command line.
  if (!atlasOk) {
    std::fprintf(stderr, "fc-atlas: could not write the atlas into %s\n", atlasOut.c_str());
    return 1;
  }
  if (!backdropsOk) {
    std::fprintf(stderr, "fc-atlas: could not write the backdrops into %s\n", bgOut.c_str());
    return 1;
  }
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::printf("fc-atlas: %zu sprites and the backdrops written in %.1f s\n", atlas.Sprites().size(), secs);
  return 0;
}
