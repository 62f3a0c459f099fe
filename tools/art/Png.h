// Straight-alpha RGBA images and their PNG files, shared by the art generator and its tests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fc::art {

// Pixels row by row, four bytes each (R, G, B, A), colour not multiplied by alpha.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  RgbaImage() = default;
  RgbaImage(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4, 0) {}
  std::uint8_t* At(int x, int y) { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }
  const std::uint8_t* At(int x, int y) const { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

bool WritePng(const std::string& path, const RgbaImage& image);
std::optional<RgbaImage> ReadPng(const std::string& path);

// The same pixels in the form the game loads at start without decoding a PNG: "FCPX", then
// width, height and flags as 32-bit little-endian words (flag 1: no empty pixel lies beside a
// visible one, so the game need not bleed the edges), then the pixels as 32-bit little-endian
// 0xAARRGGBB words in runs: a word with the top bit set repeats the one pixel after it (low
// 31 bits) times; a word without it is followed by that many pixels as they are.
bool WritePixelFile(const std::string& path, const RgbaImage& image);
std::optional<RgbaImage> ReadPixelFile(const std::string& path);
// The pixel file written beside a PNG: "atlas_1.png" -> "atlas_1.fcpx".
std::string PixelFileFor(const std::string& pngPath);

}  // namespace fc::art
