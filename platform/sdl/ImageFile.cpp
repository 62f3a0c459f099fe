// Pixel files (runs of 0xAARRGGBB words after a small header, as tools/art writes them) and the
// PNG they stand in for.
#include "platform/sdl/ImageFile.h"

#include "engine/Log.h"

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace sdl {
namespace {

constexpr Uint32 kEdgesBled = 1;
constexpr Uint32 kRun = 0x80000000u;
constexpr Uint32 kMaxSide = 16384;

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

// Hands the runs' pixels to put(index, pixel run start or nullptr, fill pixel, count), never
// across a row's end; false when they do not make exactly w x h pixels.
template <class Put>
bool ReadRuns(WordReader& in, size_t w, size_t h, Put&& put) {
  const size_t n = w * h;
  size_t i = 0;
  while (i < n) {
    Uint32 t = 0, p = 0;
    if (!in.Word(&t)) return false;
    size_t count = t & ~kRun;
    if (count == 0 || count > n - i) return false;
    if ((t & kRun) && !in.Word(&p)) return false;
    while (count > 0) {
      size_t piece = std::min(count, w - i % w);
      const Uint32* from = nullptr;
      if (!(t & kRun) && !(from = in.Take(piece, &piece))) return false;
      put(i, from, p, piece);
      i += piece;
      count -= piece;
    }
  }
  return in.AtEnd();
}

// Into w x h pixels whose rows may be padded (a surface, a locked texture); the file's pixels
// run on from row to row.
bool ReadRuns(WordReader& in, void* pixels, int pitch, size_t w, size_t h) {
  return ReadRuns(in, w, h, [&](size_t i, const Uint32* from, Uint32 fill, size_t count) {
    Uint32* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + (i / w) * pitch) + i % w;
    if (from)
      std::memcpy(to, from, count * 4);
    else
      std::fill(to, to + count, fill);
  });
}

bool ReadRuns(WordReader& in, SDL_Surface* s) {
  return ReadRuns(in, s->pixels, s->pitch, static_cast<size_t>(s->w), static_cast<size_t>(s->h));
}

// The header: false unless it is a pixel file of a sane size.
bool ReadHeader(WordReader& in, Uint32 header[4]) {
  for (int k = 0; k < 4; ++k)
    if (!in.Word(&header[k])) return false;
  return std::memcmp(header, "FCPX", 4) == 0 && header[1] > 0 && header[2] > 0 && header[1] <= kMaxSide &&
         header[2] <= kMaxSide;
}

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
  WordReader in(rw);
  Uint32 header[4] = {};
  SDL_Surface* s = ReadHeader(in, header) ? SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(header[1]),
                                                                          static_cast<int>(header[2]), 32,
                                                                          SDL_PIXELFORMAT_ARGB8888)
                                          : nullptr;
  if (s && !ReadRuns(in, s)) {
    SDL_FreeSurface(s);
    s = nullptr;
  }
  SDL_RWclose(rw);
  if (s && edgesBled) *edgesBled = (header[3] & kEdgesBled) != 0;
  return s;
}

namespace {
// Opens the pixel file beside `file` when its edges are already bled, makes a texture of its
// size with this access and hands it, with the reader standing after the header, to fill
// (which says whether the pixels went in). The texture, or null with nothing left over.
template <class Fill>
SDL_Texture* BledPixelFileTexture(SDL_Renderer* renderer, const std::string& file, int access, int* width, int* height,
                                  Fill&& fill) {
  if (SDL_BYTEORDER != SDL_LIL_ENDIAN) return nullptr;
  SDL_RWops* rw = SDL_RWFromFile(PixelFileFor(file).c_str(), "rb");
  if (!rw) return nullptr;
  WordReader in(rw);
  Uint32 header[4] = {};
  SDL_Texture* t = nullptr;
  if (ReadHeader(in, header) && (header[3] & kEdgesBled))
    t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, access, static_cast<int>(header[1]),
                          static_cast<int>(header[2]));
  if (t && !fill(in, t, size_t{header[1]}, size_t{header[2]})) {
    SDL_DestroyTexture(t);
    t = nullptr;
  }
  SDL_RWclose(rw);
  if (t) {
    *width = static_cast<int>(header[1]);
    *height = static_cast<int>(header[2]);
  }
  return t;
}
}  // namespace

