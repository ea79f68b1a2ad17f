#pragma once

#include <functional>

#include "sound/Biquad.h"
#include "sound/Rng.h"
#include "sound/Wave.h"

// The building blocks every generated sound is made of: oscillators, noise, envelopes, filters.
namespace assetgen::sound {

enum class Shape { Sine, Triangle, Square, Saw };

using Curve = std::function<double(double)>;

// An oscillator whose frequency glides exponentially from `f0` to `f1` (f1 0: steady).
Wave tone(double seconds, double f0, double f1 = 0, Shape shape = Shape::Sine);
// An oscillator following `hz(t)`.
Wave toneOf(double seconds, const Curve& hz, Shape shape = Shape::Sine);
// A phase-modulated sine: `ratio` sets the modulator, `index` its depth, decaying with `tau`.
Wave bell(double seconds, double hz, double ratio, double index, double tau);
Wave noise(double seconds, Rng& rng);

Wave& filter(Wave& wave, Biquad::Type type, double hz, double q = 0.707, bool circular = false);
Wave& sweep(Wave& wave, Biquad::Type type, const Curve& hz, double q = 0.707,
            bool circular = false);

// Multiplies by `gain(t)`.
Wave& envelope(Wave& wave, const Curve& gain);
// A linear attack, then an exponential decay with time constant `tau`.
Wave& hit(Wave& wave, double attack, double tau);
Wave& fades(Wave& wave, double in, double out);
// An amplitude wobble with a whole number of `cycles` over the wave, so loops stay seamless.
Wave& tremolo(Wave& wave, double cycles, double depth);
Wave& saturate(Wave& wave, double drive);
// Plays `ratio` times faster (and higher); `rate` is the source's sample rate.
Wave resample(const Wave& wave, double ratio, int rate = Wave::kRate);
// A small room, mixed in at `amount`.
Wave& reverb(Wave& wave, double amount, bool circular = false);

double midiHz(double note);
// A raised cosine in [0, 1] that runs `cycles` whole periods over `length` seconds: how loops
// modulate without a seam.
double cyclic(double t, double length, double cycles, double phase = 0);

}  // namespace assetgen::sound
