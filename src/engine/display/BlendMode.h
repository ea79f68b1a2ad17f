#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gpu/Context3DBlendFactor.h"

namespace engine::display {

// A blend-mode name as a number, so that the batcher compares integers. The built-in modes have
// these values; any other name gets the next free number when first seen.
enum class BlendModeId : uint16_t { AUTO, NONE, NORMAL, ADD, MULTIPLY, SCREEN, ERASE };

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
  // A table entry: the factor names as registered and, when both are factor names, their values.
  struct Entry {
    Factors names;
    std::optional<std::array<platform::gpu::BlendFactor, 2>> factors;
  };

  static BlendModeId id(std::string_view name);
  static const std::string& name(BlendModeId mode);

  // ArgumentError "Invalid blend mode" for a name the table lacks ("auto" included).
  static const Factors& getBlendFactors(const std::string& mode, bool premultipliedAlpha = true);
  static const Entry& lookup(BlendModeId mode, bool premultipliedAlpha);
  // Stores the pair for the given kind; the other kind gets it too unless it has the name.
  static void registerMode(const std::string& name, const std::string& sourceFactor,
                           const std::string& destFactor, bool premultipliedAlpha = true);
};

}  // namespace engine::display
