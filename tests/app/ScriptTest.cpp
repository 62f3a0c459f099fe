// Scripted input: what a script line may say, and scripts played on the real game scene through
// the touch input (opening the menu by name, dragging a card by pixels, keys, a missing name).
#include "app/Script.h"
#include "tests/support/GameHarness.h"

#include "game/GameControl_kd.h"
#include "screens/UIGameTipBox_kd.h"
#include "table/CardAnchor_kd.h"

#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Parse cases feed text to Script::Parse and compare the verdict and the message. The run tests go
// through Play, which parses the text, puts a Script component on a new object in the harness's
// engine and steps frames until a callback reports. The test then judges the outcome from the
// scene or the listing: the tip box, the piles or the printed names.
struct ParseCase {
  const char* what;
  const char* text;
  const char* error;  // "" when the script reads
  friend void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.what; }
};

class ScriptParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ScriptParse, ReadsEveryVerbAndNamesTheFirstBadLine) {
  const ParseCase& c = GetParam();
  std::vector<Script::Step> steps;
  std::string error;
  const bool ok = Script::Parse(c.text, &steps, &error);
  // An empty expected error stands for success, so this one comparison covers both outcomes; the
  // message itself is compared only when the read failed.
  EXPECT_EQ(ok, *c.error == '\0') << error;
  if (!ok) {
    EXPECT_EQ(error, c.error);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptParse,
    ::testing::Values(
        ParseCase{"every verb", "wait 3\ntap uiGameBtn\ntap 10.5 20\ndrag 1 2 3 4\ndrag 1 2 3 4 9\nback\nkey ctrl+z\n"
                                "key h\nkey CTRL+N\nkey d\npause\nresume\nshot out.png\nlist\n", ""},
        ParseCase{"comments and blank lines are skipped", "# setup\n\n   \nwait 0\n", ""},
        ParseCase{"the line number counts skipped lines", "# a\n\nwaitt 2\n", "line 3: unknown command \"waitt\""},
        ParseCase{"wait needs a count", "wait\n", "line 1: \"wait\" takes 1 argument"},
        ParseCase{"wait needs a whole number", "wait 1.5\n", "line 1: wait takes a whole number of frames"},
        ParseCase{"negative wait", "wait -2\n", "line 1: wait takes a whole number of frames"},
        ParseCase{"tap with three words", "tap 1 2 3\n", "line 1: tap takes a name, or X and Y"},
        ParseCase{"tap at junk", "tap 1 y\n", "line 1: tap X Y takes two numbers"},
        ParseCase{"drag too short", "wait 1\ndrag 1 2 3\n", "line 2: \"drag\" takes 4 to 5 arguments"},
        ParseCase{"drag over no frames", "drag 1 2 3 4 0\n", "line 1: drag's FRAMES is a whole number, 1 or more"},
        ParseCase{"back takes nothing", "back now\n", "line 1: \"back\" takes 0 arguments"},
        ParseCase{"unknown key", "key ctrl+zz\n", "line 1: unknown key \"ctrl+zz\" (ctrl+z, h, ctrl+n, d)"},
        ParseCase{"shot needs a file", "shot\n", "line 1: \"shot\" takes 1 argument"}));

// If both fields still have these values after Play, the frames ran out before the script reported
// an end or a nonzero code.
struct Played {
  bool ended = false;
  int failed = 0;
};

// Plays the script's text on the harness's scene until it ends, fails or frames run out.
Played Play(test::GameHarness& h, const std::string& text, std::ostream* out = nullptr, int maxFrames = 600) {
  std::vector<Script::Step> steps;
  std::string error;
  EXPECT_TRUE(Script::Parse(text, &steps, &error)) << error;
  Played p;
  eng::GameObject* o = h.app().engine().CreateObject("(script)");
  o->AddComponent<Script>()->Play(std::move(steps), out, [&p] { p.ended = true; }, [&p](int code) { p.failed = code; });
  // Either report ends the stepping; maxFrames bounds a script that gives neither.
  h.StepUntil([&] { return p.ended || p.failed != 0; }, maxFrames);
  return p;
}

TEST(ScriptRun, TapsAButtonByNameAndListsWhatCanBeTapped) {
  test::GameHarness h;
  std::ostringstream out;
  // The script lists twice, before the tap and 30 frames after it, into the same stream. The
  // checks below tell the two states apart by counting names.
  const Played p = Play(h, "list\ntap uiGameBtn\nwait 30\nlist\n", &out);
  EXPECT_TRUE(p.ended);
  EXPECT_TRUE(h.ctrl().uiGameTipBox->IsShowing());
  const std::string lines = out.str();
  // The bar's button before the menu opens; the menu's own entries after.
  EXPECT_NE(lines.find("uiGameBtn "), std::string::npos) << lines;
  EXPECT_NE(lines.find("uiNewGameBtn "), std::string::npos) << lines;
  // First and last match at the same place means the name was printed once over both listings. A
  // closed menu that was listed too would give two.
  EXPECT_EQ(lines.find("uiNewGameBtn "), lines.rfind("uiNewGameBtn ")) << "listed before the menu was open";
}

TEST(ScriptRun, DragsACardByScreenPixelsAndUndoesByKey) {
  test::GameHarness h;
  h.Arrange({{10, "KS 5H"}, {11, "6S"}});
  CardBase_kd* five = h.Card("5H");
  const eng::Vec2 from = h.TouchPoint(five);
  const eng::Vec2 to = h.TouchPoint(h.Card("6S"));
  std::ostringstream script;
  // The drag ends 40 off the touch point of the 6S in y and takes 8 frames. The wait lets the card
  // settle before the piles are read.
  script << "drag " << from.x << ' ' << from.y << ' ' << to.x << ' ' << to.y + 40 << " 8\nwait 30\n";
  EXPECT_TRUE(Play(h, script.str()).ended);
  EXPECT_EQ(h.Names(h.Pile(11)), "6S 5H");
  // The second script runs on the same harness, so its undo acts on the move the first one made.
  EXPECT_TRUE(Play(h, "key ctrl+z\nwait 30\n").ended);
  EXPECT_EQ(h.Names(h.Pile(10)), "KS 5H");
}

TEST(ScriptRun, ANameNothingShowsStopsTheRunAtThatLine) {
  test::GameHarness h;
  // The menu is closed, so its button cannot be tapped. The third line would open the menu, which
  // makes the tip box show whether the script went on.
  const Played p = Play(h, "wait 1\ntap uiNewGameBtn\ntap uiGameBtn\n");
  EXPECT_EQ(p.failed, 2);
  EXPECT_FALSE(p.ended);
  h.Step(30);
  EXPECT_FALSE(h.ctrl().uiGameTipBox->IsShowing()) << "lines after the failed one still ran";
}

}  // namespace
