/*
 * Supplies the recipes for the tools and tables. toolSounds() pairs each file name with a render
 * function, and the render functions layer noise, tones and ready-made effects, shape them with
 * filters and envelopes and mix them into one wave. Rendering happens later, when a recipe is
 * called, so the lambdas hold their parameters by value. Entries marked as loops have to end where
 * they began, so their modulation runs in whole cycles.
 */
#include <cmath>
#include <numbers>
#include <string>

#include "sound/Effects.h"
#include "sound/Recipe.h"
#include "sound/Synth.h"

// The tables and the tools: taking them up, putting them back, and what each one does.
namespace assetgen::sound {

namespace {

using Type = Biquad::Type;
using M = Material;

constexpr double kTau = 2 * std::numbers::pi;

// A machine rolling in: rumble of wheels and a stop.
Wave rollIn(Rng& rng) {
  Wave w = noise(0.9, rng);
  filter(w, Type::LowPass, 400);
  tremolo(w, 14, 0.5);
  // Rises over 0.2 seconds, holds until 0.75 and reaches zero at 0.9, the length of the noise. The
  // strike is mixed in afterwards so that this fall doesn't weaken it.
  envelope(w,
           [](double t) { return std::min(1.0, t / 0.2) * (t < 0.75 ? 1.0 : (0.9 - t) / 0.15); });
  return w.mix(strike(rng, M::Metal, 700), 0.78, 0.4);
}

// Power rising: a hum gliding up with its harmonics.
Wave powerUp(Rng&) {
  Wave w = tone(1.0, 60, 240, Shape::Saw);
  filter(w, Type::LowPass, 1500);
  // Both glides rise fourfold in the same second, so the sine stays two octaves above the saw
  // throughout.
  w.mix(tone(1.0, 240, 960), 0, 0.2);
  return fades(w, 0.1, 0.25);
}

// A drill motor; `hz` its whine, `grind` how much it chatters against a tooth.
Wave drill(Rng& rng, double hz, double grind) {
  const double length = 2.0;
  const double f = loopHz(hz, length);
  // The one percent wobble completes eight whole periods in the loop, so the phase it adds cancels
  // out by the end.
  Wave w = toneOf(
      length, [=](double t) { return f * (1 + 0.01 * std::sin(kTau * 8 * t / length)); },
      Shape::Saw);
  // Centring the band on three times f brings out the saw's third harmonic rather than its
  // fundamental.
  filter(w, Type::BandPass, f * 3, 1.0, true);
  w.mix(tone(length, f * 2), 0, 0.3);
  if (grind > 0) {
    Wave chatter = noise(length, rng);
    filter(chatter, Type::BandPass, 2500, 1.5, true);
    // Two seconds at 30 cycles each gives 60 whole cycles, with the gain swinging between 1 and
    // 0.2.
    tremolo(chatter, length * 30, 0.8);
    w.mix(chatter, 0, grind);
  }
  return w;
}

// Sticky tape coming off its backing: dense crackle over a soft tear.
Wave tapePeel(Rng& rng, double hz) {
  const double length = 1.5;
  Wave w = rustle(rng, length, 120, hz, true);
  Wave tear = noise(length, rng);
  // The tear sits an octave below the crackle's hz: 2600 gives a band around 1300.
  filter(tear, Type::BandPass, hz * 0.5, 1, true);
  return w.mix(tremolo(tear, 9, 0.5), 0, 0.25, true);
}

Wave patOn(Rng& rng) {
  Wave w = strike(rng, M::Cloth, 0);
  Wave pat = noise(0.08, rng);
  filter(pat, Type::LowPass, 900);
  w.mix(hit(pat, 0.002, 0.02), 0, 1.0);
  return w.mix(hit(pat, 0.002, 0.02), 0.12, 0.7);
}

// Thermometer tones: a rising glide; falling steps.
Wave feverUp(Rng&) {
  Wave w = tone(0.6, 400, 1200, Shape::Triangle);
  // Both tones triple in pitch over the same time, which keeps this one exactly an octave above.
  w.mix(tone(0.6, 800, 2400), 0, 0.2);
  return fades(w, 0.01, 0.1);
}

Wave feverDown(Rng&, int step) {
  // Each step starts where the one before ended: step 1 falls from 1000 to about 769 Hz, step 2 to
  // 592 and step 3 to 455.
  const double from = 1000 / std::pow(1.3, step - 1);
  Wave w = tone(0.3, from, from / 1.3, Shape::Triangle);
  return fades(w, 0.01, 0.08);
}

// Sipping tea: slurps and gulps, round and round.
Wave sipping(Rng& rng) {
  const double length = 2.0;
  Wave w(length);
  Wave slurp = noise(0.35, rng);
  // The curve's time counts from the start of the slurp, not of the loop, so the band climbs from
  // 900 to 1775 Hz over its 0.35 seconds.
  sweep(
      slurp, Type::BandPass, [](double t) { return 900 + 2500 * t; }, 3);
  fades(slurp, 0.05, 0.1);
  w.mix(slurp, 0.1, 0.6, true);
  w.mix(gulp(rng, 200), 0.7, 1.0, true);
  w.mix(gulp(rng, 240), 1.3, 0.8, true);
  return w;
}

Wave drip(Rng& rng) {
  Wave w = tone(0.12, 900, 1900);
  // With this decay the tone is below one percent by its end at 0.12 seconds, so it needs no
  // separate fade.
  hit(w, 0.002, 0.025);
  return w.mix(click(rng, 3000, 0.003), 0, 0.3);
}

Wave plungerDone(Rng& rng) {
  Wave w = click(rng, 1500, 0.006);
  Wave air = noise(0.12, rng);
  filter(air, Type::BandPass, 3000, 2);
  // The air starts 0.01 seconds into the click, is at full gain for about 0.03 seconds and then
  // fades for 0.08.
  return w.mix(fades(air, 0.01, 0.08), 0.01, 0.3);
}

Wave lid(Rng& rng, bool open) {
  Wave w = open ? whoosh(rng, 0.15, 800, 1800) : whoosh(rng, 0.12, 1800, 700);
  // Scaling comes before the strike is mixed in, so only the whoosh is quietened and the knock
  // stays in front.
  w.scale(0.4);
  return w.mix(strike(rng, M::Plastic, open ? 700 : 500), 0.1, 1.0);
}

Wave wipe(Rng& rng) {
  Wave w = noise(0.5, rng);
  // The band swings between 300 and 2700 Hz three times a second, so this half second holds one
  // and a half swings.
  sweep(
      w, Type::BandPass, [](double t) { return 1500 + 1200 * std::sin(kTau * 3 * t); }, 1.5);
  // The gain is zero at both ends and peaks at 0.25 seconds; the 0.5 must match the length of the
  // noise.
  return envelope(w, [](double t) { return std::pow(std::sin(std::numbers::pi * t / 0.5), 2); });
}

Wave brushing(Rng& rng) {
  Wave w = noise(0.55, rng);
  filter(w, Type::HighPass, 3000);
  return envelope(w, [](double t) {
    // The absolute value turns four cycles a second into eight strokes. At 0.55 seconds a stroke
    // is near its loudest, so the second factor closes the last 0.05 seconds to avoid an abrupt
    // stop.
    return std::pow(std::fabs(std::sin(kTau * 4 * t)), 1.5) * std::min(1.0, (0.55 - t) / 0.05);
  });
}

Recipe upDown(const std::string& name, M material, bool up) {
  // The fields not given keep their defaults: no loop, level 1 and no length limit.
  return {name,
          [material, up](Rng& rng) { return up ? pickUp(rng, material) : putDown(rng, material); }};
}

}  // namespace

Recipes toolSounds() {
  // Values after the render function are loop, level and maxSeconds, in that order. A name is both
  // the output file's name and the random seed, so renaming an entry can also change how it
  // sounds. SoundBank::catalogue() rejects a name used twice.
  Recipes recipes = {
      {"Rengeno_ivaziavimas", rollIn},
      {"R_isijungia_rengenas", powerUp},
      {"Raktas_01", [](Rng& rng) { return strike(rng, M::Metal, 2600); }},
      {"Bonkutete_su_pipete_stalas", [](Rng& rng) { return putDown(rng, M::Glass); }},
      {"K_purskiklis_ilgas", [](Rng& rng) { return hiss(rng, 2.0, 3500, true); }, true},
      {"P_purskiklis", [](Rng& rng) { return hiss(rng, 1.5, 1800, true); }, true},
      {"K_purskiklis_trumpas", [](Rng& rng) { return hiss(rng, 0.35, 3000, false); }},
      {"G_Valo_ausi_i_apacia", wipe, false, 1, 0.6},
      {"Dantu_sepetukas", brushing, false, 1, 0.6},
      {"D_graztukas02_sukasi", [](Rng& rng) { return drill(rng, 520, 0); }, true},
      {"D_graztukas02_grezia", [](Rng& rng) { return drill(rng, 430, 0.6); }, true},
      {"D_graztukas01_sukasi", [](Rng& rng) { return drill(rng, 330, 0); }, true, 1.7},
      {"D_graztukas01_balina", [](Rng& rng) { return drill(rng, 300, 0.3); }, true, 1.7},
      {"Pleistriukas_prisiklijuoja", patOn},
      {"P_pleistriukas_geltonas", [](Rng& rng) { return tapePeel(rng, 2600); }, true},
      {"P_pleistriukas_melynas", [](Rng& rng) { return tapePeel(rng, 2300); }, true},
      {"P_pleistriukas_purpurinis", [](Rng& rng) { return tapePeel(rng, 2900); }, true},
      {"P_pleistriukas_tamsei_melynas", [](Rng& rng) { return tapePeel(rng, 2100); }, true},
      {"P_pleistriukas_zalias", [](Rng& rng) { return tapePeel(rng, 3200); }, true},
      {"K_termometras_up", feverUp, false, 1.5},
      {"geria_arbata", sipping, true},
      {"Lasiukas_02", drip},
      {"Svirkstas_baige_leisti", plungerDone},
      {"P_deze_atsidaro", [](Rng& rng) { return lid(rng, true); }},
      {"P_deze_uzsidaro", [](Rng& rng) { return lid(rng, false); }},
      {"G_Stikline_ant_staliuko_01", [](Rng& rng) { return putDown(rng, M::Glass); }},
      upDown("Termometras_paemimas", M::Glass, true),
      upDown("Termometras_stalas", M::Glass, false),
      upDown("Puodukas_paemimas", M::Ceramic, true),
      upDown("Puodukas_stalas", M::Ceramic, false),
      upDown("Bonkutete_su_pipete_paemimas", M::Glass, true),
      upDown("Bonkute_paemimas", M::Plastic, true),
      upDown("Bonkute_stalas", M::Plastic, false),
      upDown("Dezute_paemimas", M::Cardboard, true),
      upDown("Dezute_stalas", M::Cardboard, false),
      upDown("Svirkstas_paemimas", M::Plastic, true),
      upDown("Svirkstas_stalas", M::Plastic, false),
      upDown("Graztas_paemimas", M::Metal, true),
      upDown("Graztas_stalas", M::Metal, false),
      upDown("Sepetelis_paemimas", M::Wood, true),
      upDown("Sepetelis_stalas", M::Wood, false),
      upDown("BIntas_paemimas", M::Cloth, true),
      upDown("BIntas_stalas", M::Cloth, false),
      // The tray's own pick-ups.
      upDown("picup_cup", M::Ceramic, true),
      upDown("picup_stetoskope", M::Metal, true),
      {"powderPut", [](Rng& rng) { return hiss(rng, 0.3, 5000, false); }},
      upDown("paimti servetele mix2", M::Cloth, true),
      {"waterDrop", drip},
  };
  for (int step = 1; step <= 3; ++step) {
    // step is captured by value because the lambda runs after this loop has ended. The fixed 0 in
    // the name gives two digits only up to step 9.
    recipes.push_back({"K_termometras_down_0" + std::to_string(step),
                       [step](Rng& rng) { return feverDown(rng, step); }});
  }
  return recipes;
}

}  // namespace assetgen::sound
