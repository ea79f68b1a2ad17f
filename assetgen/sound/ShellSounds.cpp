#include <cmath>
#include <numbers>

#include "sound/Effects.h"
#include "sound/Music.h"
#include "sound/Recipe.h"
#include "sound/Synth.h"

// Title, menu, suitcase and the visit's frame: the two music loops and the shell's effects.
namespace assetgen::sound {

namespace {

using Type = Biquad::Type;
using I = Music::Instrument;

// Chords in C and F major.
const std::vector<int> kC = {60, 64, 67}, kAm = {57, 60, 64}, kF = {53, 57, 60}, kG = {55, 59, 62},
                       kEm = {52, 55, 59}, kDm = {50, 53, 57}, kG7 = {55, 59, 62, 65},
                       kBb = {58, 62, 65}, kC7 = {48, 52, 55, 58}, kGm = {55, 58, 62},
                       kLowC = {48, 52, 55};

// Cheerful title theme: marimba tune over plucked chords, bass and a light groove. Sixteen bars
// without a repeated four-bar phrase, turning home to C at the loop.
Wave menuTheme(Rng& rng) {
  const Music::Chords chords = {kC, kAm, kF,  kG,  kEm, kAm, kDm, kG,
                                kF, kG,  kEm, kAm, kDm, kC,  kF,  kG7};
  Music music(112, 64, true, rng);
  music.melody(I::Marimba, chords, 4, 72, 0.9);
  music.arpeggio(I::Pluck, chords, 4, 0.5, 0.22);
  music.bassLine(chords, 4, 0.5);
  music.groove(64, I::Clap, 0.35);
  return music.finish(0.2);
}

// Calm visit background: soft pads, a sparse bell tune and a slow bass over twelve bars that
// never come back within the loop.
Wave visitTheme(Rng& rng) {
  const Music::Chords chords = {kF, kDm, kBb, kC7, kAm, kDm, kGm, kLowC, kBb, kAm, kGm, kC7};
  Music music(84, 48, true, rng);
  music.pads(chords, 4, 0.18);
  music.melody(I::Bell, chords, 4, 65, 0.35);
  music.bassLine(chords, 4, 0.3);
  return music.finish(0.3);
}

// A short rising fanfare.
Wave fanfare(Rng& rng) {
  Music music(150, 6, false, rng);
  const double notes[] = {60, 64, 67, 72};
  for (int i = 0; i < 4; ++i) music.play(I::Pluck, i * 0.5, 0.5, notes[i], 0.7);
  for (int n : {72, 76, 79}) music.play(I::Bell, 2, 3, n, 0.4);
  music.play(I::Marimba, 2, 2, 84, 0.6);
  return music.finish(0.25);
}

Wave playPress(Rng& rng) {
  Wave w = chime({79, 84}, 0.06, 0.3);
  return w.mix(pop(rng, 900, 0.1), 0, 0.6);
}

Wave softPop(Rng& rng) {
  return pop(rng, 520, 0.16);
}

// Two latches clacking open, a small creak of the lid.
Wave latches(Rng& rng) {
  Wave w;
  for (double at : {0.0, 0.13}) {
    w.mix(strike(rng, Material::Metal, 1900 + rng.range(-100, 100)), at, 0.8);
    w.mix(click(rng, 700, 0.006), at + 0.01, 0.7);
  }
  Wave creak = tone(0.25, 300, 420, Shape::Saw);
  filter(creak, Type::BandPass, 900, 3);
  return w.mix(fades(creak, 0.05, 0.1), 0.25, 0.15).truncate(0.6);
}

Wave slideIn(Rng& rng) {
  Wave w = whoosh(rng, 0.45, 400, 1800);
  return w.mix(strike(rng, Material::Wood, 300), 0.4, 0.5);
}

Wave slideOut(Rng& rng) {
  return whoosh(rng, 0.5, 1800, 350);
}

// Bubbly, giggly germs: quick rising blips over a wobbling burble, one loader pass long.
Wave germBurble(Rng& rng) {
  const double length = 2.5;
  Wave w = toneOf(
      length, [](double t) { return 180 + 60 * std::sin(2 * std::numbers::pi * 7 * t); },
      Shape::Triangle);
  filter(w, Type::LowPass, 900);
  w.scale(0.3);
  for (int i = 0; i < 18; ++i) {
    const double hz = rng.range(400, 1100);
    Wave blip = tone(0.07, hz, hz * rng.range(1.3, 2.2));
    w.mix(hit(blip, 0.004, 0.02), rng.range(0, length - 0.1), rng.range(0.3, 0.7));
  }
  return fades(w, 0.05, 0.2);
}

// Many small hands clapping, swelling and dying away.
Wave applause(Rng& rng) {
  const double length = 2.6;
  Wave w(length);
  for (int i = 0; i < 260; ++i) {
    Wave clap = noise(0.05, rng);
    filter(clap, Type::BandPass, rng.range(900, 2600), 1.4);
    const double at = rng.range(0, length - 0.1);
    const double swell = std::sin(std::numbers::pi * std::min(1.0, at / (length * 0.85)));
    w.mix(hit(clap, 0.001, rng.range(0.008, 0.02)), at, swell * rng.range(0.4, 1.0));
  }
  return reverb(fades(w, 0.05, 0.4), 0.2);
}

}  // namespace

Recipes shellSounds() {
  return {
      {"Doctor_muzikike", menuTheme, true},    {"P_fonas", visitTheme, true},
      {"Doctor_atsiradimas", fanfare},         {"Play_paspaudimas", playPress},
      {"Herojaus_ligos_paspaudimas", softPop}, {"G_Lagaminas_atsidaro", latches, false, 2},
      {"Doctor_in", slideIn, false, 2},        {"Doctor_out", slideOut},
      {"Bakterijos_preload_long", germBurble}, {"P_plojimai", applause},
  };
}

}  // namespace assetgen::sound
