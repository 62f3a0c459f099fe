// Tiny offline synthesiser for the game's sounds: buffers, noise, filters, envelopes, bells, reverb, WAV output.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace fc::sound {

constexpr int kRate = 44100;

using Buffer = std::vector<float>;

inline std::size_t Samples(double seconds) { return static_cast<std::size_t>(seconds * kRate + 0.5); }

// Deterministic white noise in [-1, 1].
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(static_cast<std::int32_t>(state_)) / 2147483648.0f;
  }
  double Uniform() { return (Next() + 1.0) * 0.5; }

 private:
  std::uint32_t state_;
};

// A sine oscillator by rotation (no sin() per sample): s() and c() are sin and cos of the phase.
class Phasor {
 public:
  explicit Phasor(double freq, double phase = 0) : c_(std::cos(phase)), s_(std::sin(phase)) { SetFreq(freq); }
  void SetFreq(double freq);
  void Step() {
    const double c = c_ * cw_ - s_ * sw_;
    s_ = s_ * cw_ + c_ * sw_;
    c_ = c;
  }
  double s() const { return s_; }
  double c() const { return c_; }

 private:
  double c_, s_, cw_ = 1, sw_ = 0;
};

// RBJ biquad filter; the centre may be moved sample by sample for sweeps.
class Biquad {
 public:
  enum class Kind { LowPass, HighPass, BandPass };
  Biquad(Kind kind, double freq, double q) : kind_(kind), q_(q) { Set(freq); }
  void Set(double freq);
  float Process(float x);

 private:
  Kind kind_;
  double q_;
  double b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Fades the last `seconds` of a buffer to zero so a voice never stops with a click.
void FadeTail(Buffer& b, double seconds = 0.012);

// Adds `src` into `dst` starting at `at` seconds, scaled by gain; grows dst when needed.
void MixInto(Buffer& dst, const Buffer& src, double at, double gain = 1.0);

// A struck bell or chime: inharmonic partials with their own decays. `brightness` scales the upper partials.
Buffer Bell(double freq, double seconds, double decay, double brightness = 1.0);
// A soft plucked tone (harmonic partials, fast decay of the upper ones).
Buffer Pluck(double freq, double seconds, double decay);
// Filtered noise burst with exponential decay through a band-pass at `freq`.
Buffer NoiseBurst(double seconds, double freq, double q, double attack, double decay, std::uint32_t seed);
// Noise swept through a band-pass from f0 to f1 under a raised-sine envelope peaking at `peakAt` (0..1).
Buffer Sweep(double seconds, double f0, double f1, double q, double peakAt, std::uint32_t seed);
// A short low sine thump with a pitch drop.
Buffer Thump(double freq, double seconds, double decay);

// Small-room reverb (parallel combs into series all-passes), mixed wet into the buffer; the tail grows it.
void Reverb(Buffer& b, double wet, double roomSeconds = 0.6, double damping = 0.3);
// Scales the buffer so its peak is `peak`, fades the last milliseconds, and removes any DC.
void Finish(Buffer& b, double peak);

bool WriteWav(const std::string& path, const Buffer& b);

}  // namespace fc::sound
