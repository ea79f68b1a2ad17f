#pragma once

#include <array>
#include <string>

namespace engine::display {

// Blend-mode names and their GPU blend-factor pairs, one table for straight and one for
// premultiplied alpha.
class BlendMode {
 public:
  BlendMode() = delete;

  static constexpr const char* AUTO = "auto";
  static constexpr const char* NONE = "none";
  static constexpr const char* NORMAL = "normal";
  static constexpr const char* ADD = "add";
  static constexpr const char* MULTIPLY = "multiply";
  static constexpr const char* SCREEN = "screen";
  static constexpr const char* ERASE = "erase";

  using Factors = std::array<std::string, 2>;

  // ArgumentError "Invalid blend mode" for a name the table lacks ("auto" included).
  static const Factors& getBlendFactors(const std::string& mode, bool premultipliedAlpha = true);
  // Stores the pair for the given kind; the other kind gets it too unless it has the name.
  static void registerMode(const std::string& name, const std::string& sourceFactor,
                           const std::string& destFactor, bool premultipliedAlpha = true);
};

}  // namespace engine::display