SDL_Texture* LoadBledTexture(SDL_Renderer* renderer, const std::string& file, int* width, int* height) {
  return BledPixelFileTexture(renderer, file, SDL_TEXTUREACCESS_STATIC, width, height,
                              [](WordReader& in, SDL_Texture* t, size_t w, size_t h) {
    // Rows gather in a band that goes to the texture whenever it is full.
    const size_t bandRows = std::max<size_t>(1, 65536 / w);
    std::vector<Uint32> band(bandRows * w);
    size_t bandStart = 0;  // first row in the band
    bool sent = true;
    auto send = [&](size_t rows) {
      const SDL_Rect r{0, static_cast<int>(bandStart), static_cast<int>(w), static_cast<int>(rows)};
      sent = sent && SDL_UpdateTexture(t, &r, band.data(), static_cast<int>(w * 4)) == 0;
    };
    const bool read = ReadRuns(in, w, h, [&](size_t i, const Uint32* from, Uint32 fill, size_t count) {
      const size_t row = i / w;
      if (row >= bandStart + bandRows) {
        send(bandRows);
        bandStart = row;
      }
      Uint32* to = &band[(row - bandStart) * w + i % w];
      if (from)
        std::memcpy(to, from, count * 4);
      else
        std::fill(to, to + count, fill);
    });
    if (read) send(h - bandStart);
    return read && sent;
  });
}

SDL_Texture* LoadBledSoftwareTexture(SDL_Renderer* renderer, const std::string& file, int* width, int* height,
                                     SDL_Surface** pixels) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return nullptr;
  return BledPixelFileTexture(renderer, file, SDL_TEXTUREACCESS_STREAMING, width, height,
                              [pixels](WordReader& in, SDL_Texture* t, size_t w, size_t h) {
    void* memory = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(t, nullptr, &memory, &pitch) != 0) return false;
    const bool read = ReadRuns(in, memory, pitch, w, h);
    SDL_UnlockTexture(t);
    *pixels = read ? SDL_CreateRGBSurfaceWithFormatFrom(memory, static_cast<int>(w), static_cast<int>(h), 32, pitch,
                                                        SDL_PIXELFORMAT_ARGB8888)
                   : nullptr;
    return *pixels != nullptr;
  });
}

SDL_Surface* DecodePng(const std::string& file, std::string* why) {
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (!rw) {
    *why = SDL_GetError();
    return nullptr;
  }
  const Sint64 size = SDL_RWsize(rw);
  std::vector<unsigned char> bytes(size > 0 ? static_cast<size_t>(size) : 0);
  const bool read = !bytes.empty() && SDL_RWread(rw, bytes.data(), 1, bytes.size()) == bytes.size();
  SDL_RWclose(rw);
  if (!read) {
    *why = "cannot read the file";
    return nullptr;
  }
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
    *why = png.message;
    return nullptr;
  }
  // Blue, green, red, alpha bytes: a little-endian ARGB8888 word each.
  png.format = SDL_BYTEORDER == SDL_LIL_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(png.width), static_cast<int>(png.height), 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
  if (!s) {
    png_image_free(&png);
    *why = SDL_GetError();
    return nullptr;
  }
  if (!png_image_finish_read(&png, nullptr, s->pixels, s->pitch, nullptr)) {
    *why = png.message;
    png_image_free(&png);
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

bool EncodePng(SDL_Surface* argb, std::vector<unsigned char>* bytes, std::string* why) {
  if (!argb || argb->format->format != SDL_PIXELFORMAT_ARGB8888) {
    *why = "not an ARGB8888 picture";
    return false;
  }
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(argb->w);
  png.height = static_cast<png_uint_32>(argb->h);
  png.format = SDL_BYTEORDER == SDL_LIL_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&png, nullptr, &size, 0, argb->pixels, argb->pitch, nullptr) || size == 0) {
    *why = png.message;
    return false;
  }
  bytes->resize(size);
  if (!png_image_write_to_memory(&png, bytes->data(), &size, 0, argb->pixels, argb->pitch, nullptr)) {
    *why = png.message;
    return false;
  }
  bytes->resize(size);
  return true;
}

SDL_Surface* LoadImageArgb(const std::string& file, bool* edgesBled) {
  if (edgesBled) *edgesBled = false;
  if (SDL_Surface* s = ReadPixelFile(PixelFileFor(file), edgesBled)) return s;
  std::string why;
  SDL_Surface* s = DecodePng(file, &why);
  if (!s) eng::Log::Warning("Cannot load image " + file + ": " + why);
  return s;
}

}  // namespace sdl
