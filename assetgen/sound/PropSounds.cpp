/*
 * Pairs names with functions that synthesise one sound each from the random source they are
 * handed. Most builders stack a few layers, shaping each with a filter and an envelope before
 * mixing it in at its offset; two write a short piece with Music instead. The sounds meant to loop
 * avoid a seam in different ways: they wrap layers round the end, use whole cycles over their
 * length, or fall silent at both ends.
 */
#include <cmath>
#include <numbers>
#include <string>

#include "sound/Effects.h"
#include "sound/Music.h"
#include "sound/Recipe.h"
#include "sound/Speech.h"
#include "sound/Synth.h"

// What happens on and around the patient: splinters, germs bursting, the tooth, the X-ray room
// and the body's own noises.
namespace assetgen::sound {

namespace {

using Type = Biquad::Type;
using I = Music::Instrument;

constexpr double kTau = 2 * std::numbers::pi;

// A springy "boing", then the patient's "ouch".
Wave cheekTap(Rng&) {
  // The pitch swings round 180 Hz nine times a second, and the swing dies away: it first peaks
  // near 280 Hz and is down to about 44 Hz either side after 0.15 s.
  Wave w = toneOf(
      0.45, [](double t) { return 180 + 120 * std::exp(-t / 0.15) * std::sin(kTau * 9 * t); });
  hit(w, 0.003, 0.15);
  return w.mix(Speech::say("ouch!", {"f4", 85, 150, 1.3}), 0.12, 0.8);
}

// An electric zap: a buzzing saw crackling with noise.
Wave zap(Rng& rng) {
  Wave w = tone(0.4, 90, 0, Shape::Saw);
  // 135 is one and a half times 90, a fifth above the saw.
  w.mix(tone(0.4, 135, 0, Shape::Square), 0, 0.5);
  Wave crackle = rustle(rng, 0.4, 90, 4000, false);
  w.mix(crackle, 0, 1.5);
  filter(w, Type::HighPass, 150);
  // The volume flickers 23 times a second between 0.2 and 1 of a level that itself decays. This
  // comes after the filter and the mixing, so hum and crackle flicker together.
  return envelope(
      w, [&](double t) { return (0.6 + 0.4 * std::sin(kTau * 23 * t)) * std::exp(-t / 0.2); });
}

Wave twigSnap(Rng& rng) {
  Wave w = strike(rng, Material::Wood, 1100);
  w.mix(click(rng, 2500, 0.004), 0.005, 0.8);
  return w.mix(rustle(rng, 0.3, 60, 3500, false), 0.03, 0.6);
}

// A higher id sounds higher, which tells the variants apart: id 1 pops at 590 Hz with a zip from
// 950 to 2600, id 5 at 950 Hz with one from 1550 to 3400.
Wave splinterOut(Rng& rng, int id) {
  Wave w = pop(rng, 500 + 90 * id, 0.12);
  Wave zip = tone(0.08, 800 + 150 * id, 2400 + 200 * id, Shape::Triangle);
  return w.mix(hit(zip, 0.003, 0.02), 0, 0.35);
}

// A wet splat and a bubbly pop.
Wave germBurst(Rng& rng, int id) {
  Wave w = pop(rng, 300 + 70 * id, 0.18);
  Wave splat = noise(0.2, rng);
  // The splat dulls quickly: the cutoff starts at 3300 Hz, is near 1400 after 0.05 s and settles
  // towards 300.
  sweep(splat, Type::LowPass, [](double t) { return 3000 * std::exp(-t / 0.05) + 300; });
  w.mix(hit(splat, 0.001, 0.04), 0, 0.8);
  // Three small bubbles at 0.05, 0.09 and 0.13 s, while the main pop is still sounding.
  for (int i = 0; i < 3; ++i) w.mix(pop(rng, rng.range(900, 1600), 0.06), 0.05 + i * 0.04, 0.3);
  return w;
}

// A loose tooth: a woody knock with a creak.
Wave toothWobble(Rng& rng) {
  Wave w = strike(rng, Material::Ceramic, 1100);
  // The creak drifts from 140 to 152 Hz over its 0.3 s and wavers by 30 Hz either side, 13 times a
  // second.
  Wave creak = toneOf(
      0.3, [&](double t) { return 140 + 40 * t + 30 * std::sin(kTau * 13 * t); }, Shape::Saw);
  filter(creak, Type::BandPass, 1100, 4);
  return w.mix(fades(creak, 0.03, 0.1), 0.03, 0.35);
}

Wave toothOut(Rng& rng) {
  Wave w = pop(rng, 420, 0.2);
  return w.mix(chime({84, 91}, 0.08, 0.3), 0.1, 0.4);
}

Wave syringeIn(Rng& rng) {
  Wave w = click(rng, 1800, 0.008);
  Wave squish = noise(0.2, rng);
  sweep(
      squish, Type::BandPass, [](double t) { return 600 + 2000 * t; }, 3);
  return w.mix(fades(squish, 0.03, 0.1), 0.02, 0.6);
}

// Two short beeps of a machine.
Wave xrayBeep(Rng&) {
  Wave w;
  // The first beep lasts 0.11 s, which leaves 0.07 s of silence before the second.
  for (double at : {0.0, 0.18}) {
    Wave beep = tone(0.11, 1320, 0, Shape::Square);
    filter(beep, Type::LowPass, 4000);
    w.mix(fades(beep, 0.005, 0.02), at, 0.6);
  }
  return w;
}

// One breath in and out.
Wave breath(Rng& rng, double length) {
  Wave w = noise(length, rng);
  // The band rises from 700 Hz to 1300 at the middle of the breath and falls back, so the
  // out-breath mirrors the in-breath.
  sweep(
      w, Type::BandPass,
      [=](double t) { return 700 + 600 * std::sin(std::numbers::pi * t / length); }, 0.9);
  // The squared sine makes two swells, in and out, with silence at the start, the middle and the
  // end. The silent ends let the 2.4 s breath repeat without a click.
  return envelope(w, [=](double t) { return std::pow(std::sin(kTau * t / length), 2); });
}

// A little dance phrase that fits one pass of the dancing legs.
Wave legDance(Rng& rng) {
  // Eight beats at this tempo last 4.96 s. Tempo and beat count fix the length together, so
  // changing one alone breaks the fit with the dance.
  Music music(96.774, 8, false, rng);
  const int tune[] = {72, 76, 79, 76, 74, 77, 81, 77, 72, 76, 79, 84, 83, 79, 74, 72};
  for (int i = 0; i < 16; ++i) music.play(I::Marimba, i * 0.5, 0.5, tune[i], 0.8);
  for (int b = 0; b < 8; ++b) {
    // The bass stays on 48 for two beats, then on 43 for two, while block and clap take turns on
    // each beat.
    music.play(I::Bass, b, 0.9, b % 4 < 2 ? 48 : 43, 0.5);
    music.play(b % 2 ? I::Clap : I::Block, b, 1, 0, 0.4);
  }
  return music.finish(0.15);
}

Wave shutter(Rng& rng) {
  Wave w = click(rng, 3000, 0.005);
  w.mix(click(rng, 2000, 0.008), 0.06, 0.8);
  Wave flash = tone(0.35, 2000, 6000, Shape::Sine);
  return w.mix(hit(flash, 0.01, 0.08), 0.02, 0.15);
}

// Playful puzzle music: plucked tune, bouncy bass and wood blocks. Sixteen bars in G without a
// repeated four-bar phrase, turning home through D7 at the loop: a puzzle can take a while.
Wave puzzleTheme(Rng& rng) {
  // Each chord is written root first because bassLine() builds on its first note. Turning a chord
  // round would change the bass as well.
  const std::vector<int> kG = {67, 71, 74}, kEm = {64, 67, 71}, kC = {60, 64, 67},
                         kD = {62, 66, 69}, kBm = {59, 62, 66}, kAm = {57, 60, 64},
                         kD7 = {62, 66, 69, 72};
  // Sixteen chords of 4 beats fill the 64 beats given to Music and to groove(). Adding or dropping
  // a chord means changing both numbers too.
  const Music::Chords chords = {kG,  kEm, kC, kD,  kC,  kBm, kAm, kD,
                                kEm, kC,  kG, kBm, kAm, kC,  kG,  kD7};
  Music music(126, 64, true, rng);
  music.melody(I::Pluck, chords, 4, 67, 0.6);
  // One note per beat: G plays 67, 71, 74, 71, and only the four-note D7 climbs all the way, 62,
  // 66, 69, 72.
  music.arpeggio(I::Marimba, chords, 4, 1, 0.3);
  music.bassLine(chords, 4, 0.45);
  music.groove(64, I::Block, 0.35);
  return music.finish(0.15);
}

Wave boneUp(Rng& rng) {
  Wave w = strike(rng, Material::Wood, 1500);
  return w.mix(strike(rng, Material::Wood, 1900), 0.04, 0.6);
}

Wave boneIn(Rng& rng) {
  Wave w = strike(rng, Material::Wood, 800);
  w.mix(click(rng, 1200, 0.006), 0, 0.8);
  return w.mix(chime({79}, 0, 0.3), 0.05, 0.3);
}

// A magic shimmer: a rising sparkle of bells over a soft swell.
Wave healing(Rng& rng) {
  Wave w;
  const int notes[] = {72, 76, 79, 84, 88, 91, 96};
  // The seven notes are played twice, the second time an octave higher, so the sparkle climbs from
  // 72 to 108. The small random delay keeps the bells from sounding mechanical.
  for (int i = 0; i < 14; ++i) {
    w.mix(chime({static_cast<double>(notes[i % 7] + 12 * (i / 7))}, 0, 0.5),
          i * 0.1 + rng.range(0, 0.03), 0.4);
  }
  Wave swell = noise(2.0, rng);
  sweep(
      swell, Type::BandPass, [](double t) { return 2000 + 3000 * t; }, 4);
  envelope(swell, [](double t) { return std::sin(std::numbers::pi * t / 2.0); });
  // The last bells start around 1.3 s and would ring past the end, so the whole is cut to the 2 s
  // of the swell.
  return fades(w.mix(swell, 0, 0.2), 0, 0.4).truncate(2.0, 0.3);
}

// A heartbeat, lub-dub, once a second.
Wave heartbeat(Rng&) {
  const double length = 1.0;
  Wave w(length);
  // The second beat is lower and softer than the first, and the rest of the second is silent,
  // which gives the pause between heartbeats.
  for (double at : {0.0, 0.28}) {
    Wave beat = tone(0.15, at == 0 ? 70 : 60, 45);
    w.mix(hit(beat, 0.005, 0.04), at, at == 0 ? 1.0 : 0.7, true);
  }
  return w;
}

Wave tummy(Rng& rng) {
  const double length = 3.0;
  // The fast waver makes nine whole swings in the 3 s, so the pitch is the same at the end as at
  // the start and the loop does not jump.
  Wave w = toneOf(
      length,
      [=](double t) {
        return 70 + 30 * cyclic(t, length, 2) + 15 * std::sin(kTau * 9 * t / length);
      },
      Shape::Saw);
  filter(w, Type::LowPass, 300, 0.707, true);
  for (int i = 0; i < 10; ++i) {
    // Gulps are wrapped: one that starts just before 3 s finishes at the beginning of the loop.
    w.mix(gulp(rng, rng.range(120, 260)), rng.range(0, length), rng.range(0.2, 0.5), true);
  }
  return tremolo(w, 3, 0.7);
}

}  // namespace

// Lists the plain sounds first and then adds the numbered families. The third value of an entry is
// true for the sounds built to repeat without a seam.
Recipes propSounds() {
  Recipes recipes = {
      {"D_zandukas_paspaudimas", cheekTap},
      {"D_zandukas", zap},
      {"P_sakele", twigSnap},
      {"splinter_pop", [](Rng& rng) { return pop(rng, 650, 0.12); }},
      {"D_dantukas_kliba", toothWobble},
      {"D_dantukas_istraukia", toothOut},
      {"Svirkstas_isistato", syringeIn},
      {"R_pypsi_rengenas", xrayBeep},
      {"R_plauciai_short", [](Rng& rng) { return breath(rng, 1.1); }},
      {"R_kojyciu_muzikike", legDance},
      {"R_nuotrauka", shutter},
      {"R_kauliuku_muzika", puzzleTheme, true},
      {"Kauliuko_paemimas", boneUp},
      {"Kauliuko_istatymas", boneIn},
      {"Rankos_atitinimas", healing},
      {"click", heartbeat, true},
      {"stomachGrowling", tummy, true},
      {"breathOut", [](Rng& rng) { return breath(rng, 2.4); }, true},
      {"seawatersound", [](Rng& rng) { return hiss(rng, 2.0, 2500, true); }, true},
  };
  for (int id = 1; id <= 5; ++id) {
    // The single leading zero fits ids below 10: 1 becomes 01.
    const std::string n = "0" + std::to_string(id);
    // The id is captured by value because the recipe runs after the loop has ended, when the loop
    // variable is gone.
    recipes.push_back({"P_rakstis_" + n, [id](Rng& rng) { return splinterOut(rng, id); }});
    recipes.push_back(
        {"D_bakterijos_sprogsta_" + n, [id](Rng& rng) { return germBurst(rng, id); }, false, 3});
  }
  return recipes;
}

}  // namespace assetgen::sound
