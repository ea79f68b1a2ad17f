#include "engine/display/BlendMode.h"

#include <map>

#include "platform/gpu/Context3DBlendFactor.h"
#include "runtime/core/Error.h"

namespace engine::display {

namespace {

using Table = std::map<std::string, BlendMode::Factors, std::less<>>;

// Index 0: straight alpha, index 1: premultiplied alpha.
std::array<Table, 2>& tables() {
  using F = platform::gpu::Context3DBlendFactor;
  static std::array<Table, 2> t{
      Table{{"none", {F::ONE, F::ZERO}},
            {"normal", {F::SOURCE_ALPHA, F::ONE_MINUS_SOURCE_ALPHA}},
            {"add", {F::SOURCE_ALPHA, F::DESTINATION_ALPHA}},
            {"multiply", {F::DESTINATION_COLOR, F::ONE_MINUS_SOURCE_ALPHA}},
            {"screen", {F::SOURCE_ALPHA, F::ONE}},
            {"erase", {F::ZERO, F::ONE_MINUS_SOURCE_ALPHA}}},
      Table{{"none", {F::ONE, F::ZERO}},
            {"normal", {F::ONE, F::ONE_MINUS_SOURCE_ALPHA}},
            {"add", {F::ONE, F::ONE}},
            {"multiply", {F::DESTINATION_COLOR, F::ONE_MINUS_SOURCE_ALPHA}},
            {"screen", {F::ONE, F::ONE_MINUS_SOURCE_COLOR}},
            {"erase", {F::ZERO, F::ONE_MINUS_SOURCE_ALPHA}}}};
  return t;
}

}  // namespace

const BlendMode::Factors& BlendMode::getBlendFactors(const std::string& mode,
                                                     bool premultipliedAlpha) {
  const Table& table = tables()[premultipliedAlpha ? 1 : 0];
  auto it = table.find(mode);
  if (it == table.end()) runtime::raise<runtime::ArgumentError>("Invalid blend mode");
  return it->second;
}

void BlendMode::registerMode(const std::string& name, const std::string& sourceFactor,
                             const std::string& destFactor, bool premultipliedAlpha) {
  tables()[premultipliedAlpha ? 1 : 0][name] = {sourceFactor, destFactor};
  tables()[premultipliedAlpha ? 0 : 1].try_emplace(name, Factors{sourceFactor, destFactor});
}

}  // namespace engine::display
