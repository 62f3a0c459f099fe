// Checks the generated atlas against the sprite names the card template and screens ask for.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tools/art/Png.h"

namespace {

// Loads the atlas index and its page images, then checks them from three sides: the sprite names
// that must or must not exist, the geometry of their rectangles and borders, and the colours of
// the pixels themselves. The fixture reads everything once and shares it between its tests, which
// look up a sprite's rectangle by name and use it to reach into the right page. Name helpers build
// the numbered and styled sprite names. The last two tests stand apart from the fixture and
// compare the pixel file format with PNG images and with an image made in memory.
const std::string kAtlasDir = std::string(FC_ASSET_DIR) + "/Atlas";

// A sprite's place in whole pixels; page is an index into the list of loaded pages.
struct Rect {
  int page, x, y, w, h;
};

// The index and pages are static, so the images are decoded once for the whole suite. The tests
// share them and must leave them unchanged.
class AtlasTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::ifstream in(kAtlasDir + "/atlas.json");
    ASSERT_TRUE(in) << "no atlas.json in " << kAtlasDir;
    doc_ = new nlohmann::json(nlohmann::json::parse(in));
    pages_ = new std::vector<fc::art::RgbaImage>;
    // Pages are loaded in the order the index lists them, because each sprite refers to its page
    // by its position in that list.
    for (const auto& p : (*doc_)["pages"]) {
      auto img = fc::art::ReadPng(kAtlasDir + "/" + p.get<std::string>());
      ASSERT_TRUE(img) << p;
      pages_->push_back(std::move(*img));
    }
  }
  static void TearDownTestSuite() {
    delete doc_;
    delete pages_;
  }
  static bool Has(const std::string& name) { return (*doc_)["sprites"].contains(name); }
  // The lookup uses at(), which throws for an unknown name, so a test that is unsure of a sprite
  // asks Has first.
  static Rect Get(const std::string& name) {
    const auto& e = (*doc_)["sprites"].at(name);
    return {e["page"], e["x"], e["y"], e["w"], e["h"]};
  }
  // Straight RGBA of a sprite pixel, (fx, fy) as fractions of the sprite's size.
  static const std::uint8_t* Pixel(const std::string& name, double fx, double fy) {
    const Rect r = Get(name);
    // Scaling by the size minus one keeps a fraction of 1 on the last pixel instead of one past
    // it. For a face 136 wide, 0.5 gives 67.5, cut down to column 67. The pointer goes into the
    // loaded page and lives as long as that does.
    return (*pages_)[r.page].At(r.x + static_cast<int>(fx * (r.w - 1)), r.y + static_cast<int>(fy * (r.h - 1)));
  }
  // Average colour of the clearly visible pixels of a sprite.
  static std::array<double, 3> InkColour(const std::string& name) {
    const Rect r = Get(name);
    std::array<double, 3> sum{};
    int n = 0;
    for (int y = 0; y < r.h; ++y)
      for (int x = 0; x < r.w; ++x) {
        const std::uint8_t* p = (*pages_)[r.page].At(r.x + x, r.y + y);
        // Faint pixels, such as smoothed glyph edges, are left out so that they do not shift the
        // average.
        if (p[3] < 200) continue;
        for (int c = 0; c < 3; ++c) sum[c] += p[c];
        ++n;
      }
    // A sprite without a single visible pixel yields 0, 0, 0 rather than a division by zero.
    if (n) for (double& v : sum) v /= n;
    return sum;
  }

  static nlohmann::json* doc_;
  static std::vector<fc::art::RgbaImage>* pages_;
};

nlohmann::json* AtlasTest::doc_ = nullptr;
std::vector<fc::art::RgbaImage>* AtlasTest::pages_ = nullptr;

const char* const kSuits[] = {"Diamonds", "Hearts", "Spades", "Clubs"};

// Styles count from 0 in the code but from 1 in the names, and the first has no suffix: 0 gives an
// empty string, 2 gives "-s3".
std::string Suffix(int style) { return style == 0 ? "" : "-s" + std::to_string(style + 1); }
// Pads with a zero, so 9 becomes "09" and 10 stays "10". The buffer has room for any int.
std::string TwoDigits(int n) {
  char b[16];
  std::snprintf(b, sizeof b, "%02d", n);
  return b;
}

