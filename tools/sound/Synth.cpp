// Building blocks of the sound synthesiser: filters, tones, noise shapes, reverb and 16-bit WAV writing.
#include "tools/sound/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace fc::sound {

// Renders sounds as mono float buffers at kRate samples a second and writes finished ones as WAV
// files. Bell and Pluck sum decaying Phasor tones, NoiseBurst and Sweep filter seeded Noise
// through Biquad band-passes, and Thump sums its own phase, so equal arguments give equal samples.
// MixInto and Reverb work in place and may lengthen the buffer and push samples past 1. Finish
// therefore belongs after them and before WriteWav, which clips what is still out of range.
void Phasor::SetFreq(double freq) {
  const double w = 2 * M_PI * freq / kRate;
  cw_ = std::cos(w);
  sw_ = std::sin(w);
}

// Recomputes the coefficients but leaves the sample history alone, so Sweep can retune a running
// filter without restarting it.
void Biquad::Set(double freq) {
  // Between 20 and 19845 Hz, w stays inside 0 to pi, so alpha is positive for a positive q_ and
  // the filter stays stable.
  freq = std::clamp(freq, 20.0, kRate * 0.45);
  const double w = 2 * M_PI * freq / kRate, cw = std::cos(w), alpha = std::sin(w) / (2 * q_);
  double b0, b1, b2;
  switch (kind_) {
    case Kind::LowPass: b0 = (1 - cw) / 2; b1 = 1 - cw; b2 = (1 - cw) / 2; break;
    case Kind::HighPass: b0 = (1 + cw) / 2; b1 = -(1 + cw); b2 = (1 + cw) / 2; break;
    default: b0 = alpha; b1 = 0; b2 = -alpha; break;
  }
  const double a0 = 1 + alpha;
  b0_ = b0 / a0; b1_ = b1 / a0; b2_ = b2 / a0;
  a1_ = -2 * cw / a0; a2_ = (1 - alpha) / a0;
}

float Biquad::Process(float x) {
  const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_; x1_ = x; y2_ = y1_; y1_ = y;
  return static_cast<float>(y);
}

void FadeTail(Buffer& b, double seconds) {
  const std::size_t n = std::min(b.size(), Samples(seconds));
  for (std::size_t i = 0; i < n; ++i) {
    // i counts back from the end: the last sample gets 0, and halfway into the fade the gain is
    // 0.25.
    const double g = static_cast<double>(i) / n;
    b[b.size() - 1 - i] *= static_cast<float>(g * g);
  }
}

void MixInto(Buffer& dst, const Buffer& src, double at, double gain) {
  const std::size_t start = Samples(at);
  if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
  for (std::size_t i = 0; i < src.size(); ++i) dst[start + i] += static_cast<float>(src[i] * gain);
}

Buffer Bell(double freq, double seconds, double decay, double brightness) {
  // Partial ratios and levels of a small struck bell; upper partials die faster.
  static const double kRatio[] = {1.0, 2.0, 2.76, 4.07, 5.43, 8.93};
  static const double kLevel[] = {1.0, 0.55, 0.4, 0.22, 0.16, 0.08};
  Buffer b(Samples(seconds));
  for (int p = 0; p < 6; ++p) {
    const double f = freq * kRatio[p];
    // Partials near half the sample rate could fold back as false lower tones: at 5000 Hz the 4.07
    // ratio gives 20350, above 19845, and is dropped.
    if (f > kRate * 0.45) continue;
    const double level = kLevel[p] * (p == 0 ? 1.0 : brightness);
    const double d = decay / (1 + p * 0.8);
    Phasor osc(f, p);
    // Factor per sample that brings amp to 1/e after d seconds, so the loop needs no exp call.
    const double fall = std::exp(-1.0 / (d * kRate));
    double amp = level;
    for (std::size_t i = 0; i < b.size() && amp > 1e-5; ++i) {
      b[i] += static_cast<float>(amp * osc.s());
      osc.Step();
      amp *= fall;
    }
  }
  // A 2 ms attack keeps the strike from clicking.
  for (std::size_t i = 0; i < std::min<std::size_t>(b.size(), 88); ++i) b[i] *= static_cast<float>(i / 88.0);
  FadeTail(b);
  return b;
}

