#pragma once

#include <filesystem>
#include <string>

namespace testkit {

// A resource folder for one play test: its own "setup.xml", and either the generated game
// assets of the build (when they exist) or a small stand-in set with every name the shell loads:
// plain coloured pictures, short tones and a one-bone loading animation.
class PlayAssets {
 public:
  // Writes the folder under `root`; `target` is the setup's store flavour.
  static void write(const std::filesystem::path& root, const std::string& target);
  // Whether the build's generated assets are used.
  static bool generated();
};

}  // namespace testkit
