#pragma once

#include <filesystem>

#include "sound/Recipe.h"

namespace assetgen::sound {

// Renders, masters and encodes every sound of the game into <outDir>/assets/audio.
class SoundBank {
 public:
  static Recipes catalogue();
  // Raises std::runtime_error naming the sound that failed.
  static void write(const std::filesystem::path& outDir, const Recipes& recipes);

 private:
  static std::vector<uint8_t> make(const Recipe& recipe);
};

}  // namespace assetgen::sound
