// Pixel files (runs of 0xAARRGGBB words after a small header, as tools/art writes them) and the
// PNG they stand in for.
#include "platform/sdl/ImageFile.h"

#include "engine/Log.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace sdl {
namespace {

constexpr Uint32 kEdgesBled = 1;
constexpr Uint32 kRun = 0x80000000u;
constexpr Uint32 kMaxSide = 16384;

}  // namespace

std::string PixelFileFor(const std::string& pngPath) {
  const size_t dot = pngPath.rfind('.');
  const size_t slash = pngPath.rfind('/');
  const bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (hasExt ? pngPath.substr(0, dot) : pngPath) + ".fcpx";
}

SDL_Surface* ReadPixelFile(const std::string& file, bool* edgesBled) {
  // The words are little-endian ARGB8888, which is the surface's own layout on such machines.
  if (SDL_BYTEORDER != SDL_LIL_ENDIAN) return nullptr;
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (!rw) return nullptr;
  const Sint64 size = SDL_RWsize(rw);
  std::vector<Uint32> words(size >= 16 && size % 4 == 0 ? static_cast<size_t>(size / 4) : 0);
  const bool read = !words.empty() && SDL_RWread(rw, words.data(), 4, words.size()) == words.size();
  SDL_RWclose(rw);
  if (!read || std::memcmp(words.data(), "FCPX", 4) != 0) return nullptr;
  const Uint32 w = words[1], h = words[2], flags = words[3];
  if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(w), static_cast<int>(h), 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  // A surface's rows may be padded; the file's pixels run on from row to row.
  const size_t n = static_cast<size_t>(w) * h;
  size_t i = 0, at = 4;
  auto row = [&](size_t index) { return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + (index / w) * s->pitch) + index % w; };
  bool ok = true;
  while (ok && i < n) {
    if (at >= words.size()) {
      ok = false;
      break;
    }
    const Uint32 t = words[at++];
    size_t count = t & ~kRun;
    if (count == 0 || count > n - i || (t & kRun ? at + 1 : at + count) > words.size()) {
      ok = false;
      break;
    }
    const Uint32* from = &words[at];
    at += t & kRun ? 1 : count;
    while (count > 0) {
      const size_t inRow = std::min<size_t>(count, w - i % w);
      Uint32* to = row(i);
      if (t & kRun)
        std::fill(to, to + inRow, *from);
      else {
        std::memcpy(to, from, inRow * 4);
        from += inRow;
      }
      i += inRow;
      count -= inRow;
    }
  }
  if (!ok || at != words.size()) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  if (edgesBled) *edgesBled = (flags & kEdgesBled) != 0;
  return s;
}

SDL_Surface* LoadImageArgb(const std::string& file, bool* edgesBled) {
  if (edgesBled) *edgesBled = false;
  const std::string pixels = PixelFileFor(file);
  if (SDL_Surface* s = ReadPixelFile(pixels, edgesBled)) return s;
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) {
    eng::Log::Warning("Cannot load image " + file + ": " + IMG_GetError());
    return nullptr;
  }
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  return argb;
}

}  // namespace sdl
