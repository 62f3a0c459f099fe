// Checks the synthesised sound files: present under the names the game plays, valid WAV, audible, unclipped.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

// Parses a WAV file into its format fields and 16-bit samples, then measures those samples. The
// parameterised test runs once per listed sound, with that sound's own length limits, and checks
// format, duration, peak, clipping and RMS level; a separate test checks that the end of the music
// joins its start. Both take their data from ReadWav, and an empty result stops them at the
// ASSERT, before the optional is dereferenced.
struct Wav {
  int format = 0, channels = 0, rate = 0, bits = 0;
  std::vector<std::int16_t> samples;
};

// Walks the RIFF chunks and skips those it does not know, so extra metadata does no harm. The
// result is empty if the file cannot be opened, the header is wrong, a chunk runs past the end, or
// the format or data chunk is absent. Samples are read as 16-bit pairs whatever the header says,
// so callers must check bits themselves.
std::optional<Wav> ReadWav(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  const std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The top byte is widened to unsigned before the shift, since a value of 0x80 or more would
  // otherwise reach the sign bit of an int.
  auto u32 = [&](std::size_t at) { return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | std::uint32_t(d[at + 3]) << 24; };
  auto u16 = [&](std::size_t at) { return d[at] | d[at + 1] << 8; };
  if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) || std::memcmp(d.data() + 8, "WAVE", 4)) return std::nullopt;
  Wav w;
  bool haveFmt = false, haveData = false;
  for (std::size_t at = 12; at + 8 <= d.size();) {
    const std::uint32_t len = u32(at + 4);
    if (at + 8 + len > d.size()) return std::nullopt;
    if (!std::memcmp(d.data() + at, "fmt ", 4) && len >= 16) {
      w.format = u16(at + 8);
      w.channels = u16(at + 10);
      w.rate = static_cast<int>(u32(at + 12));
      w.bits = u16(at + 22);
      haveFmt = true;
    } else if (!std::memcmp(d.data() + at, "data", 4)) {
      for (std::size_t i = 0; i + 1 < len; i += 2)
        w.samples.push_back(static_cast<std::int16_t>(u16(at + 8 + i)));
      haveData = true;
    }
    // Chunks are padded to an even length that len does not count: a 5-byte body advances 8 + 5 +
    // 1 = 14 bytes.
    at += 8 + len + (len & 1);
  }
  if (!haveFmt || !haveData) return std::nullopt;
  return w;
}

struct Case {
  const char* name;
  double minSeconds, maxSeconds;
};

class SoundFile : public ::testing::TestWithParam<Case> {};

TEST_P(SoundFile, IsAudibleUnclippedMono16BitAt44k) {
  const Case c = GetParam();
  const std::string path = std::string(FC_ASSET_DIR) + "/Sound/" + c.name + ".wav";
  const auto w = ReadWav(path);
  ASSERT_TRUE(w) << path << " is missing or not a WAV file";
  EXPECT_EQ(w->format, 1);
  EXPECT_EQ(w->channels, 1);
  EXPECT_EQ(w->rate, 44100);
  EXPECT_EQ(w->bits, 16);
  // One sample counts as one frame at the fixed rate, so the duration means something only if the
  // channel and rate checks above hold.
  const double seconds = w->samples.size() / 44100.0;
  EXPECT_GE(seconds, c.minSeconds);
  EXPECT_LE(seconds, c.maxSeconds);
  int peak = 0, railHits = 0;
  double energy = 0;
  for (std::int16_t s : w->samples) {
    peak = std::max(peak, std::abs(int(s)));
    // The lower bound is -32767, not -32768, so a signal clamped symmetrically is caught on both
    // sides.
    railHits += (s >= 32767 || s <= -32767);
    energy += double(s) * s;
  }
  const double rms = std::sqrt(energy / std::max<std::size_t>(1, w->samples.size()));
  EXPECT_GT(peak, 3000) << "too quiet";
  EXPECT_EQ(railHits, 0) << "clipped";
  EXPECT_GT(rms, 150) << "barely audible";
  // No click at the ends: the first and last samples are near silence (the music loops, so it is exempt).
  if (std::string(c.name) != "bgmusic") {
    EXPECT_LT(std::abs(int(w->samples.front())), 2000);
    EXPECT_LT(std::abs(int(w->samples.back())), 200);
  }
}

INSTANTIATE_TEST_SUITE_P(
    GameSounds, SoundFile,
    ::testing::Values(Case{"Achievement", 0.3, 4}, Case{"card_error-wav", 0.1, 2}, Case{"cardbacksite-wav", 0.2, 3},
                      Case{"draw_card1-wav", 0.1, 2}, Case{"draw_card3-wav", 0.1, 2},
                      Case{"main_menu_slide_in-wav", 0.1, 2}, Case{"main_menu_slide_out-wav", 0.1, 2},
                      Case{"new_deal-wav", 0.1, 2}, Case{"new_record", 0.5, 5}, Case{"place_card-wav", 0.05, 1.5},
                      Case{"undo", 0.1, 2}, Case{"victory-wav", 0.8, 6}, Case{"bgmusic", 30, 90}),
    [](const auto& info) {
      std::string n = info.param.name;
      // GoogleTest allows only letters, digits and underscores here, so "undo" stays as it is and
      // "card_error-wav" becomes "card_error_wav".
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(Music, LoopsWithoutASeam) {
  const auto w = ReadWav(std::string(FC_ASSET_DIR) + "/Sound/bgmusic.wav");
  ASSERT_TRUE(w);
  ASSERT_GT(w->samples.size(), 1000u);
  // The jump from the last sample back to the first must be no larger than the music's own steps.
  int maxStep = 0;
  for (std::size_t i = 1; i < w->samples.size(); ++i)
    maxStep = std::max(maxStep, std::abs(w->samples[i] - w->samples[i - 1]));
  EXPECT_LE(std::abs(w->samples.front() - w->samples.back()), maxStep);
  // And the level just before the end matches the level just after the start (no fade in or out).
  auto rms = [&](std::size_t from, std::size_t n) {
    double e = 0;
    for (std::size_t i = from; i < from + n; ++i) e += double(w->samples[i]) * w->samples[i];
    return std::sqrt(e / n);
  };
  // A tenth of a second at 44100 Hz.
  const std::size_t n = 4410;
  const double head = rms(0, n), tail = rms(w->samples.size() - n, n);
  // With a head of 1000 the limit is 550, so a tail of 500 passes and one of 400 fails. The
  // constant 50 keeps very quiet ends from failing on tiny differences.
  EXPECT_LT(std::fabs(head - tail), 0.5 * std::max(head, tail) + 50);
}

}  // namespace