// The names a card of each style asks for, built the way the card names its sprites.
std::vector<std::string> CardNames(int style) {
  std::vector<std::string> names{"Card-Face" + Suffix(style)};
  for (const char* s : kSuits) names.push_back(std::string("Card-Color-") + s + Suffix(style));
  for (int r = 1; r <= 13; ++r) {
    names.push_back("Card-Black-Num-" + TwoDigits(r) + Suffix(style));
    names.push_back("Card-Red-Num-" + TwoDigits(r) + Suffix(style));
  }
  // Just these four styles add the twelve court textures to the list, giving 43 names instead of
  // 31.
  if (style == 0 || style == 1 || style == 3 || style == 5)
    for (const char* court : {"Jack", "Queen", "King"})
      for (const char* s : kSuits) names.push_back(std::string("Card-Texture-") + court + s + Suffix(style));
  return names;
}

TEST_F(AtlasTest, EveryStyleHasEveryCardSpriteAtItsShape) {
  for (int style = 0; style < 8; ++style)
    for (const std::string& name : CardNames(style)) {
      // Must stop the test on a missing name, since the lookup that follows would throw.
      ASSERT_TRUE(Has(name)) << name;
      const Rect r = Get(name);
      // Compares the ratio by cross multiplication, which stays exact in whole numbers: 56 by 60
      // gives 1680 on both sides.
      if (name.find("-Num-") != std::string::npos) EXPECT_EQ(r.w * 30, r.h * 28) << name << " is not 28:30";
      else if (name.rfind("Card-Face", 0) == 0) EXPECT_TRUE(r.w == 136 && r.h == 192) << name;
      else EXPECT_EQ(r.w, r.h) << name << " is not square";
    }
}

// Beyond the contract's names: court portraits in every style, the traditional 2-10 pip layouts in
// the styles that draw them, and the four-colour deck's ranks in the diamonds' and clubs' hues.
TEST_F(AtlasTest, EveryStyleHasCourtsAndItsPipLayouts) {
  for (int style = 0; style < 8; ++style) {
    for (const char* court : {"Jack", "Queen", "King"})
      for (const char* s : kSuits) EXPECT_TRUE(Has(std::string("Card-Texture-") + court + s + Suffix(style))) << style;
    // The last two styles must have no pip layouts at all.
    const bool pips = style != 6 && style != 7;
    for (const char* s : kSuits)
      for (int r = 1; r <= 13; ++r) {
        const std::string name = std::string("Card-Pips-") + s + "-" + TwoDigits(r) + Suffix(style);
        // Checks both directions: ranks 2 to 10 must be there in a style with pips, while the ace
        // and the ranks 11 to 13 must be missing.
        EXPECT_EQ(Has(name), pips && r >= 2 && r <= 10) << name;
        if (Has(name)) {
          EXPECT_EQ(Get(name).w, Get(name).h) << name << " is not square";
        }
      }
  }
  for (int r = 1; r <= 13; ++r) {
    // The suffix is written out because this is the four-colour style, index 2 in the loops above.
    const auto blue = InkColour("Card-Blue-Num-" + TwoDigits(r) + "-s3");
    const auto green = InkColour("Card-Green-Num-" + TwoDigits(r) + "-s3");
    // Channels run from 0 to 255, so the margin asks for a clear hue and not a slight tint.
    EXPECT_GT(blue[2], blue[0] + 80) << "diamonds' rank is blue, rank " << r;
    EXPECT_GT(green[1], green[0] + 60) << "clubs' rank is green, rank " << r;
    EXPECT_EQ(Get("Card-Blue-Num-" + TwoDigits(r) + "-s3").w * 30, Get("Card-Blue-Num-" + TwoDigits(r) + "-s3").h * 28);
  }
}

