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

namespace {

// The file's words through a small buffer, so a picture costs its surface and no copy of the file.
class WordReader {
 public:
  explicit WordReader(SDL_RWops* rw) : rw_(rw), left_(SDL_RWsize(rw)) {}
  // Up to n words that follow, at least one; nullptr at the end of the file or on a read error.
  const Uint32* Take(size_t n, size_t* got) {
    if (at_ == len_ && !Refill()) return nullptr;
    *got = std::min(n, len_ - at_);
    const Uint32* p = &buf_[at_];
    at_ += *got;
    return p;
  }
  bool Word(Uint32* w) {
    size_t got = 0;
    const Uint32* p = Take(1, &got);
    if (!p) return false;
    *w = *p;
    return true;
  }
  // Whether every byte of the file has been taken (a whole number of words).
  bool AtEnd() const { return at_ == len_ && left_ == 0; }

 private:
  bool Refill() {
    if (left_ <= 0 || left_ % 4 != 0) return false;
    const size_t words = static_cast<size_t>(std::min<Sint64>(left_ / 4, static_cast<Sint64>(kBufferWords)));
    if (SDL_RWread(rw_, buf_.data(), 4, words) != words) return false;
    left_ -= static_cast<Sint64>(words) * 4;
    at_ = 0;
    len_ = words;
    return true;
  }
  static constexpr size_t kBufferWords = 16384;
  SDL_RWops* rw_;
  Sint64 left_;
  std::vector<Uint32> buf_ = std::vector<Uint32>(kBufferWords);
  size_t at_ = 0, len_ = 0;
};

// Fills s from the runs; false when they do not make exactly its pixels.
bool ReadRuns(WordReader& in, SDL_Surface* s) {
  const size_t w = static_cast<size_t>(s->w), n = w * static_cast<size_t>(s->h);
  // A surface's rows may be padded; the file's pixels run on from row to row.
  auto at = [&](size_t i) { return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + (i / w) * s->pitch) + i % w; };
  size_t i = 0;
  while (i < n) {
    Uint32 t = 0, p = 0;
    if (!in.Word(&t)) return false;
    size_t count = t & ~kRun;
    if (count == 0 || count > n - i) return false;
    if ((t & kRun) && !in.Word(&p)) return false;
    while (count > 0) {
      size_t piece = std::min(count, w - i % w);
      if (t & kRun) {
        std::fill(at(i), at(i) + piece, p);
      } else {
        const Uint32* from = in.Take(piece, &piece);
        if (!from) return false;
        std::memcpy(at(i), from, piece * 4);
      }
      i += piece;
      count -= piece;
    }
  }
  return in.AtEnd();
}

}  // namespace

SDL_Surface* ReadPixelFile(const std::string& file, bool* edgesBled) {
  // The words are little-endian ARGB8888, which is the surface's own layout on such machines.
  if (SDL_BYTEORDER != SDL_LIL_ENDIAN) return nullptr;
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (!rw) return nullptr;
  WordReader in(rw);
  Uint32 header[4] = {};
  bool ok = true;
  for (Uint32& h : header) ok = ok && in.Word(&h);
  const Uint32 w = header[1], h = header[2];
  ok = ok && std::memcmp(header, "FCPX", 4) == 0 && w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide;
  SDL_Surface* s =
      ok ? SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(w), static_cast<int>(h), 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
  if (s && !ReadRuns(in, s)) {
    SDL_FreeSurface(s);
    s = nullptr;
  }
  SDL_RWclose(rw);
  if (s && edgesBled) *edgesBled = (header[3] & kEdgesBled) != 0;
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
