// PNG reading and writing through libpng's simplified interface (straight alpha, 8 bits per channel).
#include "tools/art/Png.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace fc::art {

// Moves straight-alpha RGBA images between memory and two file forms, PNG through libpng and a
// run-length form that starts with FCPX. The run-length writer builds the whole file in a byte
// vector and writes it once; its reader loads the whole file, then parses it. Argb and Put fix the
// word layout on the writing side, and the word and put lambdas in ReadPixelFile undo it, so a
// change to one side needs the same change in the other. Failures to open, write or parse come
// back as false or an empty optional.
bool WritePng(const std::string& path, const RgbaImage& image) {
  // The full interface, not the simplified one: the simplified writer clears the colour of
  // fully transparent pixels, which would undo the edge bleeding the pages are written with.
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports an error by jumping back to this setjmp, so a failure in the later png calls
  // lands in this branch, which frees the structs and closes the file. png, info and f are not
  // changed after this point, so their values still hold after the jump.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y)
    png_write_row(png, const_cast<png_bytep>(image.pixels.data() + static_cast<std::size_t>(y) * image.width * 4));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // fclose flushes the last buffered bytes, so a full disk may show up only in its result.
  return std::fclose(f) == 0;
}

std::optional<RgbaImage> ReadPng(const std::string& path) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return std::nullopt;
  // Set after the header is read and before the pixels are, so libpng converts palette, grey or
  // 16-bit files to the four bytes per pixel the buffer is sized for.
  png.format = PNG_FORMAT_RGBA;
  RgbaImage image(static_cast<int>(png.width), static_cast<int>(png.height));
  if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
    png_image_free(&png);
    return std::nullopt;
  }
  return image;
}

namespace {

constexpr std::uint32_t kEdgesBled = 1;
constexpr std::uint32_t kRun = 0x80000000u;

// Packs bytes R 11, G 22, B 33, A FF (hex) into 0xFF112233.
std::uint32_t Argb(const RgbaImage& image, std::size_t i) {
  const std::uint8_t* p = &image.pixels[i * 4];
  return (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
}

void Put(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) out.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
}

// The check the game makes before bleeding: an empty (0,0,0,0) pixel beside a visible one.
bool EdgesBled(const RgbaImage& image) {
  const int w = image.width, h = image.height;
  // A clear pixel that still holds colour is not empty: (200, 0, 0, 0) packs to 0x00C80000.
  auto empty = [&](int x, int y) { return Argb(image, static_cast<std::size_t>(y) * w + x) == 0; };
  auto visible = [&](int x, int y) { return image.At(x, y)[3] != 0; };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Looking only left and up still covers each side-by-side pair once; diagonal neighbours are
      // not compared.
      if (x > 0 && ((empty(x - 1, y) && visible(x, y)) || (empty(x, y) && visible(x - 1, y)))) return false;
      if (y > 0 && ((empty(x, y - 1) && visible(x, y)) || (empty(x, y) && visible(x, y - 1)))) return false;
    }
  return true;
}

}  // namespace

std::string PixelFileFor(const std::string& pngPath) {
  const std::size_t dot = pngPath.rfind('.');
  const std::size_t slash = pngPath.rfind('/');
  // A dot before the last slash belongs to a folder: "art.v2/atlas" has no extension and becomes
  // "art.v2/atlas.fcpx".
  const bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (hasExt ? pngPath.substr(0, dot) : pngPath) + ".fcpx";
}

bool WritePixelFile(const std::string& path, const RgbaImage& image) {
  std::vector<std::uint8_t> out{'F', 'C', 'P', 'X'};
  Put(out, static_cast<std::uint32_t>(image.width));
  Put(out, static_cast<std::uint32_t>(image.height));
  Put(out, EdgesBled(image) ? kEdgesBled : 0);
  const std::size_t n = static_cast<std::size_t>(image.width) * image.height;
  // Runs of three or more equal pixels are worth a run word; the rest go as they are.
  std::size_t i = 0, literalStart = 0;
  auto flushLiteral = [&](std::size_t end) {
    // The reader rejects a zero count, so an empty stretch must write nothing.
    if (end == literalStart) return;
    Put(out, static_cast<std::uint32_t>(end - literalStart));
    for (std::size_t k = literalStart; k < end; ++k) Put(out, Argb(image, k));
  };
  // For pixels A A B B B B C, the pair A A stays pending, the four B flush it as 2 A A and add
  // 0x80000004 B, and the last flush writes 1 C.
  while (i < n) {
    const std::uint32_t p = Argb(image, i);
    std::size_t j = i + 1;
    while (j < n && j - i < 0x7FFFFFFF && Argb(image, j) == p) ++j;
    if (j - i >= 3) {
      flushLiteral(i);
      Put(out, kRun | static_cast<std::uint32_t>(j - i));
      Put(out, p);
      literalStart = j;
    }
    i = j;
  }
  flushLiteral(n);
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  // A failed open or write leaves the stream in a failed state, so this one test covers both.
  return static_cast<bool>(f.flush());
}

std::optional<RgbaImage> ReadPixelFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return std::nullopt;
  const std::vector<std::uint8_t> in((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::size_t at = 0;
  auto word = [&](std::uint32_t& v) {
    if (at + 4 > in.size()) return false;
    v = in[at] | (std::uint32_t(in[at + 1]) << 8) | (std::uint32_t(in[at + 2]) << 16) | (std::uint32_t(in[at + 3]) << 24);
    at += 4;
    return true;
  };
  std::uint32_t magic = 0, w = 0, h = 0, flags = 0;
  if (!word(magic) || std::memcmp(in.data(), "FCPX", 4) != 0 || !word(w) || !word(h) || !word(flags)) return std::nullopt;
  // Checked before the image is allocated; the largest size let through takes 16384 * 16384 * 4
  // bytes, 1 GiB.
  if (w == 0 || h == 0 || w > 16384 || h > 16384) return std::nullopt;
  RgbaImage image(static_cast<int>(w), static_cast<int>(h));
  const std::size_t n = static_cast<std::size_t>(w) * h;
  auto put = [&](std::size_t i, std::uint32_t p) {
    std::uint8_t* q = &image.pixels[i * 4];
    q[0] = static_cast<std::uint8_t>(p >> 16);
    q[1] = static_cast<std::uint8_t>(p >> 8);
    q[2] = static_cast<std::uint8_t>(p);
    q[3] = static_cast<std::uint8_t>(p >> 24);
  };
  std::size_t i = 0;
  while (i < n) {
    std::uint32_t t = 0, p = 0;
    if (!word(t)) return std::nullopt;
    const std::size_t count = t & ~kRun;
    // A zero count would make no progress, and one above n - i would write past the pixels.
    if (count == 0 || count > n - i) return std::nullopt;
    if (t & kRun) {
      if (!word(p)) return std::nullopt;
      for (std::size_t k = 0; k < count; ++k) put(i++, p);
    } else {
      for (std::size_t k = 0; k < count; ++k) {
        if (!word(p)) return std::nullopt;
        put(i++, p);
      }
    }
  }
  // Bytes left over after the last pixel make the file invalid.
  if (at != in.size()) return std::nullopt;
  return image;
}

}  // namespace fc::art