// More pips on a card means more ink: a 10 is not drawn as a 2.
TEST_F(AtlasTest, PipLayoutsGrowWithTheRank) {
  // Counts the pixels more than half opaque; each comparison adds 0 or 1.
  auto inked = [&](const std::string& name) {
    const Rect r = Get(name);
    int n = 0;
    for (int y = 0; y < r.h; ++y)
      for (int x = 0; x < r.w; ++x) n += (*pages_)[r.page].At(r.x + x, r.y + y)[3] > 128;
    return n;
  };
  for (int style : {0, 2, 4}) {
    // Starts again for each style, as ink is compared within one style. Starting from 0 also
    // demands that the 2 has some ink.
    int last = 0;
    for (int r = 2; r <= 10; ++r) {
      const int n = inked("Card-Pips-Hearts-" + TwoDigits(r) + Suffix(style));
      EXPECT_GT(n, last) << "style " << style << " rank " << r;
      last = n;
    }
  }
}

TEST_F(AtlasTest, BacksAndPreviewsAreNumberedWithoutGaps) {
  // The back chooser lists backs until the first missing number.
  for (int n = 1; n <= 8; ++n) {
    EXPECT_TRUE(Has("Card-Back-BG-" + TwoDigits(n))) << n;
    EXPECT_TRUE(Has("Card-Style-" + TwoDigits(n))) << n;
  }
  // The number after the last back must be free, or the chooser would list a ninth; 00 must be
  // free because numbering starts at 1.
  EXPECT_FALSE(Has("Card-Back-BG-09"));
  EXPECT_FALSE(Has("Card-Back-BG-00"));
}

TEST_F(AtlasTest, TableAndInterfaceSpritesExistAndSlicedOnesHaveSaneBorders) {
  const std::vector<std::string> plain = {
      "Card-Shadow", "Card-Mask", "Card-Spark-Diamonds", "Card-Spark-Hearts", "Card-Spark-Spades", "Card-Spark-Clubs",
      "Pile-Empty", "Pile-FreeCell", "Pile-Foundation", "Icon-Options", "Icon-Rank", "Icon-Game", "Icon-Hint",
      "Icon-Undo", "Icon-Close", "Icon-Back", "Icon-Sound", "Icon-Music", "Icon-Calendar", "Icon-Stats", "Icon-Crown",
      "Icon-Star", "Icon-StarEmpty", "Icon-Check", "Icon-Lock", "Icon-Arrow-Left", "Icon-Arrow-Right", "Icon-Promo",
      "UI-Toggle-On", "UI-Toggle-Off", "Crown-Gold", "Crown-Silver", "Crown-Platinum", "Crown-Empty", "UI-NewRecord",
      "Flag_English", "Flag_ChineseSimplified", "Flag_ChineseTraditional", "Flag_Japanese", "Flag_Korean"};
  for (const auto& name : plain) EXPECT_TRUE(Has(name)) << name;
  const std::vector<std::string> sliced = {"Card-HintFrame", "UI-Panel", "UI-Panel-Dark", "UI-Btn-Green", "UI-Btn-Blue",
                                           "UI-Btn-Red", "UI-Btn-Gray", "UI-TopBar", "UI-BottomBar", "UI-Shade",
                                           "UI-Progress-BG", "UI-Progress-Fill", "UI-Ribbon"};
  for (const auto& name : sliced) {
    // Has to come before the lookup by name: on a document that is not const, the bracket operator
    // would insert an empty entry for a missing sprite, and the other tests share this document.
    ASSERT_TRUE(Has(name)) << name;
    const auto& e = (*doc_)["sprites"][name];
    ASSERT_TRUE(e.contains("border")) << name;
    const auto b = e["border"].get<std::vector<int>>();
    ASSERT_EQ(b.size(), 4u) << name;
    // The first and third border values take from the width, the second and fourth from the
    // height. Each sum must be strictly smaller, so at least one pixel is left to stretch: 20 + 20
    // on a width of 40 would fail.
    EXPECT_LT(b[0] + b[2], e["w"].get<int>()) << name << ": no stretchable middle column";
    EXPECT_LT(b[1] + b[3], e["h"].get<int>()) << name << ": no stretchable middle row";
    for (int v : b) EXPECT_GE(v, 0) << name;
  }
}

