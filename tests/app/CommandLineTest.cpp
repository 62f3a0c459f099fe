// The built programs run as a new user would try them: bad arguments get a clear message and
// exit 2, an unwritable screenshot exits 1 with the reason, and a headless run leaves the
// player's own store alone.
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

struct ProgramRun {
  int code = -1;
  std::string output;  // standard output and error together
};

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs the program with `args` ("{T}" stands for the test's temporary folder).
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args, const test::TempDir& dir,
               const std::string& env = "") {
  std::string cmd = env + " " + Quote(program);
  for (std::string a : args) {
    for (size_t at; (at = a.find("{T}")) != std::string::npos;) a.replace(at, 3, dir.path());
    cmd += " " + Quote(a);
  }
  cmd += " 2>&1";
  ProgramRun r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  for (size_t n; (n = fread(buf.data(), 1, buf.size(), p)) > 0;) r.output.append(buf.data(), n);
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

int Occurrences(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

struct BadArguments {
  const char* name;
  const char* program;
  std::vector<std::string> args;
  int code;
  const char* says;
};

void PrintTo(const BadArguments& c, std::ostream* os) { *os << c.name; }

class CommandLine : public ::testing::TestWithParam<BadArguments> {};

TEST_P(CommandLine, SaysWhatIsWrong) {
  const BadArguments& c = GetParam();
  test::TempDir dir;
  std::filesystem::create_directories(dir.File("folder"));
  const ProgramRun r = RunProgram(c.program, c.args, dir);
  EXPECT_EQ(r.code, c.code) << r.output;
  std::string says = c.says;
  for (size_t at; (at = says.find("{T}")) != std::string::npos;) says.replace(at, 3, dir.path());
  EXPECT_NE(r.output.find(says), std::string::npos) << r.output;
}

const char* const kGame = FC_GAME_PROGRAM;
const char* const kSolve = FC_SOLVE_PROGRAM;
const char* const kAtlas = FC_ATLAS_PROGRAM;

INSTANTIATE_TEST_SUITE_P(
    Args, CommandLine,
    ::testing::Values(
        BadArguments{"NoFrames", kGame, {"--headless", "--frames", "0"}, 2, "--frames takes a whole number of frames, 1 or more"},
        BadArguments{"BlankBeforeANumber", kGame, {"--headless", "--frames", " 5"}, 2, "--frames takes"},
        BadArguments{"SizeWithTrailingText", kGame, {"--size", "540x960junk"}, 2, "--size takes WIDTHxHEIGHT"},
        BadArguments{"DealNumberZero", kGame, {"--deal", "easy:0"}, 2, "freecell: bad --deal: easy:0: the easy table has deals 1 to"},
        BadArguments{"DealNumberNotANumber", kGame, {"--deal", "hard:abc"}, 2, "the hard table has deals 1 to 10"},
        BadArguments{"SceneWithoutAName", kGame, {"--scene", "--headless"}, 2, "--scene needs a scene name"},
        BadArguments{"UnknownScene", kGame, {"--headless", "--scene", "nosuch"}, 2, "the scenes are: Demo, Login, kongdang"},
        BadArguments{"EmptyDataFolder", kGame, {"--headless", "--data-dir", ""}, 2, "--data-dir needs a folder"},
        BadArguments{"ScreenshotOntoAFolder", kGame,
                     {"--headless", "--frames", "1", "--data-dir", "{T}", "--screenshot", "{T}/folder"}, 1,
                     "Cannot save screenshot {T}/folder: Is a directory"},
        BadArguments{"AtlasStyleOutOfRange", kAtlas, {"--contact-sheet", "{T}/sheet.png", "--style", "9"}, 2,
                     "--style takes a style number from 0 to 7"}),
    [](const ::testing::TestParamInfo<BadArguments>& i) { return std::string(i.param.name); });

TEST(CommandLine, TheDealPrefixIsSaidOnce) {
  test::TempDir dir;
  const ProgramRun r = RunProgram(kGame, {"--deal", "easy:0"}, dir);
  EXPECT_EQ(Occurrences(r.output, "--deal"), 1) << r.output;
}

TEST(CommandLine, AHeadlessDemoWritesItsLastFrame) {
  test::TempDir dir;
  const ProgramRun r = RunProgram(kGame, {"--headless", "--demo", "1", "--data-dir", "{T}", "--screenshot", "{T}/demo.png"}, dir);
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_GT(std::filesystem::file_size(dir.File("demo.png")), 1000u);
}

// The player's data folder (here a stand-in under the temporary folder) gets no store.
TEST(CommandLine, AHeadlessRunWithoutADataFolderLeavesThePlayersStoreAlone) {
  test::TempDir dir;
  const std::string env = "XDG_DATA_HOME=" + Quote(dir.File("player")) + " HOME=" + Quote(dir.File("home"));
  const ProgramRun r = RunProgram(kGame, {"--headless", "--frames", "2"}, dir, env);
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_FALSE(std::filesystem::exists(dir.File("player/freecell/prefs.db")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("home/.local/share/freecell/prefs.db")));
}

// An endless deal on the command line: two runs print the same deal text, and freecell-solve
// proves from that text the grade of its level, test by test as the levels are defined (easy:
// solvable with 2 cells; medium: solvable with 3, proven unsolvable with 2; hard: proven
// unsolvable with 3, solvable with 4), within the grading's 200000 positions.
TEST(CommandLine, AnEndlessDealPrintsTheSameTextOnEveryRunAndFreecellSolveProvesItsGrade) {
  struct Proof {
    const char* cells;
    bool exhaustive;  // a proof over the game's complete move set
    const char* says;
  };
  const struct {
    const char* deal;
    std::vector<Proof> proofs;
  } kCases[] = {
      {"endless:easy:4242", {{"2", false, ": solved in"}}},
      {"endless:medium:31337", {{"3", false, ": solved in"}, {"2", true, ": unsolvable"}}},
      {"endless:hard:1", {{"3", true, ": unsolvable"}, {"4", false, ": solved in"}}},
  };
  for (const auto& c : kCases) {
    test::TempDir dir;
    const ProgramRun first = RunProgram(kGame, {"--headless", "--data-dir", "{T}", "--deal", c.deal, "--print-deal"}, dir);
    const ProgramRun again = RunProgram(kGame, {"--headless", "--data-dir", "{T}", "--deal", c.deal, "--print-deal"}, dir);
    ASSERT_EQ(first.code, 0) << c.deal << ": " << first.output;
    EXPECT_EQ(first.output, again.output) << c.deal;
    ASSERT_EQ(Occurrences(first.output, "|"), 8) << c.deal << ": " << first.output;
    {
      FILE* f = std::fopen(dir.File("deal.txt").c_str(), "w");
      ASSERT_TRUE(f);
      std::fputs(first.output.c_str(), f);
      std::fclose(f);
    }
    for (const Proof& p : c.proofs) {
      std::vector<std::string> args{"--quiet", "--freecells", p.cells, "--budget", "200000"};
      if (p.exhaustive) args.push_back("--returns");
      args.push_back("{T}/deal.txt");
      const ProgramRun r = RunProgram(kSolve, args, dir);
      EXPECT_NE(r.output.find(p.says), std::string::npos) << c.deal << " with " << p.cells << " cells: " << r.output;
    }
  }
}

}  // namespace

// The solver tool's fallback proof keeps every position it meets: its own budget bounds it,
// so a deal it cannot settle is given up rather than eating the machine's memory.
TEST(CommandLine, TheSolversFallbackProofStopsAtItsBudget) {
  test::TempDir dir;
  const ProgramRun r = RunProgram(
      kSolve, {"--ms", "1853", "--freecells", "2", "--budget", "1000", "--proof-budget", "50000", "--quiet"}, dir);
  EXPECT_EQ(r.code, 1) << r.output;
  EXPECT_NE(r.output.find("deal 1853: gave up"), std::string::npos) << r.output;
}
