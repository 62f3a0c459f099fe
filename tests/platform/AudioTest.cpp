// Sound through SDL_mixer on the dummy driver, and the quiet device the game gets when no
// audio output opens: loading and playing never fail loudly and ids stay meaningful.
#include "platform/sdl/Context.h"
#include "platform/sdl/Platform.h"
#include "platform/sdl/SdlAudio.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>

namespace {

// A short 16-bit mono tone as a WAV file.
void WriteWav(const std::string& file, double seconds) {
  const int rate = 22050;
  // The fraction is cut off: 0.05 s at 22050 Hz gives 1102 samples, or 2204 bytes of data.
  const int n = static_cast<int>(rate * seconds);
  std::ofstream out(file, std::ios::binary);
  // WAV numbers are little-endian, and these helpers write the bytes as they lie in memory, which
  // relies on a little-endian host.
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out << "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 36 bytes of headers plus the samples, 2240 for
  // 1102 samples.
  u32(36 + n * 2);
  out << "WAVEfmt ";
  // The format block is 16 bytes long: PCM, one channel, sample rate, bytes per second, bytes per
  // sample frame, bits per sample.
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out << "data";
  u32(n * 2);
  // A step of 0.1 radians per sample is a tone of about 351 Hz, and a peak of 8000 stays well
  // inside 16 bits. The cast goes through int16_t so that negative samples keep their bit pattern.
  for (int i = 0; i < n; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.1))));
}

// What any device must do, real or quiet.
void ExpectSensibleIds(eng::AudioDevice& audio, const test::TempDir& dir) {
  const int click = audio.LoadSound(dir.File("click.wav"));
  const int deal = audio.LoadSound(dir.File("deal.wav"));
  EXPECT_GE(click, 0);
  EXPECT_GE(deal, 0);
  EXPECT_NE(click, deal);
  EXPECT_EQ(audio.LoadSound(dir.File("click.wav")), click);  // loaded once
  EXPECT_EQ(audio.LoadSound(dir.File("missing.wav")), -1);
  for (int i = 0; i < 40; ++i) audio.PlaySound(i % 2 ? click : deal, 0.5f);  // more than there are channels
  // A failed load returns -1 and callers may pass that straight on, so playing it must do no harm;
  // 1000 is an id never handed out here.
  audio.PlaySound(-1);
  audio.PlaySound(1000);

  EXPECT_FALSE(audio.PlayMusic(dir.File("missing.ogg"), true, 1));
  EXPECT_TRUE(audio.PlayMusic(dir.File("music.wav"), true, 0.7f));
  EXPECT_TRUE(audio.IsMusicPlaying());
  audio.StopMusic();
  EXPECT_FALSE(audio.IsMusicPlaying());
}

// Each test gets a fresh directory with three playable files and one that exists but holds no
// sound; missing.wav and missing.ogg are never written.
class Audio : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteWav(dir_.File("click.wav"), 0.05);
    WriteWav(dir_.File("deal.wav"), 0.08);
    WriteWav(dir_.File("music.wav"), 2.0);
    dir_.Write("noise.wav", "not a sound at all");
  }
  test::TempDir dir_;
};

TEST_F(Audio, MixerOnTheDummyDriverLoadsAndPlays) {
  sdl::Options o;
  o.headless = true;  // picks the dummy driver
  auto platform = sdl::Platform::Create(o);
  ASSERT_TRUE(platform);
  auto lib = sdl::Library::Acquire();
  // Asked for directly, because the headless platform's own MakeAudio gives the quiet device, as
  // the next test shows.
  auto audio = sdl::MakeAudioDevice(lib);
  ASSERT_TRUE(audio);
  EXPECT_EQ(dynamic_cast<sdl::QuietAudio*>(audio.get()), nullptr) << "the dummy output should open";
  ExpectSensibleIds(*audio, dir_);
  EXPECT_EQ(audio->LoadSound(dir_.File("noise.wav")), -1);
}

TEST_F(Audio, HeadlessTheGameGetsTheQuietDevice) {
  sdl::Options o;
  o.headless = true;
  auto platform = sdl::Platform::Create(o);
  ASSERT_TRUE(platform);
  auto audio = platform->MakeAudio();
  ASSERT_TRUE(audio);
  EXPECT_NE(dynamic_cast<sdl::QuietAudio*>(audio.get()), nullptr) << "headless, no mixer starts";
  ExpectSensibleIds(*audio, dir_);
}

TEST_F(Audio, WithoutAnOutputTheGameRunsSilently) {
  auto lib = sdl::Library::Acquire();
  ASSERT_TRUE(lib);
  // An unknown driver name makes opening the output fail, and the override priority lets it win
  // over a driver set earlier or in the environment.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-output", SDL_HINT_OVERRIDE);
  auto audio = sdl::MakeAudioDevice(lib);
  // The hint holds for the whole process, so it is put back before the first assertion that could
  // leave the test early.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  ASSERT_TRUE(audio);
  EXPECT_NE(dynamic_cast<sdl::QuietAudio*>(audio.get()), nullptr);
  ExpectSensibleIds(*audio, dir_);
}

}  // namespace