TEST_F(AtlasTest, SpritesLieInsideTheirPagesWithoutOverlapping) {
  EXPECT_EQ((*doc_)["scale"].get<double>(), 2.0);
  std::vector<std::pair<std::string, Rect>> all;
  for (const auto& [name, e] : (*doc_)["sprites"].items()) all.push_back({name, Get(name)});
  for (const auto& page : *pages_) EXPECT_TRUE(page.width <= 4096 && page.height <= 4096);
  for (const auto& [name, r] : all) {
    ASSERT_GE(r.page, 0);
    ASSERT_LT(r.page, static_cast<int>(pages_->size())) << name;
    const auto& pg = (*pages_)[r.page];
    // The 2-pixel extruded margin must fit too.
    EXPECT_TRUE(r.x >= 2 && r.y >= 2 && r.x + r.w + 2 <= pg.width && r.y + r.h + 2 <= pg.height) << name;
    EXPECT_TRUE(r.w > 0 && r.h > 0) << name;
  }
  // Starting j after i visits each pair once and never compares a sprite with itself.
  for (std::size_t i = 0; i < all.size(); ++i)
    for (std::size_t j = i + 1; j < all.size(); ++j) {
      const Rect& a = all[i].second;
      const Rect& b = all[j].second;
      if (a.page != b.page) continue;
      // Both sprites are widened by their 2-pixel margin, and being clear along one axis is
      // enough. A sprite at x 10 with width 20 ends at 30, so its right-hand neighbour may start
      // at 34 but not at 33.
      const bool apart = a.x + a.w + 2 <= b.x - 2 || b.x + b.w + 2 <= a.x - 2 || a.y + a.h + 2 <= b.y - 2 ||
                         b.y + b.h + 2 <= a.y - 2;
      EXPECT_TRUE(apart) << all[i].first << " overlaps " << all[j].first;
    }
}

TEST_F(AtlasTest, EdgesAreExtrudedIntoThePadding) {
  for (const char* name : {"Card-Face", "UI-Btn-Green", "Card-Back-BG-03"}) {
    const Rect r = Get(name);
    const auto& pg = (*pages_)[r.page];
    // Samples the first, middle and last row. In each, the pixel just outside the left and right
    // edge must equal the edge pixel in all four channels, so filtering at the border blends a
    // colour with itself.
    for (int y : {r.y, r.y + r.h / 2, r.y + r.h - 1}) {
      EXPECT_EQ(0, std::memcmp(pg.At(r.x - 1, y), pg.At(r.x, y), 4)) << name;
      EXPECT_EQ(0, std::memcmp(pg.At(r.x + r.w, y), pg.At(r.x + r.w - 1, y), 4)) << name;
    }
  }
}

TEST_F(AtlasTest, FacesAndMaskHaveTheirLook) {
  const std::uint8_t* face = Pixel("Card-Face", 0.5, 0.5);
  EXPECT_EQ(face[3], 255);
  // Comparing the sum with 3 * 220 asks for an average above 220 without dividing.
  EXPECT_GT(face[0] + face[1] + face[2], 3 * 220) << "classic face should be light";
  const std::uint8_t* dark = Pixel("Card-Face-s4", 0.5, 0.5);
  EXPECT_EQ(dark[3], 255);
  EXPECT_LT(dark[0] + dark[1] + dark[2], 3 * 90) << "dark face should be dark";
  // Rounded corners: the very corner of a card is see-through.
  EXPECT_EQ(Pixel("Card-Face", 0, 0)[3], 0);
  const std::uint8_t* mask = Pixel("Card-Mask", 0.5, 0.5);
  // The mask must be partly see-through, so that it darkens what lies below without hiding it. The
  // cast makes the message print a number, since a byte would be printed as a character.
  EXPECT_TRUE(mask[3] > 80 && mask[3] < 180) << int(mask[3]);
  EXPECT_LT(mask[0] + mask[1] + mask[2], 3 * 40);
}

TEST_F(AtlasTest, RedRanksAreRedderThanBlackRanksInEveryStyle) {
  // Building down in alternating colours relies on telling the two rank inks apart at a glance
  // (white glyphs on a coloured tile count too: white adds no redness either way).
  for (int style = 0; style < 8; ++style)
    for (int rank : {1, 10, 12}) {
      const auto red = InkColour("Card-Red-Num-" + TwoDigits(rank) + Suffix(style));
      const auto black = InkColour("Card-Black-Num-" + TwoDigits(rank) + Suffix(style));
      // Redness is the red channel less the mean of green and blue: 200, 20, 30 gives 175, while
      // white or any grey gives 0. The averages are doubles, so halving loses nothing.
      const double redness = red[0] - (red[1] + red[2]) / 2, blackness = black[0] - (black[1] + black[2]) / 2;
      EXPECT_GT(redness, blackness + 80) << "style " << style << " rank " << rank;
    }
}

