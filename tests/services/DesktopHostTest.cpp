// The desktop host: analytics lines in the data folder, "no" answers a frame later, quitting.
// The desktop host belongs to the program, not to a library, so its source is compiled in here.
#include "app/DesktopHost.cpp"  // NOLINT(bugprone-suspicious-include)

#include "services/AdSdk.h"

#include "tests/support/TestApp.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Gives each test a desktop host of its own that writes to a temporary file and is installed in
// the test engine, so calls can be made on it directly or come through the services. The file is
// removed before and after each test.
class DesktopHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test programs that run at the same time from writing to one
    // file.
    file = (fs::temp_directory_path() / ("fc-host-" + std::to_string(::getpid()) + ".jsonl")).string();
    fs::remove(file);
    auto h = std::make_unique<DesktopHost>(file);
    // The plain pointer is taken before ownership moves to the engine. It stays valid as long as
    // the engine keeps this host.
    host = h.get();
    app.engine().SetHost(std::move(h));
  }
  void TearDown() override { fs::remove(file); }
  // Opens the file anew at each call while the host is still alive, so it sees just what has
  // really been written out. A line that isn't valid JSON becomes an empty value and still counts
  // as a line.
  std::vector<eng::Json> Lines() const {
    std::vector<eng::Json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(eng::ParseJson(line).value_or(eng::Json()));
    return out;
  }

  test::TestApp app{test::QuietOptions()};
  std::string file;
  DesktopHost* host = nullptr;
};

TEST_F(DesktopHostTest, AnalyticsCallsBecomeJsonLinesWrittenAtOnce) {
  host->Call("logEvent", {"GameOpen_kd", "场景", "进入kongdang界面"});
  host->Call("sendEvent", {"Game", "Hint", "normal"});
  host->Call("sendScreenView", {"Game"});
  // The bytes FF and FE can't occur in UTF-8. Such a text must neither stop the write nor spoil
  // the line, which is still read back with "bad" as its first argument.
  host->Call("sendEvent", {"bad", std::string("\xff\xfe"), ""});
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]["method"], "logEvent");
  EXPECT_EQ(lines[0]["args"], eng::Json({"GameOpen_kd", "场景", "进入kongdang界面"}));
  EXPECT_EQ(lines[1]["args"], eng::Json({"Game", "Hint", "normal"}));
  EXPECT_EQ(lines[2]["method"], "sendScreenView");
  EXPECT_EQ(lines[3]["args"][0], "bad");
  EXPECT_TRUE(lines[0]["time"].is_number_integer());
}

TEST_F(DesktopHostTest, AFullScreenRequestIsAnsweredNoOneFrameLater) {
  AdSdk* ads = AdSdk::Instance();
  std::vector<bool> heard;
  ads->AddShowScreenADOver(nullptr, [&](bool shown) { heard.push_back(shown); });
  int continued = 0;
  ads->showFullAds("AdsNum_kd", "OnNewGameBtn", [&] { ++continued; });
  // An update in the frame of the request must not answer it yet. The answer comes with the step
  // after it, as a "no", and the waiting action goes on all the same.
  host->Update();  // the end of the frame the request was made in
  EXPECT_EQ(continued, 0);
  app.Step();
  EXPECT_EQ(continued, 1);
  EXPECT_EQ(heard, std::vector<bool>{false});
  app.Step(5);
  EXPECT_EQ(continued, 1);
}

TEST_F(DesktopHostTest, QuitSelfEndsTheProgramAndOtherCallsAreOnlyNoted) {
  eng::LogCapture log;
  host->Call("startGooglePlay", {});
  host->Call("showBanner", {});
  EXPECT_FALSE(app.engine().QuitRequested());
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "startGooglePlay"));
  // Calls that aren't analytics go to the log and leave the data file without a line.
  EXPECT_TRUE(Lines().empty());
  host->Call("quitSelf", {});
  EXPECT_TRUE(app.engine().QuitRequested());
}

}  // namespace
