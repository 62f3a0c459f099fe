// Every screen a player opens from the options and the statistics, drawn headless through the
// real renderer in every language: no label may spill out of its box or be shrunk below a
// readable size. With FC_SCREEN_SHOTS=<folder> it also writes each screen as a PNG.
#include "tests/records/win_support.h"

#include "game/GameControl_kd.h"
#include "platform/sdl/Platform.h"
#include "records/UIStatistics_kd.h"
#include "screens/UIBottom_kd.h"
#include "screens/UIGameTipBox_kd.h"
#include "screens/UIMessageBoxNY.h"
#include "screens/UIOption_kd.h"
#include "screens/UIRateBox_kd.h"
#include "screens/UIRateTipBox_kd.h"
#include "ui/Controls.h"
#include "ui/Localization.h"
#include "ui/Render.h"
#include "ui/Widgets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>

namespace {

// The smallest text a player can read on a phone: 18 design units (about 13 pixels on a
// 960-pixel-high screen), and no label shrunk to less than two thirds of its size.
constexpr float kMinReadableUnits = 18;
// The stricter limit wins. A 30-unit label may shrink to 19.8 units, but a 24-unit one only to 18,
// since two thirds of it would be below the readable size. The limits cross at about 27 units.
constexpr float kMinShrink = 0.66f;

struct Screen {
  const char* name;
  // Takes a freshly started game, and the object it returns is the root under which labels are
  // checked.
  std::function<eng::GameObject*(test::GameHarness&)> open;  // opens it as a player does, returns it
};

// Used after each tap, so that what the tap opened is there before the next step looks for it.
void Wait(test::GameHarness& h) { wintest::Wait(h, 0.6); }

eng::GameObject* OpenOptions(test::GameHarness& h) {
  wintest::TapWidget(h, h.ctrl().uiBottom->uiOptionBtn->gameObject);
  Wait(h);
  return h.ctrl().uiOption->gameObject;
}

// Builds an opener for a screen behind a row of the options. The closure keeps the two pointers,
// not copies of the text, so pass string literals. The row is looked up under the options screen,
// the opened screen by name in the whole engine.
std::function<eng::GameObject*(test::GameHarness&)> FromOptions(const char* row, const char* screen) {
  return [row, screen](test::GameHarness& h) {
    eng::GameObject* options = OpenOptions(h);
    wintest::TapWidget(h, options->FindDeep(row));
    Wait(h);
    return h.app().engine().FindObject(screen);
  };
}

// Statistics are two taps away: the game button opens the tip box, whose own button opens the
// statistics.
eng::GameObject* OpenStatistics(test::GameHarness& h) {
  wintest::TapWidget(h, h.ctrl().uiBottom->uiGameBtn->gameObject);
  Wait(h);
  wintest::TapWidget(h, h.ctrl().uiGameTipBox->uiStatsBtn->gameObject);
  Wait(h);
  return h.ctrl().uiStatistics->gameObject;
}

// Built once, on the first call. The entries hold no game objects, only ways to open them, so the
// same table serves every new game.
const std::vector<Screen>& Screens() {
  static const std::vector<Screen> screens = {
      {"options", OpenOptions},
      {"cardfront", FromOptions("uiCardFrontBtn", "UICardFront")},
      {"cardback", FromOptions("uiCardBackBtn", "UICardBack")},
      {"backdrop", FromOptions("uiBackdropBtn", "UIBackdrop")},
      {"language", FromOptions("uiLanguageBtn", "UISelectLanguage")},
      {"statistics", OpenStatistics},
      {"reset",
       [](test::GameHarness& h) {
         eng::GameObject* stats = OpenStatistics(h);
         wintest::TapWidget(h, stats->FindDeep("uiResetBtn"));
         Wait(h);
         return static_cast<eng::GameObject*>(h.ctrl().uiMessageBoxNY->gameObject);
       }},
      // The prompts open on a resume after some wins; here they are shown directly.
      {"rate",
       [](test::GameHarness& h) {
         h.ctrl().uiRateBox->Show(true);
         Wait(h);
         return h.ctrl().uiRateBox->gameObject;
       }},
      {"ratetip",
       [](test::GameHarness& h) {
         h.ctrl().uiRateTipBox->Show(true);
         Wait(h);
         return h.ctrl().uiRateTipBox->gameObject;
       }},
  };
  return screens;
}

// Screen pixels per design unit at this object: the root's factor times the vertical scale of the
// object and each of its ancestors. A root factor of 1 under one parent scaled to 0.5 gives 0.5.
// Needs an active UIRoot, and speaks for widths too only while scales are uniform.
float PixelsPerUnit(const eng::GameObject* o) {
  float s = ui::UIRoot::Active()->PixelsPerUnit();
  for (const eng::GameObject* p = o; p; p = p->parent()) s *= p->localScale.y;
  return s;
}

// What is wrong with the screen's visible labels, one line each.
std::string LabelFaults(eng::RenderBackend& render, eng::GameObject* screen) {
  std::vector<ui::UILabel*> labels;
  screen->GetComponentsInChildren(labels);
  std::ostringstream out;
  for (ui::UILabel* l : labels) {
    // Empty text draws nothing, and a label without a width has no box to fit.
    if (l->text().empty() || l->width <= 0) continue;
    const float unitPx = PixelsPerUnit(l->gameObject);
    eng::TextStyle style;
    style.bold = l->bold;
    // Text is rendered at whole pixel sizes, never below 4. A 24-unit label at 0.75 pixels per
    // unit is measured at 18 pixels.
    style.pixelSize = std::max(4, static_cast<int>(std::lround(l->fontSize * unitPx)));
    if (l->overflow == ui::UILabel::Overflow::Wrap) {
      // A wrapping label is held to its width by the renderer, so only its height can spill. Up to
      // two units over is accepted.
      style.wrapWidthPx = static_cast<int>(l->width * unitPx);
      const eng::TextureHandle t = render.RenderText(l->text(), style);
      if (t.height / unitPx > l->height + 2)
        out << l->gameObject->name << " \"" << l->text() << "\" needs " << t.height / unitPx << " of " << l->height
            << " units of height\n";
      continue;
    }
    // Without a wrap width this is the text's natural width, turned back into units to compare
    // with the box.
    const eng::TextureHandle t = render.RenderText(l->text(), style);
    const float w = t.width / unitPx;
    if (w <= l->width) continue;
    // The size at which the text would just fit. A 30-unit label 300 units wide in a box of 200
    // comes to 20 and passes; at 320 wide it comes to 18.75, under the 19.8 limit, and is
    // reported.
    const float shrunk = l->fontSize * l->width / w;
    if (l->overflow != ui::UILabel::Overflow::Shrink)
      out << l->gameObject->name << " \"" << l->text() << "\" overflows: " << w << " of " << l->width << " units\n";
    else if (shrunk < kMinReadableUnits || shrunk < kMinShrink * l->fontSize)
      out << l->gameObject->name << " \"" << l->text() << "\" shrinks from " << l->fontSize << " to " << shrunk
          << " units\n";
  }
  // Empty when every label fits, so a caller can compare with "" and have the faults printed on
  // failure.
  return out.str();
}

// One game running on its own headless platform. The platform makes the game's render backend, so
// it must outlive the game.
struct Look {
  std::unique_ptr<sdl::Platform> platform;
  std::unique_ptr<test::GameHarness> h;
  Look(const std::string& language, int w, int hgt) {
    sdl::Options o;
    o.headless = true;
    o.width = w;
    o.height = hgt;
    o.assetRoot = FC_ASSET_DIR;
    platform = sdl::Platform::Create(o);
    // Without a platform there is no game either and h stays null; test both before use.
    if (!platform) return;
    test::GameOptions g;
    g.width = w;
    g.height = hgt;
    // Set before the game is created, so that it starts in this language.
    g.textSettings["language"] = language;
    sdl::Platform* p = platform.get();
    g.makeRender = [p] { return p->MakeRenderBackend(); };
    h = std::make_unique<test::GameHarness>(g);
  }
  // The game goes first, while the platform behind its renderer still exists.
  ~Look() { h.reset(); }
  void Shot(const std::string& file) {
    eng::Engine& e = h->app().engine();
    e.render().BeginFrame(eng::Color::Black());
    ui::RenderScene(e, e.render());
    e.render().EndFrame();
    e.render().SaveScreenshot(file);
  }
};

class ScreenLabels : public ::testing::TestWithParam<std::string> {};

TEST_P(ScreenLabels, FitTheirBoxesAtAReadableSize) {
  const std::string language = GetParam();
  for (const Screen& s : Screens()) {
    // A new game for each screen, so nothing opened earlier covers or changes the next one.
    Look look(language, 432, 960);
    ASSERT_TRUE(look.platform && look.h);
    // Guards against a fallback language, which would pass while measuring the wrong texts.
    ASSERT_EQ(ui::Localization::Main().Language(), language);
    eng::GameObject* screen = s.open(*look.h);
    ASSERT_NE(screen, nullptr) << s.name;
    ASSERT_TRUE(screen->activeSelf()) << s.name << " did not open";
    EXPECT_EQ(LabelFaults(look.h->app().engine().render(), screen), "") << s.name << " in " << language;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, ScreenLabels,
                         ::testing::Values("English", "ChineseSimplified", "ChineseTraditional", "Japanese", "Korean",
                                           "German", "French", "Spanish", "Russian", "Portuguese", "Italian"),
                         [](const auto& info) { return info.param; });

// Writes <folder>/<screen>-<language>-<width>x960.png for looking at; skipped without the folder.
TEST(ScreenShots, WrittenWhenAFolderIsGiven) {
  const char* dir = std::getenv("FC_SCREEN_SHOTS");
  if (!dir || !*dir) GTEST_SKIP() << "set FC_SCREEN_SHOTS to a folder to write them";
  std::filesystem::create_directories(dir);
  for (const char* language : {"English", "German", "Russian", "Japanese", "Korean"})
    for (int w : {540, 432})
      for (const Screen& s : Screens()) {
        // Nine screens in five languages at two widths make 90 pictures, each from its own game.
        Look look(language, w, 960);
        ASSERT_TRUE(look.platform && look.h);
        s.open(*look.h);
        look.Shot(std::string(dir) + "/" + s.name + "-" + language + "-" + std::to_string(w) + "x960.png");
      }
}

}  // namespace
