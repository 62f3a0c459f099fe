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

}  // namespace fc::art
