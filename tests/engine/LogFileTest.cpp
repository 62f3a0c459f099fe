// The log file in the data folder: every line kept, the game's trace lines off the terminal,
// and a size limit that moves the full file aside instead of letting it grow.
#include "tests/support/TempDir.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Points the global log at a file in a temporary folder, writes lines, and compares what reached
// the file with what reached the terminal, caught through GoogleTest's stderr capture. Read
// returns a whole file as one string, empty if it cannot be opened. File and verbosity outlast a
// test, so they are set back before the results are checked.
std::string Read(const std::string& file) {
  std::ifstream in(file);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(LogFile, KeepsEveryLineButTheTerminalGetsOnlyTheProgramsWarningsAndErrors) {
  test::TempDir dir;
  const std::string file = dir.File("freecell.log");
  ASSERT_TRUE(eng::Log::SetFile(file));
  testing::internal::CaptureStderr();
  // The audience outweighs the level: this error stays off the terminal although the milder
  // warning below is printed.
  eng::Log::Error("全屏广告", eng::LogAudience::LogFileOnly);
  eng::Log::Info("a note");
  eng::Log::Warning("cannot write the analytics log");
  const std::string terminal = testing::internal::GetCapturedStderr();
  eng::Log::SetFile("");
  EXPECT_EQ(terminal, "[warning] cannot write the analytics log\n");
  const std::string kept = Read(file);
  EXPECT_NE(kept.find("[error] 全屏广告\n"), std::string::npos) << "the line stays exactly as it is";
  EXPECT_NE(kept.find("[info] a note\n"), std::string::npos);
  EXPECT_NE(kept.find("[warning] cannot write the analytics log\n"), std::string::npos);
}

TEST(LogFile, VerboseShowsTheWholeLogOnTheTerminal) {
  eng::Log::SetVerbose(true);
  testing::internal::CaptureStderr();
  eng::Log::Error("jStats = ", eng::LogAudience::LogFileOnly);
  eng::Log::Info("a note");
  const std::string terminal = testing::internal::GetCapturedStderr();
  eng::Log::SetVerbose(false);
  EXPECT_EQ(terminal, "[error] jStats = \n[info] a note\n");
}

TEST(LogFile, AFullFileIsMovedAsideAndANewOneBegins) {
  test::TempDir dir;
  const std::string file = dir.File("freecell.log");
  ASSERT_TRUE(eng::Log::SetFile(file, 2000));
  testing::internal::CaptureStderr();
  // At 14 to 16 bytes or more each, the 200 lines come to at least 3090 bytes, so the limit of
  // 2000 is passed and the file has to be moved.
  for (int i = 0; i < 200; ++i) eng::Log::Info("line " + std::to_string(i), eng::LogAudience::LogFileOnly);
  testing::internal::GetCapturedStderr();
  eng::Log::SetFile("");
  ASSERT_TRUE(std::filesystem::exists(file + ".1"));
  EXPECT_LT(std::filesystem::file_size(file), 2200u);
  EXPECT_LT(std::filesystem::file_size(file + ".1"), 2200u);
  EXPECT_NE(Read(file).find("line 199"), std::string::npos) << "the newest lines are in the file";
}

TEST(LogFile, AFolderThatCannotBeWrittenIsRefused) {
  test::TempDir dir;
  // The folder named missing was never made, and SetFile returns false.
  EXPECT_FALSE(eng::Log::SetFile(dir.File("missing/freecell.log")));
}

}  // namespace
