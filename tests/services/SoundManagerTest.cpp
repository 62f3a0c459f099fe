// Sound effects and music: the named files, the sound and music switches, and missing files.
#include "services/SoundManager.h"

#include "services/GameSetting_kd.h"
#include "services/bgMusicContrl.h"

#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// An asset folder holding a sound file for each given name.
class SoundFolder {
 public:
  // The process id keeps parallel test runs apart, and the counter keeps folders within one run
  // apart. The music file is written even when the list of names is empty, which the music test
  // relies on.
  explicit SoundFolder(const std::vector<std::string>& names) {
    root_ = fs::temp_directory_path() / ("fc-sound-test-" + std::to_string(::getpid()) + "-" + std::to_string(next_++));
    fs::create_directories(root_ / "Sound");
    // Four bytes are enough, as these tests need a file to exist and not to be decodable. The
    // temporary stream closes at the end of the statement, so the file is complete before an app
    // looks for it.
    for (const auto& n : names) std::ofstream(root_ / SoundManager::FileOf(n)) << "RIFF";
    std::ofstream(root_ / "Sound/bgmusic.wav") << "RIFF";
  }
  ~SoundFolder() {
    // With an error code remove_all reports a failure there instead of throwing a filesystem error
    // out of the destructor.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  std::string Root() const { return root_.string(); }

 private:
  fs::path root_;
  static inline int next_ = 0;
};

// The tests declare the folder before the app, so the files are still there until the app has been
// destroyed.
test::TestAppOptions At(const SoundFolder& f) {
  test::TestAppOptions o = test::QuietOptions();
  o.assetRoot = f.Root();
  return o;
}

TEST(SoundManager, EachOfTheTwelveNamesPlaysItsOwnFile) {
  const auto& names = SoundManager::AudioFileNames();
  ASSERT_EQ(names.size(), 12u);
  SoundFolder folder(names);
  test::TestApp app(At(folder));
  SoundManager* sm = SoundManager::Instance();
  for (const auto& n : names) sm->PlaySound(n);
  ASSERT_EQ(app.audio().played.size(), 12u);
  // Comparing by index checks the order as well: the device must have received the requests in the
  // order of the name list.
  for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(app.audio().played[i], folder.Root() + "/Sound/" + names[i] + ".wav");
  // Loaded once at creation, not again per request.
  sm->PlaySound("place_card-wav");
  EXPECT_EQ(app.audio().loaded.size(), 12u);
}

TEST(SoundManager, TheSoundSettingIsReadAtEveryRequest) {
  SoundFolder folder(SoundManager::AudioFileNames());
  test::TestApp app(At(folder));
  // Changed on the live instance without a save, so the sound manager has to look at the field
  // itself and not at the store.
  GameSetting_kd::Instance()->sound = 0;
  SoundManager::Instance()->PlaySound("place_card-wav");
  EXPECT_TRUE(app.audio().played.empty());
  GameSetting_kd::Instance()->sound = 1;
  SoundManager::Instance()->PlaySound("undo");
  ASSERT_EQ(app.audio().played.size(), 1u);
  EXPECT_NE(app.audio().played[0].find("/Sound/undo.wav"), std::string::npos);
}

TEST(SoundManager, MissingFilesStaySilentAndAreNotRetried) {
  SoundFolder folder({"undo"});
  test::TestApp app(At(folder));
  SoundManager* sm = SoundManager::Instance();
  sm->PlaySound("victory-wav");
  sm->PlaySound("victory-wav");
  // A name outside the folder's list is ignored in the same way as a listed name without a file.
  sm->PlaySound("no-such-sound");
  sm->PlaySound("undo");
  ASSERT_EQ(app.audio().played.size(), 1u);
  EXPECT_EQ(app.audio().loaded.size(), 1u);  // only the file that exists reached the device
}

// A device whose music never starts (a clip it cannot decode).
class NoMusicAudio : public eng::RecordingAudio {
 public:
  // Counts the call before refusing it, so the test can tell one failed attempt from an attempt in
  // every frame.
  bool PlayMusic(const std::string&, bool, float) override {
    ++attempts;
    return false;
  }
  int attempts = 0;
};

TEST(BgMusic, FollowsTheMusicSettingWithinOneFrameAndRestartsFromTheBeginning) {
  SoundFolder folder({});
  test::TestApp app(At(folder));
  // The component acts during frames, so each change of the setting below is followed by a Step
  // before the result is checked.
  app.engine().CreateObject("Music")->AddComponent<bgMusicContrl>();
  app.Step();
  EXPECT_TRUE(app.audio().musicPlaying);
  EXPECT_EQ(app.audio().music, folder.Root() + "/Sound/bgmusic.wav");
  GameSetting_kd::Instance()->music = 0;
  app.Step();
  EXPECT_FALSE(app.audio().musicPlaying);
  // Ten more frames with music off must not start it; the count of starts stays at 1.
  app.Step(10);
  EXPECT_EQ(app.audio().musicStarts, 1);
  GameSetting_kd::Instance()->music = 1;
  app.Step();
  EXPECT_TRUE(app.audio().musicPlaying);
  // A second start, not a resumed one, is what shows that the clip begins again.
  EXPECT_EQ(app.audio().musicStarts, 2);
}

TEST(BgMusic, AClipThatCannotPlayIsNotRetriedEveryFrame) {
  eng::EngineServices s;
  auto audio = std::make_unique<NoMusicAudio>();
  // Taken before ownership moves into the services. The pointer stays valid as long as the engine,
  // which is declared later in this scope and holds the device.
  NoMusicAudio* a = audio.get();
  s.audio = std::move(audio);
  s.clock = std::make_unique<eng::ManualClock>(1.7e9);
  eng::Engine engine(std::move(s));
  engine.CreateObject("Music")->AddComponent<bgMusicContrl>();
  for (int i = 0; i < 30; ++i) engine.Frame(1.0 / 60);
  EXPECT_EQ(a->attempts, 1);
  GameSetting_kd::Instance()->music = 0;
  // This frame has to run while the setting is 0, otherwise the component would have no chance to
  // see music switched off before it is on again.
  engine.Frame(1.0 / 60);
  GameSetting_kd::Instance()->music = 1;
  engine.Frame(1.0 / 60);
  EXPECT_EQ(a->attempts, 2);  // switching music on again tries once more
}

}  // namespace
