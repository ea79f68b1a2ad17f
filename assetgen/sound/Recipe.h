#pragma once

#include <functional>
#include <string>
#include <vector>

#include "sound/Rng.h"
#include "sound/Speech.h"
#include "sound/Wave.h"

namespace assetgen::sound {

// How one sound is made and mastered.
struct Recipe {
  std::string name;
  std::function<Wave(Rng&)> render;
  // Played with an endless loop count: the render is periodic and must stay seamless.
  bool loop = false;
  // The volume the game plays it at; above 1 the sound is mastered that much quieter.
  double level = 1;
  // Sounds the game gates by their own length are cut to this (0: any length).
  double maxSeconds = 0;
};

using Recipes = std::vector<Recipe>;

// A reaction spoken in a child's voice.
Recipe spoken(std::string name, std::string text, const Speech::Voice& voice,
              double maxSeconds = 0);

// The parts of the catalogue, one per area of the game.
Recipes shellSounds();
Recipes voiceSounds();
Recipes creatureSounds();
Recipes propSounds();
Recipes toolSounds();

}  // namespace assetgen::sound
