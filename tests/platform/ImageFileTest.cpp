// The game's pictures at start: the pixel file beside a PNG is read as the PNG's own pixels,
// and a missing or damaged one leaves the PNG to be decoded.
#include "platform/sdl/ImageFile.h"
#include "tests/support/TempDir.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The tests compare two routes to one picture: the PNG decoded by SDL_image, and the file that
// PixelFileFor names for it. Both sides are flattened from ARGB8888 to a plain list of pixels, so
// that equal lists mean equal pictures. This page is the reference throughout, and the last test
// damages copies of its pixel file.
const std::string kPage = std::string(FC_ASSET_DIR) + "/Atlas/atlas_0.png";

std::vector<uint32_t> Pixels(SDL_Surface* s) {
  std::vector<uint32_t> out;
  for (int y = 0; y < s->h; ++y) {
    // The pitch is in bytes and may be larger than four times the width, so each row is found by
    // its byte offset and only its w pixels are taken, without padding.
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    out.insert(out.end(), row, row + s->w);
  }
  return out;
}

std::vector<uint32_t> DecodedPng(const std::string& file) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  EXPECT_NE(loaded, nullptr) << file;
  // A function that returns a value cannot use ASSERT, so a failed load is reported above and
  // gives an empty list.
  if (!loaded) return {};
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  std::vector<uint32_t> out = Pixels(argb);
  SDL_FreeSurface(argb);
  return out;
}

TEST(ImageFile, APagesPixelFileReadsAsItsPngAndSaysItsEdgesAreBled) {
  ASSERT_TRUE(std::filesystem::exists(sdl::PixelFileFor(kPage)));
  // Starts as the opposite of what is expected, so that the reader itself must set it.
  bool bled = false;
  SDL_Surface* s = sdl::ReadPixelFile(sdl::PixelFileFor(kPage), &bled);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->format->format, SDL_PIXELFORMAT_ARGB8888);
  EXPECT_TRUE(bled) << "the generator writes its pages bled";
  EXPECT_EQ(Pixels(s), DecodedPng(kPage));
  SDL_FreeSurface(s);
}

// The texture made straight from the pixel file, band by band, holds the PNG's pixels.
TEST(ImageFile, ATextureFromThePixelFileHoldsThePngsPixels) {
  for (const std::string& png : {kPage, std::string(FC_ASSET_DIR) + "/Textures/UI/BG/BG01.png"}) {
    const std::vector<uint32_t> want = DecodedPng(png);
    // Loaded once more for its size only, since the decoded list does not carry width and height.
    SDL_Surface* probe = IMG_Load(png.c_str());
    ASSERT_NE(probe, nullptr);
    const int w = probe->w, h = probe->h;
    SDL_FreeSurface(probe);
    // The target has the picture's own size, so the copy below is one to one and no scaling
    // changes a pixel.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(r, nullptr);
    int tw = 0, th = 0;
    SDL_Texture* t = sdl::LoadBledTexture(r, png, &tw, &th);
    ASSERT_NE(t, nullptr) << png;
    EXPECT_EQ(tw, w);
    EXPECT_EQ(th, h);
    // Without blending the copy writes colour and alpha as they are; blended, transparent pixels
    // would mix with the target.
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(r, t, nullptr, nullptr);
    SDL_RenderPresent(r);
    EXPECT_EQ(Pixels(target), want) << png;
    SDL_DestroyTexture(t);
    // The software renderer's texture and the surface over its memory both hold the picture.
    SDL_Surface* shared = nullptr;
    t = sdl::LoadBledSoftwareTexture(r, png, &tw, &th, &shared);
    ASSERT_NE(t, nullptr) << png;
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(Pixels(shared), want) << png;
    // The first texture's picture is still in the target and would make the next comparison pass
    // by itself, so it is wiped.
    SDL_FillRect(target, nullptr, 0);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(r, t, nullptr, nullptr);
    SDL_RenderPresent(r);
    EXPECT_EQ(Pixels(target), want) << png;
    SDL_FreeSurface(shared);
    SDL_DestroyTexture(t);
    // The renderer goes after its textures and before the surface it draws into.
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
  }
}

TEST(ImageFile, AMissingOrDamagedPixelFileLeavesThePngToBeDecoded) {
  test::TempDir dir;
  const std::string png = dir.File("page.png");
  std::filesystem::copy_file(kPage, png);
  std::ifstream in(sdl::PixelFileFor(kPage), std::ios::binary);
  const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::vector<uint32_t> want = DecodedPng(kPage);
  const struct {
    const char* what;
    std::string bytes;  // empty: no pixel file
  } cases[] = {
      {"none", ""},
      {"cut short", good.substr(0, good.size() / 2)},
      {"one word more", good + "\1\0\0\0"},
      {"another magic", "FCPY" + good.substr(4)},
      {"too wide", good.substr(0, 4) + std::string("\xff\xff\0\0", 4) + good.substr(8)},
      {"only a header", good.substr(0, 16)},
  };
  for (const auto& c : cases) {
    // Every case begins without a pixel file, and the one with empty bytes stays that way.
    std::filesystem::remove(sdl::PixelFileFor(png));
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // the loaders open the file.
    if (!c.bytes.empty()) std::ofstream(sdl::PixelFileFor(png), std::ios::binary) << c.bytes;
    // Eight by eight is enough, as nothing is drawn: both loaders must return null.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    int tw = 0, th = 0;
    EXPECT_EQ(sdl::LoadBledTexture(r, png, &tw, &th), nullptr) << c.what;
    SDL_Surface* shared = nullptr;
    EXPECT_EQ(sdl::LoadBledSoftwareTexture(r, png, &tw, &th, &shared), nullptr) << c.what;
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
    // Set to true beforehand, so that false shows the loader cleared it when it fell back to the
    // PNG.
    bool bled = true;
    SDL_Surface* s = sdl::LoadImageArgb(png, &bled);
    ASSERT_NE(s, nullptr) << c.what;
    EXPECT_FALSE(bled) << c.what << ": a decoded PNG is looked at before it is drawn";
    EXPECT_EQ(Pixels(s), want) << c.what;
    SDL_FreeSurface(s);
  }
}

}  // namespace
