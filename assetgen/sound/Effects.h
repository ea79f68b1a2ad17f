#pragma once

#include <vector>

#include "sound/Rng.h"
#include "sound/Wave.h"

// Effect sounds shared by many names; each takes the sound's own random source so variants
// differ.
namespace assetgen::sound {

enum class Material { Glass, Plastic, Ceramic, Wood, Metal, Cardboard, Cloth };

// A round pop around `hz`, like a bubble or a cork.
Wave pop(Rng& rng, double hz, double seconds = 0.14);
// A short tick, ringing at `hz`.
Wave click(Rng& rng, double hz, double tau = 0.01);
// Air moving past: band-passed noise gliding from `f0` to `f1`, swelling and fading.
Wave whoosh(Rng& rng, double seconds, double f0, double f1);
// A spray nozzle's hiss; `loop` makes it periodic.
Wave hiss(Rng& rng, double seconds, double hz, bool loop);
// A small struck object of the material, ringing at `hz`.
Wave strike(Rng& rng, Material material, double hz);
// A handful of soft crackles (cloth, leaves, tape); `rate` per second.
Wave rustle(Rng& rng, double seconds, double rate, double hz, bool loop);
// Bell notes one after another, `step` seconds apart.
Wave chime(const std::vector<double>& notes, double step, double tail = 0.6);
// A tool taken up from the table / set down on it.
Wave pickUp(Rng& rng, Material material);
Wave putDown(Rng& rng, Material material);
// A gulp or slurp: a bubble of water in a throat.
Wave gulp(Rng& rng, double hz);
// The nearest frequency that makes whole cycles over `length` seconds.
double loopHz(double hz, double length);

}  // namespace assetgen::sound
