// The twelve named sound effects: card handling, menus, chimes and fanfares, each built from synth parts.
#include "tools/sound/Effects.h"

#include <cmath>

namespace fc::sound {

namespace {

double Note(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// A card meeting the felt: a papery snap over a soft low body.
Buffer Place() {
  Buffer b;
  MixInto(b, NoiseBurst(0.09, 2600, 0.9, 0.001, 0.012, 11), 0, 0.9);
  MixInto(b, NoiseBurst(0.12, 700, 0.7, 0.002, 0.03, 12), 0, 0.6);
  MixInto(b, Thump(95, 0.12, 0.035), 0.002, 0.55);
  Reverb(b, 0.12, 0.25, 0.5);
  Finish(b, 0.7);
  return b;
}

// A refused move: two soft wooden knocks, the second a little lower.
Buffer Error() {
  Buffer b;
  for (int k = 0; k < 2; ++k) {
    const double at = k * 0.11, f = k == 0 ? 210 : 170;
    MixInto(b, Thump(f, 0.14, 0.04), at, 0.8);
    MixInto(b, NoiseBurst(0.08, 900, 1.2, 0.001, 0.015, 20 + k), at, 0.35);
  }
  Reverb(b, 0.1, 0.2, 0.6);
  Finish(b, 0.6);
  return b;
}

// A card on its foundation: a bright bell with a touch of shimmer.
Buffer Foundation() {
  Buffer b;
  MixInto(b, Bell(Note(88), 1.0, 0.35, 0.8), 0, 0.7);
  MixInto(b, Bell(Note(95), 0.8, 0.22, 0.6), 0.025, 0.35);
  MixInto(b, NoiseBurst(0.05, 7000, 1.5, 0.001, 0.01, 31), 0, 0.15);
  Reverb(b, 0.28, 0.8, 0.3);
  Finish(b, 0.6);
  return b;
}

// One card slid off the stock.
Buffer Draw(std::uint32_t seed) {
  Buffer b = Sweep(0.2, 1800, 4800, 1.1, 0.3, seed);
  MixInto(b, NoiseBurst(0.05, 3200, 1.0, 0.001, 0.008, seed + 1), 0.16, 0.4);
  Reverb(b, 0.08, 0.2, 0.5);
  Finish(b, 0.55);
  return b;
}

Buffer DrawThree() {
  Buffer b;
  for (int k = 0; k < 3; ++k) MixInto(b, Sweep(0.16, 1600 + k * 300, 4600, 1.1, 0.3, 40 + k), k * 0.065, 0.8);
  MixInto(b, NoiseBurst(0.05, 3000, 1.0, 0.001, 0.008, 45), 0.28, 0.4);
  Reverb(b, 0.08, 0.2, 0.5);
  Finish(b, 0.55);
  return b;
}

// Menus sliding: an air whoosh rising on the way in, falling on the way out.
Buffer Slide(bool in) {
  Buffer b = in ? Sweep(0.32, 350, 2800, 0.8, 0.65, 51) : Sweep(0.32, 2800, 350, 0.8, 0.35, 52);
  Buffer body = in ? Sweep(0.32, 180, 700, 0.6, 0.7, 53) : Sweep(0.32, 700, 180, 0.6, 0.3, 54);
  MixInto(b, body, 0, 0.6);
  Reverb(b, 0.15, 0.4, 0.4);
  Finish(b, 0.5);
  return b;
}

// A round of the deal: a quick riffle of flicks.
Buffer Deal() {
  Buffer b;
  Noise jitter(61);
  for (int k = 0; k < 5; ++k) {
    const double at = k * 0.034 + jitter.Uniform() * 0.006;
    MixInto(b, NoiseBurst(0.05, 2800 + jitter.Uniform() * 1400, 1.2, 0.002, 0.01, 62 + k), at, 0.7 + 0.3 * jitter.Uniform());
    MixInto(b, Thump(140, 0.05, 0.015), at, 0.2);
  }
  Reverb(b, 0.08, 0.2, 0.5);
  Finish(b, 0.55);
  return b;
}

// Undo: a swish played backwards, swelling into a soft tick.
Buffer Undo() {
  Buffer b = Sweep(0.24, 4200, 1200, 1.0, 0.85, 71);
  MixInto(b, NoiseBurst(0.06, 1800, 1.0, 0.001, 0.012, 72), 0.21, 0.5);
  MixInto(b, Thump(120, 0.08, 0.02), 0.21, 0.35);
  Reverb(b, 0.1, 0.25, 0.5);
  Finish(b, 0.55);
  return b;
}

// Scattered tiny high pings that sparkle over a chord.
void Sparkle(Buffer& b, double at, double length, int count, std::uint32_t seed, double gain) {
  Noise n(seed);
  for (int k = 0; k < count; ++k) {
    const double t = at + n.Uniform() * length;
    const int pitch = 96 + static_cast<int>(n.Uniform() * 12);
    MixInto(b, Bell(Note(pitch), 0.35, 0.08, 0.4), t, gain * (0.5 + 0.5 * n.Uniform()));
  }
}

// Winning: a rising major arpeggio of bells ending on a held chord, with sparkle.
Buffer Victory() {
  Buffer b;
  const int notes[] = {72, 76, 79, 84, 88};
  for (int k = 0; k < 5; ++k) MixInto(b, Bell(Note(notes[k]), 1.6, 0.5, 0.7), k * 0.1, 0.6);
  for (int n : {72, 76, 79, 84}) MixInto(b, Bell(Note(n), 2.0, 0.8, 0.5), 0.55, 0.35);
  MixInto(b, Pluck(Note(48), 1.6, 0.5), 0.55, 0.5);
  Sparkle(b, 0.5, 1.0, 14, 81, 0.18);
  Reverb(b, 0.3, 1.0, 0.3);
  Finish(b, 0.75);
  return b;
}

// A bright brass-like tone: harmonics under a swelling, then fading envelope.
Buffer Horn(double freq, double seconds) {
  Buffer b(Samples(seconds));
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double env = std::min(1.0, t / 0.03) * std::exp(-t / (seconds * 0.6));
    const double vib = 1 + 0.004 * std::sin(2 * M_PI * 5.5 * t) * std::min(1.0, t / 0.2);
    double s = 0;
    for (int h = 1; h <= 7; ++h) s += std::sin(2 * M_PI * freq * h * vib * t) / (h * (h < 3 ? 1.0 : 1.5));
    b[i] = static_cast<float>(s * env);
  }
  Biquad lp(Biquad::Kind::LowPass, 3200, 0.7);
  for (float& s : b) s = lp.Process(s);
  FadeTail(b);
  return b;
}

// A new record: a short fanfare, three pickups and a held triad.
Buffer NewRecord() {
  Buffer b;
  const struct { int note; double at, len; } score[] = {
      {67, 0.0, 0.14}, {67, 0.15, 0.14}, {67, 0.30, 0.14}, {72, 0.45, 0.9}};
  for (const auto& n : score) MixInto(b, Horn(Note(n.note), n.len + 0.1), n.at, 0.5);
  MixInto(b, Horn(Note(76), 1.0), 0.45, 0.35);
  MixInto(b, Horn(Note(79), 1.0), 0.45, 0.3);
  for (int k = 0; k < 3; ++k) MixInto(b, Bell(Note(84 + k * 4), 1.0, 0.3, 0.5), 0.45 + k * 0.07, 0.25);
  Sparkle(b, 0.5, 0.7, 8, 91, 0.12);
  Reverb(b, 0.28, 0.9, 0.35);
  Finish(b, 0.75);
  return b;
}

// An achievement: a two-step chime, a fifth rising to the octave.
Buffer Achievement() {
  Buffer b;
  MixInto(b, Bell(Note(79), 1.2, 0.4, 0.6), 0, 0.6);
  MixInto(b, Bell(Note(84), 1.4, 0.5, 0.6), 0.12, 0.6);
  MixInto(b, Bell(Note(88), 1.4, 0.5, 0.5), 0.12, 0.35);
  Sparkle(b, 0.15, 0.4, 5, 101, 0.12);
  Reverb(b, 0.25, 0.8, 0.3);
  Finish(b, 0.65);
  return b;
}

}  // namespace

std::vector<NamedSound> MakeEffects() {
  return {
      {"Achievement", Achievement()},
      {"card_error-wav", Error()},
      {"cardbacksite-wav", Foundation()},
      {"draw_card1-wav", Draw(30)},
      {"draw_card3-wav", DrawThree()},
      {"main_menu_slide_in-wav", Slide(true)},
      {"main_menu_slide_out-wav", Slide(false)},
      {"new_deal-wav", Deal()},
      {"new_record", NewRecord()},
      {"place_card-wav", Place()},
      {"undo", Undo()},
      {"victory-wav", Victory()},
  };
}

}  // namespace fc::sound