Buffer Pluck(double freq, double seconds, double decay) {
  Buffer b(Samples(seconds));
  for (int h = 1; h <= 5; ++h) {
    const double f = freq * h;
    if (f > kRate * 0.45) continue;
    const double d = decay / h;
    Phasor osc(f);
    const double fall = std::exp(-1.0 / (d * kRate));
    // Harmonic 3 starts at 1/9 of the fundamental and decays three times as fast, so the tone gets
    // purer as it fades.
    double amp = 1.0 / (h * h);
    for (std::size_t i = 0; i < b.size() && amp > 1e-5; ++i) {
      b[i] += static_cast<float>(amp * osc.s());
      osc.Step();
      amp *= fall;
    }
  }
  for (std::size_t i = 0; i < std::min<std::size_t>(b.size(), 132); ++i) b[i] *= static_cast<float>(i / 132.0);
  FadeTail(b);
  return b;
}

Buffer NoiseBurst(double seconds, double freq, double q, double attack, double decay, std::uint32_t seed) {
  Buffer b(Samples(seconds));
  Noise n(seed);
  Biquad f(Biquad::Kind::BandPass, freq, q);
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // An attack of 0 skips the first branch, so nothing divides by it; decay must be above 0.
    const double env = (t < attack ? t / attack : std::exp(-(t - attack) / decay));
    b[i] = static_cast<float>(f.Process(n.Next()) * env);
  }
  FadeTail(b);
  return b;
}

Buffer Sweep(double seconds, double f0, double f1, double q, double peakAt, std::uint32_t seed) {
  Buffer b(Samples(seconds));
  Noise n(seed);
  Biquad f(Biquad::Kind::BandPass, f0, q);
  Biquad g(Biquad::Kind::BandPass, f0, q);
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double x = static_cast<double>(i) / b.size();
    // Exponential sweep sounds even to the ear.
    const double freq = f0 * std::pow(f1 / f0, x);
    if (i % 16 == 0) { f.Set(freq); g.Set(freq); }
    // Rises from 0 to 1 at peakAt and falls back towards 0 at the end, so no FadeTail is needed. A
    // peakAt of 0 or 1 skips the branch that would divide by zero.
    const double env = x < peakAt ? std::sin(M_PI / 2 * x / peakAt) : std::cos(M_PI / 2 * (x - peakAt) / (1 - peakAt));
    b[i] = static_cast<float>(g.Process(f.Process(n.Next())) * env * env);
  }
  return b;
}

Buffer Thump(double freq, double seconds, double decay) {
  Buffer b(Samples(seconds));
  double phase = 0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double f = freq * (1 + 0.6 * std::exp(-t / 0.012));
    // The phase is summed step by step because f glides down from 1.6 times freq; multiplying the
    // current f by t would give the wrong pitch.
    phase += 2 * M_PI * f / kRate;
    const double env = std::min(1.0, t / 0.0015) * std::exp(-t / decay);
    b[i] = static_cast<float>(std::sin(phase) * env);
  }
  FadeTail(b);
  return b;
}

namespace {

// Delay line that feeds its output back through a one-pole low-pass, so repeated echoes grow
// duller. len must be above 0 for the modulo in Process.
class Comb {
 public:
  Comb(std::size_t len, double feedback, double damp) : buf_(len, 0.0f), fb_(feedback), damp_(damp) {}
  float Process(float x) {
    const float y = buf_[pos_];
    store_ = static_cast<float>(y * (1 - damp_) + store_ * damp_);
    buf_[pos_] = static_cast<float>(x + store_ * fb_);
    pos_ = (pos_ + 1) % buf_.size();
    return y;
  }