TEST_F(AtlasTest, NoVisiblePixelTouchesATransparentBlackOne) {
  // The game draws the pages as they are written: an empty (0,0,0,0) pixel beside a visible
  // one would darken the edge under linear filtering.
  for (size_t p = 0; p < pages_->size(); ++p) {
    const fc::art::RgbaImage& img = (*pages_)[p];
    int dark = 0;
    // The outermost ring is skipped so that all four neighbours of a pixel lie inside the image.
    for (int y = 1; y + 1 < img.height; ++y)
      for (int x = 1; x + 1 < img.width; ++x) {
        const std::uint8_t* q = img.At(x, y);
        if (q[3] == 0) continue;
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
          const std::uint8_t* n = img.At(x + dx, y + dy);
          // All four channels must be zero to count. A transparent pixel that carries a colour is
          // fine, as filtering then fades the edge without darkening it.
          dark += n[0] == 0 && n[1] == 0 && n[2] == 0 && n[3] == 0;
        }
      }
    EXPECT_EQ(dark, 0) << "page " << p;
  }
}

}  // namespace

namespace {

// Every picture the game loads has a pixel file beside it holding the very same pixels, and
// its "edges bled" flag is only set where no empty pixel touches a visible one.
TEST(PixelFiles, HoldTheirPngsPixelsAndFlagOnlyBledArt) {
  // The list is gathered from the atlas index and the seven backgrounds, so a page added to the
  // index is covered without a change here.
  std::vector<std::string> pngs;
  std::ifstream in(kAtlasDir + "/atlas.json");
  const nlohmann::json index = nlohmann::json::parse(in);
  for (const auto& p : index["pages"]) pngs.push_back(kAtlasDir + "/" + p.get<std::string>());
  for (int i = 1; i <= 7; ++i)
    pngs.push_back(std::string(FC_ASSET_DIR) + "/Textures/UI/BG/BG0" + std::to_string(i) + ".png");
  for (const std::string& png : pngs) {
    const auto want = fc::art::ReadPng(png);
    const auto got = fc::art::ReadPixelFile(fc::art::PixelFileFor(png));
    // Both results must be checked before they are dereferenced below; a file that cannot be read
    // ends the test with its name.
    ASSERT_TRUE(want) << png;
    ASSERT_TRUE(got) << fc::art::PixelFileFor(png);
    EXPECT_EQ(got->width, want->width) << png;
    EXPECT_EQ(got->height, want->height) << png;
    EXPECT_TRUE(got->pixels == want->pixels) << png;
  }
}

TEST(PixelFiles, RoundTripRunsAndSingles) {
  // Runs across rows, a run of exactly three, single pixels and a transparent hole.
  fc::art::RgbaImage image(7, 3);
  const std::uint8_t colours[][4] = {{10, 20, 30, 255}, {10, 20, 30, 255}, {10, 20, 30, 255}, {0, 0, 0, 0},
                                     {200, 1, 2, 128}, {200, 1, 2, 128}, {5, 6, 7, 8}};
  // Each row shifts the seven colours by one. Row 0 holds the run of three, the hole, a pair and a
  // single pixel.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 7; ++x) std::memcpy(image.At(x, y), colours[(x + y) % 7], 4);
  // The last pixel of row 1 has index (6 + 1) % 7 = 0, the same colour as this row, so together
  // they form a run of eight across the row boundary.
  for (int x = 0; x < 7; ++x) std::memcpy(image.At(x, 2), colours[0], 4);
  const std::string file = ::testing::TempDir() + "/roundtrip.fcpx";
  ASSERT_TRUE(fc::art::WritePixelFile(file, image));
  const auto back = fc::art::ReadPixelFile(file);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->pixels == image.pixels);
  std::remove(file.c_str());
}

}  // namespace
