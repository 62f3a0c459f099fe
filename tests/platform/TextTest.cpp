// Text through SDL_ttf: every script the game ships renders real glyphs (not missing-glyph
// boxes), requests are cached, long text wraps within its width and lines align.
#include "tests/platform/Offscreen.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using test::Offscreen;

// The text's white pixels as seen on screen: drawn 1:1 on black, read back (red channel).
std::vector<int> Coverage(Offscreen& o, const eng::TextureHandle& t) {
  // The texture is drawn at the origin in its own size, so texel (x, y) lands on screen pixel (x,
  // y) and the result can be indexed as y * t.width + x. The read comes after EndFrame, once the
  // frame is complete.
  o.backend->BeginFrame(eng::Color::Black());
  o.Fill(t, {0, 0, float(t.width), float(t.height)}, 0, 0, float(t.width), float(t.height), eng::Color::White());
  o.backend->EndFrame();
  std::vector<uint32_t> px;
  std::vector<int> out;
  // A failed read gives an empty list. Lit then counts 0 and two such lists compare equal, so the
  // callers' checks fail instead of passing on no data.
  if (!o.backend->ReadPixels(0, 0, t.width, t.height, px)) return out;
  // Each pixel packs its red channel in bits 16 to 23. White text on black makes that channel 0
  // for no ink, 255 for full ink and something between on smoothed edges.
  for (uint32_t p : px) out.push_back(static_cast<int>((p >> 16) & 0xFF));
  return out;
}

// Counts pixels more than half covered, so faint smoothed edges do not count as ink.
int Lit(const std::vector<int>& c) {
  int n = 0;
  for (int v : c) n += v > 128;
  return n;
}

struct ScriptCase {
  const char* name;
  const char* word;
  const char* glyphA;  // two different characters of the script: missing glyphs would
  const char* glyphB;  // both come out as the same box
  // The font family a case depends on. Only kCjk and kHangul cases can be skipped; kLatin runs on
  // every machine.
  enum Needs { kLatin, kCjk, kHangul } needs;
};

class Script : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(Script, RendersRealGlyphsOfPlausibleSize) {
  const ScriptCase& c = GetParam();
  Offscreen o(512, 128);
  ASSERT_TRUE(o.backend);
  if ((c.needs == ScriptCase::kCjk && !o.backend->HasCjkFont()) ||
      (c.needs == ScriptCase::kHangul && !o.backend->HasHangulFont()))
    GTEST_SKIP() << "font not installed";
  const eng::TextStyle style{.pixelSize = 32};
  const eng::TextureHandle word = o.backend->RenderText(c.word, style);
  ASSERT_TRUE(word.valid());
  EXPECT_GE(word.height, 32);
  EXPECT_LE(word.height, 64);
  int glyphs = 0;
  // Counts characters, not bytes: in UTF-8 every byte after a character's first has the form
  // 10xxxxxx, which the mask turns into 0x80. "你好" is six bytes but two characters.
  for (const char* p = c.word; *p; ++p) glyphs += (static_cast<unsigned char>(*p) & 0xC0) != 0x80;
  // Each character may take 0.4 to 1.2 em on average. "Hello" at 32 pixels must be 64 to 192 wide,
  // and "你好" 25 to 76 in integer arithmetic.
  EXPECT_GE(word.width, glyphs * 32 * 4 / 10);
  EXPECT_LE(word.width, glyphs * 32 * 12 / 10);
  const int lit = Lit(Coverage(o, word));
  // Ink must fill more than a twentieth and less than six tenths of the texture, which rules out
  // both blank output and solid blocks.
  EXPECT_GT(lit, word.width * word.height / 20);
  EXPECT_LT(lit, word.width * word.height * 6 / 10);

  const eng::TextureHandle a = o.backend->RenderText(c.glyphA, style);
  const eng::TextureHandle b = o.backend->RenderText(c.glyphB, style);
  ASSERT_TRUE(a.valid() && b.valid());
  // Differing sizes already prove two glyphs, so the pixels are compared only when the sizes
  // match. Each Coverage call redraws the screen, which is why it returns a copy of the pixels.
  EXPECT_TRUE(a.width != b.width || a.height != b.height || Coverage(o, a) != Coverage(o, b));
}

