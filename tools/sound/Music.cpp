// The table music: a calm loop in F major (pads, bass, arpeggio and a flute-like tune), rendered seamless.
#include <cmath>

#include "tools/sound/Effects.h"

namespace fc::sound {

namespace {

constexpr double kBeat = 0.75;  // 80 beats a minute
constexpr int kBars = 12;
constexpr double kBar = 4 * kBeat;

double Freq(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// A soft tone: a few harmonics, a slow attack and release, and gentle vibrato.
Buffer Tone(double freq, double seconds, double attack, double release, double h2, double h3, double vibrato,
            double detune = 0) {
  Buffer b(Samples(seconds + release));
  Phasor a(freq * (1 + detune)), c(freq * (1 - detune));
  // Harmonics from the one oscillator: sin 2x = 2 sin x cos x, sin 3x = 3 sin x - 4 sin^3 x.
  auto voice = [&](const Phasor& p, double k3) {
    const double s1 = p.s();
    return s1 + h2 * 2 * s1 * p.c() + k3 * (3 * s1 - 4 * s1 * s1 * s1);
  };
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    double env = std::min(1.0, t / attack);
    if (t > seconds) env *= std::exp(-(t - seconds) / (release / 3));
    if (vibrato > 0 && i % 32 == 0) {
      const double vib = 1 + vibrato * std::sin(2 * M_PI * 5 * t) * std::min(1.0, t / 0.4);
      a.SetFreq(freq * vib * (1 + detune));
      c.SetFreq(freq * vib * (1 - detune));
    }
    double s = voice(a, h3);
    if (detune > 0) s = 0.5 * (s + voice(c, 0));
    a.Step();
    c.Step();
    b[i] = static_cast<float>(s * env);
  }
  FadeTail(b, 0.05);
  return b;
}

struct Chord {
  int root;          // bass note
  int tones[3];      // pad voicing
};

struct MelodyNote {
  int bar;
  double beat, length;
  int note;
};

}  // namespace

Buffer MakeMusic() {
  // F, Dm, Bb, C | F, Am, Bb, C | Dm, Bb, Gm, C.
  const Chord chords[kBars] = {
      {41, {57, 60, 65}}, {38, {57, 62, 65}}, {46, {58, 62, 65}}, {36, {55, 60, 64}},
      {41, {57, 60, 65}}, {45, {57, 60, 64}}, {46, {58, 62, 65}}, {36, {55, 60, 64}},
      {38, {57, 62, 65}}, {46, {58, 62, 65}}, {43, {58, 62, 67}}, {36, {55, 60, 64}},
  };
  const MelodyNote tune[] = {
      {0, 0, 1.5, 69}, {0, 1.5, 0.5, 72}, {0, 2, 2, 77},
      {1, 0, 1, 76}, {1, 1, 1, 74}, {1, 2, 2, 69},
      {2, 0, 1.5, 74}, {2, 1.5, 0.5, 72}, {2, 2, 1, 70}, {2, 3, 1, 74},
      {3, 0, 3, 72},
      {4, 0, 1, 69}, {4, 1, 1, 72}, {4, 2, 1, 77}, {4, 3, 1, 79},
      {5, 0, 2, 76}, {5, 2, 2, 72},
      {6, 0, 1, 74}, {6, 1, 1, 77}, {6, 2, 1, 76}, {6, 3, 1, 74},
      {7, 0, 2, 72}, {7, 2, 2, 67},
      {8, 0, 1, 65}, {8, 1, 1, 69}, {8, 2, 2, 74},
      {9, 0, 1, 74}, {9, 1, 1, 72}, {9, 2, 2, 70},
      {10, 0, 1, 70}, {10, 1, 1, 69}, {10, 2, 2, 67},
      {11, 0, 1, 67}, {11, 1, 1, 70}, {11, 2, 2, 72},
  };
  const double loop = kBars * kBar;
  // Two passes of the score; the second pass already carries the first one's tails at its start,
  // which is exactly what follows its own end, so the second pass loops without a seam.
  Buffer mix;
  for (int pass = 0; pass < 2; ++pass) {
    const double base = pass * loop;
    for (int bar = 0; bar < kBars; ++bar) {
      const Chord& c = chords[bar];
      const double t0 = base + bar * kBar;
      for (int tone : c.tones) MixInto(mix, Tone(Freq(tone), kBar, 0.9, 1.6, 0.25, 0.08, 0.0, 0.0025), t0, 0.07);
      MixInto(mix, Tone(Freq(c.root), kBeat * 1.8, 0.02, 0.8, 0.35, 0.1, 0.0), t0, 0.16);
      MixInto(mix, Tone(Freq(c.root + 7), kBeat * 1.6, 0.02, 0.8, 0.3, 0.1, 0.0), t0 + 2 * kBeat, 0.09);
      // Arpeggio in eighths over the chord, an octave up.
      const int pattern[8] = {0, 1, 2, 3, 2, 1, 0, 1};
      for (int k = 0; k < 8; ++k) {
        const int idx = pattern[k];
        const int note = idx < 3 ? c.tones[idx] + 12 : c.tones[0] + 24;
        MixInto(mix, Bell(Freq(note), 1.2, 0.35, 0.25), t0 + k * kBeat / 2, k % 2 ? 0.035 : 0.05);
      }
    }
    for (const MelodyNote& n : tune) {
      const double len = n.length * kBeat;
      MixInto(mix, Tone(Freq(n.note), len * 0.92, 0.06, 0.5, 0.15, 0.05, 0.004), base + n.bar * kBar + n.beat * kBeat,
              0.11);
    }
  }
  Reverb(mix, 0.35, 1.4, 0.4);
  // Keep only the second pass.
  Buffer out(mix.begin() + static_cast<std::ptrdiff_t>(Samples(loop)),
             mix.begin() + static_cast<std::ptrdiff_t>(Samples(2 * loop)));
  double peak = 0;
  for (float s : out) peak = std::max(peak, static_cast<double>(std::fabs(s)));
  // Quiet on purpose: the music sits under the effects.
  for (float& s : out) s = static_cast<float>(s * 0.4 / peak);
  return out;
}

}  // namespace fc::sound
