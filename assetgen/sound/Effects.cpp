/*
 * Builds short sounds in layers: a tone or a band of noise gets its own envelope and is then mixed
 * into the result at an offset in seconds. Two small tables give each material its partials and
 * its pitch. pickUp() and putDown() join these with a quiet whoosh, using strike() for hard
 * materials and rustle() for cloth. The random source is shared by the layers, so adding or
 * reordering a draw also changes the layers after it.
 */
#include "sound/Effects.h"

#include <cmath>
#include <numbers>

#include "sound/Synth.h"

namespace assetgen::sound {

using Type = Biquad::Type;

namespace {

// The ratios multiply the struck pitch, tau is the decay time in seconds of a partial at ratio 1,
// and noiseHz is the centre of the knock's noise band.
struct Partials {
  std::vector<double> ratios;
  double tau;
  double noise;  // share of the knock's noise
  double noiseHz;
};

Partials partialsOf(Material material) {
  switch (material) {
    case Material::Glass:
      return {{1, 2.32, 4.25, 6.63}, 0.15, 0.2, 5000};
    case Material::Metal:
      return {{1, 2.76, 5.4, 8.93}, 0.22, 0.2, 6000};
    case Material::Ceramic:
      return {{1, 2.08, 3.87}, 0.07, 0.4, 2500};
    case Material::Wood:
      return {{1, 2.9}, 0.035, 0.6, 1200};
    case Material::Plastic:
      return {{1, 1.8}, 0.03, 0.7, 1800};
    case Material::Cardboard:
      return {{1}, 0.025, 0.9, 700};
    case Material::Cloth:
      // No partials, so a strike on cloth is the noise knock alone.
      return {{}, 0.05, 1.0, 2500};
  }
  return {};
}

double pitchOf(Material material) {
  switch (material) {
    case Material::Glass:
      return 2400;
    case Material::Metal:
      return 3000;
    case Material::Ceramic:
      return 1300;
    case Material::Wood:
      return 600;
    case Material::Plastic:
      return 900;
    case Material::Cardboard:
      return 220;
    case Material::Cloth:
      return 0;
  }
  return 0;
}

}  // namespace

Wave pop(Rng& rng, double hz, double seconds) {
  // The pitch falls through `hz` on its way: 650 gives a glide from 1170 down to 390.
  Wave w = tone(seconds, hz * 1.8, hz * 0.6);
  hit(w, 0.002, seconds / 4);
  Wave snap = noise(0.02, rng);
  filter(snap, Type::BandPass, hz * 3, 1.5);
  return w.mix(hit(snap, 0.0005, 0.004), 0, 0.6);
}

Wave click(Rng& rng, double hz, double tau) {
  Wave w = noise(tau * 8, rng);
  filter(w, Type::BandPass, hz, 4);
  w.mix(tone(tau * 8, hz), 0, 0.3);
  return hit(w, 0.0005, tau);
}

Wave whoosh(Rng& rng, double seconds, double f0, double f1) {
  Wave w = noise(seconds, rng);
  // The glide covers equal pitch ratios in equal times, so both ends must be above zero. From 700
  // to 2600 it passes about 1349 halfway, the geometric mean.
  sweep(
      w, Type::BandPass, [=](double t) { return f0 * std::pow(f1 / f0, t / seconds); }, 1.2);
  return envelope(w,
                  [=](double t) { return std::pow(std::sin(std::numbers::pi * t / seconds), 2); });
}

Wave hiss(Rng& rng, double seconds, double hz, bool loop) {
  Wave w = noise(seconds, rng);
  filter(w, Type::HighPass, hz, 0.707, loop);
  filter(w, Type::LowPass, 11000, 0.707, loop);
  tremolo(w, seconds * 7, 0.12);
  return loop ? w : fades(w, 0.02, 0.08);
}

Wave strike(Rng& rng, Material material, double hz) {
  const Partials p = partialsOf(material);
  // Long enough for the slowest partial to fade: glass gets 0.9 s, cardboard 0.15 s.
  const double length = std::max(0.12, p.tau * 6);
  Wave w(length);
  double gain = 1;
  for (double ratio : p.ratios) {
    Wave partial = tone(length, hz * ratio * (1 + rng.bipolar() * 0.01));
    // Higher partials die sooner and start weaker. For glass the third, at ratio 4.25, decays in
    // about 0.035 s at a gain of 0.30.
    w.mix(hit(partial, 0.001, p.tau / ratio), 0, gain);
    gain *= 0.55;
  }
  Wave knock = noise(0.05, rng);
  filter(knock, Type::BandPass, p.noiseHz, 1.0);
  w.mix(hit(knock, 0.0005, 0.008), 0, p.noise * 2);
  return w;
}

Wave rustle(Rng& rng, double seconds, double rate, double hz, bool loop) {
  Wave w(seconds);
  // 0.3 s at 60 per second gives 18 grains; very short or sparse calls still get one.
  const int count = std::max(1, static_cast<int>(std::lround(seconds * rate)));
  for (int i = 0; i < count; ++i) {
    Wave grain = noise(rng.range(0.01, 0.05), rng);
    filter(grain, Type::BandPass, hz * rng.range(0.6, 1.6), 1.5);
    w.mix(hit(grain, 0.002, rng.range(0.004, 0.015)), rng.range(0, seconds), rng.range(0.3, 1),
          loop);
  }
  Wave bed = noise(seconds, rng);
  filter(bed, Type::BandPass, hz, 0.8, loop);
  w.mix(bed, 0, 0.08, loop);
  // A grain may start right at the end and ring past it, so a sound that does not loop is cut back
  // to its length.
  if (!loop) w.truncate(seconds, 0.03);
  return w;
}

Wave chime(const std::vector<double>& notes, double step, double tail) {
  Wave w;
  for (size_t i = 0; i < notes.size(); ++i) {
    Wave note = bell(tail + 0.4, midiHz(notes[i]), 3.01, 1.2, 0.2);
    w.mix(hit(note, 0.002, tail / 2), static_cast<double>(i) * step);
  }
  return w;
}

Wave pickUp(Rng& rng, Material material) {
  Wave w = whoosh(rng, 0.16, 700, 2600);
  w.scale(0.5);
  // Cloth leaves before the strike, as it has neither partials nor a pitch.
  if (material == Material::Cloth) return w.mix(rustle(rng, 0.25, 40, 3000, false), 0.02, 0.8);
  Wave tick = strike(rng, material, pitchOf(material) * 1.2);
  return w.mix(tick, 0.0, 0.45);
}

Wave putDown(Rng& rng, Material material) {
  Wave w = whoosh(rng, 0.1, 2200, 800);
  w.scale(0.3);
  if (material == Material::Cloth) return w.mix(rustle(rng, 0.2, 50, 1800, false), 0.05);
  Wave thump = tone(0.12, 160, 80);
  // The thump and the strike share the offset 0.08, so they land as one contact near the end of
  // the whoosh.
  w.mix(hit(thump, 0.001, 0.03), 0.08, 0.7);
  return w.mix(strike(rng, material, pitchOf(material)), 0.08, 1.0);
}

Wave gulp(Rng& rng, double hz) {
  Wave w = tone(0.16, hz * 0.7, hz * 1.6);
  hit(w, 0.01, 0.04);
  Wave wet = noise(0.12, rng);
  filter(wet, Type::BandPass, hz * 2, 2);
  return w.mix(hit(wet, 0.005, 0.02), 0.02, 0.3);
}

double loopHz(double hz, double length) {
  // 220.3 Hz over 2 s is 440.6 cycles, rounded to 441, which gives 220.5 Hz. At least one cycle is
  // kept, so a low pitch does not become 0 Hz.
  return std::max(1.0, std::round(hz * length)) / length;
}

}  // namespace assetgen::sound
