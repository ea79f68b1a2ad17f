#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "sound/Effects.h"
#include "sound/Recipe.h"
#include "sound/Speech.h"
#include "sound/Synth.h"

// Germs, mushrooms, the bee and the X-ray skull: tiny high voices and their chatter.
namespace assetgen::sound {

namespace {

using Type = Biquad::Type;

// A tiny creature's blip: a quick pitch glide through a vowel-like resonance.
Wave chirp(Rng& rng, double hz, double seconds) {
  const double glide = rng.range(0.6, 1.8);
  Wave w = tone(seconds, hz, hz * glide, Shape::Triangle);
  filter(w, Type::BandPass, hz * 2.5, 1.2);
  w.mix(tone(seconds, hz, hz * glide), 0, 0.6);
  return hit(w, 0.006, seconds / 3);
}

// A crowd of tiny germs chattering, periodic over its length.
Wave chatter(Rng& rng, double length, double low, double high, int count) {
  Wave w(length);
  for (int i = 0; i < count; ++i) {
    w.mix(chirp(rng, rng.range(low, high), rng.range(0.04, 0.12)), rng.range(0, length),
          rng.range(0.3, 1.0), true);
  }
  Wave murmur = noise(length, rng);
  filter(murmur, Type::BandPass, low * 2, 2, true);
  tremolo(murmur, length * 6, 0.6);
  return w.mix(murmur, 0, 0.15, true);
}

// A germ humming a little tune, round and round.
Wave germSong(Rng& rng, int id) {
  const double step = 0.25;
  const int notes = 16;
  const double length = step * notes;
  const std::array<int, 5> scale = {0, 2, 4, 7, 9};
  const double root = 72 + id * 2;
  Wave w(length);
  for (int i = 0; i < notes; ++i) {
    if (rng.uniform() < 0.2) continue;
    const double hz = midiHz(root + scale[rng.next() % scale.size()]);
    Wave note = toneOf(
        step * 1.2, [=](double t) { return hz * (1 + 0.02 * std::sin(35 * t)); }, Shape::Triangle);
    filter(note, Type::BandPass, 1800, 1.0);
    w.mix(fades(note, 0.02, 0.08), i * step, 1.0, true);
  }
  return w;
}

// A bee: a buzzing saw with a wobble, brightening and dulling as it flies about.
Wave beeBuzz(Rng& rng) {
  const double length = 2.0;
  const double hz = loopHz(220, length);
  Wave w = toneOf(
      length,
      [=](double t) { return hz * (1 + 0.03 * std::sin(2 * std::numbers::pi * 6 * t / length)); },
      Shape::Saw);
  sweep(
      w, Type::BandPass, [=](double t) { return 900 + 500 * cyclic(t, length, 3); }, 1.2, true);
  Wave air = noise(length, rng);
  filter(air, Type::BandPass, 3000, 1, true);
  w.mix(air, 0, 0.05, true);
  return tremolo(w, 3, 0.3);
}

// A swat and a small tumble.
Wave swat(Rng& rng) {
  Wave w = whoosh(rng, 0.15, 2500, 600);
  Wave smack = noise(0.1, rng);
  filter(smack, Type::BandPass, 1200, 0.8);
  w.mix(hit(smack, 0.001, 0.02), 0.12, 1.2);
  Wave fall = tone(0.3, 900, 250, Shape::Triangle);
  return w.mix(hit(fall, 0.01, 0.1), 0.16, 0.4);
}

std::string numbered(const std::string& prefix, int id) {
  return prefix + (id < 10 ? "0" : "") + std::to_string(id);
}

}  // namespace

Recipes creatureSounds() {
  Recipes recipes = {
      {"sirse_sound", beeBuzz, true},
      {"kick_fly", swat},
      {"Bakterijos", [](Rng& rng) { return chatter(rng, 3.0, 500, 1400, 40); }, true},
      {"bacteries_sound", [](Rng& rng) { return chatter(rng, 2.5, 350, 900, 24); }, true},
  };
  const std::array<const char*, 5> squeaks = {"eek!", "yipe!", "eep!", "wheee!", "nyah!"};
  for (int id = 1; id <= 5; ++id) {
    recipes.push_back(spoken(numbered("D_bakterijos_reakcijos_", id), squeaks[id - 1],
                             {"f5", 90, 160, 1.75}, 0.8));
    recipes.push_back({numbered("D_bakterijos_dainuoja_", id),
                       [id](Rng& rng) { return germSong(rng, id); }, true});
  }
  const std::array<const char*, 6> mushroom = {"hee hee", "ooh!", "hey!", "whoa!", "oops!", "yay!"};
  for (int id = 1; id <= 6; ++id) {
    recipes.push_back(
        spoken(numbered("G_Grybas_reakcijos_", id), mushroom[id - 1], {"f5", 70, 150, 1.55}, 0.8));
  }
  // The patient's voice behind the X-ray skull's faces; each stays shorter than its face clip.
  const std::array<const char*, 6> skull = {"hehehe", "hm?", "oh!", "ooh", "ha!", "hee!"};
  for (int id = 1; id <= 6; ++id) {
    recipes.push_back(spoken("emo" + std::to_string(id), skull[id - 1], {"f4", 80, 150, 1.3}, 1.0));
  }
  return recipes;
}

}  // namespace assetgen::sound