INSTANTIATE_TEST_SUITE_P(Languages, Script,
                         ::testing::Values(ScriptCase{"English", "Hello", "a", "e", ScriptCase::kLatin},
                                           ScriptCase{"ChineseSimplified", "你好", "你", "好", ScriptCase::kCjk},
                                           ScriptCase{"ChineseTraditional", "遊戲設定", "遊", "戲", ScriptCase::kCjk},
                                           ScriptCase{"Japanese", "こんにちは", "こ", "ゲ", ScriptCase::kCjk},
                                           ScriptCase{"Korean", "안녕하세요", "안", "게", ScriptCase::kHangul}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SdlText, RepeatedRequestsAreServedFromTheCache) {
  Offscreen o(256, 64);
  ASSERT_TRUE(o.backend);
  const eng::TextStyle plain{.pixelSize = 24};
  const eng::TextStyle bold{.pixelSize = 24, .bold = true};
  const eng::TextureHandle hello = o.backend->RenderText("Hello", plain);
  const eng::TextureHandle nihao = o.backend->RenderText("你好", plain);
  ASSERT_TRUE(hello.valid() && nihao.valid());
  EXPECT_EQ(o.backend->CachedTextCount(), 2u);
  EXPECT_EQ(o.backend->RenderText("Hello", plain).id, hello.id);
  // The same characters in a newly built string must hit the cache: the key is the content, not
  // the address of the text.
  EXPECT_EQ(o.backend->RenderText(std::string("你") + "好", plain).id, nihao.id);
  EXPECT_EQ(o.backend->CachedTextCount(), 2u);
  const eng::TextureHandle heavy = o.backend->RenderText("Hello", bold);
  EXPECT_NE(heavy.id, hello.id);
  EXPECT_GT(heavy.width, hello.width);
  EXPECT_NE(o.backend->RenderText("Hello", {.pixelSize = 30}).id, hello.id);
  // Four entries: two plain texts at 24 pixels, the bold one and the one at 30. Weight and size
  // are both part of the key, and the repeats added nothing.
  EXPECT_EQ(o.backend->CachedTextCount(), 4u);

  // Empty text gives an invalid handle of width 0 and takes no cache entry.
  const eng::TextureHandle empty = o.backend->RenderText("", plain);
  EXPECT_FALSE(empty.valid());
  EXPECT_EQ(empty.width, 0);
  EXPECT_EQ(o.backend->CachedTextCount(), 4u);
}

struct WrapCase {
  const char* name;
  const char* text;
  int wrap;
  int minLines;
  bool cjk;
};

class Wrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(Wrap, StaysWithinItsWidthOnSeveralLines) {
  const WrapCase& c = GetParam();
  Offscreen o(512, 512);
  ASSERT_TRUE(o.backend);
  if (c.cjk && !o.backend->HasCjkFont()) GTEST_SKIP() << "no CJK font installed";
  // One line's height at the same size is the yardstick, so the limits below hold whatever the
  // font's metrics are.
  const int lineHeight = o.backend->RenderText("Hg", {.pixelSize = 20}).height;
  const eng::TextureHandle t = o.backend->RenderText(c.text, {.pixelSize = 20, .wrapWidthPx = c.wrap});
  ASSERT_TRUE(t.valid());
  EXPECT_LE(t.width, c.wrap);
  EXPECT_GT(t.width, c.wrap / 2);  // lines are filled, not broken at every chance
  EXPECT_GE(t.height, lineHeight * c.minLines);
  // With minLines 3 the text may take from three to just under six line heights.
  EXPECT_LT(t.height, lineHeight * (c.minLines + 3));
  EXPECT_GT(Lit(Coverage(o, t)), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Wrap,
    ::testing::Values(WrapCase{"EnglishAtSpaces", "The quick brown fox jumps over the lazy dog", 150, 3, false},
                      WrapCase{"WordLongerThanALine", "Supercalifragilisticexpialidocious", 80, 3, false},
                      WrapCase{"ChineseBetweenCharacters", "这是一个很长的中文句子需要换行显示出来", 120, 3, true},
                      WrapCase{"MixedScripts", "Score 分数 Time 时间 Moves 步数", 110, 3, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SdlText, LinesAlignLeftCentreOrRight) {
  Offscreen o(512, 256);
  ASSERT_TRUE(o.backend);
  for (int align = 0; align < 3; ++align) {
    const eng::TextureHandle t = o.backend->RenderText("WWWWWWWWWW\nI", {.pixelSize = 24, .wrapWidthPx = 400, .align = align});
    ASSERT_TRUE(t.valid());
    ASSERT_GT(t.height, 40);  // two lines
    const std::vector<int> c = Coverage(o, t);
    // Where the lone letter of the second line is lit.
    long sum = 0, n = 0;
    // Only the bottom quarter is scanned. The second line starts about halfway down, so no pixel
    // of the wide first line gets into the average.
    for (int y = t.height * 3 / 4; y < t.height; ++y)
      for (int x = 0; x < t.width; ++x)
        if (c[y * t.width + x] > 128) {
          sum += x;
          ++n;
        }
    // Also guards the division below.
    ASSERT_GT(n, 0) << "align " << align;
    const double expected[3] = {0.02, 0.5, 0.98};
    // The letter's mean x as a share of the texture width. For centred text 0.4 to 0.6 passes; the
    // first line, being much wider, gives the letter room to move.
    EXPECT_NEAR(double(sum) / n / t.width, expected[align], 0.1) << "align " << align;
  }
}

TEST(SdlText, FontsShippedWithTheGameComeFirst) {
  // A phone has no system fonts of ours: the game's own Fonts folder must be used. Ship the
  // bold face under the regular name and plain text comes out bold-wide.
  const std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  if (!std::filesystem::exists(bold)) GTEST_SKIP() << "no DejaVu fonts installed";
  test::TempDir assets;
  std::filesystem::create_directories(assets.File("Fonts"));
  std::filesystem::copy_file(bold, assets.File("Fonts/DejaVuSans.ttf"));
  // The first backend gets no asset folder and so falls back on installed fonts; the second finds
  // the copied face in its own Fonts folder.
  Offscreen system(64, 64), shipped(64, 64, assets.path());
  ASSERT_TRUE(system.backend && shipped.backend);
  const eng::TextStyle style{.pixelSize = 24};
  const char* text = "Shipped fonts";
  EXPECT_EQ(shipped.backend->RenderText(text, style).width, system.backend->RenderText(text, {.pixelSize = 24, .bold = true}).width);
  // Shows that the two faces really differ in width for this text; without it the equality above
  // could hold by chance.
  EXPECT_LT(system.backend->RenderText(text, style).width, shipped.backend->RenderText(text, style).width);
}

}  // namespace
