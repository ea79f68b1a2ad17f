/*
 * Builds the list of voice recipes, each pairing a name with a function that renders its wave.
 * Most entries go through one helper that wraps a text and a voice in a speech call; the nose and
 * the sigh are shaped from noise, filters and envelopes instead. Building the list only stores
 * these functions: a sound is made when its recipe's function is called.
 */
#include <cmath>
#include <numbers>
#include <string>

#include "sound/Recipe.h"
#include "sound/Speech.h"
#include "sound/Synth.h"

// The patient's voice: short reactions spoken by espeak-ng in a child's voice, and the noises a
// nose and a sigh make, which speech does not cover.
namespace assetgen::sound {

namespace {

using Type = Biquad::Type;
using Voice = Speech::Voice;

const Voice kPatient{"f4", 78, 120, 1.3};
const Voice kQuick{"f4", 82, 210, 1.3};
const Voice kWhine{"f4", 70, 95, 1.25};

// Air pushed through a small nose: a honking resonance over breathy noise.
Wave blowNose(Rng& rng) {
  const double length = 0.7;
  Wave w = noise(length, rng);
  filter(w, Type::BandPass, 900, 2);
  // The pitch swings between 220 and 300 about 6.4 times a second (40 / 2π). Both layers share
  // `length`, so mixing them does not lengthen the wave.
  Wave honk = toneOf(
      length, [](double t) { return 260 + 40 * std::sin(40 * t); }, Shape::Saw);
  filter(honk, Type::BandPass, 700, 4);
  w.mix(honk, 0, 0.5);
  return envelope(w, [=](double t) {
    // Rises over 0.06 s, holds at 1 until 0.35 s, then decays: at 0.7 s the factor is exp(-3.5),
    // about 0.03.
    return std::min(1.0, t / 0.06) * std::exp(-std::max(0.0, t - 0.35) / 0.1);
  });
}

// A long breath out, falling, on top of a whispered "haah".
Wave sigh(Rng& rng) {
  Wave w = Speech::say("haaah", {"whisperf", 60, 90, 1.2});
  Wave breath = noise(0.9, rng);
  sweep(
      breath, Type::BandPass, [](double t) { return 1400 - 700 * t; }, 1.5);
  // Half a sine over the breath's 0.9 s: silent at both ends, loudest at 0.45 s.
  envelope(breath, [](double t) { return std::sin(std::numbers::pi * t / 0.9); });
  // If the breath outlasts the spoken part, the wave grows to hold it.
  return w.mix(breath, 0, 0.4);
}

}  // namespace

Recipe spoken(std::string name, std::string text, const Voice& voice, double maxSeconds) {
  // The closure owns its text and voice, because a voice written inline in the list is gone once
  // the list is built.
  return {std::move(name),
          [text = std::move(text), voice](Rng&) { return Speech::say(text, voice); }, false, 1,
          maxSeconds};
}

Recipes voiceSounds() {
  return {
      spoken("P_reakcijos_01", "oy!", kPatient),
      spoken("P_reakcijos_02", "oops!", kPatient),
      spoken("P_reakcijos_03", "ouch!", kPatient),
      spoken("P_reakcijos_04", "eeww!", kPatient),
      spoken("P_reakcijos_06", "ooooh!", {"f4", 90, 110, 1.3}),
      spoken("P_reakcijos_juokas", "hahaha", kQuick, 0.6),
      spoken("P_reakcijos_kikenimas", "hihihi", {"f4", 95, 230, 1.35}, 0.6),
      spoken("P_reakcijos_thank_you", "thank you!", kPatient),
      spoken("P_reakcijos_ne_a", "no!", kWhine, 0.6),
      spoken("emocijos_09_E_NUSTEBUSI", "oh!", {"f4", 88, 120, 1.3}),
      spoken("Pipete_paimti_emocija", "ooooh", {"f4", 92, 100, 1.3}),
      spoken("Pipete_lasiukai_emocija", "ooh!", {"f4", 85, 120, 1.3}),
      spoken("Pipete_lasiukai_emocija_02", "brrrr", {"f4", 70, 130, 1.3}),
      {"Pucia_nosi_1", blowNose},
      spoken("aa", "aaah", {"f4", 85, 100, 1.3}),
      spoken("pchy", "ah choo!", {"f4", 85, 170, 1.3}),
      spoken("aaa", "aaaaah", {"f4", 75, 90, 1.3}),
      spoken("Hey_girl", "hi!", {"f4", 92, 130, 1.35}),
      spoken("Hey_boy", "hi!", {"m3", 99, 130, 1.6}),
      spoken("Hey_afro", "hey!", {"f2", 75, 130, 1.3}),
      spoken("mmm", "hmmm", kPatient),
      spoken("gipsas_pradine", "ow, ow, ow", kWhine),
      spoken("rakstis_pradine", "owie", kWhine),
      {"atsidusta", sigh},
      spoken("dantis_pradine", "owww, my tooth", kWhine),
      spoken("ausis_pradine", "owww, my ear", kWhine),
      spoken("Dantukai_em", "mmm", kWhine),
      spoken("Pipete_em_01", "mm-mm", kWhine),
  };
}

}  // namespace assetgen::sound