 private:
  std::vector<float> buf_;
  std::size_t pos_ = 0;
  double fb_, damp_;
  float store_ = 0;
};

// Smears echoes in time: the output is the delayed sample minus the input, and half of the delayed
// sample goes round again.
class AllPass {
 public:
  explicit AllPass(std::size_t len) : buf_(len, 0.0f) {}
  float Process(float x) {
    const float b = buf_[pos_];
    const float y = -x + b;
    buf_[pos_] = x + b * 0.5f;
    pos_ = (pos_ + 1) % buf_.size();
    return y;
  }

 private:
  std::vector<float> buf_;
  std::size_t pos_ = 0;
};

}  // namespace

void Reverb(Buffer& b, double wet, double roomSeconds, double damping) {
  static const int kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491};
  // A room of 0.6 s gives 0.82; the cap of 0.92 is below 1, so the echoes die out.
  const double feedback = std::clamp(0.7 + roomSeconds * 0.2, 0.6, 0.92);
  std::vector<Comb> combs;
  for (int len : kCombs) combs.emplace_back(static_cast<std::size_t>(len), feedback, damping);
  AllPass a1(556), a2(441), a3(341);
  // The added silence lets the loop play out the echoes after the input ends.
  b.resize(b.size() + Samples(roomSeconds), 0.0f);
  for (float& s : b) {
    float acc = 0;
    for (Comb& c : combs) acc += c.Process(s * 0.15f);
    acc = a3.Process(a2.Process(a1.Process(acc)));
    s += static_cast<float>(acc * wet);
  }
}

void Finish(Buffer& b, double peak) {
  if (b.empty()) return;
  // Trim trailing near-silence so files stay small.
  double maxAbs = 0;
  for (float s : b) maxAbs = std::max(maxAbs, static_cast<double>(std::fabs(s)));
  // A silent buffer is left as it is, because there is no peak to scale from.
  if (maxAbs <= 0) return;
  std::size_t end = b.size();
  while (end > 1 && std::fabs(b[end - 1]) < maxAbs * 0.0005) --end;
  b.resize(end);
  // Remove DC with a gentle high-pass.
  double prevIn = 0, prevOut = 0;
  for (float& s : b) {
    const double out = s - prevIn + 0.999 * prevOut;
    prevIn = s;
    prevOut = out;
    s = static_cast<float>(out);
  }
  // The filter changes the levels, so the peak is measured again.
  maxAbs = 0;
  for (float s : b) maxAbs = std::max(maxAbs, static_cast<double>(std::fabs(s)));
  const double gain = peak / maxAbs;
  // At most 441 samples or a quarter of the sound; with under 4 samples fade is 0 and the division
  // below is not reached.
  const std::size_t fade = std::min<std::size_t>(b.size() / 4, Samples(0.01));
  for (std::size_t i = 0; i < b.size(); ++i) {
    double g = gain;
    if (i >= b.size() - fade) g *= static_cast<double>(b.size() - i) / fade;
    b[i] = static_cast<float>(b[i] * g);
  }
}

bool WriteWav(const std::string& path, const Buffer& b) {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  auto u32 = [&](std::uint32_t v) { out.put(v & 0xFF); out.put((v >> 8) & 0xFF); out.put((v >> 16) & 0xFF); out.put(v >> 24); };
  auto u16 = [&](std::uint16_t v) { out.put(v & 0xFF); out.put(v >> 8); };
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(b.size() * 2);
  out.write("RIFF", 4);
  // Size of all that follows this field: one second of sound has 88200 data bytes and gives 88236.
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  for (float s : b) {
    // Clamping first keeps a sample of 1.2 at 32767 instead of letting the 16-bit cast wrap it.
    const long v = std::lround(std::clamp(static_cast<double>(s), -1.0, 1.0) * 32767.0);
    u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
  }
  return static_cast<bool>(out);
}

}  // namespace fc::sound
